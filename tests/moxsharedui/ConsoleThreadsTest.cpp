// Text from many threads at once while the UI thread pumps: trace lines and lines written to
// the debug stream all arrive, whole, once and in each thread's order; and the panel can go
// while threads go on tracing.
#include <algorithm>
#include <atomic>
#include <map>
#include <thread>

#include "platform/moxcore/Streams.h"
#include "platform/moxcore/Trace.h"
#include "tests/moxsharedui/SharedUIFixture.h"

namespace moxworkspace::testing {
namespace {

class ConsoleThreadsTest : public SharedUITest {
protected:
    // Every line of the text that has the form "T<thread> <number>", per thread, in order.
    // Lines of any other form are counted as foreign.
    struct Lines {
        std::map<int, std::vector<long>> byThread;
        long foreign = 0;
    };
    static Lines Parse(std::string const& text) {
        Lines lines;
        std::size_t at = 0;
        while (at < text.size()) {
            std::size_t end = text.find("\r\n", at);
            if (end == std::string::npos) {
                end = text.size();
            }
            std::string const line = text.substr(at, end - at);
            at = end + 2;
            int thread = 0;
            long number = 0;
            char tail = 0;
            if (std::sscanf(line.c_str(), "T%d %ld%c", &thread, &number, &tail) == 2) {
                lines.byThread[thread].push_back(number);
            } else if (!line.empty()) {
                ++lines.foreign;
            }
        }
        return lines;
    }
    static std::string Line(int thread, long number) {
        return "T" + std::to_string(thread) + " " + std::to_string(number);
    }
    // Each line is one trace line: the trace handler hands it to the panel whole.
    static void Post(int thread, long number) { moxcore::Trace(Line(thread, number)); }
    // Pumps the UI thread until `done` says so, then once more.
    static void PumpWhile(std::function<bool()> const& running) {
        while (running()) {
            win32::automation::PumpUntilIdle();
            std::this_thread::yield();
        }
        win32::automation::PumpUntilIdle();
    }
};

TEST_F(ConsoleThreadsTest, EightThreadsPostingTenThousandLinesEachLoseAndGarbleNothing) {
    constexpr int kThreads = 8;
    constexpr long kLinesPerThread = 10000;
    ConsolePanel* const panel = OpenConsole();
    ASSERT_NE(panel, nullptr);
    std::string const log = Path("threads.log");
    panel->OpenLog(moxcore::UTF8to16(log));

    std::atomic<int> running{kThreads};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &running] {
            for (long i = 0; i < kLinesPerThread; ++i) {
                Post(t, i);
            }
            --running;
        });
    }
    PumpWhile([&] { return running.load() > 0; });
    for (std::thread& thread : threads) {
        thread.join();
    }
    win32::automation::PumpUntilIdle();
    std::string const shown = OutputText(panel);
    panel->CloseLog();

    // The log holds everything the output area was given: every line once, in order.
    Lines const logged = Parse(ReadFile(log));
    EXPECT_EQ(logged.foreign, 1);  // "Log opened."
    ASSERT_EQ(logged.byThread.size(), static_cast<std::size_t>(kThreads));
    for (auto const& [thread, numbers] : logged.byThread) {
        SCOPED_TRACE(thread);
        ASSERT_EQ(numbers.size(), static_cast<std::size_t>(kLinesPerThread));
        for (long i = 0; i < kLinesPerThread; ++i) {
            ASSERT_EQ(numbers[static_cast<std::size_t>(i)], i);
        }
    }
    // Every line went on to DebugTrace as well.
    Lines const traced = Parse(mCaught->Text());
    for (auto const& [thread, numbers] : traced.byThread) {
        EXPECT_EQ(numbers.size(), static_cast<std::size_t>(kLinesPerThread)) << thread;
    }
    // The output area shows the last chunks, at most the chunk limit and one more: the end of
    // what the log holds.
    EXPECT_LE(panel->GetLineCount(), ConsolePanel::kMaxLineCount + 1);
    std::string shownInLog = ReadFile(log);
    shownInLog.erase(std::remove(shownInLog.begin(), shownInLog.end(), '\r'), shownInLog.end());
    ASSERT_GT(shown.size(), 0u);
    ASSERT_LE(shown.size(), shownInLog.size());
    EXPECT_TRUE(shownInLog.compare(shownInLog.size() - shown.size(), shown.size(), shown) == 0);
}

TEST_F(ConsoleThreadsTest, WholeLinesWrittenToTheDebugStreamByTwoThreadsStayWhole) {
    constexpr int kThreads = 2;
    constexpr long kLinesPerThread = 5000;
    ConsolePanel* const panel = OpenConsole();
    ASSERT_NE(panel, nullptr);
    std::string const log = Path("debug.log");
    panel->OpenLog(moxcore::UTF8to16(log));
    std::atomic<int> running{kThreads};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &running] {
            for (long i = 0; i < kLinesPerThread; ++i) {
                // One write per line: the buffer takes it whole, under its lock.
                UTF16String const text = moxcore::UTF8to16(Line(t, i) + "\r\n");
                moxcore::streams::Debug.write(text.data(),
                                              static_cast<std::streamsize>(text.size()));
                moxcore::streams::Debug.flush();
            }
            --running;
        });
    }
    PumpWhile([&] { return running.load() > 0; });
    for (std::thread& thread : threads) {
        thread.join();
    }
    panel->CloseLog();
    Lines const logged = Parse(ReadFile(log));
    EXPECT_EQ(logged.foreign, 1);  // "Log opened."
    for (int t = 0; t < kThreads; ++t) {
        SCOPED_TRACE(t);
        std::vector<long> const numbers =
            logged.byThread.count(t) != 0 ? logged.byThread.at(t) : std::vector<long>();
        ASSERT_EQ(numbers.size(), static_cast<std::size_t>(kLinesPerThread));
        for (long i = 0; i < kLinesPerThread; ++i) {
            ASSERT_EQ(numbers[static_cast<std::size_t>(i)], i);
        }
    }
}

TEST_F(ConsoleThreadsTest, ThePanelGoesWhileThreadsKeepTracing) {
    constexpr int kThreads = 4;
    ConsolePanel* const panel = OpenConsole();
    ASSERT_NE(panel, nullptr);
    std::string const log = Path("closing.log");
    panel->OpenLog(moxcore::UTF8to16(log));

    // Each thread stops on its own after kMaxLines, so that a thread the scheduler starves
    // cannot leave the others tracing without bound while the test waits for it.
    constexpr long kMaxLines = 100000;
    std::atomic<bool> stop{false};
    std::atomic<long> posted[kThreads] = {};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &stop, &posted] {
            for (long i = 0; i < kMaxLines && !stop.load(); ++i) {
                moxcore::Trace(Line(t, i));
                posted[t] = i + 1;
            }
        });
    }
    // Let every thread get going, then close the panel while they trace.
    PumpWhile([&] {
        for (auto const& count : posted) {
            if (count.load() < 200) {
                return true;
            }
        }
        return false;
    });
    ConsolePanel::Terminate();
    EXPECT_EQ(ConsolePanel::GetInstance(), nullptr);
    long atClose[kThreads];
    for (int t = 0; t < kThreads; ++t) {
        atClose[t] = posted[t].load();
    }
    // The threads go on tracing for a while with no panel.
    PumpWhile([&] {
        for (int t = 0; t < kThreads; ++t) {
            if (posted[t].load() < std::min(atClose[t] + 200, kMaxLines)) {
                return true;
            }
        }
        return false;
    });
    stop = true;
    for (std::thread& thread : threads) {
        thread.join();
    }
    win32::automation::PumpUntilIdle();

    // The console's commands are gone with it.
    moxcore::console::Initialize();
    moxcore::console::CommandRegistry::Entry entry;
    EXPECT_FALSE(moxcore::console::CommandRegistry::FindCommand(u"con.help", entry));
    EXPECT_FALSE(moxcore::console::ExecuteCommand(u"con.help", moxcore::streams::Debug));
    moxcore::console::Terminate();

    // What reached the log before the panel went is each thread's first lines, in order and
    // once; every line, before and after, reached DebugTrace.
    moxcore::console::ConsoleLogFile::GetInstance()->CloseLogFile();
    Lines const logged = Parse(ReadFile(log));
    Lines const traced = Parse(mCaught->Text());
    for (int t = 0; t < kThreads; ++t) {
        SCOPED_TRACE(t);
        std::vector<long> const numbers =
            logged.byThread.count(t) != 0 ? logged.byThread.at(t) : std::vector<long>();
        EXPECT_GE(numbers.size(), 200u);
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            ASSERT_EQ(numbers[i], static_cast<long>(i));
        }
        std::vector<long> const& all = traced.byThread.at(t);
        EXPECT_EQ(all.size(), static_cast<std::size_t>(posted[t].load()));
        if (atClose[t] < kMaxLines) {  // still tracing when the panel went
            EXPECT_GT(all.size(), numbers.size());
        }
    }
}

}  // namespace
}  // namespace moxworkspace::testing
