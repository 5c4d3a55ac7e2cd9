#include "workspace/os/OS_TopLevelWindow.h"

#include <algorithm>
#include <sstream>
#include <vector>

#include "platform/moxcore/DebugDatabase.h"
#include "platform/moxcore/WinGeometry.h"
#include "platform/moxui/utility/OS_MonitorInfo.h"
#include "platform/moxui/utility/ScreenPoints.h"
#include "platform/win32/Windows.h"
#include "workspace/os/OS_Tracker.h"
#include "workspace/os/OS_Workspace.h"

namespace moxworkspace::workspace {

int OS_TopLevelWindow::mNCActivateShield = 0;

namespace {

constexpr DWORD kFloatingStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
constexpr DWORD kFloatingExStyle = WS_EX_TOOLWINDOW;
constexpr LONG kChildStyle = 0x40000000;   // WS_CHILD
constexpr LONG kToolWindowExStyle = 0x80;  // WS_EX_TOOLWINDOW
constexpr UINT kPlacementLength = 44;      // sizeof(WINDOWPLACEMENT)
constexpr long kDefaultStateInset = 10;

// True while a button release ends the tracking: the capture loss the release causes is then
// no cancellation.
bool sReleasingTracker = false;

// Raises a value for the length of a scope.
class ScopedFlag {
public:
    explicit ScopedFlag(bool& flag) : mFlag(flag) { mFlag = true; }
    ~ScopedFlag() { mFlag = false; }
    ScopedFlag(ScopedFlag const&) = delete;
    ScopedFlag& operator=(ScopedFlag const&) = delete;

private:
    bool& mFlag;
};

class ScopedIncrement {
public:
    explicit ScopedIncrement(int& count) : mCount(count), mBefore(count++) {}
    ~ScopedIncrement() { --mCount; }
    ScopedIncrement(ScopedIncrement const&) = delete;
    ScopedIncrement& operator=(ScopedIncrement const&) = delete;
    int Before() const { return mBefore; }

private:
    int& mCount;
    int mBefore;
};

bool SyncWindowEnablementEnabled() {
    moxcore::UTF8String const text =
        moxcore::debug::DebugDatabase::Instance().GetEntry("MOX_syncWindowEnablement", "false");
    std::istringstream stream(text);
    bool value = false;
    stream >> std::boolalpha >> value;
    return !stream.fail() && value;
}

// The top-level native windows of the desktop, in its order.
std::vector<HWND> TopLevelWindows() {
    std::vector<HWND> windows;
    for (HWND h = GetWindow(GetDesktopWindow(), GW_CHILD); h != nullptr;
         h = GetWindow(h, GW_HWNDNEXT)) {
        windows.push_back(h);
    }
    return windows;
}

// A top-level window that is no tool window keeps its placement in work-area coordinates
// (relative to the work area of its monitor); all others in screen (or parent) coordinates.
// This is what to add to a placement rectangle of `hwnd` to have it on the screen.
POINT WorkAreaOffset(HWND hwnd, RECT const& placementRect) {
    if ((GetWindowLongW(hwnd, GWL_STYLE) & kChildStyle) != 0 ||
        (GetWindowLongW(hwnd, GWL_EXSTYLE) & kToolWindowExStyle) != 0) {
        return POINT{0, 0};
    }
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (!GetMonitorInfoW(MonitorFromRect(&placementRect, MONITOR_DEFAULTTOPRIMARY), &info)) {
        return POINT{0, 0};
    }
    return POINT{info.rcWork.left - info.rcMonitor.left, info.rcWork.top - info.rcMonitor.top};
}

bool ReadPoint(moxcore::PropList const& list, char const* key, POINT& out) {
    std::vector<long> values;
    if (!list.GetValue(key, values) || values.size() != 2) {
        return false;
    }
    out = POINT{static_cast<LONG>(values[0]), static_cast<LONG>(values[1])};
    return true;
}

}  // namespace

OS_TopLevelWindow::OS_TopLevelWindow(OS_Workspace* workspace) : mOSWorkspace(workspace) {
    UI_SetNodeID("OS_TopLevelWindow");
    UI_AttachWindow(workspace->GetAppWindow());
}

OS_TopLevelWindow::OS_TopLevelWindow(OS_Workspace* workspace, OS_TopLevelWindow* owner,
                                     RectT<long> const& rect)
    : mOSWorkspace(workspace) {
    UI_SetNodeID("OS_TopLevelWindow");
    UI_CreateWindow(u"", owner->GetPlatformWindow(false), rect, kFloatingStyle, kFloatingExStyle);
}

OS_TopLevelWindow::~OS_TopLevelWindow() = default;

void OS_TopLevelWindow::SuspendRedraws(bool suspend) {
    mSuspendRedrawCount += suspend ? 1 : -1;
}

void OS_TopLevelWindow::UpdateNow() {
    UI_UpdateNow(moxui::ui::kUpdateNowPaint);
}

void OS_TopLevelWindow::InvalidateOwnArea() {
    if (HWND const hwnd = GetPlatformWindow(false)) {
        RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_NOCHILDREN);
    }
}

// --- Window state --------------------------------------------------------------------------

void OS_TopLevelWindow::SaveWindowStateData(moxcore::PropList& list) const {
    WINDOWPLACEMENT p{};
    p.length = kPlacementLength;
    if (HWND const hwnd = GetPlatformWindow(false)) {
        GetWindowPlacement(hwnd, &p);
    }
    list.SetValue("ShowCmd", static_cast<unsigned int>(p.showCmd));
    list.SetValue("MinPos", std::vector<long>{p.ptMinPosition.x, p.ptMinPosition.y});
    list.SetValue("MaxPos", std::vector<long>{p.ptMaxPosition.x, p.ptMaxPosition.y});
    list.SetValue("NormalPos",
                  std::vector<long>{p.rcNormalPosition.left, p.rcNormalPosition.top,
                                    p.rcNormalPosition.right, p.rcNormalPosition.bottom});
}

bool OS_TopLevelWindow::RestoreWindowStateData(moxcore::PropList const& list) {
    // 1. A floating window is placed by its own rectangle.
    if ((UI_GetWindowExStyleFlags() & kToolWindowExStyle) != 0) {
        return false;
    }
    HWND const hwnd = GetPlatformWindow(false);
    if (hwnd == nullptr) {
        return false;
    }
    // 2. A state without a show command comes back normal.
    WINDOWPLACEMENT p{};
    p.length = kPlacementLength;
    unsigned int showCmd = SW_SHOWNORMAL;
    list.GetValue("ShowCmd", showCmd);
    p.showCmd = showCmd;
    p.flags = p.showCmd == SW_SHOWMAXIMIZED ? WPF_RESTORETOMAXIMIZED : 0;
    // 3. All three positions, each of its length, or nothing is applied.
    std::vector<long> normal;
    if (!ReadPoint(list, "MinPos", p.ptMinPosition) ||
        !ReadPoint(list, "MaxPos", p.ptMaxPosition) || !list.GetValue("NormalPos", normal) ||
        normal.size() != 4) {
        return false;
    }
    p.rcNormalPosition = RECT{static_cast<LONG>(normal[0]), static_cast<LONG>(normal[1]),
                              static_cast<LONG>(normal[2]), static_cast<LONG>(normal[3])};
    // A rectangle without area would leave the host's window with none.
    if (p.rcNormalPosition.right <= p.rcNormalPosition.left ||
        p.rcNormalPosition.bottom <= p.rcNormalPosition.top) {
        return false;
    }
    // 4. The main window never comes back minimised or hidden: every show command other than
    // maximised shows it normally.
    if (p.showCmd != SW_SHOWMAXIMIZED) {
        p.showCmd = SW_SHOWNORMAL;
    }
    // 5. Maximised.
    if (p.showCmd == SW_SHOWMAXIMIZED) {
        SetWindowPlacement(hwnd, &p);
        return true;
    }
    // 6. Normal, held at the stored rectangle as seen on the screen.
    RECT screen = p.rcNormalPosition;
    POINT const offset = WorkAreaOffset(hwnd, screen);
    OffsetRect(&screen, offset.x, offset.y);
    SetGlobalStructureRect const hold(this, moxcore::utility::WINtoMOX(screen));
    SetWindowPlacement(hwnd, &p);
    return true;
}

void OS_TopLevelWindow::ApplyDefaultWindowState() {
    HWND const hwnd = GetPlatformWindow(false);
    if (hwnd == nullptr) {
        return;
    }
    // 1, 2.
    WINDOWPLACEMENT p{};
    p.length = kPlacementLength;
    GetWindowPlacement(hwnd, &p);
    p.showCmd = SW_SHOWMAXIMIZED;
    p.flags = WPF_RESTORETOMAXIMIZED;
    // 3. Monitor 0's work area on the screen.
    RectT<long> r(0, 0, 0, 0);
    {
        moxui::ui::OS_MonitorInfo const monitors;
        monitors.GetMonitorRect(0, r);
    }
    // 4. Inset, then in the placement's coordinates.
    r.left += kDefaultStateInset;
    r.top += kDefaultStateInset;
    r.width -= 2 * kDefaultStateInset;
    r.height -= 2 * kDefaultStateInset;
    RECT normal = moxcore::utility::MOXtoWIN(r);
    POINT const offset = WorkAreaOffset(hwnd, normal);
    OffsetRect(&normal, -offset.x, -offset.y);
    p.rcNormalPosition = normal;
    // 5.
    SetWindowPlacement(hwnd, &p);
}

// --- Messages ------------------------------------------------------------------------------

void OS_TopLevelWindow::UI_HandleOSEvent(moxui::ui::OS_Event* event) {
    HWND const hwnd = GetPlatformWindow(false);
    bool const isAppWindow = hwnd != nullptr && hwnd == mOSWorkspace->GetAppWindow();
    switch (event->GetMsg()) {
        case WM_ENABLE:
            if (SyncWindowEnablementEnabled() && isAppWindow) {
                for (HWND h : TopLevelWindows()) {
                    if (GetParent(h) == hwnd && (GetWindowLongW(h, GWL_STYLE) & kChildStyle) == 0 &&
                        (GetWindowLongW(h, GWL_EXSTYLE) & kToolWindowExStyle) != 0) {
                        EnableWindow(h, static_cast<BOOL>(event->GetWParam()));
                    }
                }
            }
            break;
        case WM_ACTIVATEAPP:
            if (isAppWindow && OS_Workspace::IsSyncWindowActivationEnabled()) {
                SendMessageW(event->GetHWnd(), WM_NCACTIVATE, event->GetWParam(), 0);
            }
            break;
        case WM_NCACTIVATE:
            if (OS_Workspace::IsSyncWindowActivationEnabled()) {
                HandleSyncNCActivate(event);
                return;
            }
            break;
        case WM_MOUSEMOVE:
            if (OS_Tracker* tracker = mOSWorkspace->GetTracker()) {
                LPARAM const lParam = event->GetLParam();
                PointT<long> const local(static_cast<short>(lParam & 0xFFFF),
                                         static_cast<short>((lParam >> 16) & 0xFFFF));
                PointT<long> const point =
                    moxui::ui::utility::LocalToGlobal(event->GetHWnd(), local);
                tracker->Track(point, nullptr);
                if (tracker->HasBeenCancelled()) {
                    mOSWorkspace->ReleaseTracker(false);
                }
            }
            break;
        case WM_LBUTTONUP:
            if (mOSWorkspace->GetTracker() != nullptr) {
                ScopedFlag const releasing(sReleasingTracker);
                mOSWorkspace->ReleaseTracker(false);
            }
            break;
        case WM_CAPTURECHANGED:
            if (!sReleasingTracker && mOSWorkspace->GetTracker() != nullptr) {
                ScopedFlag const releasing(sReleasingTracker);
                mOSWorkspace->ReleaseTracker(true);
            }
            break;
        default:
            break;
    }
    OS_Window::UI_HandleOSEvent(event);
}

void OS_TopLevelWindow::HandleSyncNCActivate(moxui::ui::OS_Event* event) {
    // 1. The calling thread's top-level windows.
    DWORD const thread = GetCurrentThreadId();
    std::vector<HWND> own;
    for (HWND h : TopLevelWindows()) {
        if (GetWindowThreadProcessId(h, nullptr) == thread) {
            own.push_back(h);
        }
    }
    // 2. Activation that stays among them keeps them all drawn active.
    WPARAM active = event->GetWParam();
    HWND const other = reinterpret_cast<HWND>(event->GetLParam());
    if (other != nullptr && std::find(own.begin(), own.end(), other) != own.end()) {
        active = 1;
    }
    // 3. Only the outermost handling forwards; the windows it reaches come back here raised.
    ScopedIncrement const shield(mNCActivateShield);
    if (shield.Before() == 0) {
        for (HWND h : own) {
            if (h != event->GetHWnd() && IsWindow(h)) {
                SendMessageW(h, WM_NCACTIVATE, active, event->GetLParam());
            }
        }
    }
    // 4.
    event->SetResult(static_cast<long>(
        DefWindowProcW(event->GetHWnd(), WM_NCACTIVATE, active, event->GetLParam())));
    // 5. The shield drops with the scope.
}

}  // namespace moxworkspace::workspace
