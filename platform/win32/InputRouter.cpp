/*
 * Turns raw pointer and key events into window messages. Inject updates the desktop-wide key and
 * cursor state and appends the event to one shared raw queue. Take looks for a matching message in
 * a thread's own queue and, failing that, routes raw events one at a time, each to the queue of
 * the thread that owns the target window. The desktop's key table follows the input as it arrives,
 * while a queue's key state changes when a message is removed from it. Routing gives up the lock
 * while it sends messages, so window records are looked up again afterwards.
 */
#include "platform/win32/InputRouter.h"

#include <cstdlib>

#include "platform/win32/Activation.h"
#include "platform/win32/MessagePump.h"
#include "platform/win32/WinMonitor.h"

namespace win32 {

namespace {

// These tables and kButtonKeys share one order, left, right, middle, and are indexed by the
// event's mButton.
constexpr UINT kClientDown[3] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
constexpr UINT kClientUp[3] = {WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP};
constexpr UINT kClientDouble[3] = {WM_LBUTTONDBLCLK, WM_RBUTTONDBLCLK, WM_MBUTTONDBLCLK};
constexpr UINT kNCDown[3] = {WM_NCLBUTTONDOWN, WM_NCRBUTTONDOWN, WM_NCMBUTTONDOWN};
constexpr UINT kNCUp[3] = {WM_NCLBUTTONUP, WM_NCRBUTTONUP, WM_NCMBUTTONUP};
constexpr UINT kNCDouble[3] = {WM_NCLBUTTONDBLCLK, WM_NCRBUTTONDBLCLK, WM_NCMBUTTONDBLCLK};
constexpr int kButtonKeys[3] = {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON};
constexpr UINT kDoubleClickTime = 500;

// Each coordinate keeps its low 16 bits, so a negative one survives: -5 is stored as 0xFFFB and
// read back as -5 by GET_X_LPARAM.
LPARAM PackPoint(LONG x, LONG y) {
    return MAKELPARAM(static_cast<SHORT>(x), static_cast<SHORT>(y));
}

// Needs the lock, as the queue is shared with the thread that reads it. The notify wakes that
// thread if it is waiting for input.
void Push(VirtualDesktop& d, WindowRecord& w, MSG const& m) {
    MessageQueue& q = d.Queue(w.mThreadId);
    q.mInput.push_back(m);
    q.mWake.notify_all();
}

// Generic and side-specific modifier keys move together.
void SetKey(std::array<bool, 256>& keys, UINT vk, bool down) {
    keys[vk & 0xFF] = down;
    // A generic key stands for its left one, and the generic state is then worked out from both
    // sides. With both Shift keys down, releasing VK_LSHIFT leaves VK_SHIFT down because VK_RSHIFT
    // still is.
    auto pair = [&](UINT generic, UINT left, UINT right) {
        if (vk == generic) {
            keys[left] = down;
        }
        if (vk == generic || vk == left || vk == right) {
            keys[generic] = keys[left] || keys[right];
        }
    };
    pair(VK_SHIFT, VK_LSHIFT, VK_RSHIFT);
    pair(VK_CONTROL, VK_LCONTROL, VK_RCONTROL);
    pair(VK_MENU, VK_LMENU, VK_RMENU);
}

}  // namespace

WPARAM InputRouter::CurrentKeyFlags(VirtualDesktop& d) {
    WPARAM flags = 0;
    if (d.mAsyncKeys[VK_LBUTTON])
        flags |= MK_LBUTTON;
    if (d.mAsyncKeys[VK_RBUTTON])
        flags |= MK_RBUTTON;
    if (d.mAsyncKeys[VK_MBUTTON])
        flags |= MK_MBUTTON;
    if (d.mAsyncKeys[VK_SHIFT])
        flags |= MK_SHIFT;
    if (d.mAsyncKeys[VK_CONTROL])
        flags |= MK_CONTROL;
    return flags;
}

// Takes no lock of its own although it changes shared state, so the caller has to hold it. The
// window that gets the event is not chosen here but when a thread routes it.
void InputRouter::Inject(VirtualDesktop& d, RawInputEvent ev) {
    ev.mTime = static_cast<DWORD>(d.Now());
    switch (ev.mKind) {
        case RawInputEvent::Kind::Move:
            d.mCursorPos = ev.mPoint;
            break;
        case RawInputEvent::Kind::ButtonDown:
        case RawInputEvent::Kind::ButtonUp:
            d.mAsyncKeys[kButtonKeys[ev.mButton]] = ev.mKind == RawInputEvent::Kind::ButtonDown;
            break;
        case RawInputEvent::Kind::KeyDown:
            // Must be read before SetKey marks the key as down. A press of a key that is already
            // down is a repeat and does not flip its toggle state again.
            ev.mRepeat = d.mAsyncKeys[ev.mVirtualKey & 0xFF];
            if (!ev.mRepeat) {
                d.mToggled[ev.mVirtualKey & 0xFF] = !d.mToggled[ev.mVirtualKey & 0xFF];
            }
            SetKey(d.mAsyncKeys, ev.mVirtualKey, true);
            break;
        case RawInputEvent::Kind::KeyUp:
            SetKey(d.mAsyncKeys, ev.mVirtualKey, false);
            break;
        case RawInputEvent::Kind::Wheel:
            break;
    }
    // Button, key and wheel events take the position of the last move. The flags are read after
    // the switch, so a button press includes its own button.
    ev.mPoint = d.mCursorPos;
    ev.mKeyFlags = CurrentKeyFlags(d);
    ev.mAltDown = d.mAsyncKeys[VK_MENU];
    // A move replaces the last entry just when that is a move too. Between moves a click stays in
    // its place, so it is still routed after the move that led to it.
    if (ev.mKind == RawInputEvent::Kind::Move && !d.mRawInput.empty() &&
        d.mRawInput.back().mKind == RawInputEvent::Kind::Move) {
        d.mRawInput.back() = ev;  // the pointer reports where it is, not every step
    } else {
        d.mRawInput.push_back(ev);
    }
    // The target is not known yet and whichever thread asks for input next does the routing, so
    // all queues are woken.
    for (auto& [id, queue] : d.mQueues) {
        queue->mWake.notify_all();
    }
}

void InputRouter::InjectMove(VirtualDesktop& d, POINT pt) {
    RawInputEvent ev;
    ev.mKind = RawInputEvent::Kind::Move;
    ev.mPoint = pt;
    Inject(d, ev);
}

// Messages already routed come before raw events, which keeps them in order. The search restarts
// after each routed event, because Route may add to this queue or to another thread's, and may
// have released the lock meanwhile. With remove false the message stays and the key state does not
// change.
bool InputRouter::Take(Lock& lock, MessageQueue& q, MSG* out, HWND filter, UINT filterMin,
                       UINT filterMax, bool remove) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    for (;;) {
        for (auto it = q.mInput.begin(); it != q.mInput.end(); ++it) {
            if (MessagePump::Matches(d, *it, filter, filterMin, filterMax)) {
                *out = *it;
                if (remove) {
                    q.mInput.erase(it);
                    UpdateKeyState(q, *out);
                    q.mMessageTime = out->time;
                    q.mMessagePos = out->pt;
                }
                return true;
            }
        }
        if (d.mRawInput.empty()) {
            return false;
        }
        RawInputEvent ev = d.mRawInput.front();
        // The event leaves the raw queue before Route, which may release the lock; otherwise
        // another thread could route it a second time.
        d.mRawInput.pop_front();
        Route(lock, ev);
    }
}

void InputRouter::UpdateKeyState(MessageQueue& q, MSG const& m) {
    auto set = [&](int vk, bool down) {
        // Bit 0x80 means down and bit 0x01 is the toggle, which is kept. Pressing Caps Lock takes
        // its state from 0x00 to 0x81, and the release leaves 0x01.
        q.mKeyState[vk] = static_cast<BYTE>((q.mKeyState[vk] & 0x01) | (down ? 0x80 : 0));
    };
    switch (m.message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
        case WM_KEYUP:
        case WM_SYSKEYUP: {
            UINT vk = static_cast<UINT>(m.wParam) & 0xFF;
            bool down = m.message == WM_KEYDOWN || m.message == WM_SYSKEYDOWN;
            // The character for a VK_PACKET press waits in mPacketChars, where RouteKey put it;
            // presses and characters are taken in the same order. The key itself leaves no trace
            // in the key state.
            if (vk == VK_PACKET) {
                if (down && !q.mPacketChars.empty()) {
                    q.mPacketChar = q.mPacketChars.front();
                    q.mPacketChars.pop_front();
                }
                return;
            }
            // Bit 30 of lParam is set when the key was down before, so an automatic repeat does
            // not flip the toggle.
            if (down && !(m.lParam & (1 << 30))) {
                q.mKeyState[vk] ^= 0x01;
            }
            // The states are unpacked into booleans so that SetKey can apply its modifier rules
            // here too, then written back with their toggle bits intact.
            std::array<bool, 256> keys{};
            for (int i = 0; i < 256; ++i) {
                keys[i] = (q.mKeyState[i] & 0x80) != 0;
            }
            SetKey(keys, vk, down);
            for (int i = 0; i < 256; ++i) {
                set(i, keys[i]);
            }
            return;
        }
        default:
            break;
    }
    for (int b = 0; b < 3; ++b) {
        if (m.message == kClientDown[b] || m.message == kClientDouble[b] ||
            m.message == kNCDown[b] || m.message == kNCDouble[b]) {
            set(kButtonKeys[b], true);
        } else if (m.message == kClientUp[b] || m.message == kNCUp[b]) {
            set(kButtonKeys[b], false);
        }
    }
}

// Finds the window that takes the pointer. Call it with the lock held; it is released around each
// WM_NCHITTEST, so records obtained before the call may be gone afterwards. With allThreads false,
// windows of other threads are not asked and count as HTCLIENT.
HWND InputRouter::WindowAt(Lock& lock, POINT pt, bool allThreads, LRESULT* hitOut) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    DWORD me = VirtualDesktop::CurrentThreadId();
    // Usually the first top-level window under the point answers; only when all of its windows
    // say HTTRANSPARENT are the windows below asked too.
    for (bool firstOnly : {true, false}) {
        std::vector<HWND> candidates = d.WindowsAtPoint(pt, firstOnly);
        if (candidates.empty()) {
            break;  // no top-level window is under the point, so none below it either
        }
        for (HWND c : candidates) {
            WindowRecord* w = d.Window(c);
            if (!w) {
                continue;
            }
            LRESULT hit = HTCLIENT;
            if (allThreads || (w->mThreadId == me && !w->mForeign)) {
                lock.unlock();
                hit = MessagePump::Send(c, WM_NCHITTEST, 0, PackPoint(pt.x, pt.y));
                lock.lock();
                // The window may have been destroyed while it was answering; it is then passed
                // over like a transparent one.
                if (hit == HTTRANSPARENT || !d.Window(c)) {
                    continue;
                }
            }
            if (hitOut) {
                *hitOut = hit;
            }
            return c;
        }
    }
    if (hitOut) {
        *hitOut = HTNOWHERE;
    }
    return nullptr;
}

void InputRouter::Route(Lock& lock, RawInputEvent const& ev) {
    if (ev.mKind == RawInputEvent::Kind::KeyDown || ev.mKind == RawInputEvent::Kind::KeyUp) {
        RouteKey(lock, ev);
    } else {
        RouteMouse(lock, ev);
    }
}

void InputRouter::RouteMouse(Lock& lock, RawInputEvent const& ev) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    POINT pt = ev.mPoint;
    bool down = ev.mKind == RawInputEvent::Kind::ButtonDown;
    bool up = ev.mKind == RawInputEvent::Kind::ButtonUp;
    if (ev.mKind == RawInputEvent::Kind::Wheel) {
        // The wheel goes to the focus window, or the active one if there is none, and not to the
        // window under the pointer.
        HWND target = d.mFocus ? d.mFocus : d.mActive;
        WindowRecord* w = d.Window(target);
        if (!w || w->mForeign || d.mOtherAppActive) {
            return;
        }
        Push(d, *w,
             MSG{target, WM_MOUSEWHEEL,
                 MAKEWPARAM(static_cast<WORD>(ev.mKeyFlags), static_cast<WORD>(ev.mWheelDelta)),
                 PackPoint(pt.x, pt.y), ev.mTime, pt});
        return;
    }
    HWND target = nullptr;
    // With the capture no window is asked and the hit stays HTCLIENT, so the capture window gets
    // client messages even for points outside it, where the coordinates can be negative.
    LRESULT hit = HTCLIENT;
    bool captured = d.mCapture != nullptr;
    if (captured) {
        target = d.mCapture;
    } else {
        target = WindowAt(lock, pt, true, &hit);
    }
    // A window tracking the leave hears once the pointer is over another window, its own
    // non-client area or the bare desktop (with the capture, over the capture window).
    if (d.mLeaveTracked && (d.mLeaveTracked != target || (!captured && hit != HTCLIENT))) {
        HWND left = d.mLeaveTracked;
        // Cleared before the message is posted, so one request gives one WM_MOUSELEAVE.
        d.mLeaveTracked = nullptr;
        MessagePump::Post(left, WM_MOUSELEAVE, 0, 0);
    }
    WindowRecord* w = d.Window(target);
    if (!w) {
        return;
    }
    UINT kind = down ? 0 : (up ? 1 : 2);
    // This is the plain client message even for a press on the frame or a double click. The
    // default WM_MOUSEACTIVATE answer relies on that when it compares the high word with
    // WM_LBUTTONDOWN for a caption press.
    UINT mouseMsg =
        kind == 2 ? WM_MOUSEMOVE : (down ? kClientDown[ev.mButton] : kClientUp[ev.mButton]);
    if (!captured && (w->mStyle & WS_DISABLED)) {
        return;  // a disabled window takes no mouse input
    }
    if (down && !captured) {
        WindowRecord* root = d.Root(*w);
        // Activation is settled before the press is delivered, so the window is already active
        // when it sees the click. A foreign root is activated and the press ends there.
        if (root && (root->mHandle != d.mActive || d.mOtherAppActive)) {
            if (root->mForeign) {
                HWND rootHandle = root->mHandle;
                lock.unlock();
                Activation::Activate(rootHandle, WA_CLICKACTIVE);
                lock.lock();
                return;
            }
            // The handle is copied because the record may not outlive the unlocked stretch.
            HWND rootHandle = root->mHandle;
            lock.unlock();
            LRESULT ma =
                MessagePump::Send(target, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(rootHandle),
                                  MAKELPARAM(static_cast<WORD>(hit), static_cast<WORD>(mouseMsg)));
            if (ma == MA_ACTIVATE || ma == MA_ACTIVATEANDEAT) {
                Activation::Activate(rootHandle, WA_CLICKACTIVE);
            }
            lock.lock();
            // The two EAT answers drop the press, whether or not the window was activated.
            if (ma == MA_ACTIVATEANDEAT || ma == MA_NOACTIVATEANDEAT) {
                return;
            }
            w = d.Window(target);
            if (!w) {
                return;
            }
        }
    }
    if (w->mForeign) {
        return;
    }
    if (!captured) {
        lock.unlock();
        MessagePump::Send(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target),
                          MAKELPARAM(static_cast<WORD>(hit), static_cast<WORD>(mouseMsg)));
        lock.lock();
        w = d.Window(target);
        if (!w) {
            return;
        }
    }
    bool client = captured || hit == HTCLIENT;
    bool isDouble = false;
    if (down) {
        // In the client area the class must ask for double clicks with CS_DBLCLKS; on the frame
        // they come regardless.
        bool allowed = !client || (w->mClass && (w->mClass->mStyle & CS_DBLCLKS));
        std::uint64_t elapsed = ev.mTime - d.mLastClickTime;
        // A click after a double click starts afresh, so four quick clicks give down, double,
        // down, double. The distances are halved because the metric is the full width of the area
        // round the first click: a metric of 4 allows 2 pixels either way.
        isDouble = allowed && d.mLastClickWindow == target && d.mLastClickButton == ev.mButton &&
                   !d.mLastClickWasDouble && elapsed <= kDoubleClickTime &&
                   std::abs(pt.x - d.mLastClickPoint.x) <= d.Metric(SM_CXDOUBLECLK) / 2 &&
                   std::abs(pt.y - d.mLastClickPoint.y) <= d.Metric(SM_CYDOUBLECLK) / 2;
        d.mLastClickWindow = target;
        d.mLastClickButton = ev.mButton;
        d.mLastClickTime = ev.mTime;
        d.mLastClickPoint = pt;
        d.mLastClickWasDouble = isDouble;
        ++d.mButtonPresses;
    }
    MSG m{target, 0, 0, 0, ev.mTime, pt};
    if (client) {
        // With the pointer at (150, 90) and the client origin at (108, 81) the message carries
        // (42, 9).
        POINT origin = d.ClientOrigin(*w);
        m.lParam = PackPoint(pt.x - origin.x, pt.y - origin.y);
        m.wParam = ev.mKeyFlags;
        m.message = kind == 2
                        ? WM_MOUSEMOVE
                        : (down ? (isDouble ? kClientDouble[ev.mButton] : kClientDown[ev.mButton])
                                : kClientUp[ev.mButton]);
    } else {
        // Frame messages keep screen coordinates and put the hit code in wParam in place of the
        // key flags.
        m.lParam = PackPoint(pt.x, pt.y);
        m.wParam = static_cast<WPARAM>(hit);
        m.message = kind == 2 ? WM_NCMOUSEMOVE
                              : (down ? (isDouble ? kNCDouble[ev.mButton] : kNCDown[ev.mButton])
                                      : kNCUp[ev.mButton]);
    }
    Push(d, *w, m);
}

void InputRouter::RouteKey(Lock& lock, RawInputEvent const& ev) {
    (void)lock;
    VirtualDesktop& d = VirtualDesktop::Instance();
    WindowRecord* active = d.Window(d.mActive);
    if (d.mOtherAppActive || !active || active->mForeign) {
        return;  // keys go to the application that is active
    }
    HWND target = d.mFocus ? d.mFocus : d.mActive;
    WindowRecord* w = d.Window(target);
    if (!w) {
        return;
    }
    bool down = ev.mKind == RawInputEvent::Kind::KeyDown;
    bool ctrl = d.mAsyncKeys[VK_CONTROL];
    // Ctrl together with Alt gives ordinary key messages. F10 and keys pressed while no window has
    // the focus count as system keys even without Alt.
    bool sys = (ev.mAltDown && !ctrl) || ev.mVirtualKey == VK_F10 || !d.mFocus;
    UINT msg = down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
    // The low word is a repeat count of 1. Bit 29 is Alt, bit 30 the earlier state and bit 31 the
    // release, so letting go of a key without Alt gives 0xC0000001, plus bit 24 if it is an
    // extended key.
    DWORD lp = 1;
    if (ev.mAltDown) {
        lp |= 1u << 29;
    }
    if (!down || ev.mRepeat) {
        lp |= 1u << 30;
    }
    if (!down) {
        lp |= 1u << 31;
    }
    UINT vk = ev.mVirtualKey;
    if ((vk >= VK_PRIOR && vk <= VK_DOWN) || vk == VK_INSERT || vk == VK_DELETE) {
        lp |= 1u << 24;  // extended keys
    }
    // Queued together with its key message under the same lock, so UpdateKeyState finds the
    // character when that message is removed.
    if (vk == VK_PACKET && down) {
        d.Queue(w->mThreadId).mPacketChars.push_back(ev.mCharacter);
    }
    Push(d, *w, MSG{target, msg, vk, static_cast<LPARAM>(lp), ev.mTime, ev.mPoint});
}

// Maps a key to its character on a US layout; 0 means that it has none.
WCHAR InputRouter::CharacterForKey(UINT vk, std::array<BYTE, 256> const& keyState) {
    bool shift = (keyState[VK_SHIFT] & 0x80) != 0;
    bool caps = (keyState[VK_CAPITAL] & 0x01) != 0;
    bool ctrl = (keyState[VK_CONTROL] & 0x80) != 0;
    if (vk >= 'A' && vk <= 'Z') {
        if (ctrl) {
            // Ctrl with a letter gives a control character: Ctrl+C is 67 - 65 + 1 = 3.
            return static_cast<WCHAR>(vk - 'A' + 1);
        }
        // Shift and Caps Lock cancel each other out. Caps Lock affects letters alone, not the
        // digits or signs below.
        bool upper = shift != caps;
        return static_cast<WCHAR>(upper ? vk : vk - 'A' + 'a');
    }
    // Stands before the remaining keys, so Ctrl with a digit, a sign, Enter or Tab gives no
    // character.
    if (ctrl) {
        return 0;
    }
    if (vk >= '0' && vk <= '9') {
        // Indexed by the digit, starting with 0: Shift+2 picks the third character, '@'.
        static const char shifted[] = ")!@#$%^&*(";
        return static_cast<WCHAR>(shift ? shifted[vk - '0'] : vk);
    }
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9) {
        return static_cast<WCHAR>('0' + (vk - VK_NUMPAD0));
    }
    struct Oem {
        UINT vk;
        char plain;
        char shifted;
    };
    static const Oem oem[] = {
        {VK_OEM_1, ';', ':'},     {VK_OEM_PLUS, '=', '+'},   {VK_OEM_COMMA, ',', '<'},
        {VK_OEM_MINUS, '-', '_'}, {VK_OEM_PERIOD, '.', '>'}, {VK_OEM_2, '/', '?'},
        {VK_OEM_3, '`', '~'},     {VK_OEM_4, '[', '{'},      {VK_OEM_5, '\\', '|'},
        {VK_OEM_6, ']', '}'},     {VK_OEM_7, '\'', '"'},     {VK_SPACE, ' ', ' '}};
    for (Oem const& o : oem) {
        if (o.vk == vk) {
            return static_cast<WCHAR>(shift ? o.shifted : o.plain);
        }
    }
    switch (vk) {
        case VK_RETURN:
            return u'\r';
        case VK_BACK:
            return u'\b';
        case VK_TAB:
            return u'\t';
        case VK_ESCAPE:
            return 0x1B;
        default:
            return 0;
    }
}

}  // namespace win32
