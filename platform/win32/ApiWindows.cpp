// Window classes, creation and destruction, the window tree, window longs, properties and text.
#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

#include "platform/win32/Activation.h"
#include "platform/win32/MessagePump.h"
#include "platform/win32/VirtualDesktop.h"
#include "platform/win32/WinBase.h"
#include "platform/win32/WinMenu.h"
#include "platform/win32/WinMonitor.h"
#include "platform/win32/WindowPositioner.h"

using win32::Lock;
using win32::MessagePump;
using win32::VirtualDesktop;
using win32::WindowClassRecord;
using win32::WindowRecord;

namespace {

// Folds ASCII letters only, so "Button" and "BUTTON" share a key while other letters must match
// exactly. The test against 128 also keeps the argument within the range tolower accepts.
std::u16string ClassKey(std::u16string name) {
    for (char16_t& c : name) {
        if (c < 128) {
            c = static_cast<char16_t>(std::tolower(static_cast<int>(c)));
        }
    }
    return name;
}

// The caller must hold the desktop lock. A miss returns null without setting an error, which is
// left to the caller because the right code differs: creation and unregistration report different
// ones.
std::shared_ptr<WindowClassRecord> FindClass(VirtualDesktop& d, LPCWSTR name) {
    if (!name) {
        return nullptr;
    }
    // A small integer in place of a pointer is a class atom. This has to be tested before the
    // value is read as a string. The map is keyed by name, so an atom needs a scan.
    if (IS_INTRESOURCE(name)) {
        ATOM atom = static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(name));
        for (auto& [key, cls] : d.mClasses) {
            if (cls->mAtom == atom) {
                return cls;
            }
        }
        return nullptr;
    }
    auto it = d.mClasses.find(ClassKey(name));
    return it == d.mClasses.end() ? nullptr : it->second;
}

// Takes the record by value because the atom is filled in here. The instance is not part of the
// key, so a second module cannot register a name that is already in use.
ATOM Register(WindowClassRecord cls) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    if (!cls.mProc || cls.mName.empty()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::u16string key = ClassKey(cls.mName);
    if (d.mClasses.count(key)) {
        SetLastError(ERROR_CLASS_ALREADY_EXISTS);
        return 0;
    }
    // The atom is drawn after the checks, so a failed registration uses none up.
    cls.mAtom = d.mNextAtom++;
    d.mClasses[key] = std::make_shared<WindowClassRecord>(cls);
    return cls.mAtom;
}

// First of the two passes DestroyWindow makes. It moves activation, focus and capture away, then
// sends WM_DESTROY to the window before its children. The records stay alive until FinalDestroy,
// so handlers can still use the handles.
void SendDestroyMessages(HWND hwnd) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    bool active;
    bool captured;
    bool focusInside;
    std::vector<HWND> children;
    {
        Lock lock = d.Acquire();
        WindowRecord* w = d.Window(hwnd);
        if (!w) {
            return;
        }
        // The state is copied under the lock and acted on after its release, since the steps below
        // can run window procedures that change the desktop or destroy this window.
        active = d.mActive == hwnd;
        captured = d.mCapture == hwnd;
        focusInside = d.mFocus && (d.mFocus == hwnd || d.IsDescendant(hwnd, d.mFocus));
    }
    if (active) {
        win32::Activation::ActivateOtherWindow(hwnd);
    }
    if (focusInside) {
        HWND parent = GetAncestor(hwnd, GA_PARENT);
        // Focus goes to the parent of a child window, and to nothing for a top-level one.
        SetFocus(parent == GetDesktopWindow() ? nullptr : parent);
        Lock lock = d.Acquire();
        // If focus is still on the window or inside it after SetFocus, it is cleared directly, so
        // it does not stay on a window about to be freed.
        if (d.mFocus == hwnd || (d.mFocus && d.IsDescendant(hwnd, d.mFocus))) {
            d.mFocus = nullptr;
        }
    }
    // Asked again because the activation and focus changes above may already have moved the
    // capture.
    if (captured && GetCapture() == hwnd) {
        ReleaseCapture();
    }
    MessagePump::Send(hwnd, WM_DESTROY, 0, 0);
    {
        Lock lock = d.Acquire();
        WindowRecord* w = d.Window(hwnd);
        if (!w) {
            return;
        }
        // Read after WM_DESTROY, as the handler may have added or destroyed children. Handles are
        // copied, so the recursion does not walk a list that changes under it.
        children = w->ChildHandles();
    }
    for (HWND c : children) {
        SendDestroyMessages(c);
    }
}

// Second pass of destruction, children first. For a parent P with a child C the two passes give
// WM_DESTROY to P, then C, and after that WM_NCDESTROY to C, then P. A record is freed once its
// own WM_NCDESTROY has returned.
void FinalDestroy(HWND hwnd) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    std::vector<HWND> children;
    {
        Lock lock = d.Acquire();
        WindowRecord* w = d.Window(hwnd);
        if (!w) {
            return;
        }
        children = w->ChildHandles();
    }
    for (HWND c : children) {
        FinalDestroy(c);
    }
    MessagePump::Send(hwnd, WM_NCDESTROY, 0, 0);
    Lock lock = d.Acquire();
    d.FreeWindow(hwnd);
}

}  // namespace

// The class name is copied into the record, so the caller's string need not outlive the call. A
// null window procedure is rejected later, in Register.
ATOM WINAPI RegisterClassW(const WNDCLASSW* wc) {
    if (!wc || !wc->lpszClassName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    WindowClassRecord cls;
    cls.mName = wc->lpszClassName;
    cls.mStyle = wc->style;
    cls.mProc = wc->lpfnWndProc;
    cls.mClassExtra = wc->cbClsExtra;
    cls.mWindowExtra = wc->cbWndExtra;
    cls.mInstance = wc->hInstance;
    cls.mCursor = wc->hCursor;
    cls.mBackground = wc->hbrBackground;
    return Register(cls);
}

ATOM WINAPI RegisterClassExW(const WNDCLASSEXW* wc) {
    // The size must match exactly. The small icon, the one field WNDCLASSW has no place for, is
    // dropped in the conversion below.
    if (!wc || wc->cbSize != sizeof(WNDCLASSEXW) || !wc->lpszClassName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    WNDCLASSW plain{wc->style,        wc->lpfnWndProc,  wc->cbClsExtra, wc->cbWndExtra,
                    wc->hInstance,    wc->hIcon,        wc->hCursor,    wc->hbrBackground,
                    wc->lpszMenuName, wc->lpszClassName};
    return RegisterClassW(&plain);
}

// The instance is ignored, since names are unique across the desktop. A class with live windows is
// refused; CreateWindowExW raises the count checked here.
BOOL WINAPI UnregisterClassW(LPCWSTR className, HINSTANCE) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    auto cls = FindClass(d, className);
    if (!cls) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    if (cls->mWindowCount > 0) {
        SetLastError(ERROR_CLASS_HAS_WINDOWS);
        return FALSE;
    }
    // The class may have been found by atom, so the key is rebuilt from the stored name and not
    // from the argument.
    d.mClasses.erase(ClassKey(cls->mName));
    return TRUE;
}

BOOL WINAPI GetClassInfoW(HINSTANCE, LPCWSTR className, LPWNDCLASSW wndClass) {
    if (!className || !wndClass) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    auto cls = FindClass(d, className);
    if (!cls) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    // Icons and menu names are not kept; the class name is the caller's own string, as on Win32.
    *wndClass =
        WNDCLASSW{cls->mStyle, cls->mProc,   cls->mClassExtra, cls->mWindowExtra, cls->mInstance,
                  nullptr,     cls->mCursor, cls->mBackground, nullptr,           className};
    // The atom doubles as the nonzero success value.
    return static_cast<BOOL>(cls->mAtom);
}

// Copies as much of the name as fits and returns the length without the terminator. "Static" with
// maxCount 4 yields "Sta" and 3.
int WINAPI GetClassNameW(HWND hwnd, LPWSTR buffer, int maxCount) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    WindowRecord* w = win32::FindWindowOrFail(d, hwnd);
    if (!w || !buffer || maxCount <= 0) {
        return 0;
    }
    // A window without a class record reports the name Windows uses for the desktop's class.
    std::u16string name = w->mClass ? w->mClass->mName : u"#32769";
    int n = std::min<int>(static_cast<int>(name.size()), maxCount - 1);
    std::copy_n(name.data(), n, buffer);
    buffer[n] = 0;
    return n;
}

// Builds and links the record under the lock, then releases it and sends the creation messages in
// the order a Win32 window procedure expects. A handler may destroy the window at any of those
// points, so the code looks the handle up again between steps and returns null if it is gone.
HWND WINAPI CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style,
                            int x, int y, int width, int height, HWND parent, HMENU menu,
                            HINSTANCE instance, LPVOID param) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    auto cls = FindClass(d, className);
    if (!cls) {
        SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
        return nullptr;
    }
    bool messageOnly = parent == HWND_MESSAGE;
    HWND owner = nullptr;
    if (style & WS_CHILD) {
        if (messageOnly || !d.Window(parent)) {
            // A child with no parent gets its own error code; a dead handle or HWND_MESSAGE counts
            // as an invalid parent.
            SetLastError(parent ? ERROR_INVALID_WINDOW_HANDLE : ERROR_TLW_WITH_WSCHILD);
            return nullptr;
        }
    } else if (!messageOnly) {
        if (parent) {
            WindowRecord* p = d.Window(parent);
            if (!p) {
                SetLastError(ERROR_INVALID_WINDOW_HANDLE);
                return nullptr;
            }
            // Owners are top-level windows. When the given parent is itself a child, its root
            // becomes the owner, and naming the desktop gives no owner.
            WindowRecord* root = d.Root(*p);
            owner = root && !root->mDesktop ? root->mHandle : nullptr;
        }
        // From here on parent is the desktop and no longer the caller's argument, which survives
        // only through owner.
        parent = d.mDesktop;
        if (!(style & WS_POPUP)) {
            style |= WS_CAPTION | WS_CLIPSIBLINGS;  // overlapped windows always have a caption
        } else {
            style |= WS_CLIPSIBLINGS;
        }
    }
    bool overlapped = !(style & (WS_CHILD | WS_POPUP)) && !messageOnly;
    if (x == CW_USEDEFAULT) {
        if (overlapped) {
            RECT work = d.PrimaryMonitor()->mWork;
            // Steps each default position by 26 pixels and starts over after eight: offsets 0, 26,
            // 52 up to 182, then 0 again. A default x decides y as well, so the y passed in is
            // ignored.
            int step = 26 * (d.mCascade++ % 8);
            x = work.left + step;
            y = work.top + step;
        } else {
            x = y = 0;
        }
    }
    if (width == CW_USEDEFAULT) {
        if (overlapped) {
            RECT work = d.PrimaryMonitor()->mWork;
            // A default width sets the height too, both to three quarters of the work area: 1920
            // by 1040 gives 1440 by 780.
            width = (work.right - work.left) * 3 / 4;
            height = (work.bottom - work.top) * 3 / 4;
        } else {
            width = height = 0;
        }
    }
    HWND hwnd = static_cast<HWND>(d.NewHandleValue());
    auto rec = std::make_unique<WindowRecord>(hwnd, cls);
    WindowRecord* w = rec.get();
    d.mWindows.emplace(hwnd, std::move(rec));
    // Counted as soon as the record exists, so UnregisterClassW refuses the class even while the
    // creation messages are still running.
    ++cls->mWindowCount;
    // The show, maximize and minimize bits are held back from the record. The local style keeps
    // them, and ShowWindow applies them at the end, once the window has been created and sized.
    w->mStyle = style & ~(WS_VISIBLE | WS_MAXIMIZE | WS_MINIMIZE);
    w->mExStyle = exStyle;
    w->mParent = messageOnly ? nullptr : parent;
    w->mOwner = owner;
    w->mMessageOnly = messageOnly;
    w->mInstance = instance;
    w->mThreadId = VirtualDesktop::CurrentThreadId();
    d.Queue(w->mThreadId);
    // The menu argument has two meanings: for a child it is the control id, otherwise a menu
    // handle, kept only if the desktop knows it.
    if (style & WS_CHILD) {
        w->mId = reinterpret_cast<UINT_PTR>(menu);
    } else if (menu && d.mMenus.count(menu)) {
        w->mMenu = menu;
    }
    if (messageOnly) {
        // Message-only windows live in a list of their own and not under the desktop, so
        // EnumWindows does not report them. The front of a list is the top of the z-order.
        d.mMessageOnly.insert(d.mMessageOnly.begin(), w);
    } else {
        std::vector<WindowRecord*>& list = d.Window(parent)->mChildren;
        list.insert(list.begin(), w);
        d.PlaceInZOrder(*w, HWND_TOP);
    }
    MINMAXINFO info{};
    bool clampSize = (style & WS_THICKFRAME) || overlapped;
    if (clampSize) {
        info = win32::WindowPositioner::DefaultMinMaxInfo(d, *w, *d.PrimaryMonitor());
    }
    // Released before the first message, because the window procedure may call back into these
    // functions or wait on another thread that needs the lock.
    lock.unlock();

    if (clampSize) {
        // This arrives before WM_NCCREATE, so a window procedure must cope with it before it has
        // set up any state of its own.
        MessagePump::Send(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
        // std::clamp requires a lower bound no greater than the upper one, and the handler can
        // return limits that cross. With a minimum of 200 and a maximum of 100, the inner max
        // makes both bounds 200.
        width = std::clamp<int>(width, info.ptMinTrackSize.x,
                                std::max(info.ptMinTrackSize.x, info.ptMaxTrackSize.x));
        height = std::clamp<int>(height, info.ptMinTrackSize.y,
                                 std::max(info.ptMinTrackSize.y, info.ptMaxTrackSize.y));
    }
    width = std::max(0, width);
    height = std::max(0, height);
    {
        Lock relock = d.Acquire();
        if (WindowRecord* again = d.Window(hwnd)) {
            again->mWindowRect = RECT{x, y, x + width, y + height};
            // Until WM_NCCALCSIZE is answered, the client area is taken to be the whole window.
            again->mClientRect = again->mWindowRect;
            again->mNormalRect = again->mWindowRect;
        }
    }
    // Shared by WM_NCCREATE and WM_CREATE. It carries the adjusted style, position and size, not
    // the caller's raw arguments, so default values have already been resolved.
    CREATESTRUCTW cs{param,
                     instance,
                     menu,
                     w->mMessageOnly ? HWND_MESSAGE : (style & WS_CHILD ? parent : owner),
                     height,
                     width,
                     y,
                     x,
                     static_cast<LONG>(style),
                     windowName,
                     className,
                     exStyle};
    if (!MessagePump::Send(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
        // A window refused at WM_NCCREATE gets WM_NCDESTROY but no WM_DESTROY. A failed WM_CREATE
        // below takes the full DestroyWindow path instead.
        FinalDestroy(hwnd);
        return nullptr;
    }
    RECT client{x, y, x + width, y + height};
    // With a wParam of FALSE the message carries a single rectangle: the window rectangle goes in
    // and the handler shrinks it to the client rectangle.
    MessagePump::Send(hwnd, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&client));
    {
        Lock relock = d.Acquire();
        WindowRecord* again = d.Window(hwnd);
        if (!again) {
            return nullptr;
        }
        again->mClientRect = client;
        again->mCreated = true;
    }
    if (MessagePump::Send(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    // The WM_CREATE handler may have destroyed the window and still returned something other than
    // -1.
    if (!IsWindow(hwnd)) {
        return nullptr;
    }
    // WM_SIZE carries the client size and WM_MOVE the client origin. A client rectangle from 8,30
    // to 408,330 gives 400 by 300, then 8,30.
    MessagePump::Send(hwnd, WM_SIZE, SIZE_RESTORED,
                      MAKELPARAM(client.right - client.left, client.bottom - client.top));
    MessagePump::Send(hwnd, WM_MOVE, 0, MAKELPARAM(client.left, client.top));
    if ((style & WS_CHILD) && !(exStyle & WS_EX_NOPARENTNOTIFY)) {
        MessagePump::Send(
            parent, WM_PARENTNOTIFY,
            MAKEWPARAM(WM_CREATE, static_cast<WORD>(reinterpret_cast<UINT_PTR>(menu))),
            reinterpret_cast<LPARAM>(hwnd));
    }
    if (!IsWindow(hwnd)) {
        return nullptr;
    }
    if (style & WS_VISIBLE) {
        // Minimized wins when both state bits are given.
        int cmd = (style & WS_MINIMIZE) ? SW_SHOWMINIMIZED
                                        : ((style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED : SW_SHOW);
        ShowWindow(hwnd, cmd);
    } else if (style & (WS_MINIMIZE | WS_MAXIMIZE)) {
        // Hidden but in the min/max state asked for.
        ShowWindow(hwnd, (style & WS_MINIMIZE) ? SW_SHOWMINNOACTIVE : SW_SHOWMAXIMIZED);
        // The order matters: the call above sets the minimized or maximized state, and this one
        // takes away the visibility it brought.
        ShowWindow(hwnd, SW_HIDE);
    }
    return IsWindow(hwnd) ? hwnd : nullptr;
}

// Works from the outside in: tells the parent, hides the window, destroys the windows it owns,
// then runs SendDestroyMessages and FinalDestroy. No lock is held while messages go out, so the
// window may disappear early; that counts as success, because the caller's goal is met.
BOOL WINAPI DestroyWindow(HWND hwnd) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    HWND parent;
    UINT_PTR id;
    bool child;
    bool notify;
    bool visible;
    {
        Lock lock = d.Acquire();
        WindowRecord* w = win32::FindWindowOrFail(d, hwnd);
        if (!w || w->mDesktop) {
            return FALSE;
        }
        // Windows belong to the thread that created them, and only that thread may destroy them.
        // Foreign windows are exempt.
        if (w->mThreadId != VirtualDesktop::CurrentThreadId() && !w->mForeign) {
            SetLastError(5);  // ERROR_ACCESS_DENIED
            return FALSE;
        }
        // Stops re-entry. A handler that calls DestroyWindow on the same window while it is being
        // torn down gets TRUE, and no message is sent twice.
        if (w->mDestroying) {
            return TRUE;
        }
        w->mDestroying = true;
        // Copied out now because the record must not be touched after the lock is released.
        parent = w->mParent;
        id = w->mId;
        child = w->IsChild();
        notify = child && !(w->mExStyle & WS_EX_NOPARENTNOTIFY);
        visible = (w->mStyle & WS_VISIBLE) != 0;
    }
    if (notify) {
        MessagePump::Send(parent, WM_PARENTNOTIFY, MAKEWPARAM(WM_DESTROY, static_cast<WORD>(id)),
                          reinterpret_cast<LPARAM>(hwnd));
    }
    if (visible) {
        if (child) {
            ShowWindow(hwnd, SW_HIDE);
        } else {
            // SWP_NOACTIVATE keeps hiding from choosing a new active window; SendDestroyMessages
            // hands activation on later.
            SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                         SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
        }
    }
    if (!IsWindow(hwnd)) {
        return TRUE;
    }
    if (!child) {
        std::vector<HWND> owned;
        {
            Lock lock = d.Acquire();
            for (WindowRecord* o : d.Desktop().mChildren) {
                HWND h = o->mHandle;
                if (o->mOwner == hwnd) {
                    // Owned windows of this thread are destroyed with their owner. Those of other
                    // threads merely lose the link, since DestroyWindow would turn this thread
                    // away.
                    if (o->mThreadId == VirtualDesktop::CurrentThreadId()) {
                        owned.push_back(h);
                    } else {
                        o->mOwner = nullptr;
                    }
                }
            }
        }
        // Runs on the collected handles, because each destruction alters the desktop's child list
        // that the loop above was walking.
        for (HWND h : owned) {
            DestroyWindow(h);
        }
    }
    SendDestroyMessages(hwnd);
    if (!IsWindow(hwnd)) {
        return TRUE;
    }
    FinalDestroy(hwnd);
    return TRUE;
}

// The answer holds only while the lock does. A caller that goes on to use the handle must still
// cope with the window being destroyed in between.
BOOL WINAPI IsWindow(HWND hwnd) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    return d.Window(hwnd) ? TRUE : FALSE;
}

BOOL WINAPI IsWindowVisible(HWND hwnd) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    WindowRecord* w = d.Window(hwnd);
    // Asks the desktop about the window and does not just read its own WS_VISIBLE bit.
    return w && d.IsShown(*w) ? TRUE : FALSE;
}

BOOL WINAPI IsWindowEnabled(HWND hwnd) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    WindowRecord* w = d.Window(hwnd);
    // Only the window's own bit counts, so an enabled child of a disabled parent still reads as
    // enabled.
    return w && !(w->mStyle & WS_DISABLED) ? TRUE : FALSE;
}

// Returns whether the window was disabled before the call, not whether the call worked: disabling
// an enabled window returns FALSE. If the state already matches, no message is sent.
BOOL WINAPI EnableWindow(HWND hwnd, BOOL enable) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    bool wasDisabled;
    {
        Lock lock = d.Acquire();
        WindowRecord* w = win32::FindWindowOrFail(d, hwnd);
        if (!w) {
            return FALSE;
        }
        wasDisabled = (w->mStyle & WS_DISABLED) != 0;
        if (enable && wasDisabled) {
            w->mStyle &= ~WS_DISABLED;
            // The lock is dropped by hand because WM_ENABLE must be sent without it.
            lock.unlock();
            MessagePump::Send(hwnd, WM_ENABLE, TRUE, 0);
            return TRUE;
        }
        if (enable || wasDisabled) {
            return wasDisabled ? TRUE : FALSE;
        }
    }
    // Sent while the window is still enabled, so it can end a drag, menu or capture before input
    // is cut off. The handler may destroy the window, hence the new lookup below.
    MessagePump::Send(hwnd, WM_CANCELMODE, 0, 0);
    HWND focus;
    {
        Lock lock = d.Acquire();
        WindowRecord* w = d.Window(hwnd);
        if (!w) {
            return FALSE;
        }
        w->mStyle |= WS_DISABLED;
        focus = d.mFocus;
    }
    // A disabled window must not keep the keyboard, nor may its children, so focus is cleared
    // before WM_ENABLE reports the change.
    if (focus && (focus == hwnd || IsChild(hwnd, focus))) {
        SetFocus(nullptr);
    }
    MessagePump::Send(hwnd, WM_ENABLE, FALSE, 0);
    return FALSE;
}

// Climbs parent links for as long as the current window has WS_CHILD. A popup therefore ends the
// climb, ownership does not count, and a window is not its own child.
BOOL WINAPI IsChild(HWND parent, HWND hwnd) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    WindowRecord* cur = d.Window(hwnd);
    while (cur && (cur->mStyle & WS_CHILD)) {
        if (cur->mParent == parent) {
            return TRUE;
        }
        cur = d.Window(cur->mParent);
    }
    return FALSE;
}

HWND WINAPI GetParent(HWND hwnd) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    WindowRecord* w = win32::FindWindowOrFail(d, hwnd);
    if (!w) {
        return nullptr;
    }
    if (w->mStyle & WS_CHILD) {
        return w->mParent;
    }
    // A popup's "parent" is its owner; other top-level windows have none.
    return (w->mStyle & WS_POPUP) ? w->mOwner : nullptr;
}

// Moves the window to the front of the new parent's child list under the lock, then lets
// SetWindowPos place and show it. WS_CHILD and WS_POPUP are left as they were, so the caller must
// adjust them if the window's role changes.
HWND WINAPI SetParent(HWND hwnd, HWND newParent) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    HWND old;
    bool wasVisible;
    RECT rect;
    {
        Lock lock = d.Acquire();
        WindowRecord* w = win32::FindWindowOrFail(d, hwnd);
        if (!w || w->mDesktop) {
            return nullptr;
        }
        if (!newParent || newParent == HWND_MESSAGE) {
            newParent = d.mDesktop;
        }
        WindowRecord* p = win32::FindWindowOrFail(d, newParent);
        // Refusing the window itself and its descendants keeps the tree free of cycles. Without
        // this, walks such as IsChild and CollectDescendants might not end.
        if (!p || newParent == hwnd || d.IsDescendant(hwnd, newParent)) {
            if (p) {
                SetLastError(ERROR_INVALID_PARAMETER);
            }
            return nullptr;
        }
        old = w->mParent;
        wasVisible = (w->mStyle & WS_VISIBLE) != 0;
        if (wasVisible && old) {
            // Done before the unlink, while the record still points at the parent whose area is
            // being uncovered.
            d.InvalidateParentArea(*w, w->mWindowRect);
        }
        // The sibling list is looked up while mParent and mMessageOnly still describe the old
        // place; both change right after.
        if (std::vector<WindowRecord*>* list = d.SiblingList(*w)) {
            WindowRecord::Unlink(*list, w);
        }
        w->mMessageOnly = false;
        w->mParent = newParent;
        p->mChildren.insert(p->mChildren.begin(), w);
        ++d.mTreeVersion;
        // Paint pending in the moved subtree has to be made known to its new parent too.
        if (w->mPaintInTree) {
            d.MarkPaintPending(*p);
        }
        rect = w->mWindowRect;
    }
    // The old left and top are passed on unchanged as the position under the new parent.
    SetWindowPos(hwnd, HWND_TOP, rect.left, rect.top, 0, 0,
                 SWP_NOACTIVATE | SWP_NOSIZE | (wasVisible ? SWP_SHOWWINDOW : 0));
    return old;
}

// Unlike GetParent, GA_PARENT reports the real tree parent, so a top-level window yields the
// desktop and not its owner.
HWND WINAPI GetAncestor(HWND hwnd, UINT flags) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    WindowRecord* w = win32::FindWindowOrFail(d, hwnd);
    if (!w || w->mDesktop) {
        return nullptr;
    }
    switch (flags) {
        case GA_PARENT:
            return w->mParent;
        case GA_ROOT: {
            WindowRecord* root = d.Root(*w);
            return root ? root->mHandle : nullptr;
        }
        case GA_ROOTOWNER: {
            WindowRecord* root = d.Root(*w);
            // Follows owner links upward from the root: if C is owned by B and B by A, the result
            // is A. An owner that no longer exists ends the climb.
            while (root && root->mOwner && d.Window(root->mOwner)) {
                root = d.Window(root->mOwner);
            }
            return root ? root->mHandle : nullptr;
        }
        default:
            return nullptr;
    }
}

// Child and owner queries are answered first, as they need no sibling list. The rest step through
// the list, whose front is the topmost window, so GW_HWNDNEXT moves down the z-order.
HWND WINAPI GetWindow(HWND hwnd, UINT cmd) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    WindowRecord* w = win32::FindWindowOrFail(d, hwnd);
    if (!w) {
        return nullptr;
    }
    if (cmd == GW_CHILD) {
        return w->mChildren.empty() ? nullptr : w->mChildren.front()->mHandle;
    }
    if (cmd == GW_OWNER) {
        return w->mOwner;
    }
    if (cmd == GW_ENABLEDPOPUP) {
        return nullptr;
    }
    std::vector<WindowRecord*>* list = d.SiblingList(*w);
    if (!list || w->mDesktop) {
        return nullptr;
    }
    auto it = std::find(list->begin(), list->end(), w);
    switch (cmd) {
        case GW_HWNDFIRST:
            return list->front()->mHandle;
        case GW_HWNDLAST:
            return list->back()->mHandle;
        case GW_HWNDNEXT:
            // The test against the end comes first, so a window missing from the list yields null
            // and the iterator is not moved past the end.
            return (it == list->end() || it + 1 == list->end()) ? nullptr : (*(it + 1))->mHandle;
        case GW_HWNDPREV:
            return (it == list->begin() || it == list->end()) ? nullptr : (*(it - 1))->mHandle;
        default:
            SetLastError(ERROR_INVALID_GW_COMMAND);
            return nullptr;
    }
}

HWND WINAPI GetTopWindow(HWND hwnd) {
    return GetWindow(hwnd ? hwnd : GetDesktopWindow(), GW_CHILD);
}

HWND WINAPI GetDesktopWindow() {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    return d.mDesktop;
}

// Takes a snapshot of the top-level handles and calls back without the lock, so the callback may
// create or destroy windows. Those destroyed meanwhile are skipped and new ones are not seen. A
// callback that returns FALSE ends the walk, and that result is passed on.
BOOL WINAPI EnumWindows(WNDENUMPROC proc, LPARAM param) {
    std::vector<HWND> list;
    {
        VirtualDesktop& d = VirtualDesktop::Instance();
        Lock lock = d.Acquire();
        list = d.Desktop().ChildHandles();
    }
    for (HWND h : list) {
        if (IsWindow(h) && !proc(h, param)) {
            return FALSE;
        }
    }
    return TRUE;
}

namespace {

// Lists a window before its own descendants: A with a child A1, followed by B, gives A, A1, B. The
// caller must hold the lock for the whole recursion.
void CollectDescendants(VirtualDesktop& d, HWND parent, std::vector<HWND>& out) {
    WindowRecord* w = d.Window(parent);
    if (!w) {
        return;
    }
    for (WindowRecord* c : w->mChildren) {
        out.push_back(c->mHandle);
        CollectDescendants(d, c->mHandle, out);
    }
}

}  // namespace

BOOL WINAPI EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM param) {
    std::vector<HWND> list;
    {
        VirtualDesktop& d = VirtualDesktop::Instance();
        Lock lock = d.Acquire();
        // A null parent stands for the desktop, which then yields windows of every level, not just
        // the top one as in EnumWindows.
        CollectDescendants(d, parent ? parent : d.mDesktop, list);
    }
    for (HWND h : list) {
        if (IsWindow(h) && !proc(h, param)) {
            return FALSE;
        }
    }
    return TRUE;
}

// Negative indices name fixed fields, while others are byte offsets into the window's extra bytes.
// Zero can be a stored value as well as a failure.
LONG_PTR WINAPI GetWindowLongPtrW(HWND hwnd, int index) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    WindowRecord* w = win32::FindWindowOrFail(d, hwnd);
    if (!w) {
        return 0;
    }
    switch (index) {
        case GWL_STYLE:
            // Going through LONG extends the sign, so a style with WS_POPUP set comes back as a
            // negative number where LONG_PTR is wider.
            return static_cast<LONG>(w->mStyle);
        case GWL_EXSTYLE:
            return static_cast<LONG>(w->mExStyle);
        case GWLP_ID:
            return static_cast<LONG_PTR>(w->mId);
        case GWLP_WNDPROC:
            return reinterpret_cast<LONG_PTR>(w->mProc);
        case GWLP_HINSTANCE:
            return reinterpret_cast<LONG_PTR>(w->mInstance);
        case GWLP_HWNDPARENT:
            return reinterpret_cast<LONG_PTR>((w->mStyle & WS_CHILD) ? w->mParent : w->mOwner);
        case GWLP_USERDATA:
            return w->mUserData;
        default:
            break;
    }
    // The whole value must fit: with 16 extra bytes and 8-byte pointers, offsets 0 to 8 pass. The
    // sign is tested first because the cast would wrap, and -4 plus 8 would look like a valid 4.
    if (index < 0 || static_cast<size_t>(index) + sizeof(LONG_PTR) > w->mExtra.size()) {
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    }
    LONG_PTR value;
    // Copied byte by byte because the offset need not be aligned for a LONG_PTR.
    std::copy_n(w->mExtra.data() + index, sizeof(value), reinterpret_cast<unsigned char*>(&value));
    return value;
}

// Returns the previous value, so a result of 0 may mean either failure or an old value of 0. Style
// changes send messages and must release the lock around them; the other fields are swapped under
// it.
LONG_PTR WINAPI SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    WindowRecord* w = win32::FindWindowOrFail(d, hwnd);
    if (!w || w->mDesktop) {
        return 0;
    }
    LONG_PTR old = 0;
    switch (index) {
        case GWL_STYLE:
        case GWL_EXSTYLE: {
            STYLESTRUCT ss{index == GWL_STYLE ? w->mStyle : w->mExStyle, static_cast<DWORD>(value)};
            old = static_cast<LONG>(ss.styleOld);
            lock.unlock();
            // The handler may edit styleNew, and whatever it leaves there is what gets stored. The
            // record is looked up again afterwards because the handler may have destroyed the
            // window.
            MessagePump::Send(hwnd, WM_STYLECHANGING, static_cast<WPARAM>(index),
                              reinterpret_cast<LPARAM>(&ss));
            lock.lock();
            w = d.Window(hwnd);
            if (!w) {
                return 0;
            }
            if (index == GWL_STYLE) {
                w->mStyle = ss.styleNew;
            } else {
                if ((w->mExStyle & WS_EX_LAYERED) && !(ss.styleNew & WS_EX_LAYERED)) {
                    w->mLayeredSet = false;  // layered attributes go with the style
                }
                w->mExStyle = ss.styleNew;
            }
            lock.unlock();
            MessagePump::Send(hwnd, WM_STYLECHANGED, static_cast<WPARAM>(index),
                              reinterpret_cast<LPARAM>(&ss));
            return old;
        }
        case GWLP_ID:
            old = static_cast<LONG_PTR>(w->mId);
            w->mId = static_cast<UINT_PTR>(value);
            return old;
        case GWLP_WNDPROC:
            // The old procedure is what a subclassing caller keeps and later hands to
            // CallWindowProcW.
            old = reinterpret_cast<LONG_PTR>(w->mProc);
            w->mProc = reinterpret_cast<WNDPROC>(value);
            return old;
        case GWLP_HINSTANCE:
            old = reinterpret_cast<LONG_PTR>(w->mInstance);
            w->mInstance = reinterpret_cast<HINSTANCE>(value);
            return old;
        case GWLP_HWNDPARENT: {
            if (w->mStyle & WS_CHILD) {
                return 0;
            }
            old = reinterpret_cast<LONG_PTR>(w->mOwner);
            WindowRecord* owner = d.Window(reinterpret_cast<HWND>(value));
            WindowRecord* root = owner ? d.Root(*owner) : nullptr;
            // As in CreateWindowExW, the owner is stored as a root window. A null or dead handle,
            // the desktop, or the window itself leaves it without an owner.
            w->mOwner = root && root->mHandle != hwnd && !root->mDesktop ? root->mHandle : nullptr;
            // Runs after the owner has changed, since the z-order of owned windows depends on that
            // link.
            d.NormalizeOwnedOrder();
            return old;
        }
        case GWLP_USERDATA:
            old = w->mUserData;
            w->mUserData = value;
            return old;
        default:
            break;
    }
    if (index < 0 || static_cast<size_t>(index) + sizeof(LONG_PTR) > w->mExtra.size()) {
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    }
    // The old bytes are saved before the next copy overwrites them.
    std::copy_n(w->mExtra.data() + index, sizeof(old), reinterpret_cast<unsigned char*>(&old));
    std::copy_n(reinterpret_cast<unsigned char const*>(&value), sizeof(value),
                w->mExtra.data() + index);
    return old;
}

namespace {

// GWLP_ID and GWLP_USERDATA are not listed, so the LONG functions accept them and return just the
// low 32 bits.
bool IsPointerIndex(int index) {
    return index == GWLP_WNDPROC || index == GWLP_HINSTANCE || index == GWLP_HWNDPARENT;
}

// The LONG at byte `index` of the window's extra bytes; null, with ERROR_INVALID_INDEX, when
// the window has no such slot.
unsigned char* ExtraLongSlot(WindowRecord& w, int index) {
    // The index must not be negative: the cast would wrap, and -4 plus 4 gives 0, which passes the
    // test. Both callers check the sign first.
    if (static_cast<size_t>(index) + sizeof(LONG) > w.mExtra.size()) {
        SetLastError(ERROR_INVALID_INDEX);
        return nullptr;
    }
    return w.mExtra.data() + index;
}

}  // namespace

LONG WINAPI GetWindowLongW(HWND hwnd, int index) {
    if (IsPointerIndex(index)) {
        SetLastError(ERROR_INVALID_INDEX);  // pointer-sized values need the LongPtr form
        return 0;
    }
    // Extra bytes are handled here because a LONG needs only four of them. With 12 extra bytes,
    // offset 8 works here, but an 8-byte LONG_PTR would not fit.
    if (index >= 0) {
        VirtualDesktop& d = VirtualDesktop::Instance();
        Lock lock = d.Acquire();
        WindowRecord* w = win32::FindWindowOrFail(d, hwnd);
        if (!w) {
            return 0;
        }
        unsigned char const* slot = ExtraLongSlot(*w, index);
        if (!slot) {
            return 0;
        }
        LONG value;
        std::copy_n(slot, sizeof(value), reinterpret_cast<unsigned char*>(&value));
        return value;
    }
    return static_cast<LONG>(GetWindowLongPtrW(hwnd, index));
}

// Mirrors GetWindowLongW: extra bytes are swapped here as four-byte values, and the negative
// indices go on to SetWindowLongPtrW.
LONG WINAPI SetWindowLongW(HWND hwnd, int index, LONG value) {
    if (IsPointerIndex(index)) {
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    }
    if (index >= 0) {
        VirtualDesktop& d = VirtualDesktop::Instance();
        Lock lock = d.Acquire();
        WindowRecord* w = win32::FindWindowOrFail(d, hwnd);
        if (!w) {
            return 0;
        }
        unsigned char* slot = ExtraLongSlot(*w, index);
        if (!slot) {
            return 0;
        }
        LONG old;
        std::copy_n(slot, sizeof(old), reinterpret_cast<unsigned char*>(&old));
        std::copy_n(reinterpret_cast<unsigned char const*>(&value), sizeof(value), slot);
        return old;
    }
    if (index == GWL_STYLE || index == GWL_EXSTYLE) {
        // The step through DWORD keeps a style with the top bit set, such as WS_POPUP, from being
        // sign-extended on its way to the wider parameter.
        return static_cast<LONG>(
            SetWindowLongPtrW(hwnd, index, static_cast<LONG_PTR>(static_cast<DWORD>(value))));
    }
    return static_cast<LONG>(SetWindowLongPtrW(hwnd, index, value));
}

// Calls the procedure directly on the current thread, without the message pump or the lock.
LRESULT WINAPI CallWindowProcW(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!proc) {
        return 0;
    }
    return proc(hwnd, msg, wParam, lParam);
}

namespace {

// A property's key: its name, or "#" and the atom's value for an atom.
class PropKey {
public:
    // A name is viewed and not copied, so the caller's string must outlive the key.
    explicit PropKey(LPCWSTR name) {
        if (IS_INTRESOURCE(name)) {
            mAtom[1] = static_cast<char16_t>(reinterpret_cast<ULONG_PTR>(name));
            // The length is given outright, as the atom is stored as one raw character. Atom 5
            // becomes "#" followed by character 5, which differs from the text "#5".
            mView = std::u16string_view(mAtom, 2);
        } else {
            mView = std::u16string_view(name);
        }
    }
    // For an atom, mView points into this object's own mAtom, so a copied key would refer to the
    // original's memory.
    PropKey(PropKey const&) = delete;
    PropKey& operator=(PropKey const&) = delete;
    std::u16string_view View() const { return mView; }

private:
    char16_t mAtom[2] = {u'#', 0};
    std::u16string_view mView;
};

}  // namespace

BOOL WINAPI SetPropW(HWND hwnd, LPCWSTR name, HANDLE data) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    WindowRecord* w = win32::FindWindowOrFail(d, hwnd);
    if (!w || !name) {
        return FALSE;
    }
    PropKey const key(name);
    auto it = w->mProps.find(key.View());
    if (it == w->mProps.end()) {
        // An owned string is built just for a new property, so the stored key does not depend on
        // the caller's buffer.
        w->mProps.emplace(std::u16string(key.View()), data);
    } else {
        it->second = data;
    }
    return TRUE;
}

// Null is returned both for a missing property and for one that was stored as null.
HANDLE WINAPI GetPropW(HWND hwnd, LPCWSTR name) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    WindowRecord* w = d.Window(hwnd);
    if (!w || !name) {
        return nullptr;
    }
    // The temporary key lives until the end of this statement, long enough for the view to be used
    // by find.
    auto it = w->mProps.find(PropKey(name).View());
    return it == w->mProps.end() ? nullptr : it->second;
}

// Removes the entry and hands its value back. Nothing is released here, so whatever the handle
// refers to remains the caller's to dispose of.
HANDLE WINAPI RemovePropW(HWND hwnd, LPCWSTR name) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    WindowRecord* w = d.Window(hwnd);
    if (!w || !name) {
        return nullptr;
    }
    auto it = w->mProps.find(PropKey(name).View());
    if (it == w->mProps.end()) {
        return nullptr;
    }
    HANDLE data = it->second;
    w->mProps.erase(it);
    return data;
}

DWORD WINAPI GetWindowThreadProcessId(HWND hwnd, LPDWORD processId) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    WindowRecord* w = win32::FindWindowOrFail(d, hwnd);
    if (!w) {
        return 0;
    }
    if (processId) {
        *processId = w->mForeign ? VirtualDesktop::kForeignProcessId : VirtualDesktop::kProcessId;
    }
    // Foreign windows report a fixed thread and process id, whatever thread their record names.
    return w->mForeign ? VirtualDesktop::kForeignThreadId : w->mThreadId;
}

// The text goes through WM_SETTEXT, so the window procedure decides what to do with it, and its
// answer is the return value. No lock is held while the message is handled.
BOOL WINAPI SetWindowTextW(HWND hwnd, LPCWSTR text) {
    if (!IsWindow(hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    return static_cast<BOOL>(
        MessagePump::Send(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)));
}

// When the arguments are unusable the buffer is left untouched, so a caller must not read it after
// a result of 0 without having set it first.
int WINAPI GetWindowTextW(HWND hwnd, LPWSTR buffer, int maxCount) {
    if (!buffer || maxCount <= 0 || !IsWindow(hwnd)) {
        return 0;
    }
    return static_cast<int>(MessagePump::Send(hwnd, WM_GETTEXT, static_cast<WPARAM>(maxCount),
                                              reinterpret_cast<LPARAM>(buffer)));
}

// Zero stands for an empty text as well as for a window that does not exist.
int WINAPI GetWindowTextLengthW(HWND hwnd) {
    if (!IsWindow(hwnd)) {
        return 0;
    }
    return static_cast<int>(MessagePump::Send(hwnd, WM_GETTEXTLENGTH, 0, 0));
}
