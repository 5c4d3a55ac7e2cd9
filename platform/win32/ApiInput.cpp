// The window under a point, mouse capture, key state, the pointer and cursor, beeps, focus and
// activation.
#include "platform/win32/Activation.h"
#include "platform/win32/InputRouter.h"
#include "platform/win32/MessagePump.h"
#include "platform/win32/WinBase.h"
#include "platform/win32/WinMonitor.h"

using win32::Lock;
using win32::MessagePump;
using win32::VirtualDesktop;
using win32::WindowRecord;

// The monitor lookup takes a rectangle, so the point is passed as one that is a single pixel wide
// and high.
HWND WINAPI WindowFromPoint(POINT point) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    HWND h = win32::InputRouter::WindowAt(lock, point, false, nullptr);
    // Under every top-level window lies the desktop window; off every monitor there is nothing.
    if (!h && d.MonitorFromRectImpl(RECT{point.x, point.y, point.x + 1, point.y + 1},
                                    MONITOR_DEFAULTTONULL)) {
        h = d.mDesktop;
    }
    return h;
}

// There is one leave request for the whole desktop, held in mLeaveTracked. The order of the tests
// matters: a query is answered first, then unsupported kinds are refused, then a cancel or a new
// request is handled.
BOOL WINAPI TrackMouseEvent(LPTRACKMOUSEEVENT e) {
    if (!e || e->cbSize != sizeof(TRACKMOUSEEVENT)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    // Answers by overwriting the caller's structure; the other flags passed with TME_QUERY have no
    // effect.
    if (e->dwFlags & TME_QUERY) {
        e->dwFlags = d.mLeaveTracked ? TME_LEAVE : 0;
        e->hwndTrack = d.mLeaveTracked;
        e->dwHoverTime = 0;
        return TRUE;
    }
    if (e->dwFlags & (TME_HOVER | TME_NONCLIENT)) {
        SetLastError(ERROR_INVALID_PARAMETER);  // only client-area leave tracking is kept
        return FALSE;
    }
    // With no leave request there is nothing to start or cancel, and that counts as success.
    if (!(e->dwFlags & TME_LEAVE)) {
        return TRUE;
    }
    if (!win32::FindWindowOrFail(d, e->hwndTrack)) {
        return FALSE;
    }
    if (e->dwFlags & TME_CANCEL) {
        // A cancel for a window that is not the tracked one succeeds and leaves the other window's
        // request in place.
        if (d.mLeaveTracked == e->hwndTrack) {
            d.mLeaveTracked = nullptr;
        }
        return TRUE;
    }
    // The pointer must be over the window's client area now, or the leave is reported at once.
    LRESULT hit = HTCLIENT;
    // Under capture no hit test is made and `hit` stays HTCLIENT, so the capturing window counts
    // as under the pointer wherever the pointer is.
    HWND under =
        d.mCapture ? d.mCapture : win32::InputRouter::WindowAt(lock, d.mCursorPos, true, &hit);
    if (under != e->hwndTrack || hit != HTCLIENT) {
        // An older request of the same window is dropped, so that this leave is not reported a
        // second time later.
        if (d.mLeaveTracked == e->hwndTrack) {
            d.mLeaveTracked = nullptr;
        }
        // Posted and not sent, because the desktop lock is still held here.
        MessagePump::Post(e->hwndTrack, WM_MOUSELEAVE, 0, 0);
        return TRUE;
    }
    // Replaces the request of whichever window was tracked before.
    d.mLeaveTracked = e->hwndTrack;
    return TRUE;
}

// Looks at direct children alone and does not test their styles, so hidden and disabled children
// are found too. A point outside the client area gives null; one that hits no child gives the
// parent.
HWND WINAPI ChildWindowFromPoint(HWND parent, POINT point) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    WindowRecord* p = win32::FindWindowOrFail(d, parent);
    if (!p) {
        return nullptr;
    }
    RECT client{0, 0, p->ClientWidth(), p->ClientHeight()};
    if (!PtInRect(&client, point)) {
        return nullptr;
    }
    POINT origin = d.ClientOrigin(*p);
    // The children's rectangles are compared in screen coordinates, so the point is converted
    // first.
    POINT screen{point.x + origin.x, point.y + origin.y};
    for (WindowRecord* child : p->mChildren) {
        RECT r = d.ScreenWindowRect(*child);
        // A child with a region is hit just inside that region, which is measured from the corner
        // of the child's own rectangle.
        if (PtInRect(&r, screen) &&
            (!child->mWindowRegion ||
             child->mWindowRegion->Contains(screen.x - r.left, screen.y - r.top))) {
            return child->mHandle;
        }
    }
    return parent;
}

HWND WINAPI SetCapture(HWND hwnd) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    if (hwnd && !win32::FindWindowOrFail(d, hwnd)) {
        return nullptr;
    }
    HWND previous = d.mCapture;
    // Stored before WM_CAPTURECHANGED goes out, so the loser's handler already finds the new
    // state. Capturing the same window again sends nothing.
    d.mCapture = hwnd;
    lock.unlock();
    if (previous && previous != hwnd) {
        MessagePump::Send(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
    }
    return previous;
}

// Succeeds even when nothing was captured, but then sends no message and injects no move.
BOOL WINAPI ReleaseCapture() {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    HWND previous = d.mCapture;
    d.mCapture = nullptr;
    lock.unlock();
    if (previous) {
        MessagePump::Send(previous, WM_CAPTURECHANGED, 0, 0);
        // The window under the pointer learns where the pointer is, as after any capture.
        lock.lock();
        // The position is read after the send, so a handler that moved the pointer is taken into
        // account.
        win32::InputRouter::InjectMove(d, d.mCursorPos);
    }
    return TRUE;
}

// Capture is visible just to the thread that owns the capturing window; other threads get null.
HWND WINAPI GetCapture() {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    WindowRecord* w = d.Window(d.mCapture);
    return w && w->mThreadId == VirtualDesktop::CurrentThreadId() ? d.mCapture : nullptr;
}

// Reads the calling thread's queue, while GetAsyncKeyState reads the desktop-wide table. Bit 0x80
// becomes 0xFF80, which makes the result negative, and the low bit is passed through: a state of
// 0x81 gives 0xFF81, or -127.
SHORT WINAPI GetKeyState(int virtKey) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    BYTE state = d.CurrentQueue().mKeyState[static_cast<size_t>(virtKey) & 0xFF];
    return static_cast<SHORT>(((state & 0x80) ? 0xFF80 : 0) | (state & 0x01));
}

// Reports just whether the key is down, in the top bit; the low bit stays 0.
SHORT WINAPI GetAsyncKeyState(int virtKey) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    return d.mAsyncKeys[static_cast<size_t>(virtKey) & 0xFF] ? static_cast<SHORT>(0x8000) : 0;
}

BOOL WINAPI GetCursorPos(LPPOINT point) {
    if (!point) {
        return FALSE;
    }
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    *point = d.mCursorPos;
    return TRUE;
}

BOOL WINAPI SetCursorPos(int x, int y) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    RECT v = d.VirtualScreen();
    // Right and bottom are exclusive, hence the -1: on a virtual screen of {0, 0, 1920, 1080}, x =
    // 5000 becomes 1919. The move goes through the router instead of being written to mCursorPos
    // here.
    win32::InputRouter::InjectMove(d, POINT{std::clamp<LONG>(x, v.left, v.right - 1),
                                            std::clamp<LONG>(y, v.top, v.bottom - 1)});
    return TRUE;
}

HCURSOR WINAPI SetCursor(HCURSOR cursor) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    HCURSOR previous = d.mCursor;
    // Setting the current cursor again adds no entry to the log.
    if (cursor != previous) {
        d.mCursor = cursor;
        win32::CursorRecord entry;
        entry.mHandle = cursor;
        // Copies the loaded cursor's record, so that the log holds its name and instance. A handle
        // that is not in the list is logged with the handle alone.
        for (auto const& c : d.mCursors) {
            if (c.mHandle == cursor) {
                entry = c;
            }
        }
        d.mCursorLog.push_back(entry);
    }
    return previous;
}

HCURSOR WINAPI GetCursor() {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    return d.mCursor;
}

// Loading the same instance and name again returns the same handle, so callers can compare cursors
// by handle. No image is read; a cursor is a record with a fresh handle.
HCURSOR WINAPI LoadCursorW(HINSTANCE instance, LPCWSTR name) {
    if (!name) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    std::u16string key;
    if (IS_INTRESOURCE(name)) {
        WORD id = static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name));
        // Without an instance just the ids 32512 to 32516 and 32640 to 32651 exist; 32600, for
        // example, fails.
        if (!instance && !(id >= 32512 && id <= 32516) && !(id >= 32640 && id <= 32651)) {
            SetLastError(1814);  // ERROR_RESOURCE_NAME_NOT_FOUND
            return nullptr;
        }
        // Numeric ids share the key space of names: id 32512 is stored as "#32512", and a caller
        // passing that string gets the same cursor.
        std::string digits = "#" + std::to_string(id);
        key.assign(digits.begin(), digits.end());
    } else {
        key = name;
    }
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    for (auto const& c : d.mCursors) {
        if (c.mInstance == instance && c.mName == key) {
            return c.mHandle;
        }
    }
    win32::CursorRecord c;
    c.mHandle = static_cast<HCURSOR>(d.NewHandleValue());
    c.mInstance = instance;
    c.mName = key;
    d.mCursors.push_back(c);
    return c.mHandle;
}

UINT WINAPI GetDoubleClickTime() {
    return 500;
}

// Makes no sound; the type is appended to mBeeps.
BOOL WINAPI MessageBeep(UINT type) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    d.mBeeps.push_back(type);
    return TRUE;
}

HWND WINAPI SetFocus(HWND hwnd) {
    return win32::Activation::SetFocus(hwnd);
}

// As with GetCapture, a thread sees the focus just when its own window has it.
HWND WINAPI GetFocus() {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    WindowRecord* w = d.Window(d.mFocus);
    return w && w->mThreadId == VirtualDesktop::CurrentThreadId() ? d.mFocus : nullptr;
}

// The inner block ends the lock's scope before Activate, which takes the lock itself and sends
// messages.
HWND WINAPI SetActiveWindow(HWND hwnd) {
    {
        VirtualDesktop& d = VirtualDesktop::Instance();
        Lock lock = d.Acquire();
        WindowRecord* w = win32::FindWindowOrFail(d, hwnd);
        if (!w) {
            return nullptr;
        }
        if (w->mThreadId != VirtualDesktop::CurrentThreadId()) {
            SetLastError(ERROR_WINDOW_OF_OTHER_THREAD);
            return nullptr;
        }
    }
    return win32::Activation::Activate(hwnd, WA_ACTIVE);
}

HWND WINAPI GetActiveWindow() {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    WindowRecord* w = d.Window(d.mActive);
    return w && !w->mForeign && w->mThreadId == VirtualDesktop::CurrentThreadId() ? d.mActive
                                                                                  : nullptr;
}

// Has no thread test, unlike SetActiveWindow, so windows of other threads are accepted. TRUE means
// that the handle was valid, not that activation changed.
BOOL WINAPI SetForegroundWindow(HWND hwnd) {
    if (!IsWindow(hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    win32::Activation::Activate(hwnd, WA_ACTIVE);
    return TRUE;
}

// Gives mActive to every thread, without the ownership test of GetActiveWindow.
HWND WINAPI GetForegroundWindow() {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    return d.mActive;
}
