/*
 * Mouse capture goes through the main window's native handle; with no window or no handle,
 * capturing and releasing both do nothing.
 */
#include "workspace/os/OS_Tracker.h"

#include "platform/win32/Windows.h"
#include "workspace/os/OS_TopLevelWindow.h"

namespace moxworkspace::workspace {

OS_Tracker::~OS_Tracker() = default;

void OS_Tracker::Cancel() {
    MessageBeep(MB_ICONEXCLAMATION);
}

void OS_Tracker::CaptureMouse() {
    if (HWND const hwnd = mMainWindow ? mMainWindow->GetPlatformWindow(false) : nullptr) {
        SetCapture(hwnd);
    }
}

void OS_Tracker::ReleaseMouse() {
    HWND const hwnd = mMainWindow ? mMainWindow->GetPlatformWindow(false) : nullptr;
    // ReleaseCapture takes no window, so without this test it could drop a capture another window
    // has since taken.
    if (hwnd != nullptr && GetCapture() == hwnd) {
        ReleaseCapture();
    }
}

}  // namespace moxworkspace::workspace
