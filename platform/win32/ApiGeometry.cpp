// Window and client rectangles, coordinate conversion, moving, showing and placement, and the
// rectangle helpers.
#include <algorithm>

#include "platform/win32/VirtualDesktop.h"
#include "platform/win32/WinBase.h"
#include "platform/win32/WindowPositioner.h"

using win32::Lock;
using win32::VirtualDesktop;
using win32::WindowPositioner;
using win32::WindowRecord;

BOOL WINAPI GetWindowRect(HWND hwnd, LPRECT rect) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    WindowRecord* w = win32::FindWindowOrFail(d, hwnd);
    if (!w || !rect) {
        return FALSE;
    }
    *rect = d.ScreenWindowRect(*w);
    return TRUE;
}

// The rectangle is in client coordinates, so left and top are 0 and right and bottom equal the
// width and height.
BOOL WINAPI GetClientRect(HWND hwnd, LPRECT rect) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    WindowRecord* w = win32::FindWindowOrFail(d, hwnd);
    if (!w || !rect) {
        return FALSE;
    }
    *rect = RECT{0, 0, w->ClientWidth(), w->ClientHeight()};
    return TRUE;
}

// Adds the screen position of the client area: with a client origin of (100, 50), the point (5, 5)
// becomes (105, 55).
BOOL WINAPI ClientToScreen(HWND hwnd, LPPOINT point) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    WindowRecord* w = win32::FindWindowOrFail(d, hwnd);
    if (!w || !point) {
        return FALSE;
    }
    POINT o = d.ClientOrigin(*w);
    point->x += o.x;
    point->y += o.y;
    return TRUE;
}

// The inverse of ClientToScreen: with the same origin, (105, 55) goes back to (5, 5).
BOOL WINAPI ScreenToClient(HWND hwnd, LPPOINT point) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    WindowRecord* w = win32::FindWindowOrFail(d, hwnd);
    if (!w || !point) {
        return FALSE;
    }
    POINT o = d.ClientOrigin(*w);
    point->x -= o.x;
    point->y -= o.y;
    return TRUE;
}

// A null handle stands for the screen, whose origin is (0, 0). With client origins (100, 50) for
// `from` and (30, 20) for `to`, each point moves by (70, 30).
int WINAPI MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    POINT a{0, 0};
    POINT b{0, 0};
    if (from) {
        WindowRecord* w = win32::FindWindowOrFail(d, from);
        if (!w) {
            return 0;
        }
        a = d.ClientOrigin(*w);
    }
    if (to) {
        WindowRecord* w = win32::FindWindowOrFail(d, to);
        if (!w) {
            return 0;
        }
        b = d.ClientOrigin(*w);
    }
    LONG dx = a.x - b.x;
    LONG dy = a.y - b.y;
    // A null array is skipped, and the shift is still returned.
    for (UINT i = 0; points && i < count; ++i) {
        points[i].x += dx;
        points[i].y += dy;
    }
    // Two windows with the same client origin give a result of 0, which is also the failure value,
    // so the last error is cleared on success.
    SetLastError(0);
    // The horizontal shift is in the low word and the vertical one in the high word. A shift of
    // -10 is stored as 0xFFF6, so callers must read each half as a signed 16-bit number.
    return MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy));
}

// Grows a client rectangle to the window rectangle around it. With insets of 8, 30, 8 and 8, {0,
// 0, 200, 100} becomes {-8, -30, 208, 108}. It works from the styles alone and needs no window.
BOOL WINAPI AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle) {
    if (!rect) {
        return FALSE;
    }
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    RECT insets = d.NonClientInsets(style, exStyle, menu != FALSE);
    rect->left -= insets.left;
    rect->top -= insets.top;
    rect->right += insets.right;
    rect->bottom += insets.bottom;
    return TRUE;
}

BOOL WINAPI ShowWindow(HWND hwnd, int cmd) {
    return WindowPositioner::ShowWindow(hwnd, cmd);
}

BOOL WINAPI SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
    return WindowPositioner::SetWindowPos(hwnd, insertAfter, x, y, cx, cy, flags);
}

HDWP WINAPI BeginDeferWindowPos(int count) {
    return WindowPositioner::BeginDefer(count);
}

HDWP WINAPI DeferWindowPos(HDWP positions, HWND hwnd, HWND insertAfter, int x, int y, int cx,
                           int cy, UINT flags) {
    return WindowPositioner::Defer(positions, hwnd, insertAfter, x, y, cx, cy, flags);
}

BOOL WINAPI EndDeferWindowPos(HDWP positions) {
    return WindowPositioner::EndDefer(positions);
}

// The null insertAfter has the same value as HWND_TOP, so SWP_NOZORDER is needed to keep the
// window's place in the stack.
BOOL WINAPI MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
    return WindowPositioner::SetWindowPos(
        hwnd, nullptr, x, y, width, height,
        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

// The zero position and size are ignored because of the two flags. SWP_NOACTIVATE is not passed,
// unlike in MoveWindow, so activation is not ruled out.
BOOL WINAPI BringWindowToTop(HWND hwnd) {
    return WindowPositioner::SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

BOOL WINAPI IsZoomed(HWND hwnd) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    WindowRecord* w = d.Window(hwnd);
    return w && (w->mStyle & WS_MAXIMIZE) ? TRUE : FALSE;
}

// An unknown handle gives FALSE. Activation::Activate depends on this, since it asks after
// handlers have had the chance to destroy the window.
BOOL WINAPI IsIconic(HWND hwnd) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    WindowRecord* w = d.Window(hwnd);
    return w && (w->mStyle & WS_MINIMIZE) ? TRUE : FALSE;
}

BOOL WINAPI GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* placement) {
    return WindowPositioner::GetPlacement(hwnd, placement);
}

BOOL WINAPI SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT* placement) {
    return WindowPositioner::SetPlacement(hwnd, placement);
}

// The edges are stored as given and not put in order; IsRectEmpty treats an inverted rectangle as
// empty.
BOOL WINAPI SetRect(LPRECT rect, int left, int top, int right, int bottom) {
    if (!rect) {
        return FALSE;
    }
    *rect = RECT{left, top, right, bottom};
    return TRUE;
}

BOOL WINAPI SetRectEmpty(LPRECT rect) {
    return SetRect(rect, 0, 0, 0, 0);
}

// Null, zero width or height, and inverted edges all count as empty: {10, 10, 10, 20} has no width
// and so is empty.
BOOL WINAPI IsRectEmpty(const RECT* rect) {
    return !rect || rect->right <= rect->left || rect->bottom <= rect->top;
}

// Right and bottom are exclusive: {0, 0, 10, 10} contains (9, 9) but not (10, 10). Neighbouring
// rectangles therefore never share a point.
BOOL WINAPI PtInRect(const RECT* rect, POINT p) {
    return rect && p.x >= rect->left && p.x < rect->right && p.y >= rect->top && p.y < rect->bottom;
}

BOOL WINAPI IntersectRect(LPRECT out, const RECT* a, const RECT* b) {
    if (!out || !a || !b) {
        return FALSE;
    }
    // Computed into a local first, so `out` may be the same rectangle as `a` or `b`. {0, 0, 10,
    // 10} and {5, 5, 20, 20} give {5, 5, 10, 10}; rectangles that merely touch give an empty
    // result.
    RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
           std::min(a->bottom, b->bottom)};
    if (IsRectEmpty(&r) || IsRectEmpty(a) || IsRectEmpty(b)) {
        *out = RECT{0, 0, 0, 0};
        return FALSE;
    }
    *out = r;
    return TRUE;
}

BOOL WINAPI UnionRect(LPRECT out, const RECT* a, const RECT* b) {
    if (!out || !a || !b) {
        return FALSE;
    }
    // An empty rectangle adds nothing to the union. Otherwise {0, 0, 0, 0} joined with {50, 50,
    // 60, 60} would stretch to the origin instead of staying {50, 50, 60, 60}.
    if (IsRectEmpty(a)) {
        *out = IsRectEmpty(b) ? RECT{0, 0, 0, 0} : *b;
    } else if (IsRectEmpty(b)) {
        *out = *a;
    } else {
        *out = RECT{std::min(a->left, b->left), std::min(a->top, b->top),
                    std::max(a->right, b->right), std::max(a->bottom, b->bottom)};
    }
    // FALSE here means that both inputs were empty.
    return !IsRectEmpty(out);
}

BOOL WINAPI OffsetRect(LPRECT rect, int dx, int dy) {
    if (!rect) {
        return FALSE;
    }
    rect->left += dx;
    rect->right += dx;
    rect->top += dy;
    rect->bottom += dy;
    return TRUE;
}

// Each side moves, so the width changes by twice dx. Negative values shrink and can invert the
// rectangle: {0, 0, 10, 10} with -6 and -6 becomes {6, 6, 4, 4}, which counts as empty.
BOOL WINAPI InflateRect(LPRECT rect, int dx, int dy) {
    if (!rect) {
        return FALSE;
    }
    rect->left -= dx;
    rect->right += dx;
    rect->top -= dy;
    rect->bottom += dy;
    return TRUE;
}

// Compares the edges exactly, so two empty rectangles at different places are unequal. A null on
// either side, or on both, gives FALSE.
BOOL WINAPI EqualRect(const RECT* a, const RECT* b) {
    return a && b && a->left == b->left && a->top == b->top && a->right == b->right &&
           a->bottom == b->bottom;
}
