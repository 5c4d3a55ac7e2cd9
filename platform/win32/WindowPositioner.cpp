/*
 * Changes the position, size, z-order, visibility and min/max state of windows kept in the shared
 * VirtualDesktop. Single moves, batched moves, ShowWindow and SetPlacement all end in Position,
 * which updates the window record and sends the related messages. MinMaximize switches the state
 * bits first and hands back the rectangle that ShowWindow then moves to. Records are read and
 * written under the desktop lock, which is released before a message goes out, so a WindowRecord
 * pointer held across a send must be looked up again. A batch runs through BeginDefer, Defer and
 * EndDefer in that order.
 */
#include "platform/win32/WindowPositioner.h"

#include <algorithm>

#include "platform/win32/Activation.h"
#include "platform/win32/MessagePump.h"
#include "platform/win32/WinBase.h"
#include "platform/win32/WinMonitor.h"

namespace win32 {

namespace {

bool SameRect(RECT const& a, RECT const& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Right and bottom are exclusive edges, so no one is added: left 10 and right 110 give 100.
LONG Width(RECT const& r) {
    return r.right - r.left;
}
LONG Height(RECT const& r) {
    return r.bottom - r.top;
}

// Offset between screen and workspace coordinates for a top-level window's placement.
POINT WorkspaceOffset(VirtualDesktop& d, WindowRecord const& w, RECT const& r) {
    // Child windows and tool windows keep plain coordinates. For other windows the offset is what
    // the work area loses at the monitor's left and top: a 40 pixel bar along the top gives {0,
    // 40}.
    if (!d.IsTopLevel(w) || (w.mExStyle & WS_EX_TOOLWINDOW)) {
        return POINT{0, 0};
    }
    MonitorRecord const* m = d.MonitorFromRectImpl(r, MONITOR_DEFAULTTOPRIMARY);
    return POINT{m->mWork.left - m->mMonitor.left, m->mWork.top - m->mMonitor.top};
}

// A rectangle wholly off the nearest monitor's work area is moved onto it, size kept.
void MakeRectOnScreen(VirtualDesktop& d, RECT& r) {
    MonitorRecord const* m = d.MonitorFromRectImpl(r, MONITOR_DEFAULTTONEAREST);
    if (!m) {
        return;
    }
    RECT const& work = m->mWork;
    // The far edge is adjusted before the near one is overwritten, because the shift is computed
    // from the old near edge. With a work area from 0 to 1920, a rectangle from -300 to -100
    // becomes 0 to 200. Merely touching the edge counts as being off, while a partly visible
    // rectangle stays where it is.
    if (r.right <= work.left) {
        r.right += work.left - r.left;
        r.left = work.left;
    } else if (r.left >= work.right) {
        r.left += work.right - r.right;
        r.right = work.right;
    }
    if (r.bottom <= work.top) {
        r.bottom += work.top - r.top;
        r.top = work.top;
    } else if (r.top >= work.bottom) {
        r.top += work.bottom - r.bottom;
        r.bottom = work.bottom;
    }
}

}  // namespace

// Sizes the maximised window as the work area plus a frame on both sides, and shifts it by one
// frame so that the frame falls outside. The position is relative to the work area, not to the
// screen; MaximizedRect adds the work area's origin.
MINMAXINFO WindowPositioner::DefaultMinMaxInfo(VirtualDesktop& d, WindowRecord const& w,
                                               MonitorRecord const& monitor) {
    RECT insets = d.NonClientInsets(w.mStyle, w.mExStyle, /*menu=*/false);
    LONG bx = insets.left;
    LONG by = insets.bottom;
    MINMAXINFO info{};
    info.ptMaxSize = POINT{Width(monitor.mWork) + 2 * bx, Height(monitor.mWork) + 2 * by};
    info.ptMaxPosition = POINT{-bx, -by};
    // A popup or child without a sizing frame gets no minimum, so its ptMinTrackSize stays zero.
    if ((w.mStyle & WS_THICKFRAME) || !(w.mStyle & (WS_POPUP | WS_CHILD))) {
        info.ptMinTrackSize = POINT{d.Metric(SM_CXMINTRACK), d.Metric(SM_CYMINTRACK)};
    }
    info.ptMaxTrackSize = POINT{d.Metric(SM_CXMAXTRACK), d.Metric(SM_CYMAXTRACK)};
    return info;
}

// Top-level windows let their own procedure adjust the defaults through WM_GETMINMAXINFO; children
// get a computed rectangle and no message. An unknown handle yields an empty rectangle.
RECT WindowPositioner::MaximizedRect(HWND hwnd) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    WindowRecord* w = d.Window(hwnd);
    if (!w) {
        return RECT{0, 0, 0, 0};
    }
    if (!d.IsTopLevel(*w)) {
        // A maximised child fills its parent's client area, frame outside.
        WindowRecord* parent = d.Window(w->mParent);
        RECT insets = d.NonClientInsets(w->mStyle, w->mExStyle, /*menu=*/false);
        LONG cw = parent ? parent->ClientWidth() : 0;
        LONG ch = parent ? parent->ClientHeight() : 0;
        // Parent coordinates: with a 400 by 300 client area and insets of 4, 23, 4, 4 the result
        // is {-4, -23, 404, 304}. If the parent is not found, its client size counts as zero.
        return RECT{-insets.left, -insets.top, cw + insets.right, ch + insets.bottom};
    }
    // The monitor is copied by value because it is still needed after the lock is released for the
    // message.
    MonitorRecord monitor = *d.MonitorFromRectImpl(w->mNormalRect, MONITOR_DEFAULTTONEAREST);
    MINMAXINFO info = DefaultMinMaxInfo(d, *w, monitor);
    lock.unlock();
    MessagePump::Send(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    // For a work area {0, 40, 1920, 1080} and insets of 8, the defaults are position {-8, -8} and
    // size 1936 by 1056, which gives {-8, 32, 1928, 1088}.
    return RECT{monitor.mWork.left + info.ptMaxPosition.x, monitor.mWork.top + info.ptMaxPosition.y,
                monitor.mWork.left + info.ptMaxPosition.x + info.ptMaxSize.x,
                monitor.mWork.top + info.ptMaxPosition.y + info.ptMaxSize.y};
}

BOOL WindowPositioner::SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy,
                                    UINT flags) {
    return Position(hwnd, insertAfter, x, y, cx, cy, flags, nullptr);
}

// The count merely reserves space, so a batch may hold more or fewer windows. Zero is accepted, a
// negative count fails.
HDWP WindowPositioner::BeginDefer(int count) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    if (count < 0) {
        ::SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto const handle = static_cast<HDWP>(d.NewHandleValue());
    d.mDeferredPositions[handle].mMoves.reserve(static_cast<std::size_t>(count));
    return handle;
}

// Records a move without touching the window. On failure the whole batch is erased and null
// returned, so the handle is dead and the moves collected so far are dropped.
HDWP WindowPositioner::Defer(HDWP positions, HWND hwnd, HWND insertAfter, int x, int y, int cx,
                             int cy, UINT flags) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    auto const it = d.mDeferredPositions.find(positions);
    if (it == d.mDeferredPositions.end()) {
        ::SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    DeferredPositions& batch = it->second;
    WindowRecord* w = FindWindowOrFail(d, hwnd);
    // Every window of one batch has the same parent; a failure ends the batch.
    if (w && !batch.mMoves.empty() && w->mParent != batch.mParent) {
        ::SetLastError(ERROR_INVALID_PARAMETER);
        w = nullptr;
    }
    if (!w || w->mDesktop) {
        d.mDeferredPositions.erase(it);
        return nullptr;
    }
    batch.mParent = w->mParent;
    // A window asked to move twice in one batch moves once, doing what both asked: the later
    // position, size and place in the z-order where it gives them, a "no" flag only where both
    // calls have it.
    auto const [place, added] = batch.mIndex.emplace(hwnd, batch.mMoves.size());
    if (!added) {
        WINDOWPOS& earlier = batch.mMoves[place->second];
        if (!(flags & SWP_NOMOVE)) {
            earlier.x = x;
            earlier.y = y;
        }
        if (!(flags & SWP_NOSIZE)) {
            earlier.cx = cx;
            earlier.cy = cy;
        }
        if (!(flags & SWP_NOZORDER)) {
            earlier.hwndInsertAfter = insertAfter;
        }
        UINT constexpr kNoFlags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOREDRAW |
                                  SWP_NOACTIVATE | SWP_NOCOPYBITS | SWP_NOOWNERZORDER |
                                  SWP_NOSENDCHANGING;
        // "No" flags are joined with AND, the rest with OR. If the first call has NOMOVE and
        // NOZORDER and the second has NOSIZE and NOZORDER, just NOZORDER survives: the window
        // takes its size from the first call and its position from the second.
        earlier.flags = (earlier.flags & flags & kNoFlags) | ((earlier.flags | flags) & ~kNoFlags);
        return positions;
    }
    batch.mMoves.push_back(WINDOWPOS{hwnd, insertAfter, x, y, cx, cy, flags});
    return positions;
}

BOOL WindowPositioner::EndDefer(HDWP positions) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    auto const it = d.mDeferredPositions.find(positions);
    if (it == d.mDeferredPositions.end()) {
        ::SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // The moves are taken out and the handle erased before any window moves, because Position
    // sends messages and their handlers may themselves use the batch table.
    std::vector<WINDOWPOS> const moves = std::move(it->second.mMoves);
    d.mDeferredPositions.erase(it);
    lock.unlock();
    // Each window moves as SetWindowPos moves it; what they leave in the parent is invalidated
    // once for all, so that the parent and its children are walked once instead of per move.
    Uncovered uncovered;
    uncovered.reserve(moves.size());
    // One failed move does not stop the others; it only turns the result to FALSE.
    BOOL result = TRUE;
    for (WINDOWPOS const& m : moves) {
        if (!Position(m.hwnd, m.hwndInsertAfter, m.x, m.y, m.cx, m.cy, m.flags, &uncovered)) {
            result = FALSE;
        }
    }
    // Sorting brings entries of one parent next to each other, so the loop below can take them as
    // one run: parents A, B, A become A, A, B and cause two invalidations instead of three.
    std::stable_sort(uncovered.begin(), uncovered.end(),
                     [](auto const& a, auto const& b) { return a.first < b.first; });
    lock.lock();
    std::vector<RECT> rects;
    for (std::size_t i = 0; i < uncovered.size();) {
        HWND const parent = uncovered[i].first;
        rects.clear();
        for (; i < uncovered.size() && uncovered[i].first == parent; ++i) {
            rects.push_back(uncovered[i].second);
        }
        // The parent is looked up afresh since handlers run during the moves may have destroyed
        // it.
        WindowRecord* p = d.Window(parent);
        if (p && !p->mDesktop) {
            d.Invalidate(*p, Region::Union(rects), true, VirtualDesktop::ChildMode::ByStyle);
        }
    }
    return result;
}

// Carries out one move in fixed stages: let the window alter the request, compute the new client
// area, store the rectangles, z-order and visibility, invalidate, then activate and report. A
// window that disappears during either of the first two messages makes it return FALSE with
// nothing stored.
BOOL WindowPositioner::Position(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy,
                                UINT flags, Uncovered* uncovered) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    WindowRecord* w = FindWindowOrFail(d, hwnd);
    if (!w || w->mDesktop) {
        return FALSE;
    }
    // Null is HWND_TOP, and it and the other special values are not window handles, so they skip
    // the lookup.
    if (insertAfter && insertAfter != HWND_BOTTOM && insertAfter != HWND_TOPMOST &&
        insertAfter != HWND_NOTOPMOST && !d.Window(insertAfter)) {
        ::SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // Dropping a show for a visible window and a hide for a hidden one lets the code below treat
    // these flags as real changes of visibility.
    bool wasVisible = (w->mStyle & WS_VISIBLE) != 0;
    if (wasVisible) {
        flags &= ~SWP_SHOWWINDOW;
    } else {
        flags &= ~SWP_HIDEWINDOW;
    }
    // A window cannot be placed behind itself, so this request leaves the z-order alone.
    if (insertAfter == hwnd) {
        flags |= SWP_NOZORDER;
    }
    WINDOWPOS pos{hwnd, insertAfter, x, y, std::max(0, cx), std::max(0, cy), flags};
    // The current values are filled in so that the message carries a complete rectangle and
    // newWindow can be built without looking at the flags.
    if (flags & SWP_NOMOVE) {
        pos.x = w->mWindowRect.left;
        pos.y = w->mWindowRect.top;
    }
    if (flags & SWP_NOSIZE) {
        pos.cx = Width(w->mWindowRect);
        pos.cy = Height(w->mWindowRect);
    }
    if (!(flags & SWP_NOSENDCHANGING)) {
        lock.unlock();
        MessagePump::Send(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
        lock.lock();
        w = d.Window(hwnd);
        if (!w) {
            return FALSE;
        }
    }
    // Read after the first message, since its handler may have moved the window in the meantime.
    // From here on pos, not the arguments, holds the request as the handler left it, which is why
    // the size is clamped to zero again.
    RECT oldWindow = w->mWindowRect;
    RECT oldClient = w->mClientRect;
    RECT newWindow{pos.x, pos.y, pos.x + std::max(0, pos.cx), pos.y + std::max(0, pos.cy)};
    RECT newClient;
    bool sizeChanged =
        Width(newWindow) != Width(oldWindow) || Height(newWindow) != Height(oldWindow);
    // The window procedure turns the proposed window rectangle in rgrc[0] into the client
    // rectangle. MinMaximize sets SWP_FRAMECHANGED to force this even when the size stays the
    // same; a plain move just shifts the old client area by the same distance.
    if (sizeChanged || (pos.flags & SWP_FRAMECHANGED)) {
        NCCALCSIZE_PARAMS params{};
        params.rgrc[0] = newWindow;
        params.rgrc[1] = oldWindow;
        params.rgrc[2] = oldClient;
        params.lppos = &pos;
        lock.unlock();
        MessagePump::Send(hwnd, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&params));
        lock.lock();
        w = d.Window(hwnd);
        if (!w) {
            return FALSE;
        }
        newClient = params.rgrc[0];
    } else {
        LONG dx = newWindow.left - oldWindow.left;
        LONG dy = newWindow.top - oldWindow.top;
        newClient = RECT{oldClient.left + dx, oldClient.top + dy, oldClient.right + dx,
                         oldClient.bottom + dy};
    }
    // The flags are completed with what really stayed the same, because WM_WINDOWPOSCHANGED passes
    // them on and the redraw below relies on SWP_NOCLIENTSIZE.
    if (SameRect(newWindow, oldWindow)) {
        pos.flags |= SWP_NOMOVE | SWP_NOSIZE;
    } else {
        if (newWindow.left == oldWindow.left && newWindow.top == oldWindow.top) {
            pos.flags |= SWP_NOMOVE;
        }
        if (!sizeChanged) {
            pos.flags |= SWP_NOSIZE;
        }
    }
    if (newClient.left == oldClient.left && newClient.top == oldClient.top) {
        pos.flags |= SWP_NOCLIENTMOVE;
    }
    if (Width(newClient) == Width(oldClient) && Height(newClient) == Height(oldClient)) {
        pos.flags |= SWP_NOCLIENTSIZE;
    }
    w->mWindowRect = newWindow;
    w->mClientRect = newClient;
    // ResizeSurface is given no size, so both rectangles must be stored before it is called.
    w->ResizeSurface();
    // While minimised or maximised, the window keeps its earlier normal rectangle, which is what a
    // later restore returns to.
    if (!(w->mStyle & (WS_MINIMIZE | WS_MAXIMIZE))) {
        w->mNormalRect = newWindow;
    }
    if (!(pos.flags & SWP_NOZORDER)) {
        d.PlaceInZOrder(*w, pos.hwndInsertAfter);
    }
    bool showing = (pos.flags & SWP_SHOWWINDOW) != 0;
    bool hiding = (pos.flags & SWP_HIDEWINDOW) != 0;
    if (showing) {
        w->mStyle |= WS_VISIBLE;
    }
    if (hiding) {
        w->mStyle &= ~WS_VISIBLE;
    }
    if (!(pos.flags & SWP_NOREDRAW)) {
        bool moved = !SameRect(newWindow, oldWindow);
        if (showing) {
            d.Invalidate(*w, Region(RECT{0, 0, w->ClientWidth(), w->ClientHeight()}), true,
                         VirtualDesktop::ChildMode::All);
        } else if (!(pos.flags & SWP_NOCLIENTSIZE)) {
            UINT classStyle = w->mClass ? w->mClass->mStyle : 0;
            Region exposed(RECT{0, 0, w->ClientWidth(), w->ClientHeight()});
            // A class with CS_HREDRAW or CS_VREDRAW repaints fully when that dimension changes.
            // Otherwise only the newly gained area is invalidated: growing from 100 by 100 to 150
            // by 100 exposes x 100 to 150, and shrinking exposes nothing.
            bool redrawAll = ((classStyle & CS_HREDRAW) && Width(newClient) != Width(oldClient)) ||
                             ((classStyle & CS_VREDRAW) && Height(newClient) != Height(oldClient));
            if (!redrawAll) {
                exposed -= Region(RECT{0, 0, Width(oldClient), Height(oldClient)});
            }
            d.Invalidate(*w, exposed, true, VirtualDesktop::ChildMode::ByStyle);
        }
        // A child that was hidden or moved leaves a hole in its parent at its old rectangle. In a
        // batch the hole is collected for EndDefer, otherwise it is invalidated at once.
        if (!d.IsTopLevel(*w) && (hiding || (wasVisible && moved))) {
            if (uncovered) {
                uncovered->emplace_back(w->mParent, oldWindow);
            } else {
                d.InvalidateParentArea(*w, oldWindow);
            }
        }
    }
    // These values are copied while the lock is held, as the record must not be used once it is
    // released.
    bool topLevel = d.IsTopLevel(*w);
    bool visibleNow = (w->mStyle & WS_VISIBLE) != 0;
    bool wasActive = d.mActive == hwnd;
    HWND focus = d.mFocus;
    lock.unlock();

    if (hiding) {
        // Focus must not stay inside a hidden child, so it moves to the parent, or to no window
        // when the parent is the desktop. A hidden top-level window that was active hands over
        // activation instead.
        if (focus && (focus == hwnd || ::IsChild(hwnd, focus)) && !topLevel) {
            HWND parent = ::GetAncestor(hwnd, GA_PARENT);
            ::SetFocus(parent == ::GetDesktopWindow() ? nullptr : parent);
        }
        if (wasActive) {
            Activation::ActivateOtherWindow(hwnd);
        }
    } else if (!(pos.flags & SWP_NOACTIVATE) && topLevel && visibleNow) {
        Activation::Activate(hwnd, WA_ACTIVE);
    }
    MessagePump::Send(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
    return TRUE;
}

// Switches the style bits before the caller moves the window. Position overwrites mNormalRect
// while neither bit is set, so setting the bit afterwards would replace the rectangle to restore
// to with the maximised or iconic one. If the window already has the requested state, the flags
// tell the caller to keep position and size.
RECT WindowPositioner::MinMaximize(HWND hwnd, int cmd, UINT* swpFlags) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    WindowRecord* w = d.Window(hwnd);
    if (!w) {
        return RECT{0, 0, 0, 0};
    }
    RECT result = w->mWindowRect;
    switch (cmd) {
        case SW_MINIMIZE: {
            if (w->mStyle & WS_MINIMIZE) {
                *swpFlags |= SWP_NOSIZE | SWP_NOMOVE;
                return result;
            }
            // Remembered before WS_MAXIMIZE is cleared, so that SW_RESTORE can return to the
            // maximised state.
            w->mRestoreToMaximized = (w->mStyle & WS_MAXIMIZE) != 0;
            w->mStyle = (w->mStyle & ~WS_MAXIMIZE) | WS_MINIMIZE;
            result =
                RECT{kIconicPosition, kIconicPosition, kIconicPosition + d.Metric(SM_CXMINIMIZED),
                     kIconicPosition + d.Metric(SM_CYMINIMIZED)};
            w->mMinPosition = POINT{kIconicPosition, kIconicPosition};
            break;
        }
        case SW_MAXIMIZE: {
            if ((w->mStyle & WS_MAXIMIZE) && !(w->mStyle & WS_MINIMIZE)) {
                *swpFlags |= SWP_NOSIZE | SWP_NOMOVE;
                return result;
            }
            w->mStyle = (w->mStyle & ~WS_MINIMIZE) | WS_MAXIMIZE;
            // MaximizedRect acquires the lock itself and sends a message, after which the window
            // may be gone; hence the release and the new lookup.
            lock.unlock();
            result = MaximizedRect(hwnd);
            lock.lock();
            w = d.Window(hwnd);
            if (!w) {
                return result;
            }
            w->mMaxPosition = POINT{result.left, result.top};
            break;
        }
        case SW_RESTORE: {
            // A restore undoes one step: a minimised window that was maximised before becomes
            // maximised again, and a second restore brings it to its normal rectangle.
            if (w->mStyle & WS_MINIMIZE) {
                w->mStyle &= ~WS_MINIMIZE;
                if (w->mRestoreToMaximized) {
                    w->mStyle |= WS_MAXIMIZE;
                    lock.unlock();
                    result = MaximizedRect(hwnd);
                    lock.lock();
                    break;
                }
                result = w->mNormalRect;
            } else if (w->mStyle & WS_MAXIMIZE) {
                w->mStyle &= ~WS_MAXIMIZE;
                result = w->mNormalRect;
            } else {
                *swpFlags |= SWP_NOSIZE | SWP_NOMOVE;
                return result;
            }
            break;
        }
        default:
            break;
    }
    *swpFlags |= SWP_FRAMECHANGED | SWP_STATECHANGED;
    return result;
}

// Translates the command into SetWindowPos flags and a rectangle. For valid commands the return
// value says whether the window was visible before, not whether the call succeeded.
BOOL WindowPositioner::ShowWindow(HWND hwnd, int cmd) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    WindowRecord* w = FindWindowOrFail(d, hwnd);
    if (!w || w->mDesktop) {
        return FALSE;
    }
    bool wasVisible = (w->mStyle & WS_VISIBLE) != 0;
    bool child = (w->mStyle & WS_CHILD) != 0;
    bool wasActive = d.mActive == hwnd;
    DWORD style = w->mStyle;
    lock.unlock();

    UINT swp = 0;
    bool show = true;
    // Stays empty for commands that do not go through MinMaximize; these set SWP_NOMOVE and
    // SWP_NOSIZE, so Position uses the current rectangle instead.
    RECT r{0, 0, 0, 0};
    switch (cmd) {
        case SW_HIDE:
            if (!wasVisible) {
                return FALSE;
            }
            show = false;
            swp = SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER;
            break;
        case SW_SHOWMINNOACTIVE:
        case SW_MINIMIZE:
        case SW_FORCEMINIMIZE:
            // These variants neither activate the window nor raise it, unlike SW_SHOWMINIMIZED,
            // which they join below.
            swp |= SWP_NOACTIVATE | SWP_NOZORDER;
            [[fallthrough]];
        case SW_SHOWMINIMIZED:
            swp |= SWP_SHOWWINDOW;
            r = MinMaximize(hwnd, SW_MINIMIZE, &swp);
            break;
        case SW_SHOWMAXIMIZED:
            swp |= SWP_SHOWWINDOW;
            r = MinMaximize(hwnd, SW_MAXIMIZE, &swp);
            break;
        case SW_SHOWNA:
            swp |= SWP_NOACTIVATE | SWP_SHOWWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER;
            break;
        case SW_SHOW:
            if (wasVisible) {
                return TRUE;
            }
            swp |= SWP_SHOWWINDOW | SWP_NOSIZE | SWP_NOMOVE;
            break;
        case SW_SHOWNOACTIVATE:
            swp |= SWP_NOACTIVATE | SWP_NOZORDER;
            [[fallthrough]];
        case SW_SHOWNORMAL:
        case SW_RESTORE:
        case SW_SHOWDEFAULT:
            swp |= SWP_SHOWWINDOW;
            if (style & (WS_MINIMIZE | WS_MAXIMIZE)) {
                r = MinMaximize(hwnd, SW_RESTORE, &swp);
            } else {
                swp |= SWP_NOSIZE | SWP_NOMOVE;
            }
            break;
        default:
            ::SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
    }
    // Showing or hiding a child leaves its place among its siblings and the activation unchanged.
    if (child) {
        swp |= SWP_NOACTIVATE | SWP_NOZORDER;
    }
    // Sent only when visibility really changes, and before the change. The handler may destroy the
    // window, so its existence is checked again.
    if (show != wasVisible) {
        MessagePump::Send(hwnd, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
        if (!::IsWindow(hwnd)) {
            return wasVisible;
        }
    }
    SetWindowPos(hwnd, HWND_TOP, r.left, r.top, Width(r), Height(r), swp);
    // SWP_NOACTIVATE leaves a minimised window active, so activation is passed on here, based on
    // the state before the move.
    if ((cmd == SW_MINIMIZE || cmd == SW_SHOWMINNOACTIVE || cmd == SW_FORCEMINIMIZE) && wasActive) {
        Activation::ActivateOtherWindow(hwnd);
    }
    return wasVisible;
}

BOOL WindowPositioner::GetPlacement(HWND hwnd, WINDOWPLACEMENT* p) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    WindowRecord* w = FindWindowOrFail(d, hwnd);
    if (!w || !p) {
        return FALSE;
    }
    p->length = sizeof(WINDOWPLACEMENT);
    p->flags = 0;
    if (w->mStyle & WS_MINIMIZE) {
        p->showCmd = SW_SHOWMINIMIZED;
        if (w->mRestoreToMaximized) {
            p->flags |= WPF_RESTORETOMAXIMIZED;
        }
    } else if (w->mStyle & WS_MAXIMIZE) {
        p->showCmd = SW_SHOWMAXIMIZED;
    } else {
        p->showCmd = SW_SHOWNORMAL;
    }
    // Converts screen to workspace coordinates: with an offset of {0, 40} a top edge at 100 is
    // reported as 60. SetPlacement adds the offset back.
    POINT offset = WorkspaceOffset(d, *w, w->mNormalRect);
    p->rcNormalPosition = w->mNormalRect;
    OffsetRect(&p->rcNormalPosition, -offset.x, -offset.y);
    p->ptMinPosition = w->mMinPosition;
    p->ptMaxPosition = w->mMaxPosition;
    return TRUE;
}

// Stores the restore data first and then applies the show command through ShowWindow. The length
// field must match exactly, so callers have to set it beforehand.
BOOL WindowPositioner::SetPlacement(HWND hwnd, WINDOWPLACEMENT const* p) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    WindowRecord* w = FindWindowOrFail(d, hwnd);
    if (!w) {
        return FALSE;
    }
    if (!p || p->length != sizeof(WINDOWPLACEMENT)) {
        ::SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    RECT normal = p->rcNormalPosition;
    POINT offset = WorkspaceOffset(d, *w, normal);
    OffsetRect(&normal, offset.x, offset.y);
    if (d.IsTopLevel(*w)) {
        MakeRectOnScreen(d, normal);
    }
    w->mNormalRect = normal;
    if (p->flags & WPF_SETMINPOSITION) {
        w->mMinPosition = p->ptMinPosition;
    }
    w->mMaxPosition = p->ptMaxPosition;
    DWORD style = w->mStyle;
    // The stored show command decides where a minimised window comes back to.
    w->mRestoreToMaximized = (p->flags & WPF_RESTORETOMAXIMIZED) != 0;
    lock.unlock();
    // A minimised or maximised window is not moved now; the new normal rectangle takes effect when
    // it is restored.
    if (!(style & (WS_MINIMIZE | WS_MAXIMIZE))) {
        SetWindowPos(hwnd, nullptr, normal.left, normal.top, Width(normal), Height(normal),
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ShowWindow(hwnd, static_cast<int>(p->showCmd));
    lock.lock();
    w = d.Window(hwnd);
    // Minimising in ShowWindow sets this field from the window's current style, so the caller's
    // choice is applied again. A normal window placed as minimised with WPF_RESTORETOMAXIMIZED
    // would otherwise come back at its normal size.
    if (w && (w->mStyle & WS_MINIMIZE)) {
        w->mRestoreToMaximized = (p->flags & WPF_RESTORETOMAXIMIZED) != 0;
    }
    // In the normal state the stored rectangle follows the actual one, which a message handler may
    // have altered from the requested one.
    if (w && !(w->mStyle & (WS_MINIMIZE | WS_MAXIMIZE))) {
        w->mNormalRect = w->mWindowRect;
    }
    return TRUE;
}

}  // namespace win32
