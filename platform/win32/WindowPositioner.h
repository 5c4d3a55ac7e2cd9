#pragma once

// Moving, sizing, showing, minimising, maximising and restoring windows, and their placement.
#include "platform/win32/VirtualDesktop.h"

namespace win32 {

class WindowPositioner {
public:
    static BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
    static BOOL ShowWindow(HWND hwnd, int cmd);
    static BOOL GetPlacement(HWND hwnd, WINDOWPLACEMENT* p);
    static BOOL SetPlacement(HWND hwnd, WINDOWPLACEMENT const* p);
    // The rectangle of a maximised window on the monitor of its normal rectangle, after
    // WM_GETMINMAXINFO (parent coordinates).
    static RECT MaximizedRect(HWND hwnd);
    // Default WM_GETMINMAXINFO values for a window.
    static MINMAXINFO DefaultMinMaxInfo(VirtualDesktop& d, WindowRecord const& w,
                                        MonitorRecord const& monitor);
    static constexpr LONG kIconicPosition = -32000;

private:
    // Changes the min/max state for a show command and returns the rectangle to move to.
    static RECT MinMaximize(HWND hwnd, int cmd, UINT* swpFlags);
};

}  // namespace win32
