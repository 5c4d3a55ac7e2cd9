/*
 * Checks the path of a trace line. With no master handler a line goes to DebugTrace, and with one
 * installed it goes to the handler, which may forward it. The fixture swaps in a sink that
 * collects DebugTrace text, and the tests compare that collection with what their handlers
 * counted. Handler, sink and enabled flag are global to the trace module, so TearDown resets them
 * between tests. The later tests cover loops, removal during a call, exceptions and disabled
 * tracing.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/moxcore/DebugStreamBuffer.h"
#include "platform/moxcore/Streams.h"
#include "platform/moxcore/Trace.h"

using namespace moxcore;

namespace {

// Captures DebugTrace output and leaves no handler behind.
class TraceFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The old sink is kept for TearDown, because this lambda captures the fixture and must not
        // stay installed after it is gone.
        mPreviousSink = SetDebugTraceSink([this](UTF8String const& text) {
            // Tests trace from several threads, so pushes and reads share one lock.
            std::lock_guard<std::mutex> lock(mMutex);
            mDebugTraced.push_back(text);
        });
    }
    void TearDown() override {
        RemoveMasterTraceHandler();
        // DisabledTraceSkipsTheExpression turns tracing off, and a test that stopped halfway would
        // otherwise silence the ones after it.
        SetTraceEnabled(true);
        SetDebugTraceSink(mPreviousSink);
    }
    // Returns a copy made under the lock, so the caller can compare it while tracing goes on.
    std::vector<UTF8String> DebugTraced() {
        std::lock_guard<std::mutex> lock(mMutex);
        return mDebugTraced;
    }

    DebugTraceSink mPreviousSink;
    std::mutex mMutex;
    std::vector<UTF8String> mDebugTraced;
};

// Counts lines and, like the console, passes each on to DebugTrace.
class CountingHandler : public TraceHandler {
public:
    void HandleTrace(UTF8String const& line) override {
        {
            std::lock_guard<std::mutex> lock(mMutex);
            ++mCounts[line];
            ++mTotal;
        }
        // The lock ends before this point. Both calls below can run other trace code, and a line
        // coming back into this handler would block on a mutex its own thread held.
        if (mForward)
            DebugTrace(line);
        if (mTraceAgain)
            Trace("from inside " + line);
    }
    int Total() {
        std::lock_guard<std::mutex> lock(mMutex);
        return mTotal;
    }
    std::map<UTF8String, int> Counts() {
        std::lock_guard<std::mutex> lock(mMutex);
        return mCounts;
    }

    // Plain bools are enough because tests set them before installing the handler.
    bool mForward = false;
    bool mTraceAgain = false;

private:
    std::mutex mMutex;
    std::map<UTF8String, int> mCounts;
    int mTotal = 0;
};

TEST_F(TraceFixture, WithoutHandlerLinesGoToDebugTrace) {
    Trace("plain");
    Trace(u"wide \u00E9");
    Trace("ended\n");
    // A line without a newline gains \r\n, while "ended\n" keeps its own ending. U+00E9 arrives as
    // the two UTF-8 bytes C3 A9.
    EXPECT_EQ(DebugTraced(),
              (std::vector<UTF8String>{"plain\r\n", "wide \xC3\xA9\r\n", "ended\n"}));
}

TEST_F(TraceFixture, HandlerReceivesEveryLineFromEveryThread) {
    CountingHandler handler;
    InstallMasterTraceHandler(&handler);
    EXPECT_EQ(GetMasterTraceHandler(), &handler);
    constexpr int kThreads = 8;
    constexpr int kLines = 300;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // t is copied because the loop changes it while the thread runs.
        threads.emplace_back([t] {
            for (int i = 0; i < kLines; ++i) {
                MOX_TRACE("thread " << t << " line " << i);
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    // 8 threads times 300 lines make 2400 calls. Each text is distinct, so 2400 map keys as well
    // rule out one line lost and another doubled.
    EXPECT_EQ(handler.Total(), kThreads * kLines);
    auto counts = handler.Counts();
    EXPECT_EQ(counts.size(), static_cast<std::size_t>(kThreads * kLines));
    EXPECT_EQ(counts["thread 3 line 7\r\n"], 1);
    EXPECT_TRUE(DebugTraced().empty());  // the handler took them all
}

TEST_F(TraceFixture, ReplacingTheHandlerSendsLinesToTheNewOneOnly) {
    CountingHandler first, second;
    InstallMasterTraceHandler(&first);
    Trace("a");
    InstallMasterTraceHandler(&second);
    Trace("b");
    RemoveMasterTraceHandler();
    // Only this line finds no handler, and neither handler forwards, so "a" and "b" stay out of
    // the sink.
    Trace("c");
    EXPECT_EQ(first.Total(), 1);
    EXPECT_EQ(second.Total(), 1);
    EXPECT_EQ(DebugTraced(), std::vector<UTF8String>{"c\r\n"});
}

// The console's arrangement: its handler forwards to DebugTrace and its debug-stream buffer
// does too. Nothing may come back round: each line reaches the handler once and DebugTrace
// once, and a trace from inside the handler goes to DebugTrace, not back into the handler.
TEST_F(TraceFixture, DebugTraceNeverFeedsBack) {
    CountingHandler handler;
    handler.mForward = true;
    handler.mTraceAgain = true;
    InstallMasterTraceHandler(&handler);

    struct ForwardingBuffer : DebugStreamBuffer {
        int delivered = 0;
        void Deliver(const char16_t* text) override {
            ++delivered;
            DebugStreamBuffer::Deliver(text);
        }
    } debugBuffer;
    // The buffer is a local, so the previous one is put back before the test ends.
    UTF16StreamBuffer* previous = streams::SetStreamBuffer(streams::Debug, &debugBuffer);

    Trace("one");
    DebugTrace("direct\r\n");
    streams::Debug << u"stream" << streams::EndLine;
    streams::SetStreamBuffer(streams::Debug, previous);

    // Only "one" enters the handler, and only "stream" passes through the buffer. "from inside
    // one" takes its \r\n from the line it repeats.
    EXPECT_EQ(handler.Total(), 1);
    EXPECT_EQ(debugBuffer.delivered, 1);
    EXPECT_EQ(DebugTraced(), (std::vector<UTF8String>{"one\r\n", "from inside one\r\n",
                                                      "direct\r\n", "stream\r\n"}));
}

// A sink that traces again cannot loop either: what it traces ends on stderr.
TEST_F(TraceFixture, SinkThatTracesDoesNotLoop) {
    CountingHandler handler;
    handler.mForward = true;
    InstallMasterTraceHandler(&handler);
    std::atomic<int> sinkCalls{0};
    // "x" goes from the handler to DebugTrace and on to this sink. Its echo must not call the sink
    // again, so the count stays at 1.
    DebugTraceSink mine = [&](UTF8String const& text) {
        ++sinkCalls;
        Trace("echo of " + text);
    };
    DebugTraceSink before = SetDebugTraceSink(mine);
    Trace("x");
    SetDebugTraceSink(before);
    // The sink runs inside the handler's call, so its trace goes on to stderr.
    EXPECT_EQ(handler.Total(), 1);
    EXPECT_EQ(sinkCalls.load(), 1);
}

TEST_F(TraceFixture, RemoveWaitsForCallsInProgress) {
    struct SlowHandler : TraceHandler {
        std::atomic<bool> inside{false};
        std::atomic<bool> finished{false};
        void HandleTrace(UTF8String const&) override {
            // Set first, so the test can start the removal while this call still sleeps.
            inside = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            finished = true;
        }
    } handler;
    InstallMasterTraceHandler(&handler);
    std::thread tracer([] { Trace("slow"); });
    // Without this wait the removal could come before the tracer enters the handler, and finished
    // would still be false.
    while (!handler.inside)
        std::this_thread::yield();
    RemoveMasterTraceHandler();
    EXPECT_TRUE(handler.finished);  // the caller may now destroy the handler
    tracer.join();
}

TEST_F(TraceFixture, HandlerMayRemoveItself) {
    struct SelfRemoving : TraceHandler {
        // The call in progress is the remover's own here. If removal waited for it too, the test
        // would hang.
        void HandleTrace(UTF8String const&) override { RemoveMasterTraceHandler(); }
    } handler;
    InstallMasterTraceHandler(&handler);
    Trace("bye");
    EXPECT_EQ(GetMasterTraceHandler(), nullptr);
}

TEST_F(TraceFixture, HandlerExceptionStopsAtTrace) {
    struct Throwing : TraceHandler {
        void HandleTrace(UTF8String const&) override { throw std::runtime_error("boom"); }
    } handler;
    InstallMasterTraceHandler(&handler);
    EXPECT_NO_THROW(Trace("x"));
    // An ASSERT, because the next line indexes the first element. The exception's text arrives as
    // one DebugTrace line.
    ASSERT_EQ(DebugTraced().size(), 1u);
    EXPECT_NE(DebugTraced()[0].find("boom"), UTF8String::npos);
}

TEST_F(TraceFixture, DisabledTraceSkipsTheExpression) {
    int evaluated = 0;
    auto count = [&] { return ++evaluated; };
    SetTraceEnabled(false);
    EXPECT_FALSE(TraceEnabled());
    MOX_TRACE("n=" << count());
    Trace("also dropped");
    SetTraceEnabled(true);
    MOX_TRACE("n=" << count());
    // The disabled macro never called count, so the enabled one is the first to do so and prints
    // n=1.
    EXPECT_EQ(evaluated, 1);
    EXPECT_EQ(DebugTraced(), std::vector<UTF8String>{"n=1\r\n"});
}

}  // namespace
