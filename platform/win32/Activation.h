#pragma once

// Activation and keyboard focus, with Win32's message order: the window losing activation gets
// WM_NCACTIVATE(FALSE) and WM_ACTIVATE(WA_INACTIVE); when activation moves between threads
// (applications) every top-level window of each gets WM_ACTIVATEAPP; then the new window gets
// WM_NCACTIVATE(TRUE) and WM_ACTIVATE, and the focus moves into it.
#include "platform/win32/VirtualDesktop.h"

namespace win32 {

class Activation {
public:
    // Activates the top-level window of `hwnd` (it may be another application's window); null
    // hands activation to another application that shows no window of ours. Returns the window
    // that was active.
    static HWND Activate(HWND hwnd, WORD how);
    // After `leaving` is hidden, minimised or destroyed: activate its owner or the next window.
    static void ActivateOtherWindow(HWND leaving);
    static HWND SetFocus(HWND hwnd);
};

}  // namespace win32
