#include "workspace/os/OS_Workspace.h"

#include "platform/moxui/windows/OS_Window.h"
#include "platform/win32/Windows.h"
#include "workspace/os/OS_TopLevelWindow.h"

namespace moxworkspace::workspace {

namespace {
// Keeps every window of the application drawn active while one of them is.
bool sSyncWindowActivation = false;

constexpr LONG kChildStyle = 0x40000000;  // WS_CHILD
}  // namespace

OS_Workspace::OS_Workspace() = default;

OS_Workspace::~OS_Workspace() = default;

void OS_Workspace::AttachToClientApp(HINSTANCE appInst, HINSTANCE resInst, HWND appWindow,
                                     void (*osEventFunc)(OS_Event*), bool initializeUI) {
    mAppInst = appInst;
    mResInst = resInst;
    mAppWindow = appWindow;
    if (initializeUI) {
        moxui::ui::OS_Window::UI_Initialize(appInst);
    }
    CreateMainTopLevelWindow(osEventFunc);
}

OS_TopLevelWindow* OS_Workspace::GetTopLevelWindowFromPos(PointT<long> const& screenPoint) const {
    HWND h =
        WindowFromPoint(POINT{static_cast<LONG>(screenPoint.x), static_cast<LONG>(screenPoint.y)});
    // A frame's or a panel's window: the top-level window that holds it.
    while (h != nullptr && (GetWindowLongW(h, GWL_STYLE) & kChildStyle) != 0) {
        h = GetParent(h);
    }
    // Also a point over no window at all: no thread owns it.
    if (GetWindowThreadProcessId(h, nullptr) != GetCurrentThreadId()) {
        return nullptr;
    }
    auto* object = static_cast<moxui::ui::OS_Window*>(GetPropW(h, moxui::ui::kOSWindowProperty));
    return dynamic_cast<OS_TopLevelWindow*>(object);
}

bool OS_Workspace::IsSyncWindowActivationEnabled() {
    return sSyncWindowActivation;
}

void OS_Workspace::SetIsSyncWindowActivationEnabled(bool enabled) {
    sSyncWindowActivation = enabled;
}

}  // namespace moxworkspace::workspace
