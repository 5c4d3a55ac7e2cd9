// Windows a call shows and runs by itself, answered through the automation API once shown.
#include "platform/win32/Automation.h"
#include "tests/win32/Win32TestFixture.h"

namespace automation = win32::automation;

namespace {

class WindowShownAutomationTest : public Win32Test {
protected:
    // What a call with its own modal loop does: shows a box and runs the thread's messages
    // until the box is clicked; returns the click's client position.
    POINT RunBox(RECT rect) {
        HWND box = TopLevel(rect, WS_POPUP | WS_VISIBLE);
        POINT clicked{-1, -1};
        bool done = false;
        mWindows->SetHandler(box, [&](HWND, UINT msg, WPARAM, LPARAM lParam, LRESULT* result) {
            if (msg == WM_LBUTTONUP) {
                clicked =
                    POINT{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
                done = true;
            }
            *result = 0;
            return false;
        });
        MSG msg;
        while (!done && GetMessageW(&msg, nullptr, 0, 0) > 0) {
            DispatchMessageW(&msg);
        }
        DestroyWindow(box);
        return clicked;
    }
};

TEST_F(WindowShownAutomationTest, TheActionGetsTheNewWindowOnceItsLoopTakesMessages) {
    HWND const before = TopLevel(Rect(10, 10, 100, 100));
    std::vector<HWND> seen;
    automation::OnNextWindowShown([&seen](HWND window) {
        seen.push_back(window);
        RECT r{};
        GetWindowRect(window, &r);
        automation::ClickAt(r.left + 5, r.top + 7);
    });
    POINT const clicked = RunBox(Rect(500, 400, 200, 100));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NE(seen[0], before);
    EXPECT_EQ(clicked.x, 5);
    EXPECT_EQ(clicked.y, 7);

    // Used once: the next box gets the next action, in order.
    std::vector<int> order;
    automation::OnNextWindowShown([&order](HWND window) {
        order.push_back(1);
        RECT r{};
        GetWindowRect(window, &r);
        automation::ClickAt(r.left + 1, r.top + 1);
    });
    automation::OnNextWindowShown([&order](HWND window) {
        order.push_back(2);
        RECT r{};
        GetWindowRect(window, &r);
        automation::ClickAt(r.left + 2, r.top + 2);
    });
    EXPECT_EQ(RunBox(Rect(600, 400, 50, 50)).x, 1);
    EXPECT_EQ(RunBox(Rect(600, 400, 50, 50)).x, 2);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(WindowShownAutomationTest, AResetDropsWaitingActions) {
    bool ran = false;
    automation::OnNextWindowShown([&ran](HWND) { ran = true; });
    automation::Reset();
    mWindows = std::make_unique<TestWindows>();
    TopLevel(Rect(10, 10, 50, 50));
    mInput->Pump();
    MSG msg;
    PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);
    EXPECT_FALSE(ran);
}

}  // namespace
