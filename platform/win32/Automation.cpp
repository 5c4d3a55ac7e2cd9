/*
 * Drives the process's one virtual desktop from outside and reads its state back. Input calls
 * build raw events and hand them to InputRouter, where they wait, so a caller has to pump, with
 * PumpUntilIdle or AdvanceClock, before windows react. Menu answers are queued the same way, ahead
 * of the menu they are meant for. Readers copy logs, rectangles and window data out under the
 * desktop's lock, so the results stay usable after it is released. The lock is let go before
 * messages are sent or dispatched, so window procedures run without it.
 */
#include "platform/win32/Automation.h"

#include <algorithm>

#include "platform/win32/Activation.h"
#include "platform/win32/Compositor.h"
#include "platform/win32/DefaultWindowProc.h"
#include "platform/win32/InputRouter.h"
#include "platform/win32/MessagePump.h"
#include "platform/win32/VirtualDesktop.h"

namespace win32::automation {

namespace {

// The event carries no position, so the pointer has to be placed with MoveMouse first, as ClickAt
// does.
void InjectMouse(RawInputEvent::Kind kind, MouseButton button) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    RawInputEvent ev;
    ev.mKind = kind;
    ev.mButton = static_cast<int>(button);
    InputRouter::Inject(d, ev);
}

// `ch` matters for VK_PACKET, where the key code says nothing about the character; ordinary keys
// leave it 0.
void InjectKey(RawInputEvent::Kind kind, UINT vk, WCHAR ch = 0) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    RawInputEvent ev;
    ev.mKind = kind;
    ev.mVirtualKey = vk;
    ev.mCharacter = ch;
    InputRouter::Inject(d, ev);
}

// The key (and whether Shift is needed) that types a character on a US layout.
bool KeyForCharacter(char16_t c, UINT* vk, bool* shift) {
    *shift = false;
    // Letters skip the table search: the virtual key of a letter is its capital's code, so u'c'
    // gives 0x43 without Shift and u'C' gives 0x43 with it.
    if (c >= u'a' && c <= u'z') {
        *vk = c - u'a' + 'A';
        return true;
    }
    if (c >= u'A' && c <= u'Z') {
        *vk = c;
        *shift = true;
        return true;
    }
    if (c >= u'0' && c <= u'9') {
        *vk = c;
        return true;
    }
    // Only the Shift entry of this key state is ever set, so the search sees Ctrl, Alt and the
    // lock keys as up.
    std::array<BYTE, 256> state{};
    // The lowest matching key code wins, and for one key the unshifted character is tried before
    // the shifted one. For u'!' on a US layout the match is key '1' with s == 1.
    for (UINT key = 0; key < 256; ++key) {
        for (int s = 0; s < 2; ++s) {
            state[VK_SHIFT] = s ? 0x80 : 0;
            // Letters were settled above, and VK_PACKET has no character of its own. Enter,
            // Backspace, Tab and Escape are left out so that a control character is not matched to
            // them; TypeText handles line breaks and tabs before it calls this.
            if (key != VK_PACKET && !(key >= 'A' && key <= 'Z') &&
                InputRouter::CharacterForKey(key, state) == c && key != VK_RETURN &&
                key != VK_BACK && key != VK_TAB && key != VK_ESCAPE) {
                *vk = key;
                *shift = s != 0;
                return true;
            }
        }
    }
    // No key types it, so TypeText falls back to VK_PACKET.
    return false;
}

}  // namespace

MonitorLayout MonitorWithTaskbar(RECT monitor, LONG taskbarHeight, bool primary) {
    RECT work = monitor;
    // With a monitor bottom of 1080 and a height of 40 the work area ends at 1040. A taskbar
    // taller than the monitor gives an empty work area rather than an inverted one, and
    // SetMonitors then refuses the layout.
    work.bottom = std::max(work.top, work.bottom - taskbarHeight);
    return MonitorLayout{monitor, work, primary};
}

void Reset() {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    d.Reset();
}

// Works in two stages: under the lock it checks the whole list and then swaps the monitors in, and
// after releasing the lock it notifies the windows from a copied list of handles.
bool SetMonitors(std::vector<MonitorLayout> const& monitors) {
    std::vector<HWND> topLevel;
    {
        VirtualDesktop& d = VirtualDesktop::Instance();
        Lock lock = d.Acquire();
        int primaries = 0;
        for (MonitorLayout const& m : monitors) {
            RECT const& r = m.monitor;
            RECT const& w = m.work;
            // Coordinates may be negative, as for a monitor left of the primary one; what counts
            // is a positive size and a work area within the monitor's edges.
            if (r.right <= r.left || r.bottom <= r.top || w.right <= w.left || w.bottom <= w.top ||
                w.left < r.left || w.top < r.top || w.right > r.right || w.bottom > r.bottom) {
                return false;
            }
            if (m.primary) {
                ++primaries;
                if (r.left != 0 || r.top != 0) {
                    return false;
                }
            }
        }
        if (monitors.empty() || primaries != 1) {
            return false;
        }
        std::vector<MonitorRecord> records;
        for (size_t i = 0; i < monitors.size(); ++i) {
            MonitorRecord m;
            // Monitors get new handles even when the layout is the same as before.
            // ChangedMonitorAreas relies on this to drop its old trackers and report the whole
            // monitor again.
            m.mHandle = static_cast<HMONITOR>(d.NewHandleValue());
            m.mMonitor = monitors[i].monitor;
            m.mWork = monitors[i].work;
            m.mPrimary = monitors[i].primary;
            // Device names count from 1, so the monitor at index 0 is \\.\DISPLAY1. The name is
            // plain ASCII, which is why copying it character by character into the wide string is
            // enough.
            std::string name = "\\\\.\\DISPLAY" + std::to_string(i + 1);
            m.mDevice.assign(name.begin(), name.end());
            records.push_back(m);
        }
        d.mMonitors = records;
        // Must follow the assignment above, because PrimaryMonitor() has to find the new monitor.
        // The desktop window covers the primary monitor, not the union of all of them.
        d.Desktop().mWindowRect = d.Desktop().mClientRect = d.PrimaryMonitor()->mMonitor;
        topLevel = d.Desktop().ChildHandles();
    }
    RECT primary{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    for (HWND h : topLevel) {
        // A window procedure that handled an earlier WM_DISPLAYCHANGE may have destroyed windows
        // further down the list, so the handle is checked again just before its turn.
        if (IsWindow(h)) {
            // For WM_DISPLAYCHANGE, wParam is the colour depth in bits per pixel and lParam packs
            // the primary screen's width and height.
            SendMessageW(h, WM_DISPLAYCHANGE, 32, MAKELPARAM(primary.right, primary.bottom));
        }
    }
    return true;
}

void MoveMouse(LONG x, LONG y) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    InputRouter::InjectMove(d, POINT{x, y});
}

void MouseDown(MouseButton button) {
    InjectMouse(RawInputEvent::Kind::ButtonDown, button);
}

void MouseUp(MouseButton button) {
    InjectMouse(RawInputEvent::Kind::ButtonUp, button);
}

// Queues both events without pumping in between, so the window sees the press and the release when
// messages are next taken.
void Click(MouseButton button) {
    MouseDown(button);
    MouseUp(button);
}

void ClickAt(LONG x, LONG y, MouseButton button) {
    MoveMouse(x, y);
    Click(button);
}

void Wheel(int delta) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    RawInputEvent ev;
    ev.mKind = RawInputEvent::Kind::Wheel;
    ev.mWheelDelta = delta;
    InputRouter::Inject(d, ev);
}

void KeyDown(UINT virtualKey) {
    InjectKey(RawInputEvent::Kind::KeyDown, virtualKey);
}

void KeyUp(UINT virtualKey) {
    InjectKey(RawInputEvent::Kind::KeyUp, virtualKey);
}

void KeyPress(UINT virtualKey) {
    KeyDown(virtualKey);
    KeyUp(virtualKey);
}

void TypeText(std::u16string_view text) {
    for (char16_t c : text) {
        UINT vk = 0;
        bool shift = false;
        // Either character presses Enter, so "\r\n" presses it twice.
        if (c == u'\r' || c == u'\n') {
            KeyPress(VK_RETURN);
        } else if (c == u'\t') {
            KeyPress(VK_TAB);
        } else if (KeyForCharacter(c, &vk, &shift)) {
            // A Shift that is already down, for instance through HeldKeys, is neither pressed
            // again nor released here, so the caller's hold outlasts the typing.
            bool held = GetAsyncKeyState(VK_SHIFT) != 0;
            if (shift && !held) {
                KeyDown(VK_SHIFT);
            }
            KeyPress(vk);
            if (shift && !held) {
                KeyUp(VK_SHIFT);
            }
        } else {
            InjectKey(RawInputEvent::Kind::KeyDown, VK_PACKET, c);
            InjectKey(RawInputEvent::Kind::KeyUp, VK_PACKET, c);
        }
    }
}

// Presses the keys in the order given; the destructor releases them in reverse, so {VK_CONTROL,
// VK_SHIFT} lets go of Shift first, as nested holds would.
HeldKeys::HeldKeys(std::initializer_list<UINT> keys) : mKeys(keys) {
    for (UINT k : mKeys) {
        KeyDown(k);
    }
}

HeldKeys::~HeldKeys() {
    for (auto it = mKeys.rbegin(); it != mKeys.rend(); ++it) {
        KeyUp(*it);
    }
}

int PumpUntilIdle() {
    int count = 0;
    MSG msg;
    // A window that never validates would keep WM_PAINT coming: stop well before for ever.
    constexpr int kLimit = 10000000;
    while (count < kLimit && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // PM_REMOVE has already taken the WM_QUIT, so it is posted again with its exit code
            // for the caller's own message loop to find. It is not counted as dispatched.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
        ++count;
    }
    return count;
}

// Alternates between pumping and jumping the clock to the calling thread's next timer deadline.
// With the clock at 0, a timer due at 10 that is then set for 20 and 30, and an advance of 25, the
// clock stops at 10, 20 and 25.
void AdvanceClock(DWORD milliseconds) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    std::uint64_t target;
    {
        Lock lock = d.Acquire();
        target = d.mClock + milliseconds;
    }
    DWORD thread = VirtualDesktop::CurrentThreadId();
    for (;;) {
        // Pumps before looking for the next deadline, so that timers already due are handled and
        // timers set by the handlers are taken into account.
        PumpUntilIdle();
        Lock lock = d.Acquire();
        std::uint64_t next = UINT64_MAX;
        for (TimerRecord const& t : d.mTimers) {
            // Deadlines at or before the current clock were the pump's business. Requiring a later
            // one makes the clock move forward on each turn, so the loop cannot stick on one
            // deadline. Timers of other threads are passed over because this thread's pump does
            // not serve them.
            if (t.mThreadId == thread && t.mDue > d.mClock) {
                next = std::min(next, t.mDue);
            }
        }
        // Also true when no timer is left, as `next` is then still UINT64_MAX. A deadline exactly
        // at the target is not beyond it, so it gets a turn of its own first.
        if (next > target) {
            d.mClock = target;
            lock.unlock();
            PumpUntilIdle();
            return;
        }
        d.mClock = next;
    }
}

void SetRealTimeClock(bool realTime) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    // Returning early keeps the present clock value and base when the mode does not change.
    if (realTime == d.mRealTime) {
        return;
    }
    // Read before the mode is switched, so that the time reached under the old mode becomes the
    // starting value of the new one. The base records the steady clock at that same moment, from
    // which elapsed real time can be measured.
    std::uint64_t now = d.Now();
    d.mRealTime = realTime;
    d.mClock = now;
    d.mRealTimeBase =
        static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                       std::chrono::steady_clock::now().time_since_epoch())
                                       .count());
}

// This function, ClickNextMenuItem and OnNextMenu append to one shared queue, so the order of
// calls across all three decides which menu gets which answer.
void AnswerNextMenu(int commandId) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    MenuAnswer a;
    a.mKind = MenuAnswer::Kind::Command;
    a.mCommand = commandId;
    d.mMenuAnswers.push_back(a);
}

void ClickNextMenuItem(UINT position) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    MenuAnswer a;
    a.mKind = MenuAnswer::Kind::ClickItem;
    a.mPosition = position;
    d.mMenuAnswers.push_back(a);
}

void OnNextMenu(std::function<void(HWND, HMENU)> action) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    MenuAnswer a;
    a.mKind = MenuAnswer::Kind::Callback;
    a.mCallback = std::move(action);
    d.mMenuAnswers.push_back(a);
}

std::vector<RECT> ShownMenuItemRects() {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    return d.mMenuItemRects;
}

std::vector<UINT> BeepLog() {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    return d.mBeeps;
}

std::vector<CursorChange> CursorLog() {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    std::vector<CursorChange> out;
    for (CursorRecord const& c : d.mCursorLog) {
        out.push_back(CursorChange{c.mHandle, c.mInstance, c.mName});
    }
    return out;
}

void ClearLogs() {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    d.mBeeps.clear();
    d.mCursorLog.clear();
}

namespace {

// Walks the tree depth first, adding a window before its children. A first window with one child,
// then a second window, come out with depth and zOrder (0, 0), (1, 0), (0, 1). It follows raw
// record pointers, so the caller must hold the desktop's lock throughout.
void ListInto(VirtualDesktop& d, std::vector<WindowRecord*> const& list, int depth,
              std::vector<WindowInfo>& out) {
    int z = 0;
    for (WindowRecord* w : list) {
        WindowInfo info;
        info.hwnd = w->mHandle;
        // A top-level record's parent is the desktop window, which callers are meant to see as
        // null.
        info.parent = depth == 0 ? nullptr : w->mParent;
        info.owner = w->mOwner;
        info.className = w->mClass ? w->mClass->mName : std::u16string();
        info.title = w->mTitle;
        info.windowRect = d.ScreenWindowRect(*w);
        info.clientRect = d.ScreenClientRect(*w);
        info.style = w->mStyle;
        info.exStyle = w->mExStyle;
        info.visible = d.IsShown(*w);
        info.depth = depth;
        info.zOrder = z++;
        // The stored alpha counts only if the window is layered and LWA_ALPHA was set; the
        // Compositor applies the same test when it blends.
        info.alpha =
            (w->mExStyle & WS_EX_LAYERED) && (w->mLayeredFlags & LWA_ALPHA) ? w->mAlpha : 255;
        info.foreign = w->mForeign;
        out.push_back(info);
        ListInto(d, w->mChildren, depth + 1, out);
    }
}

}  // namespace

std::vector<WindowInfo> ListWindows() {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    std::vector<WindowInfo> out;
    ListInto(d, d.Desktop().mChildren, 0, out);
    return out;
}

cairo_surface_t* Screenshot(RECT area) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    // The lock is held for the whole rendering, because the Compositor walks the live window
    // records.
    return Compositor::Render(d, area);
}

cairo_surface_t* ScreenshotMonitor(size_t index) {
    RECT area{0, 0, 0, 0};
    {
        VirtualDesktop& d = VirtualDesktop::Instance();
        Lock lock = d.Acquire();
        if (index >= d.mMonitors.size()) {
            return nullptr;
        }
        // Copies the rectangle out, so that the lock can be released before Screenshot takes it
        // for itself.
        area = d.mMonitors[index].mMonitor;
    }
    return Screenshot(area);
}

namespace {

// Takes over the surface and destroys it whether or not the write succeeds. A null surface, as
// ScreenshotMonitor returns for an index past the monitors, gives false.
bool WritePng(cairo_surface_t* s, std::string const& path) {
    if (!s) {
        return false;
    }
    bool ok = cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(s);
    return ok;
}

}  // namespace

bool SaveScreenshotPNG(RECT area, std::string const& path) {
    return WritePng(Screenshot(area), path);
}

bool SaveMonitorScreenshotPNG(size_t index, std::string const& path) {
    return WritePng(ScreenshotMonitor(index), path);
}

void ActivateOtherApplication() {
    Activation::Activate(nullptr, WA_ACTIVE);
}

DWORD OtherApplicationThreadId() {
    return VirtualDesktop::kForeignThreadId;
}

HWND CreateForeignWindow(std::u16string const& title, RECT windowRect) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    auto cls = std::make_shared<WindowClassRecord>();
    cls->mName = u"ForeignWindow";
    HWND hwnd = static_cast<HWND>(d.NewHandleValue());
    auto rec = std::make_unique<WindowRecord>(hwnd, cls);
    // Keeps a plain pointer, since the next line moves ownership of the record into mWindows; the
    // desktop's child list holds such non-owning pointers too.
    WindowRecord* w = rec.get();
    d.mWindows.emplace(hwnd, std::move(rec));
    w->mForeign = true;
    w->mThreadId = VirtualDesktop::kForeignThreadId;
    w->mTitle = title;
    w->mStyle = WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPSIBLINGS;
    w->mParent = d.mDesktop;
    w->mWindowRect = w->mNormalRect = windowRect;
    RECT insets = d.NonClientInsets(w->mStyle, 0, /*menu=*/false);
    // The max calls keep a window smaller than its frame from getting an inverted client area.
    // With left 0, right 10 and insets of 8 on both sides, the right edge is max(8, 2) = 8, a
    // width of 0.
    w->mClientRect = RECT{windowRect.left + insets.left, windowRect.top + insets.top,
                          std::max(windowRect.left + insets.left, windowRect.right - insets.right),
                          std::max(windowRect.top + insets.top, windowRect.bottom - insets.bottom)};
    w->mCreated = true;
    // The front of the child list is the top of the z-order, which is how ListInto numbers it and
    // Compositor::Render paints it.
    d.Desktop().mChildren.insert(d.Desktop().mChildren.begin(), w);
    d.PlaceInZOrder(*w, HWND_TOP);
    return hwnd;
}

bool GetCloseBoxRect(HWND hwnd, RECT* rect) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    WindowRecord* w = d.Window(hwnd);
    // An unknown window or a null `rect` gives false before the rectangle is worked out.
    return w && rect && DefaultWindowProc::CloseBoxRect(d, *w, rect);
}

// True means that the click was queued; the window reacts when its thread next takes messages.
bool ClickCloseBox(HWND hwnd) {
    RECT box;
    if (!GetCloseBoxRect(hwnd, &box)) {
        return false;
    }
    ClickAt((box.left + box.right) / 2, (box.top + box.bottom) / 2);
    return true;
}

}  // namespace win32::automation
