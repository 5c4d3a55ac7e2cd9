// Sending, posting across threads, the message loop, keyboard translation and quitting.
#include <atomic>
#include <thread>

#include "tests/win32/KnownWineDifferences.h"
#include "tests/win32/Win32TestFixture.h"

namespace {

class MessagesContractTest : public Win32Test {};

TEST_F(MessagesContractTest, SendMessageIsSynchronousAndReentrant) {
    HWND h = TopLevel(Rect(0, 0, 10, 10));
    int depth = 0;
    int deepest = 0;
    mWindows->SetHandler(h, [&](HWND hwnd, UINT m, WPARAM w, LPARAM, LRESULT* r) {
        if (m != WM_APP) {
            return false;
        }
        // Counts the handler calls active at once. Sending 5 nests through w = 5, 4, 3, 2, 1, 0,
        // which makes six levels; the innermost returns 100 and the five outer ones add 1 each,
        // giving 105.
        ++depth;
        deepest = std::max(deepest, depth);
        *r = w == 0 ? 100 : SendMessageW(hwnd, WM_APP, w - 1, 0) + 1;
        --depth;
        return true;
    });
    EXPECT_EQ(SendMessageW(h, WM_APP, 5, 0), 105);
    EXPECT_EQ(deepest, 6);
}

TEST_F(MessagesContractTest, EightThreadsPostingAreDeliveredOnceInOrderPerThread) {
    constexpr int kThreads = 8;
    constexpr int kPerThread = 12500;  // 100 000 in all
    HWND h = TopLevel(Rect(0, 0, 10, 10));
    // next[t] is the number expected next from thread t. Only the window's thread touches it and
    // the two counters, as posted messages are dispatched there, so they need no lock; `failures`
    // is written by the posters and is atomic.
    std::vector<int> next(kThreads, 0);
    int received = 0;
    int outOfOrder = 0;
    mWindows->SetHandler(h, [&](HWND, UINT m, WPARAM w, LPARAM l, LRESULT* r) {
        if (m != WM_APP + 1) {
            return false;
        }
        if (static_cast<int>(l) != next[w]) {
            ++outOfOrder;
        }
        // Continues from the number that actually came, so one gap counts once: receiving 4 where
        // 3 was expected adds one to outOfOrder and then expects 5.
        next[w] = static_cast<int>(l) + 1;
        ++received;
        *r = 0;
        return true;
    });
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i) {
                // A full queue refuses the post; the poster waits for the window's thread.
                while (!PostMessageW(h, WM_APP + 1, static_cast<WPARAM>(t), i)) {
                    if (GetLastError() != ERROR_NOT_ENOUGH_QUOTA) {
                        ++failures;
                        break;
                    }
                    std::this_thread::yield();
                }
            }
        });
    }
    MSG msg;
    // Messages must be drained while the posters still run. Joining first could hang, since a
    // poster facing a full queue retries until this thread has made room.
    while (received < kThreads * kPerThread && GetMessageW(&msg, nullptr, 0, 0) > 0) {
        DispatchMessageW(&msg);
    }
    for (std::thread& t : threads) {
        t.join();
    }
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(received, kThreads * kPerThread);
    EXPECT_EQ(outOfOrder, 0);
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_EQ(next[t], kPerThread);
    }
    // Nothing may be left over once the full count has arrived; a remaining message would be a
    // duplicate.
    EXPECT_FALSE(PeekMessageW(&msg, h, WM_APP + 1, WM_APP + 1, PM_NOREMOVE));
}

TEST_F(MessagesContractTest, AQueueTakesTenThousandPostedMessages) {
    HWND h = TopLevel(Rect(0, 0, 10, 10));
    // Empties the queue first, so that messages from creating the window do not take up part of
    // the limit.
    mInput->Pump();
    constexpr int kLimit = 10000;
    int accepted = 0;
    while (accepted < kLimit && PostMessageW(h, WM_APP + 3, 0, accepted)) {
        ++accepted;
    }
    EXPECT_EQ(accepted, kLimit);
    SetLastError(0);
    // Carries kLimit in lParam so that, if it is accepted, it continues the sequence 0 to 9999 and
    // the order check below still holds.
    BOOL beyond = PostMessageW(h, WM_APP + 3, 0, kLimit);
    DWORD error = GetLastError();
    EXPECT_DOCUMENTED(PostQueueLimit, !beyond && error == ERROR_NOT_ENOUGH_QUOTA);
    // Every accepted message arrives, in order; then the queue takes posts again.
    LPARAM expected = 0;
    MSG msg;
    while (PeekMessageW(&msg, h, WM_APP + 3, WM_APP + 3, PM_REMOVE)) {
        EXPECT_EQ(msg.lParam, expected);
        ++expected;
    }
    // Gives 10 000 when the extra post was refused and 10 001 when it was accepted.
    EXPECT_EQ(expected, kLimit + (beyond ? 1 : 0));
    EXPECT_TRUE(PostMessageW(h, WM_APP + 3, 0, 0));
    mInput->Pump();
}

TEST_F(MessagesContractTest, SendingFromAnotherThreadWaitsForTheWindowsThread) {
    HWND h = TopLevel(Rect(0, 0, 10, 10));
    DWORD handlerThread = 0;
    mWindows->SetHandler(h, [&](HWND, UINT m, WPARAM w, LPARAM, LRESULT* r) {
        if (m != WM_APP + 2) {
            return false;
        }
        handlerThread = GetCurrentThreadId();
        *r = static_cast<LRESULT>(w * 2);
        return true;
    });
    std::atomic<LRESULT> result{0};
    std::atomic<bool> done{false};
    std::thread sender([&] {
        result = SendMessageW(h, WM_APP + 2, 21, 0);
        done = true;
        // GetMessageW runs a sent message's handler without returning, so the loop would stay
        // blocked after the reply. `done` is set before this post, so the loop sees it when it
        // wakes.
        PostMessageW(h, WM_NULL, 0, 0);  // wakes the loop below
    });
    MSG msg;
    while (!done && GetMessageW(&msg, nullptr, 0, 0) > 0) {
        DispatchMessageW(&msg);
    }
    sender.join();
    EXPECT_EQ(result.load(), 42);
    EXPECT_EQ(handlerThread, GetCurrentThreadId());
    EXPECT_EQ(GetWindowThreadProcessId(h, nullptr), GetCurrentThreadId());
}

TEST_F(MessagesContractTest, PostedMessagesComeInOrderBeforeQuit) {
    HWND h = TopLevel(Rect(0, 0, 10, 10));
    PostMessageW(h, WM_APP, 1, 0);
    // Only marks the queue as quitting. WM_QUIT is produced once no posted messages remain, so the
    // message posted after this line is still delivered before it.
    PostQuitMessage(3);
    PostMessageW(h, WM_APP, 2, 0);
    MSG msg;
    std::vector<WPARAM> got;
    BOOL r;
    // GetMessageW returns 0 for WM_QUIT and -1 on error, so the loop stops on either and r tells
    // them apart afterwards.
    while ((r = GetMessageW(&msg, nullptr, 0, 0)) > 0) {
        if (msg.message == WM_APP) {
            got.push_back(msg.wParam);
        }
        DispatchMessageW(&msg);
    }
    EXPECT_EQ(r, FALSE);
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 3u);
    EXPECT_EQ(got, (std::vector<WPARAM>{1, 2}));
    EXPECT_FALSE(
        PostMessageW(reinterpret_cast<HWND>(static_cast<ULONG_PTR>(0x1234560)), WM_APP, 0, 0));
}

TEST_F(MessagesContractTest, TranslateMessageMakesCharactersFromKeys) {
    HWND h = TopLevel(Rect(0, 0, 100, 100), WS_POPUP | WS_VISIBLE);
    SetFocus(h);
    mInput->KeyPress('A');
    mInput->KeyDown(VK_SHIFT);
    mInput->KeyPress('B');
    mInput->KeyPress('2');
    mInput->KeyUp(VK_SHIFT);
    mInput->KeyPress(VK_RETURN);
    // Must come before the pump, which dispatches the keys; clearing after it would lose the
    // characters under test.
    mWindows->ClearLog();
    mInput->Pump();
    std::u16string typed;
    for (LoggedMessage const& m : mWindows->Messages(WM_CHAR, h)) {
        typed += static_cast<char16_t>(m.wParam);
    }
    // The '@' from Shift+2 assumes a US keyboard layout; Return yields a carriage return and not a
    // line feed.
    EXPECT_EQ(typed, u"aB@\r");
    auto downs = mWindows->Messages(WM_KEYDOWN, h);
    ASSERT_FALSE(downs.empty());
    EXPECT_EQ(downs.front().wParam, static_cast<WPARAM>('A'));
    // Bit 31 of lParam is the transition state: 0 while a key goes down and 1 when it is released.
    EXPECT_EQ(downs.front().lParam & (1 << 31), 0);
    auto ups = mWindows->Messages(WM_KEYUP, h);
    ASSERT_FALSE(ups.empty());
    EXPECT_NE(ups.front().lParam & (1 << 31), 0);
}

}  // namespace
