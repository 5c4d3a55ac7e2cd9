// The automation API's own promises: monitor layouts, foreign applications, logs, clock.
#include "platform/win32/Automation.h"
#include "tests/win32/Win32TestFixture.h"

namespace automation = win32::automation;

namespace {

// Sets up monitors, foreign windows and pointer input through the automation calls, then reads the
// outcome back with ordinary Win32 queries and the automation logs. A layout is installed before
// the windows that depend on it are created. Simulated clicks and moves are followed by
// PumpUntilIdle, so that their messages have been handled before state is checked. Logs are
// cleared just before the actions whose entries are counted.
class DesktopAutomationTest : public Win32Test {};

TEST_F(DesktopAutomationTest, APlacementSavedOnAMonitorThatIsGoneComesBackOnScreen) {
    ASSERT_TRUE(automation::SetMonitors(
        {automation::MonitorWithTaskbar({0, 0, 1920, 1080}, 40, /*primary=*/true),
         automation::MonitorWithTaskbar({1920, 0, 3840, 1080}, 0, /*primary=*/false)}));
    EXPECT_EQ(GetSystemMetrics(SM_CMONITORS), 2);
    EXPECT_EQ(GetSystemMetrics(SM_CXVIRTUALSCREEN), 3840);
    // Spans x 2500 to 3100, wholly on the second monitor, which starts at 1920.
    HWND h = TopLevel(Rect(2500, 200, 600, 400), WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    GetMonitorInfoW(MonitorFromWindow(h, MONITOR_DEFAULTTONULL), &info);
    EXPECT_EQ(info.rcMonitor.left, 1920);
    EXPECT_FALSE(info.dwFlags & MONITORINFOF_PRIMARY);
    WINDOWPLACEMENT saved{};
    saved.length = sizeof(saved);
    GetWindowPlacement(h, &saved);

    // The saved placement still names x 2500 to 3100, which no monitor covers once this layout is
    // in force.
    ASSERT_TRUE(automation::SetMonitors(
        {automation::MonitorWithTaskbar({0, 0, 1920, 1080}, 40, /*primary=*/true)}));
    ASSERT_TRUE(SetWindowPlacement(h, &saved));
    RECT window;
    GetWindowRect(h, &window);
    // The left edge becomes 1920 - 600 = 1320; the top of 200 already fits and stays.
    EXPECT_EQ(window.right, 1920);  // moved just inside the remaining monitor, size kept
    EXPECT_EQ(window.right - window.left, 600);
    EXPECT_EQ(window.top, 200);
    // The window did not exist at the first SetMonitors, so this message can only come from the
    // second.
    EXPECT_FALSE(mWindows->Messages(WM_DISPLAYCHANGE, h).empty());
}

TEST_F(DesktopAutomationTest, PlacementsAreRelativeToAWorkAreaThatDoesNotStartAtTheMonitor) {
    // Taskbars along the top and the left: the work area starts at (60, 40).
    ASSERT_TRUE(automation::SetMonitors({{{0, 0, 1920, 1080}, {60, 40, 1920, 1080}, true}}));
    RECT const screen = Rect(300, 200, 600, 400);
    HWND const h = TopLevel(screen, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    WINDOWPLACEMENT p{};
    p.length = sizeof(p);
    ASSERT_TRUE(GetWindowPlacement(h, &p));
    // rcNormalPosition counts from the work area's corner: (300 - 60, 200 - 40) = (240, 160), with
    // the size unchanged.
    RECT const inWorkArea = Rect(240, 160, 600, 400);
    EXPECT_TRUE(EqualRect(&p.rcNormalPosition, &inWorkArea));
    // Maximizing changes the window's rectangle but must leave the remembered normal position
    // alone.
    ShowWindow(h, SW_MAXIMIZE);
    ASSERT_TRUE(GetWindowPlacement(h, &p));
    EXPECT_TRUE(EqualRect(&p.rcNormalPosition, &inWorkArea));
    ShowWindow(h, SW_RESTORE);
    // Moved and resized first, so that SetWindowPlacement has something to put back.
    SetWindowPos(h, nullptr, 20, 30, 200, 100, SWP_NOZORDER | SWP_NOACTIVATE);
    // p was read while the window was maximized; without this its showCmd would maximize the
    // window again instead of restoring the rectangle.
    p.showCmd = SW_SHOWNORMAL;
    ASSERT_TRUE(SetWindowPlacement(h, &p));
    RECT window;
    GetWindowRect(h, &window);
    EXPECT_TRUE(EqualRect(&window, &screen));
}

TEST_F(DesktopAutomationTest, MaximizeUsesTheMonitorOfTheWindow) {
    ASSERT_TRUE(automation::SetMonitors(
        {automation::MonitorWithTaskbar({0, 0, 1920, 1080}, 40, /*primary=*/true),
         automation::MonitorWithTaskbar({1920, 100, 3200, 1124}, 30, /*primary=*/false)}));
    HWND h = TopLevel(Rect(2000, 300, 600, 400), WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    ShowWindow(h, SW_MAXIMIZE);
    RECT window;
    GetWindowRect(h, &window);
    int frame = GetSystemMetrics(SM_CXFRAME);
    // A maximized window covers the work area of its own monitor and pushes its frame past each
    // edge, so the taskbar's 30 pixels come off the bottom before the frame is added.
    EXPECT_EQ(window.left, 1920 - frame);
    EXPECT_EQ(window.top, 100 - frame);
    EXPECT_EQ(window.bottom, 1124 - 30 + frame);
}

TEST_F(DesktopAutomationTest, InvalidMonitorLayoutsAreRefused) {
    // Refused in turn: no monitor, a primary that does not start at (0, 0), no primary at all, and
    // a work area 1200 wide on a monitor 1000 wide.
    EXPECT_FALSE(automation::SetMonitors({}));
    EXPECT_FALSE(automation::SetMonitors(
        {automation::MonitorWithTaskbar({100, 0, 1000, 800}, 0, /*primary=*/true)}));
    EXPECT_FALSE(automation::SetMonitors(
        {automation::MonitorWithTaskbar({0, 0, 1000, 800}, 0, /*primary=*/false)}));
    EXPECT_FALSE(automation::SetMonitors({{{0, 0, 1000, 800}, {0, 0, 1200, 800}, true}}));
    // A refused layout leaves the previous one in force.
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1920);
}

TEST_F(DesktopAutomationTest, ClickingAForeignWindowActivatesAnotherApplication) {
    HWND ours = TopLevel(Rect(0, 0, 300, 300), WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    SetActiveWindow(ours);
    HWND other = automation::CreateForeignWindow(u"Other", Rect(400, 0, 300, 300));
    DWORD process = 0;
    EXPECT_NE(GetWindowThreadProcessId(other, &process), GetCurrentThreadId());
    EXPECT_NE(process, GetCurrentProcessId());
    // Activating our own window may have logged WM_ACTIVATEAPP too; only the message caused by the
    // click is counted below.
    mWindows->ClearLog();
    automation::ClickAt(500, 100);
    automation::PumpUntilIdle();
    EXPECT_EQ(GetForegroundWindow(), other);
    // GetActiveWindow answers for the calling thread alone, so it is null while another thread's
    // window is in the foreground.
    EXPECT_EQ(GetActiveWindow(), nullptr);
    auto apps = mWindows->Messages(WM_ACTIVATEAPP, ours);
    ASSERT_EQ(apps.size(), 1u);
    EXPECT_EQ(apps[0].wParam, static_cast<WPARAM>(FALSE));
    // On deactivation, lParam carries the id of the thread that owns the window being activated.
    EXPECT_EQ(static_cast<DWORD>(apps[0].lParam), GetWindowThreadProcessId(other, nullptr));
    EXPECT_EQ(WindowFromPoint(POINT{500, 100}), other);
}

TEST_F(DesktopAutomationTest, CloseBoxClickAndLogs) {
    HWND h = TopLevel(Rect(100, 100, 300, 200), WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    RECT box;
    ASSERT_TRUE(automation::GetCloseBoxRect(h, &box));
    POINT mid{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
    EXPECT_EQ(SendMessageW(h, WM_NCHITTEST, 0, MAKELPARAM(mid.x, mid.y)), HTCLOSE);
    HWND popup = TopLevel(Rect(0, 0, 50, 50));
    // Without a close box there is nothing to click, and the call reports that.
    EXPECT_FALSE(automation::ClickCloseBox(popup));
    ASSERT_TRUE(automation::ClickCloseBox(h));
    automation::PumpUntilIdle();
    EXPECT_FALSE(IsWindow(h));

    automation::ClearLogs();
    MessageBeep(MB_ICONEXCLAMATION);
    MessageBeep(MB_OK);
    EXPECT_EQ(automation::BeepLog(), (std::vector<UINT>{MB_ICONEXCLAMATION, MB_OK}));
    HINSTANCE app = GetModuleHandleW(nullptr);
    HCURSOR sizeWE = LoadCursorW(nullptr, IDC_SIZEWE);
    HCURSOR custom = LoadCursorW(app, MAKEINTRESOURCEW(19));
    // Loading the same resource twice gives the same handle, which is what lets cursors be
    // compared by handle.
    EXPECT_EQ(LoadCursorW(app, MAKEINTRESOURCEW(19)), custom);
    SetCursor(sizeWE);
    SetCursor(sizeWE);  // no change, no entry
    SetCursor(custom);
    auto log = automation::CursorLog();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].cursor, sizeWE);
    // Cursors loaded by number are logged as # and the number; IDC_SIZEWE is resource 32644.
    EXPECT_EQ(log[0].name, u"#32644");
    EXPECT_EQ(log[1].instance, app);
    EXPECT_EQ(log[1].name, u"#19");
    // A null instance looks among the system cursors only, and 19 is the application's own.
    EXPECT_EQ(LoadCursorW(nullptr, MAKEINTRESOURCEW(19)), nullptr);
}

TEST_F(DesktopAutomationTest, TheCursorFollowsTheFrameUnderThePointer) {
    HWND h = TopLevel(Rect(100, 100, 300, 200), WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    RECT window;
    GetWindowRect(h, &window);
    automation::ClearLogs();
    // One pixel inside the left edge and halfway down, so the pointer is on the sizing border and
    // clear of the corners.
    automation::MoveMouse(window.left + 1, (window.top + window.bottom) / 2);
    automation::PumpUntilIdle();
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_SIZEWE));
    automation::MoveMouse(window.left + 50, window.top + 100);
    automation::PumpUntilIdle();
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_ARROW));  // the class cursor
    // One entry for each move, as each changed the cursor.
    EXPECT_EQ(automation::CursorLog().size(), 2u);
}

TEST_F(DesktopAutomationTest, ListWindowsShowsTheTreeInZOrder) {
    HWND a = TopLevel(Rect(0, 0, 100, 100));
    HWND b = TopLevel(Rect(50, 50, 100, 100), WS_POPUP | WS_VISIBLE, WS_EX_LAYERED);
    SetLayeredWindowAttributes(b, 0, 128, LWA_ALPHA);
    HWND c = Child(a, Rect(1, 2, 3, 4));
    auto list = automation::ListWindows();
    ASSERT_EQ(list.size(), 3u);
    // b was created last and so is in front; a follows with its child right behind it, one level
    // deeper.
    EXPECT_EQ(list[0].hwnd, b);
    EXPECT_EQ(list[0].alpha, 128);
    EXPECT_EQ(list[1].hwnd, a);
    EXPECT_EQ(list[1].zOrder, 1);
    EXPECT_EQ(list[2].hwnd, c);
    EXPECT_EQ(list[2].depth, 1);
    EXPECT_EQ(list[2].windowRect.left, 1);
}

}  // namespace
