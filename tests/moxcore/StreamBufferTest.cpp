#include <gtest/gtest.h>

#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/moxcore/DebugStreamBuffer.h"
#include "platform/moxcore/Streams.h"
#include "platform/moxcore/Trace.h"
#include "platform/moxcore/UTF16StreamBufferImpl.h"

using namespace moxcore;

namespace {

// Keeps every chunk it is given.
class RecordingBuffer : public UTF16StreamBufferImpl {
public:
    std::vector<UTF16String> TakeChunks() {
        std::lock_guard<std::mutex> lock(mMutex);
        return std::move(mChunks);
    }

protected:
    void Deliver(const char16_t* text) override {
        std::lock_guard<std::mutex> lock(mMutex);
        mChunks.emplace_back(text);
    }

private:
    std::mutex mMutex;
    std::vector<UTF16String> mChunks;
};

UTF16String Units(std::size_t count) {
    UTF16String text;
    for (std::size_t i = 0; i < count; ++i)
        text.push_back(static_cast<char16_t>(u'a' + i % 26));
    return text;
}

std::vector<std::size_t> Sizes(std::vector<UTF16String> const& chunks) {
    std::vector<std::size_t> sizes;
    for (auto const& chunk : chunks)
        sizes.push_back(chunk.size());
    return sizes;
}

UTF16String Joined(std::vector<UTF16String> const& chunks) {
    UTF16String all;
    for (auto const& chunk : chunks)
        all += chunk;
    return all;
}

struct DeliveryCase {
    std::size_t written;
    bool flush;
    std::vector<std::size_t> delivered;
    std::size_t leftCollected;
};

class Delivery : public ::testing::TestWithParam<std::tuple<DeliveryCase, bool>> {};

// Delivery happens when a unit arrives at a full buffer, and on flush, never empty: written
// unit by unit (sputc) and as one piece (sputn) alike.
TEST_P(Delivery, ChunksOf255OnOverflowAndFlush) {
    DeliveryCase const& c = std::get<0>(GetParam());
    bool byUnits = std::get<1>(GetParam());
    RecordingBuffer buffer;
    UTF16OutputStream out(&buffer);
    UTF16String text = Units(c.written);
    if (byUnits) {
        for (char16_t unit : text)
            out << unit;
    } else {
        out << text;
    }
    if (c.flush)
        out.flush();
    ASSERT_TRUE(out.good());
    std::vector<UTF16String> chunks = buffer.TakeChunks();
    EXPECT_EQ(Sizes(chunks), c.delivered);
    EXPECT_EQ(buffer.GetCollectedCount(), c.leftCollected);
    out.flush();
    std::vector<UTF16String> rest = buffer.TakeChunks();
    chunks.insert(chunks.end(), rest.begin(), rest.end());
    EXPECT_EQ(Joined(chunks), text);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Delivery,
    ::testing::Combine(
        ::testing::Values(DeliveryCase{0, true, {}, 0}, DeliveryCase{1, false, {}, 1},
                          DeliveryCase{1, true, {1}, 0}, DeliveryCase{254, true, {254}, 0},
                          DeliveryCase{255, false, {}, 255}, DeliveryCase{255, true, {255}, 0},
                          DeliveryCase{256, false, {255}, 1}, DeliveryCase{256, true, {255, 1}, 0},
                          DeliveryCase{510, true, {255, 255}, 0},
                          DeliveryCase{511, false, {255, 255}, 1}),
        ::testing::Bool()));

TEST(StreamBuffer, FlushingTwiceDeliversOnce) {
    RecordingBuffer buffer;
    UTF16OutputStream out(&buffer);
    out << u"line" << streams::EndLine;
    out.flush();
    EXPECT_EQ(buffer.TakeChunks(), std::vector<UTF16String>{u"line\r\n"});
}

// A pair of surrogates that would straddle two chunks goes whole into the second, so each
// chunk converts to UTF-8 without replacement characters.
TEST(StreamBuffer, NeverSplitsASurrogatePair) {
    RecordingBuffer buffer;
    UTF16OutputStream out(&buffer);
    UTF16String text = Units(254) + u"\U0001F600" + u"z";
    out << text;
    out.flush();
    std::vector<UTF16String> chunks = buffer.TakeChunks();
    EXPECT_EQ(Sizes(chunks), (std::vector<std::size_t>{254, 3}));
    EXPECT_EQ(Joined(chunks), text);
    for (auto const& chunk : chunks) {
        EXPECT_EQ(UTF16to8(chunk).find("\xEF\xBF\xBD"), std::string::npos);
    }
}

TEST(StreamBuffer, ZeroUnitsDoNotCutAChunkShort) {
    RecordingBuffer buffer;
    UTF16OutputStream out(&buffer);
    out << UTF16String(u"ab\0cd", 5);
    out.flush();
    EXPECT_EQ(buffer.TakeChunks(), std::vector<UTF16String>{u"abcd"});
}

// Lines written whole from several threads arrive whole and none is lost.
TEST(StreamBuffer, WritesFromSeveralThreads) {
    RecordingBuffer buffer;
    UTF16OutputStream out(&buffer);
    constexpr int kThreads = 6;
    constexpr int kLines = 400;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&out, t] {
            for (int i = 0; i < kLines; ++i) {
                out << (u"<" + ToDecimal16(t) + u":" + ToDecimal16(i) + u">");
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    out.flush();
    std::vector<UTF16String> chunks = buffer.TakeChunks();
    for (std::size_t i = 0; i + 1 < chunks.size(); ++i)
        EXPECT_EQ(chunks[i].size(), 255u);
    UTF16String all = Joined(chunks);
    std::set<UTF16String> seen;
    std::size_t pos = 0;
    while ((pos = all.find(u'<', pos)) != UTF16String::npos) {
        std::size_t end = all.find(u'>', pos);
        ASSERT_NE(end, UTF16String::npos);
        UTF16String item = all.substr(pos + 1, end - pos - 1);
        EXPECT_EQ(item.find(u'<'), UTF16String::npos) << "interleaved write";
        seen.insert(item);
        pos = end;
    }
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(kThreads * kLines));
}

class DebugStream : public ::testing::Test {
protected:
    void SetUp() override {
        mPrevious = SetDebugTraceSink([this](UTF8String const& text) {
            std::lock_guard<std::mutex> lock(mMutex);
            mTraced += text;
        });
    }
    void TearDown() override { SetDebugTraceSink(mPrevious); }
    UTF8String Traced() {
        std::lock_guard<std::mutex> lock(mMutex);
        return mTraced;
    }

    DebugTraceSink mPrevious;
    std::mutex mMutex;
    UTF8String mTraced;
};

TEST_F(DebugStream, DefaultBufferGoesToDebugTrace) {
    streams::Debug << u"gr\u00FC\u00DF " << UTF16String(u"dich") << streams::EndLine;
    EXPECT_EQ(Traced(), "gr\xC3\xBC\xC3\x9F dich\r\n");
}

TEST_F(DebugStream, SetStreamBufferRedirectsAndHandsBackThePrevious) {
    streams::Debug << u"before ";  // still in the default buffer: flushed to it on the switch
    RecordingBuffer mine;
    UTF16StreamBuffer* previous = streams::SetStreamBuffer(streams::Debug, &mine);
    EXPECT_EQ(Traced(), "before ");
    streams::Debug << u"mine" << streams::EndLine;
    EXPECT_EQ(mine.TakeChunks(), std::vector<UTF16String>{u"mine\r\n"});
    EXPECT_EQ(streams::SetStreamBuffer(streams::Debug, previous), &mine);
    streams::Debug << u"after" << streams::EndLine;
    EXPECT_EQ(Traced(), "before after\r\n");
    EXPECT_TRUE(mine.TakeChunks().empty());
}

TEST_F(DebugStream, DetachedStreamDropsTextAndRecovers) {
    UTF16StreamBuffer* previous = streams::SetStreamBuffer(streams::Debug, nullptr);
    streams::Debug << u"lost" << streams::EndLine;
    streams::SetStreamBuffer(streams::Debug, previous);
    streams::Debug << u"kept" << streams::EndLine;
    EXPECT_EQ(Traced(), "kept\r\n");
}

}  // namespace
