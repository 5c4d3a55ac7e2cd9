#pragma once

// The player view (ZephylPlayerInstance.h lists what it plays). CreatePlayerView makes one
// inside a parent.
#include <boost/intrusive_ptr.hpp>

#include "platform/moxui/drawing/ImageP.h"
#include "platform/moxui/nodes/UI_SubView.h"
#include "platform/moxui/player/PlayerViewInterface.h"
#include "platform/moxui/player/ZephylPlayerInstance.h"

namespace moxui::zephyl {

class ZephylPlayerView : public ui::UI_SubView, public PlayerViewInterface {
public:
    ZephylPlayerView();

    void OpenFile(moxcore::File const& file) override;
    void CloseFile() override;
    void SetLocalizeFunction(LocalizeFunction localize) override;

    ContentKind GetContentKind() const { return mKind; }
    moxcore::File const& GetFile() const { return mFile; }
    drawbot::ImageP const& GetImage() const { return mImage; }
    moxcore::UTF16String const& GetText() const { return mText; }
    // The message shown instead of content (empty while content is shown).
    moxcore::UTF16String const& GetMessage() const { return mMessage; }
    // Where the image is drawn, in the view's coordinates.
    moxcore::RectT<float> GetImageRect() const;
    // The text's lines as wrapped at the view's width.
    std::vector<moxcore::UTF16String> GetWrappedLines() const;

    bool UI_SupportsDrawbot() const override { return true; }
    void UI_Draw(ui::Drawbot* drawbot) const override;

protected:
    ~ZephylPlayerView() override;

private:
    moxcore::UTF16String Localize(char const* locString) const;
    void Fail(char const* locString);
    // The first `maxLines` wrapped lines (fewer when the text has fewer).
    std::vector<moxcore::UTF16String> WrapLines(std::size_t maxLines) const;

    LocalizeFunction mLocalize;
    moxcore::File mFile;
    ContentKind mKind = ContentKind::kNone;
    drawbot::ImageP mImage;
    moxcore::UTF16String mText;
    moxcore::UTF16String mMessage;
};

// A new player view, appended (hidden) to `parent` when it is a container.
boost::intrusive_ptr<ui::UI_Node> CreatePlayerView(ui::UI_Node* parent);

}  // namespace moxui::zephyl
