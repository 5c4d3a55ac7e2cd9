// Tracking sizes: a sizable or overlapped window is held between its minimum and maximum
// tracking sizes whenever its size changes, and a window may widen them in WM_GETMINMAXINFO.
#include "tests/win32/Win32TestFixture.h"

namespace {

// Resizes windows through SetWindowPos and reads the outcome back with GetWindowRect, so the
// limits are judged by the outer size a window ends up with. The first test runs three styles
// against the system metrics. The second answers WM_GETMINMAXINFO itself and checks that its own
// numbers hold at both ends.
class TrackingSizeContractTest : public Win32Test {
protected:
    static SIZE SizeOf(HWND h) {
        RECT r;
        GetWindowRect(h, &r);
        return SIZE{r.right - r.left, r.bottom - r.top};
    }
    // SWP_NOMOVE is not passed, so each resize also moves the window to 0, 0; callers here look at
    // the size alone.
    void Resize(HWND h, int cx, int cy) {
        SetWindowPos(h, nullptr, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
    }
};

TEST_F(TrackingSizeContractTest, SizableWindowsStayWithinTheirTrackingSizes) {
    int const maxX = GetSystemMetrics(SM_CXMAXTRACK);
    int const maxY = GetSystemMetrics(SM_CYMAXTRACK);
    int const minX = GetSystemMetrics(SM_CXMINTRACK);
    int const minY = GetSystemMetrics(SM_CYMINTRACK);
    struct Case {
        char const* name;
        DWORD style;
        bool limited;
    };
    Case const cases[] = {
        {"overlapped", WS_OVERLAPPEDWINDOW | WS_VISIBLE, true},
        {"sizable popup", WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_VISIBLE, true},
        {"plain popup", WS_POPUP | WS_VISIBLE, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        HWND h = TopLevel(Rect(50, 50, 400, 300), c.style);
        mWindows->ClearLog();
        // Both axes overshoot by different amounts, so mixing up width and height would show. A
        // limited window comes back as maxX by maxY, the plain popup keeps maxX + 300 by maxY +
        // 200.
        Resize(h, maxX + 300, maxY + 200);
        SIZE big = SizeOf(h);
        EXPECT_EQ(big.cx, c.limited ? maxX : maxX + 300);
        EXPECT_EQ(big.cy, c.limited ? maxY : maxY + 200);
        // The log was cleared after creation, so a query found here comes from the resize.
        EXPECT_EQ(!mWindows->Messages(WM_GETMINMAXINFO, h).empty(), c.limited);
        Resize(h, 10, 5);
        SIZE small = SizeOf(h);
        EXPECT_EQ(small.cx, c.limited ? minX : 10);
        EXPECT_EQ(small.cy, c.limited ? minY : 5);
        // A move alone asks nothing.
        mWindows->ClearLog();
        SetWindowPos(h, nullptr, 70, 70, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        EXPECT_TRUE(mWindows->Messages(WM_GETMINMAXINFO, h).empty());
    }
}

TEST_F(TrackingSizeContractTest, AWindowThatRaisesItsMaximumTrackingSizeGetsTheLargerSize) {
    HWND h = TopLevel(Rect(50, 50, 400, 300), WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    int const wantX = GetSystemMetrics(SM_CXMAXTRACK) + 250;
    int const wantY = GetSystemMetrics(SM_CYMAXTRACK) + 150;
    mWindows->SetHandler(h, [=](HWND, UINT msg, WPARAM, LPARAM lParam, LRESULT* result) {
        if (msg != WM_GETMINMAXINFO) {
            return false;
        }
        auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
        info->ptMaxTrackSize.x = wantX;
        info->ptMaxTrackSize.y = wantY;
        info->ptMinTrackSize.x = 250;
        info->ptMinTrackSize.y = 200;
        *result = 0;
        return true;
    });
    Resize(h, wantX, wantY);
    SIZE const big = SizeOf(h);
    EXPECT_EQ(big.cx, wantX);
    EXPECT_EQ(big.cy, wantY);
    // Ten pixels beyond the raised maximum must be cut back to it, which shows that the handler
    // moved the limit and did not remove it.
    Resize(h, wantX + 10, wantY + 10);
    SIZE const capped = SizeOf(h);
    EXPECT_EQ(capped.cx, wantX);
    EXPECT_EQ(capped.cy, wantY);
    // 100 by 100 lies below the handler's minimum on both axes and grows to 250 by 200.
    Resize(h, 100, 100);
    SIZE const small = SizeOf(h);
    EXPECT_EQ(small.cx, 250);
    EXPECT_EQ(small.cy, 200);
}

}  // namespace
