#pragma once

// A notification sent by a node: the sender, for listeners that handle several senders.
namespace moxui::ui {

template <typename Sender>
class MessageT {
public:
    explicit MessageT(Sender* sender) : mSender(sender) {}
    virtual ~MessageT() = default;
    MessageT(MessageT const&) = delete;
    MessageT& operator=(MessageT const&) = delete;

    Sender* GetSender() const { return mSender; }

private:
    Sender* mSender;
};

}  // namespace moxui::ui
