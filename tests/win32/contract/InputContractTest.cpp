// Mouse and keyboard input: the drag sequence, capture, WindowFromPoint, double clicks, keys.
#include "tests/win32/KnownWineDifferences.h"
#include "tests/win32/Win32TestFixture.h"

namespace {

// Plays a user's mouse and keyboard input and checks the messages it produces, together with the
// capture, hit-test and key state that go with them.
class InputContractTest : public Win32Test {
protected:
    // A real system may notice a leave only when it next polls the pointer, at the hover time
    // (400 ms by default).
    static constexpr DWORD kLeaveNoticedMs = 600;
    // A window that takes the capture on a left press and releases it on the release.
    HWND DragWindow(RECT rect) {
        HWND h = TopLevel(rect, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
        // Messages other than the two button messages return false and are not answered here, so
        // they take the window procedure's usual way.
        mWindows->SetHandler(h, [](HWND hwnd, UINT m, WPARAM, LPARAM, LRESULT* r) {
            if (m == WM_LBUTTONDOWN) {
                SetCapture(hwnd);
            } else if (m == WM_LBUTTONUP) {
                ReleaseCapture();
            } else {
                return false;
            }
            *r = 0;
            return true;
        });
        return h;
    }
    // Where the client area starts on the screen. Mouse input is given in screen coordinates and
    // reported in client coordinates, and for a window with a frame this point is not the window's
    // corner.
    POINT ClientOrigin(HWND h) {
        POINT p{0, 0};
        ClientToScreen(h, &p);
        return p;
    }
};

TEST_F(InputContractTest, ADragKeepsScreenCorrectCoordinatesAndEndsWithCaptureChanged) {
    HWND h = DragWindow(Rect(300, 200, 400, 300));
    POINT o = ClientOrigin(h);
    mInput->MoveTo(o.x + 10, o.y + 10);
    mInput->Pump();
    mInput->Press();
    mInput->Pump();
    EXPECT_EQ(GetCapture(), h);
    // An offset from the client origin, so the same numbers serve as the input and as the client
    // coordinates expected back.
    struct Step {
        LONG dx, dy;
    };
    // Inside, then left of and above the client area, then far below and right.
    const Step steps[] = {{40, 30}, {-25, 5}, {5, -40}, {-120, -150}, {500, 400}};
    // Drops the moves made before the drag, so that the first logged move belongs to the first
    // step.
    mWindows->ClearLog();
    // Pumping after each move matters: pending WM_MOUSEMOVE messages are merged, and several moves
    // in a row could arrive as one.
    for (Step const& s : steps) {
        mInput->MoveTo(o.x + s.dx, o.y + s.dy);
        mInput->Pump();
    }
    mInput->Release();
    mInput->Pump();
    EXPECT_EQ(GetCapture(), nullptr);
    auto moves = mWindows->Messages(WM_MOUSEMOVE, h);
    // More moves than steps are accepted, but the first ones have to match the steps in order.
    ASSERT_GE(moves.size(), std::size(steps));
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        // GET_X_LPARAM keeps the sign of the 16-bit half. For the step at dx = -120 it gives -120,
        // where LOWORD would give 65416.
        EXPECT_EQ(GET_X_LPARAM(moves[i].lParam), steps[i].dx);
        EXPECT_EQ(GET_Y_LPARAM(moves[i].lParam), steps[i].dy);
        EXPECT_TRUE(moves[i].wParam & MK_LBUTTON);
    }
    auto order = mWindows->Sequence({WM_LBUTTONUP, WM_CAPTURECHANGED});
    std::vector<std::pair<HWND, UINT>> expected = {{h, WM_LBUTTONUP}, {h, WM_CAPTURECHANGED}};
    EXPECT_EQ(order, expected);
    auto changed = mWindows->Messages(WM_CAPTURECHANGED, h);
    ASSERT_EQ(changed.size(), 1u);
    // lParam names the window that gains the capture; ReleaseCapture hands it to none, hence 0.
    EXPECT_EQ(changed[0].lParam, 0);
    auto ups = mWindows->Messages(WM_LBUTTONUP, h);
    EXPECT_EQ(GET_X_LPARAM(ups[0].lParam), 500);
    // The flags describe the state after the release, so the left button is no longer among them.
    EXPECT_FALSE(ups[0].wParam & MK_LBUTTON);
}

TEST_F(InputContractTest, CaptureTakenByAnotherWindowIsReportedToTheLoser) {
    HWND a = DragWindow(Rect(0, 0, 200, 200));
    HWND b = TopLevel(Rect(300, 0, 200, 200));
    POINT o = ClientOrigin(a);
    mInput->MoveTo(o.x + 5, o.y + 5);
    mInput->Press();
    mInput->Pump();
    ASSERT_EQ(GetCapture(), a);
    mWindows->ClearLog();
    // SetCapture returns the window that held the capture before.
    EXPECT_EQ(SetCapture(b), a);
    auto changed = mWindows->Messages(WM_CAPTURECHANGED);
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].hwnd, a);
    EXPECT_EQ(reinterpret_cast<HWND>(changed[0].lParam), b);
    // Input now goes to the new capture window, in its client coordinates.
    mInput->MoveTo(o.x + 50, o.y + 60);
    mInput->Pump();
    auto moves = mWindows->Messages(WM_MOUSEMOVE, b);
    ASSERT_FALSE(moves.empty());
    POINT ob = ClientOrigin(b);
    // b is a popup without a frame, so its client area starts at x = 300. The pointer is still
    // over a, left of b, and the expected coordinate is therefore negative.
    EXPECT_EQ(GET_X_LPARAM(moves.back().lParam), o.x + 50 - ob.x);
    mInput->Release();
    mInput->Pump();
    // Only a was given a handler that releases the capture; b holds it until this call.
    ReleaseCapture();
}

TEST_F(InputContractTest, WindowFromPointFindsTheDeepestShownWindow) {
    HWND main = TopLevel(Rect(0, 0, 600, 400));
    HWND child = Child(main, Rect(50, 50, 200, 200));
    // Child positions add up from the parent's client area: this window covers 60 to 110 on the
    // screen in both directions. So (65, 65) hits it, while (55, 55) hits only child.
    HWND grandChild = Child(child, Rect(10, 10, 50, 50));
    HWND hiddenChild = Child(main, Rect(300, 50, 100, 100), WS_CHILD);
    HWND owned = TopLevel(Rect(400, 200, 100, 100), WS_POPUP | WS_VISIBLE, 0, main);
    // Covers 100 to 200 in both directions, over part of child. The point (120, 120) lies in both,
    // and the hit has to fall through to child.
    HWND transparent = TopLevel(Rect(100, 100, 100, 100), WS_POPUP | WS_VISIBLE,
                                WS_EX_LAYERED | WS_EX_TRANSPARENT, main);
    SetLayeredWindowAttributes(transparent, 0, 40, LWA_ALPHA);
    HWND shaped = TopLevel(Rect(450, 20, 100, 100), WS_POPUP | WS_VISIBLE, 0, main);
    // The region is in window coordinates and leaves 450 to 500 by 20 to 70 on the screen. The
    // point (520, 100) is within the window's rectangle but outside the region, so main is hit.
    // The system owns the region after this call.
    SetWindowRgn(shaped, CreateRectRgn(0, 0, 50, 50), TRUE);
    mInput->Pump();
    (void)hiddenChild;
    struct Case {
        const char* name;
        POINT point;
        HWND expected;
    };
    const Case cases[] = {
        {"main window", {20, 20}, main},
        {"child", {55, 55}, child},
        {"grandchild", {65, 65}, grandChild},
        {"hidden child is passed over", {310, 60}, main},
        {"owned popup above its owner", {410, 210}, owned},
        {"transparent layered window is passed over", {120, 120}, child},
        {"inside the window region", {460, 30}, shaped},
        {"outside the window region", {520, 100}, main},
        // The desktop window lies under every top-level window; off every monitor there is none.
        {"bare desktop", {1500, 900}, GetDesktopWindow()},
        {"off every monitor", {-20000, -20000}, nullptr},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WindowFromPoint(c.point), c.expected);
    }
}

TEST_F(InputContractTest, ANonRectangularRegionIsHitAsSoonAsItIsSet) {
    HWND main = TopLevel(Rect(0, 0, 600, 400));
    HWND shaped = TopLevel(Rect(100, 100, 200, 200), WS_POPUP | WS_VISIBLE, 0, main);
    mInput->Pump();
    // An L: the left column and the bottom row of the window.
    HRGN l = CreateRectRgn(0, 0, 50, 200);
    HRGN bottom = CreateRectRgn(0, 150, 200, 200);
    // l is both a source and the destination, so it becomes the whole L, and bottom can be deleted
    // afterwards. An L is not a single rectangle, hence COMPLEXREGION.
    ASSERT_EQ(CombineRgn(l, l, bottom, RGN_OR), COMPLEXREGION);
    DeleteObject(bottom);
    // From here the region belongs to the system, which is why l is not deleted.
    ASSERT_NE(SetWindowRgn(shaped, l, TRUE), 0);
    // In window coordinates the two points are (10, 10), in the left column, and (150, 20), right
    // of the column and above the bottom row, where main shows through.
    const POINT inside{110, 110};
    const POINT notch{250, 120};
    // SetWindowRgn takes effect at once, before any message is handled.
    EXPECT_EQ(WindowFromPoint(inside), shaped);
    EXPECT_DOCUMENTED(RegionOnShownWindow, WindowFromPoint(notch) == main);
    mInput->Pump();
    EXPECT_DOCUMENTED(RegionOnShownWindow, WindowFromPoint(notch) == main);
    // Hiding and showing the window again, without activating it, has to leave the region in
    // force; this time the check of the notch is a plain one.
    ShowWindow(shaped, SW_HIDE);
    ShowWindow(shaped, SW_SHOWNA);
    mInput->Pump();
    EXPECT_EQ(WindowFromPoint(inside), shaped);
    EXPECT_EQ(WindowFromPoint(notch), main);
}

TEST_F(InputContractTest, LeaveTrackingReportsThePointerLeavingOnce) {
    HWND a = TopLevel(Rect(100, 100, 200, 200));
    HWND b = TopLevel(Rect(400, 100, 200, 200));
    (void)b;
    // Asks for one report about a window. A request is used up by the WM_MOUSELEAVE it causes and
    // has to be made again for the next.
    auto track = [](HWND h, DWORD flags) {
        TRACKMOUSEEVENT e{};
        e.cbSize = sizeof(e);
        e.dwFlags = flags;
        e.hwndTrack = h;
        e.dwHoverTime = HOVER_DEFAULT;
        return TrackMouseEvent(&e);
    };
    auto leaves = [&] { return mWindows->Messages(WM_MOUSELEAVE, a).size(); };
    auto settle = [&] { mInput->AdvanceTime(kLeaveNoticedMs); };
    // The steps build on each other. The request of the first survives a move inside a and is used
    // up by the second; the third leaves without a request, so the count stays at 1; the fourth
    // asks again and brings it to 2.
    struct Step {
        const char* name;
        bool trackFirst;
        POINT to;
        size_t leavesAfter;  // WM_MOUSELEAVE to a so far
    };
    // Each step starts with the pointer inside a.
    const Step steps[] = {
        {"moving inside", true, {250, 250}, 0},
        {"to another window", false, {450, 150}, 1},
        {"again, without tracking", false, {1500, 900}, 1},
        {"to the bare desktop", true, {1500, 900}, 2},
    };
    mInput->MoveTo(150, 150);
    mInput->Pump();
    mWindows->ClearLog();
    for (Step const& s : steps) {
        SCOPED_TRACE(s.name);
        // The pointer has to be over a before tracking starts, since a request made from outside
        // reports a leave straight away.
        if (s.trackFirst) {
            mInput->MoveTo(150, 150);
            mInput->Pump();
            ASSERT_TRUE(track(a, TME_LEAVE));
        }
        mInput->MoveTo(s.to.x, s.to.y);
        settle();
        EXPECT_EQ(leaves(), s.leavesAfter);
        // a covers x 100 to 300, so this holds when the step ended outside it.
        if (s.to.x >= 300 || s.to.x < 100) {
            mInput->MoveTo(150, 150);  // back inside for the next step
            settle();
        }
    }
    // Cancelled tracking reports nothing; tracking a window the pointer is not over reports at
    // once.
    ASSERT_TRUE(track(a, TME_LEAVE));
    // Withdraws the request just made, so the move to the desktop that follows leaves the count at
    // 2.
    ASSERT_TRUE(track(a, TME_LEAVE | TME_CANCEL));
    mInput->MoveTo(1500, 900);
    settle();
    EXPECT_EQ(leaves(), 2u);
    // The pointer is still on the bare desktop here, so the third report is expected without a
    // further move.
    ASSERT_TRUE(track(a, TME_LEAVE));
    settle();
    EXPECT_DOCUMENTED(LeaveWhenNotOver, leaves() == 3u);
}

// Sends the same two quick clicks to a window of each class. Only the class with CS_DBLCLKS turns
// the second press into WM_LBUTTONDBLCLK; the other sees two ordinary presses.
TEST_F(InputContractTest, DoubleClicksNeedTheClassStyle) {
    struct Case {
        LPCWSTR className;
        std::vector<UINT> expected;
    };
    const Case cases[] = {
        {TestWindows::ClassName(), {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP}},
        {TestWindows::DoubleClickClassName(),
         {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}},
    };
    for (Case const& c : cases) {
        HWND h = mWindows->Create(0, WS_POPUP | WS_VISIBLE, Rect(100, 100, 100, 100), nullptr,
                                  c.className);
        mInput->MoveTo(150, 150);
        mInput->Pump();
        mWindows->ClearLog();
        // No time is advanced and the pointer stays put between the clicks, as a double click
        // requires.
        mInput->Press();
        mInput->Release();
        mInput->Press();
        mInput->Release();
        mInput->Pump();
        std::vector<UINT> got;
        for (auto const& m : mWindows->Sequence({WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK})) {
            got.push_back(m.second);
        }
        EXPECT_EQ(got, c.expected);
        DestroyWindow(h);
        // Longer than the default double-click time of 500 ms, so the first press of the next
        // case, at the same spot, starts afresh.
        mInput->AdvanceTime(1000);
    }
}

TEST_F(InputContractTest, KeysGoToTheFocusWindowAndKeyStateFollowsTheQueue) {
    HWND top = TopLevel(Rect(0, 0, 300, 300));
    HWND a = Child(top, Rect(0, 0, 100, 100));
    HWND b = Child(top, Rect(100, 0, 100, 100));
    SetFocus(b);
    EXPECT_EQ(GetFocus(), b);
    (void)a;
    mInput->Pump();  // the windows are on screen before the user types
    mWindows->ClearLog();
    mInput->KeyDown(VK_CONTROL);
    mInput->Pump();
    // A key that is down sets the top bit, which makes the SHORT negative. GetKeyState follows the
    // messages the thread has taken from its queue, so the pump has to come before each check.
    EXPECT_LT(GetKeyState(VK_CONTROL), 0);
    mInput->KeyPress('X');
    mInput->KeyUp(VK_CONTROL);
    mInput->Pump();
    EXPECT_GE(GetKeyState(VK_CONTROL), 0);
    auto downs = mWindows->Messages(WM_KEYDOWN);
    // One for Ctrl and one for X. With Ctrl held a key still arrives as WM_KEYDOWN; it is Alt that
    // would make it WM_SYSKEYDOWN.
    ASSERT_EQ(downs.size(), 2u);
    EXPECT_EQ(downs[0].hwnd, b);
    EXPECT_EQ(downs[1].wParam, static_cast<WPARAM>('X'));
}

TEST_F(InputContractTest, MouseMessagesCarryModifierFlags) {
    HWND h = TopLevel(Rect(0, 0, 200, 200));
    mInput->MoveTo(50, 50);
    mInput->KeyDown(VK_SHIFT);
    mInput->Press(SimulatedInput::Button::Right);
    mInput->Release(SimulatedInput::Button::Right);
    mInput->KeyUp(VK_SHIFT);
    // The input is made but not pumped yet, so clearing here drops the messages from creating the
    // window and keeps those under test.
    mWindows->ClearLog();
    mInput->Pump();
    auto downs = mWindows->Messages(WM_RBUTTONDOWN, h);
    ASSERT_EQ(downs.size(), 1u);
    // Shift was released before the pump, so the flags have to tell the state at the time of the
    // press.
    EXPECT_EQ(downs[0].wParam, MK_RBUTTON | MK_SHIFT);
    // The release of the right button asks for a context menu in screen coordinates.
    auto menus = mWindows->Messages(WM_CONTEXTMENU, h);
    // DefWindowProc produces WM_CONTEXTMENU from WM_RBUTTONUP, so it appears only if the window
    // leaves that message to it.
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(GET_X_LPARAM(menus[0].lParam), 50);
}

}  // namespace
