/*
 * Moves activation and keyboard focus between windows. The shared desktop state (mActive,
 * mOtherAppActive, mFocus) changes under the desktop lock, and the messages that report the change
 * go out with the lock released, because window procedures may call back into this code. Activate
 * ends in SetFocus when the focus lies outside the new active window, and SetFocus calls Activate
 * first when its window's root is not active. This does not loop, because Activate stores mActive
 * before it asks for the focus.
 */
#include "platform/win32/Activation.h"

#include "platform/win32/MessagePump.h"
#include "platform/win32/WinBase.h"

namespace win32 {

namespace {

// Returns handles instead of records because the caller sends to them after unlocking, when a
// record may already be gone. Foreign windows are left out, so they get no WM_ACTIVATEAPP.
std::vector<HWND> TopLevelWindowsOfThread(VirtualDesktop& d, DWORD thread) {
    std::vector<HWND> out;
    for (WindowRecord* w : d.Desktop().mChildren) {
        if (!w->mForeign && w->mThreadId == thread) {
            out.push_back(w->mHandle);
        }
    }
    return out;
}

// Filters the candidates of ActivateOtherWindow. Activate does not apply it, so a direct request
// can still activate a disabled or minimised window.
bool CanActivate(WindowRecord const& w) {
    return (w.mStyle & WS_VISIBLE) && !(w.mStyle & WS_DISABLED) && !(w.mStyle & WS_MINIMIZE) &&
           !(w.mExStyle & WS_EX_NOACTIVATE) && !w.mDestroying;
}

}  // namespace

HWND Activation::Activate(HWND hwnd, WORD how) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    WindowRecord* w = nullptr;
    if (hwnd) {
        w = FindWindowOrFail(d, hwnd);
        if (!w || w->mDesktop) {
            return nullptr;
        }
        // Activation belongs to top-level windows, so a child's handle is replaced by that of its
        // root.
        w = d.Root(*w);
        if (!w || w->mMessageOnly) {
            return nullptr;
        }
        hwnd = w->mHandle;
    }
    HWND previous = d.mActive;
    bool otherAppBefore = d.mOtherAppActive;
    if (hwnd && hwnd == previous && !otherAppBefore) {
        return previous;
    }
    // Another application is active already. mActive is left alone, so it may go on naming a
    // foreign window.
    if (!hwnd && otherAppBefore) {
        return previous;
    }
    WindowRecord* prev = d.Window(previous);
    // Threads stand for applications here, and all foreign windows share one id. Going from our
    // window on thread 7 to null gives 7 and kForeignThreadId, so thread 7's windows hear
    // WM_ACTIVATEAPP(FALSE).
    DWORD oldThread = prev ? (prev->mForeign ? VirtualDesktop::kForeignThreadId : prev->mThreadId)
                           : (otherAppBefore ? VirtualDesktop::kForeignThreadId : 0);
    DWORD newThread = w ? (w->mForeign ? VirtualDesktop::kForeignThreadId : w->mThreadId)
                        : VirtualDesktop::kForeignThreadId;
    // Stored before the first message, so a handler that calls GetForegroundWindow sees the new
    // window.
    d.mActive = hwnd;
    d.mOtherAppActive = hwnd == nullptr || (w && w->mForeign);
    if (w) {
        d.PlaceInZOrder(*w, HWND_TOP);
    }
    std::vector<HWND> oldWindows = TopLevelWindowsOfThread(d, oldThread);
    std::vector<HWND> newWindows = TopLevelWindowsOfThread(d, newThread);
    HWND focus = d.mFocus;
    lock.unlock();

    // After the unlock prev serves just as a flag; the record may be gone, so the sends go by
    // handle.
    if (prev) {
        MessagePump::Send(previous, WM_NCACTIVATE, FALSE, reinterpret_cast<LPARAM>(hwnd));
        MessagePump::Send(previous, WM_ACTIVATE,
                          MAKEWPARAM(WA_INACTIVE, ::IsIconic(previous) ? 1 : 0),
                          reinterpret_cast<LPARAM>(hwnd));
    }
    if (oldThread != newThread) {
        for (HWND h : oldWindows) {
            MessagePump::Send(h, WM_ACTIVATEAPP, FALSE, static_cast<LPARAM>(newThread));
        }
        for (HWND h : newWindows) {
            MessagePump::Send(h, WM_ACTIVATEAPP, TRUE, static_cast<LPARAM>(oldThread));
        }
    }
    if (!hwnd || d.mOtherAppActive) {
        // Our application lost activation: its focus goes.
        lock.lock();
        // A handler may have moved the focus during the sends above; it is cleared only if it is
        // still where it was before them.
        if (d.mFocus == focus && focus) {
            d.mFocus = nullptr;
            lock.unlock();
            MessagePump::Send(focus, WM_KILLFOCUS, 0, 0);
        }
        return previous;
    }
    // The handlers called so far may have destroyed the new window.
    if (::IsWindow(hwnd)) {
        MessagePump::Send(hwnd, WM_NCACTIVATE, TRUE, reinterpret_cast<LPARAM>(previous));
        MessagePump::Send(hwnd, WM_ACTIVATE, MAKEWPARAM(how, ::IsIconic(hwnd) ? 1 : 0),
                          reinterpret_cast<LPARAM>(previous));
    }
    lock.lock();
    // A handler may have activated something else meanwhile, and the focus must then not be pulled
    // back here.
    if (d.mActive == hwnd && d.Window(hwnd)) {
        WindowRecord* f = d.Window(d.mFocus);
        WindowRecord* fRoot = f ? d.Root(*f) : nullptr;
        // Focus already inside the window stays, so a WM_ACTIVATE handler that focused a child
        // control keeps its choice.
        if (!fRoot || fRoot->mHandle != hwnd) {
            lock.unlock();
            SetFocus(hwnd);
        }
    }
    return previous;
}

// Prefers the owner, then the first suitable window in the desktop's child list. With neither,
// next stays null and Activate hands activation to another application.
void Activation::ActivateOtherWindow(HWND leaving) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    WindowRecord* w = d.Window(leaving);
    HWND next = nullptr;
    if (w && w->mOwner) {
        WindowRecord* owner = d.Window(w->mOwner);
        if (owner && CanActivate(*owner)) {
            next = owner->mHandle;
        }
    }
    if (!next) {
        for (WindowRecord* c : d.Desktop().mChildren) {
            HWND h = c->mHandle;
            if (h != leaving && !c->mForeign && CanActivate(*c) &&
                !(c->mExStyle & WS_EX_TOPMOST && c->mClass && c->mClass->mName == u"#32768")) {
                next = h;
                break;
            }
        }
    }
    // Hiding or destroying a window that was not active leaves activation where it is.
    if (d.mActive != leaving) {
        return;
    }
    lock.unlock();
    Activate(next, WA_ACTIVE);
}

HWND Activation::SetFocus(HWND hwnd) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    DWORD me = VirtualDesktop::CurrentThreadId();
    if (hwnd) {
        WindowRecord* w = FindWindowOrFail(d, hwnd);
        if (!w) {
            return nullptr;
        }
        // A thread can focus just its own windows; foreign windows and the desktop are refused
        // too.
        if (w->mThreadId != me || w->mForeign || w->mDesktop) {
            ::SetLastError(ERROR_WINDOW_OF_OTHER_THREAD);
            return nullptr;
        }
        WindowRecord* root = d.Root(*w);
        if (root && (d.mActive != root->mHandle || d.mOtherAppActive)) {
            HWND rootHandle = root->mHandle;
            lock.unlock();
            Activate(rootHandle, WA_ACTIVE);
            lock.lock();
            // The activation messages may have destroyed the target.
            if (!d.Window(hwnd)) {
                return nullptr;
            }
        }
    }
    // Read after the activation, which may itself have focused the root; the root then gets
    // WM_KILLFOCUS before hwnd gets WM_SETFOCUS.
    HWND previous = d.mFocus;
    if (previous == hwnd) {
        return previous;
    }
    d.mFocus = hwnd;
    lock.unlock();
    if (previous && ::IsWindow(previous)) {
        MessagePump::Send(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    }
    lock.lock();
    // If the WM_KILLFOCUS handler moved the focus on, hwnd no longer has it and must not be told
    // that it does.
    if (hwnd && d.mFocus == hwnd) {
        lock.unlock();
        MessagePump::Send(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
    }
    return previous;
}

}  // namespace win32
