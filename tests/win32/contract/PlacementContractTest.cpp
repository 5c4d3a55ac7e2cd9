// Placement: saving and restoring normal, maximised and minimised windows, maximising to the
// work area, rectangles brought back on screen, closing.
#include "tests/win32/KnownWineDifferences.h"
#include "tests/win32/Win32TestFixture.h"

namespace {

// Every test works on windows in screen coordinates, which match work-area coordinates only where
// the work area starts at the monitor's top-left corner.
class PlacementContractTest : public Win32Test {
protected:
    HWND Overlapped(RECT r) { return TopLevel(r, WS_OVERLAPPEDWINDOW | WS_VISIBLE); }
    // MONITOR_DEFAULTTONEAREST yields a monitor even for a window that touches none, so the handle
    // is usable for a maximised or minimised window too. cbSize must be set first, because
    // GetMonitorInfoW uses it to tell which structure it was given.
    static RECT WorkAreaOf(HWND h) {
        MONITORINFO info{};
        info.cbSize = sizeof(info);
        GetMonitorInfoW(MonitorFromWindow(h, MONITOR_DEFAULTTONEAREST), &info);
        return info.rcWork;
    }
};

TEST_F(PlacementContractTest, MaximizeFillsTheWorkAreaWithTheFrameOutside) {
    HWND h = Overlapped(Rect(100, 100, 400, 300));
    ShowWindow(h, SW_MAXIMIZE);
    EXPECT_TRUE(IsZoomed(h));
    RECT work = WorkAreaOf(h);
    RECT window;
    GetWindowRect(h, &window);
    // A maximised window with a sizing frame overhangs the work area by its frame on every side,
    // leaving the client area to fill it. With a frame of 4 and a padding of 4, a work area
    // starting at 0 gives a window starting at -8. The horizontal metrics serve for top and bottom
    // as well.
    int frame = GetSystemMetrics(SM_CXFRAME) + GetSystemMetrics(SM_CXPADDEDBORDER);
    EXPECT_EQ(window.left, work.left - frame);
    EXPECT_EQ(window.top, work.top - frame);
    EXPECT_EQ(window.right, work.right + frame);
    EXPECT_EQ(window.bottom, work.bottom + frame);
    ShowWindow(h, SW_RESTORE);
    EXPECT_FALSE(IsZoomed(h));
    GetWindowRect(h, &window);
    RECT expected = Rect(100, 100, 400, 300);
    EXPECT_TRUE(EqualRect(&window, &expected));
}

// Each state is read from one window and applied to a second one, then the second is restored.
// This shows that the structure alone carries both the state and the normal rectangle behind it.
TEST_F(PlacementContractTest, PlacementIsSavedAndRestoredForEveryState) {
    struct Case {
        const char* name;
        int show;
        UINT expectedShowCmd;
        bool zoomed;
        bool iconic;
    };
    const Case cases[] = {
        {"normal", SW_SHOWNORMAL, SW_SHOWNORMAL, false, false},
        {"maximised", SW_SHOWMAXIMIZED, SW_SHOWMAXIMIZED, true, false},
        {"minimised", SW_SHOWMINIMIZED, SW_SHOWMINIMIZED, false, true},
    };
    RECT normal = Rect(120, 80, 500, 350);
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        HWND source = Overlapped(normal);
        ShowWindow(source, c.show);
        WINDOWPLACEMENT saved{};
        saved.length = sizeof(saved);
        ASSERT_TRUE(GetWindowPlacement(source, &saved));
        // Three 32-bit fields, two points and one rectangle make 12 + 16 + 16 = 44 bytes, with no
        // pointers that would change the size in a 64-bit build.
        EXPECT_EQ(saved.length, 44u);
        EXPECT_EQ(saved.showCmd, c.expectedShowCmd);
        // The normal rectangle must survive maximising and minimising, although GetWindowRect then
        // reports something else.
        EXPECT_TRUE(EqualRect(&saved.rcNormalPosition, &normal));
        if (c.iconic) {
            RECT iconic;
            GetWindowRect(source, &iconic);
            EXPECT_DOCUMENTED(MinimisedPosition, iconic.left == -32000 && iconic.top == -32000);
        }

        // The target starts with a different position and size, so a later match with the normal
        // rectangle can only come from the placement.
        HWND target = Overlapped(Rect(10, 10, 200, 200));
        ASSERT_TRUE(SetWindowPlacement(target, &saved));
        EXPECT_EQ(IsZoomed(target) != FALSE, c.zoomed);
        EXPECT_EQ(IsIconic(target) != FALSE, c.iconic);
        WINDOWPLACEMENT restored{};
        restored.length = sizeof(restored);
        GetWindowPlacement(target, &restored);
        EXPECT_EQ(restored.showCmd, c.expectedShowCmd);
        EXPECT_TRUE(EqualRect(&restored.rcNormalPosition, &normal));
        // For the maximised and minimised cases this leaves the special state, and the window must
        // land on the saved rectangle. The normal case is already there and stays put.
        ShowWindow(target, SW_RESTORE);
        RECT window;
        GetWindowRect(target, &window);
        EXPECT_TRUE(EqualRect(&window, &normal));
        DestroyWindow(source);
        DestroyWindow(target);
    }
}

TEST_F(PlacementContractTest, TheNormalPositionIsInWorkAreaCoordinatesExceptForToolWindows) {
    // A top-level window that is no tool window reports and takes its normal position relative
    // to its monitor's work area; a tool window in screen coordinates.
    RECT const screen = Rect(300, 200, 600, 400);
    HWND const overlapped = Overlapped(screen);
    HWND const tool =
        TopLevel(screen, WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_VISIBLE, WS_EX_TOOLWINDOW);
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    GetMonitorInfoW(MonitorFromWindow(overlapped, MONITOR_DEFAULTTONEAREST), &info);
    // The offset of the work area within its monitor. With a 40-pixel bar along the top, dy is 40
    // and the overlapped window at screen top 200 reports 160. With the bar at the bottom both
    // offsets are 0, and the two cases expect the same rectangle.
    LONG const dx = info.rcWork.left - info.rcMonitor.left;
    LONG const dy = info.rcWork.top - info.rcMonitor.top;
    RECT const inWorkArea{screen.left - dx, screen.top - dy, screen.right - dx, screen.bottom - dy};
    struct Case {
        const char* name;
        HWND hwnd;
        RECT placement;
    };
    const Case cases[] = {{"overlapped", overlapped, inWorkArea}, {"tool window", tool, screen}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        WINDOWPLACEMENT p{};
        p.length = sizeof(p);
        ASSERT_TRUE(GetWindowPlacement(c.hwnd, &p));
        EXPECT_TRUE(EqualRect(&p.rcNormalPosition, &c.placement));
        // Taken back elsewhere, the same placement puts the window where it was on the screen.
        SetWindowPos(c.hwnd, nullptr, 20, 30, 200, 100, SWP_NOZORDER | SWP_NOACTIVATE);
        // The rectangle in p is still the one read before the move. Setting it must undo the
        // conversion for the overlapped window, and apply none for the tool window, to reach the
        // same screen position.
        p.showCmd = SW_SHOWNORMAL;
        ASSERT_TRUE(SetWindowPlacement(c.hwnd, &p));
        RECT window;
        GetWindowRect(c.hwnd, &window);
        EXPECT_TRUE(EqualRect(&window, &screen));
    }
}

TEST_F(PlacementContractTest, AMinimisedMaximisedWindowRestoresToMaximised) {
    HWND h = Overlapped(Rect(100, 100, 400, 300));
    ShowWindow(h, SW_MAXIMIZE);
    ShowWindow(h, SW_MINIMIZE);
    WINDOWPLACEMENT p{};
    p.length = sizeof(p);
    GetWindowPlacement(h, &p);
    EXPECT_EQ(p.showCmd, static_cast<UINT>(SW_SHOWMINIMIZED));
    // showCmd can only say that the window is minimised, so this flag is what remembers the
    // maximised state underneath. It makes SW_RESTORE go back to maximised and not to the 400 by
    // 300 rectangle.
    EXPECT_TRUE(p.flags & WPF_RESTORETOMAXIMIZED);
    ShowWindow(h, SW_RESTORE);
    EXPECT_TRUE(IsZoomed(h));
}

TEST_F(PlacementContractTest, ANormalRectangleOffEveryMonitorIsBroughtBack) {
    HWND h = Overlapped(Rect(100, 100, 400, 300));
    // The virtual screen bounds all monitors together. Its origin is negative when a monitor lies
    // left of or above the primary one, so right and bottom are origin plus size.
    RECT screen{GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
                GetSystemMetrics(SM_XVIRTUALSCREEN) + GetSystemMetrics(SM_CXVIRTUALSCREEN),
                GetSystemMetrics(SM_YVIRTUALSCREEN) + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
    WINDOWPLACEMENT p{};
    p.length = sizeof(p);
    p.showCmd = SW_SHOWNORMAL;
    // Starts 500 pixels right of and 400 below the virtual screen, so it meets no monitor. It is
    // 900 - 500 = 400 wide and 700 - 400 = 300 high, the size checked below.
    p.rcNormalPosition =
        RECT{screen.right + 500, screen.bottom + 400, screen.right + 900, screen.bottom + 700};
    ASSERT_TRUE(SetWindowPlacement(h, &p));
    RECT window;
    GetWindowRect(h, &window);
    // MONITOR_DEFAULTTONULL gives null unless the rectangle overlaps a monitor, so this asks for
    // some visible part, not for an exact position.
    EXPECT_NE(MonitorFromRect(&window, MONITOR_DEFAULTTONULL), nullptr);
    EXPECT_EQ(window.right - window.left, 400);
    EXPECT_EQ(window.bottom - window.top, 300);
    p.length = 12;  // a placement of the wrong size is refused
    EXPECT_FALSE(SetWindowPlacement(h, &p));
}

// DefWindowProcW turns SC_CLOSE into WM_CLOSE, and WM_CLOSE into DestroyWindow. A handler that
// answers WM_CLOSE breaks the chain there, so its window survives and logs no WM_DESTROY.
TEST_F(PlacementContractTest, SysCommandCloseBecomesCloseBecomesDestroy) {
    HWND h = Overlapped(Rect(100, 100, 400, 300));
    HWND kept = Overlapped(Rect(100, 100, 400, 300));
    mWindows->SetHandler(kept, [](HWND, UINT m, WPARAM, LPARAM, LRESULT* r) {
        if (m != WM_CLOSE) {
            return false;
        }
        *r = 0;  // the window says no
        return true;
    });
    mWindows->ClearLog();
    // SendMessageW returns only after the whole chain has run, so no pumping is needed and all
    // messages of h come before those of kept.
    SendMessageW(h, WM_SYSCOMMAND, SC_CLOSE, 0);
    SendMessageW(kept, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_FALSE(IsWindow(h));
    EXPECT_TRUE(IsWindow(kept));
    auto order = mWindows->Sequence({WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY});
    std::vector<std::pair<HWND, UINT>> expected = {{h, WM_SYSCOMMAND},
                                                   {h, WM_CLOSE},
                                                   {h, WM_DESTROY},
                                                   {kept, WM_SYSCOMMAND},
                                                   {kept, WM_CLOSE}};
    EXPECT_EQ(order, expected);
}

TEST_F(PlacementContractTest, ClickingTheCloseBoxClosesTheWindow) {
    HWND h =
        TopLevel(Rect(100, 100, 300, 200),
                 WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_VISIBLE, WS_EX_TOOLWINDOW);
    // Find the close box the way a user would: along the caption row.
    RECT window;
    GetWindowRect(h, &window);
    POINT origin{0, 0};
    ClientToScreen(h, &origin);
    // Halfway between the window's top edge and the top of its client area, which falls in the
    // caption. With the window at 100 and the client area at 130, the row is 115.
    LONG y = (window.top + origin.y) / 2;
    POINT box{-1, -1};
    // The scan runs leftwards from the right edge, passing the frame first, and stops at the first
    // pixel that answers HTCLOSE. If none does, box.x keeps its -1 and the assertion below ends
    // the test before any click.
    for (LONG x = window.right - 1; x > window.left; --x) {
        if (SendMessageW(h, WM_NCHITTEST, 0, MAKELPARAM(x, y)) == HTCLOSE) {
            box = POINT{x, y};
            break;
        }
    }
    ASSERT_NE(box.x, -1);
    EXPECT_EQ(SendMessageW(h, WM_NCHITTEST, 0, MAKELPARAM(origin.x + 5, origin.y + 5)), HTCLIENT);
    mWindows->ClearLog();
    mInput->ClickAt(box.x, box.y);
    mInput->Pump();
    EXPECT_FALSE(IsWindow(h));
    auto order = mWindows->Sequence({WM_NCLBUTTONDOWN, WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY});
    // Must stay an assertion, as order[1] is read next.
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(order[1].second, static_cast<UINT>(WM_SYSCOMMAND));
    auto sys = mWindows->Messages(WM_SYSCOMMAND, h);
    // The system uses the low four bits of wParam for itself, so they are masked off before
    // comparing: 0xF063 would still count as 0xF060.
    EXPECT_EQ(sys[0].wParam & 0xFFF0, static_cast<WPARAM>(SC_CLOSE));
}

TEST_F(PlacementContractTest, MonitorsAnswerForPointsRectanglesAndWindows) {
    HMONITOR primary = MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    ASSERT_NE(primary, nullptr);
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    ASSERT_TRUE(GetMonitorInfoW(primary, &info));
    EXPECT_TRUE(info.dwFlags & MONITORINFOF_PRIMARY);
    EXPECT_EQ(info.rcMonitor.right - info.rcMonitor.left, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(info.rcMonitor.bottom - info.rcMonitor.top, GetSystemMetrics(SM_CYSCREEN));
    EXPECT_TRUE(info.rcWork.bottom <= info.rcMonitor.bottom);
    // The point lies off every monitor, so the flag alone decides the answer: null here, the
    // nearest monitor in the next check.
    EXPECT_EQ(MonitorFromPoint(POINT{-30000, -30000}, MONITOR_DEFAULTTONULL), nullptr);
    EXPECT_EQ(MonitorFromPoint(POINT{-30000, -30000}, MONITOR_DEFAULTTONEAREST), primary);
    HWND h = Overlapped(Rect(10, 10, 100, 100));
    EXPECT_EQ(MonitorFromWindow(h, MONITOR_DEFAULTTONULL), primary);
    int count = 0;
    EnumDisplayMonitors(
        nullptr, nullptr,
        [](HMONITOR, HDC, LPRECT, LPARAM data) -> BOOL {
            // The callback captures nothing, as a plain function pointer is required, so the
            // counter travels through the LPARAM. Returning TRUE keeps the enumeration going;
            // FALSE would end it early.
            ++*reinterpret_cast<int*>(data);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&count));
    EXPECT_EQ(count, GetSystemMetrics(SM_CMONITORS));
}

}  // namespace
