#pragma once

// A stream buffer of UTF-16 units that hands its text over in chunks. It collects up to
// kCapacity units; when a unit arrives while it is full, the collected text is delivered first
// and the new unit is stored after it. A flush delivers whatever was collected. Nothing is
// ever delivered for an empty buffer. Subclasses decide where a chunk goes by overriding
// Deliver, which receives the chunk as a zero-terminated string.
//
// Any thread may write: every write and flush is done under the buffer's lock, and chunks are
// delivered under it as well, so they arrive whole and in order. Deliver gets its own copy of
// the chunk, so it may write to this buffer again.
//
// Two rules keep the text intact across chunks:
//   - a surrogate pair is never split: when the last collected unit is a high surrogate and
//     its low surrogate arrives, the chunk goes without the high surrogate, which starts the
//     next chunk (such a chunk has 254 units);
//   - U+0000 units are not stored, since a zero-terminated chunk would lose the text after
//     them.
// Text still collected when the buffer is destroyed is dropped: flush first to keep it.
#include <cstddef>
#include <mutex>
#include <streambuf>

namespace moxcore {

class UTF16StreamBufferImpl : public std::basic_streambuf<char16_t> {
public:
    static constexpr std::size_t kCapacity = 255;

    UTF16StreamBufferImpl() = default;
    ~UTF16StreamBufferImpl() override = default;
    UTF16StreamBufferImpl(UTF16StreamBufferImpl const&) = delete;
    UTF16StreamBufferImpl& operator=(UTF16StreamBufferImpl const&) = delete;

    // Number of units collected and not yet delivered.
    std::size_t GetCollectedCount() const;

protected:
    // Receives one chunk: 1 to kCapacity units, zero-terminated.
    virtual void Deliver(const char16_t* text) = 0;

    int_type overflow(int_type unit) override;
    std::streamsize xsputn(const char16_t* text, std::streamsize count) override;
    int sync() override;

private:
    void Store(char16_t unit);
    void DeliverFirst(std::size_t count);

    mutable std::recursive_mutex mMutex;
    char16_t mUnits[kCapacity] = {};
    std::size_t mCount = 0;
};

}  // namespace moxcore
