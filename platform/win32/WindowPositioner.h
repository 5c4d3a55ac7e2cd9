#pragma once

// Moving, sizing, showing, minimising, maximising and restoring windows, and their placement.
#include <utility>
#include <vector>

#include "platform/win32/VirtualDesktop.h"

namespace win32 {

class WindowPositioner {
public:
    static BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
    // The batched moves (BeginDeferWindowPos, DeferWindowPos, EndDeferWindowPos).
    static HDWP BeginDefer(int count);
    static HDWP Defer(HDWP positions, HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy,
                      UINT flags);
    static BOOL EndDefer(HDWP positions);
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
    // What a child's move uncovered in its parent: the parent and the child's old rectangle.
    using Uncovered = std::vector<std::pair<HWND, RECT>>;
    // SetWindowPos; with `uncovered`, the parent areas a child leaves are collected there instead
    // of invalidated, for the caller to invalidate together.
    static BOOL Position(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags,
                         Uncovered* uncovered);
    // Changes the min/max state for a show command and returns the rectangle to move to.
    static RECT MinMaximize(HWND hwnd, int cmd, UINT* swpFlags);
};

}  // namespace win32
