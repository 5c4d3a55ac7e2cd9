// SimulatedInput on a real desktop: SendInput for the mouse and keyboard, real time, and a thread
// with a window of its own standing in for another application (WM_ACTIVATEAPP is about threads).
#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

#include "tests/win32/SimulatedInput.h"

namespace {

// A pump is over once no message has come for this long after the input was injected.
constexpr DWORD kQuietMs = 60;
// Bounds a pump whose messages never pause for kQuietMs, for example because a fast timer keeps
// firing. Pump then returns although more messages may still arrive.
constexpr DWORD kLongestPumpMs = 3000;
// Where the pointer waits between tests: away from where the tests put their windows.
constexpr LONG kRestX = 1890;
constexpr LONG kRestY = 1050;
// A menu still shown this long after its action ran is cancelled, so that a case fails, not hangs.
constexpr UINT kMenuWatchdogMs = 3000;

// Finds the menu by #32768, the system's window class for popup menus. The search covers the
// desktop's top-level windows, so a hidden menu window can turn up too and counts as none.
HWND ShownMenuWindow() {
    HWND menu = FindWindowW(L"#32768", nullptr);
    return menu && IsWindowVisible(menu) ? menu : nullptr;
}

void DispatchOne(MSG const& msg) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
}

// Takes and dispatches every message there is; false when WM_QUIT came (it is posted again).
bool DrainQueue(bool* any) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // The peek has removed the quit message, so it is posted again with its exit code for
            // the message loop further out to end on.
            PostQuitMessage(static_cast<int>(msg.wParam));
            return false;
        }
        *any = true;
        DispatchOne(msg);
    }
    return true;
}

// The other application: a shown popup window on a thread of its own, pumping until closed.
class OtherApplication {
public:
    OtherApplication() {
        // Started in the body, not in an initialiser list, because Run uses the mutex, the
        // condition variable and the fields declared after mThread.
        mThread = std::thread([this] { Run(); });
        std::unique_lock<std::mutex> lock(mMutex);
        // Run stores mThreadId and mHwnd under one lock, so both getters have their final values
        // once this wait ends.
        mReady.wait(lock, [this] { return mHwnd != nullptr; });
    }
    ~OtherApplication() {
        // A window can be destroyed only by its own thread, so the close is posted. DefWindowProcW
        // then destroys the window, WM_DESTROY posts the quit, Run's loop ends and the join
        // returns.
        PostMessageW(mHwnd, WM_CLOSE, 0, 0);
        mThread.join();
    }
    HWND Window() const { return mHwnd; }
    DWORD ThreadId() const { return mThreadId; }

private:
    static LRESULT CALLBACK Proc(HWND h, UINT m, WPARAM w, LPARAM l) {
        if (m == WM_DESTROY) {
            PostQuitMessage(0);
            return 0;
        }
        return DefWindowProcW(h, m, w, l);
    }
    void Run() {
        WNDCLASSW wc{};
        wc.lpfnWndProc = &OtherApplication::Proc;
        wc.lpszClassName = L"MoxOtherApplication";
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        RegisterClassW(&wc);
        HWND h = CreateWindowExW(0, wc.lpszClassName, L"Other application", WS_POPUP, 1700, 900,
                                 150, 100, nullptr, nullptr, nullptr, nullptr);
        // Shown without activation, so that the foreground changes only when
        // SwitchToOtherApplication asks for it.
        ShowWindow(h, SW_SHOWNOACTIVATE);
        {
            std::lock_guard<std::mutex> lock(mMutex);
            mThreadId = GetCurrentThreadId();
            mHwnd = h;
        }
        mReady.notify_all();
        MSG msg;
        while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
            DispatchOne(msg);
        }
        // The class can go only after its window, which is destroyed by the time the loop sees
        // WM_QUIT. The next instance registers the same name again.
        UnregisterClassW(wc.lpszClassName, nullptr);
    }

    std::thread mThread;
    std::mutex mMutex;
    std::condition_variable mReady;
    HWND mHwnd = nullptr;
    DWORD mThreadId = 0;
};

// Injected input arrives as ordinary messages, so a test sees its effect only after Pump or
// AdvanceTime has dispatched them. Presses are recorded so that Reset and the destructor can undo
// them on the shared desktop.
class RealInput : public SimulatedInput {
public:
    ~RealInput() override {
        StopWatchdog();
        mOther.reset();
        ReleaseEverythingHeld();
        Unhook();
    }

    // Buttons are released before the pointer moves, so that the move to the rest position is no
    // drag. The final pump delivers the leftover messages before the next test.
    void Reset() override {
        mOther.reset();
        ReleaseEverythingHeld();
        MoveTo(kRestX, kRestY);
        Pump();
    }

    void MoveTo(LONG x, LONG y) override {
        // Absolute coordinates are 0..65535 over the virtual screen; Windows maps them back with
        // a floor, so round up to land on the pixel itself.
        LONG left = GetSystemMetrics(SM_XVIRTUALSCREEN);
        LONG top = GetSystemMetrics(SM_YVIRTUALSCREEN);
        LONG width = std::max(1, GetSystemMetrics(SM_CXVIRTUALSCREEN));
        LONG height = std::max(1, GetSystemMetrics(SM_CYVIRTUALSCREEN));
        INPUT in{};
        in.type = INPUT_MOUSE;
        // With left 0 and width 1920, x = 5 gives (327680 + 1919) / 1920 = 171, which maps back to
        // 5.01 and so to pixel 5; rounding down to 170 would give 4.98 and pixel 4. The LL suffix
        // widens the product, which would overflow 32 bits from an offset of 32768.
        in.mi.dx = static_cast<LONG>(((x - left) * 65536LL + width - 1) / width);
        in.mi.dy = static_cast<LONG>(((y - top) * 65536LL + height - 1) / height);
        // VIRTUALDESK makes the coordinates span all monitors, matching the metrics above, instead
        // of the primary one.
        in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK;
        Send(in);
    }
    void Press(Button button) override {
        Mouse(button, true);
        mHeldButtons.push_back(button);
    }
    void Release(Button button) override {
        Mouse(button, false);
        // Removes every entry for the button, so one release clears a button pressed twice.
        mHeldButtons.erase(std::remove(mHeldButtons.begin(), mHeldButtons.end(), button),
                           mHeldButtons.end());
    }
    void KeyDown(UINT vk) override {
        Key(vk, true);
        mHeldKeys.push_back(vk);
    }
    void KeyUp(UINT vk) override {
        Key(vk, false);
        mHeldKeys.erase(std::remove(mHeldKeys.begin(), mHeldKeys.end(), vk), mHeldKeys.end());
    }

    // Dispatches until the queue has been quiet for kQuietMs: with messages at 0, 50 and 100 ms it
    // ends at about 160 ms. WM_QUIT ends it at once.
    void Pump() override {
        DWORD start = GetTickCount();
        DWORD lastMessage = start;
        for (;;) {
            bool any = false;
            if (!DrainQueue(&any)) {
                return;
            }
            DWORD now = GetTickCount();
            if (any) {
                lastMessage = now;
            }
            if (now - lastMessage >= kQuietMs || now - start >= kLongestPumpMs) {
                return;
            }
            // The check above keeps the timeout above zero. MWMO_INPUTAVAILABLE also wakes the
            // wait for messages that an earlier peek saw but left in the queue.
            MsgWaitForMultipleObjectsEx(0, nullptr, kQuietMs - (now - lastMessage), QS_ALLINPUT,
                                        MWMO_INPUTAVAILABLE);
        }
    }

    // Really waits `ms`, dispatching messages as they come, and unlike Pump does not stop when the
    // queue falls quiet. Even with 0 the queue is drained once; WM_QUIT ends the wait early.
    void AdvanceTime(DWORD ms) override {
        DWORD start = GetTickCount();
        for (;;) {
            bool any = false;
            if (!DrainQueue(&any)) {
                return;
            }
            DWORD elapsed = GetTickCount() - start;
            if (elapsed >= ms) {
                return;
            }
            MsgWaitForMultipleObjectsEx(0, nullptr, ms - elapsed, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        }
    }

    // The menu loop sends WM_INITMENUPOPUP before it shows the menu; a thread timer then waits
    // inside the loop until the menu window is on screen and runs the action there.
    void WhenMenuShown(std::function<void()> action) override {
        // A second call before the menu shows replaces the first action. The hook covers the
        // calling thread only, so the menu must be run on that thread.
        Unhook();
        sPending = this;
        mMenuAction = std::move(action);
        mHook = SetWindowsHookExW(WH_CALLWNDPROC, &RealInput::CallWndProc, nullptr,
                                  GetCurrentThreadId());
    }

    DWORD SwitchToOtherApplication() override {
        mOther.reset();
        mOther = std::make_unique<OtherApplication>();
        SetForegroundWindow(mOther->Window());
        DWORD start = GetTickCount();
        // Waits through AdvanceTime, so that this thread handles its own deactivation messages
        // meanwhile. After 2000 ms it gives up and the thread id is returned all the same.
        while (GetForegroundWindow() != mOther->Window() && GetTickCount() - start < 2000) {
            AdvanceTime(10);
        }
        return mOther->ThreadId();
    }

private:
    static LRESULT CALLBACK CallWndProc(int code, WPARAM w, LPARAM l) {
        RealInput* self = sPending;
        auto const* msg = reinterpret_cast<CWPSTRUCT const*>(l);
        if (code == HC_ACTION && self && msg->message == WM_INITMENUPOPUP) {
            // A watchdog left from an earlier menu must not cancel the one now opening.
            StopWatchdog();
            SetTimer(nullptr, 0, 30, &RealInput::MenuTimer);
        }
        return CallNextHookEx(nullptr, code, w, l);
    }
    static void CALLBACK MenuTimer(HWND, UINT, UINT_PTR id, DWORD) {
        RealInput* self = sPending;
        if (!self || !ShownMenuWindow()) {
            return;  // not on screen yet: the timer comes again
        }
        // Thread timers repeat, so this one is stopped before the action, which may itself
        // dispatch messages and would otherwise let the timer in again.
        KillTimer(nullptr, id);
        self->Unhook();
        // Moved to a local first, so that the action can call WhenMenuShown for a further menu
        // without its new action being cleared here.
        std::function<void()> action = std::move(self->mMenuAction);
        self->mMenuAction = nullptr;
        if (action) {
            action();
        }
        sWatchdog = SetTimer(nullptr, 0, kMenuWatchdogMs, &RealInput::MenuWatchdog);
    }
    static void CALLBACK MenuWatchdog(HWND, UINT, UINT_PTR, DWORD) {
        // Stopping the repeating timer first makes the watchdog fire once per menu.
        StopWatchdog();
        if (ShownMenuWindow()) {
            std::printf("[ MENU     ] still shown %u ms after its input: cancelled\n",
                        kMenuWatchdogMs);
            Key(VK_ESCAPE, true);
            Key(VK_ESCAPE, false);
        }
    }
    static void StopWatchdog() {
        if (sWatchdog) {
            KillTimer(nullptr, sWatchdog);
            sWatchdog = 0;
        }
    }
    void Unhook() {
        if (mHook) {
            UnhookWindowsHookEx(mHook);
            mHook = nullptr;
        }
        // Cleared only when it points here, so that one object does not drop another's pending
        // action.
        if (sPending == this) {
            sPending = nullptr;
        }
    }

    static void Send(INPUT& in) { SendInput(1, &in, sizeof(INPUT)); }
    // Carries no move flag, so the button acts wherever the pointer already is. Buttons other than
    // right and middle count as left.
    static void Mouse(Button button, bool down) {
        INPUT in{};
        in.type = INPUT_MOUSE;
        switch (button) {
            case Button::Right:
                in.mi.dwFlags = down ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP;
                break;
            case Button::Middle:
                in.mi.dwFlags = down ? MOUSEEVENTF_MIDDLEDOWN : MOUSEEVENTF_MIDDLEUP;
                break;
            default:
                in.mi.dwFlags = down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
                break;
        }
        Send(in);
    }
    // These keys share scan codes with the numeric keypad: the left arrow and keypad 4 are both
    // 0x4B. Without the extended flag the events would look like keypad keys.
    static bool IsExtendedKey(UINT vk) {
        switch (vk) {
            case VK_LEFT:
            case VK_RIGHT:
            case VK_UP:
            case VK_DOWN:
            case VK_PRIOR:
            case VK_NEXT:
            case VK_HOME:
            case VK_END:
            case VK_INSERT:
            case VK_DELETE:
                return true;
            default:
                return false;
        }
    }
    static void Key(UINT vk, bool down) {
        INPUT in{};
        in.type = INPUT_KEYBOARD;
        in.ki.wVk = static_cast<WORD>(vk);
        in.ki.wScan = static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
        in.ki.dwFlags =
            (down ? 0 : KEYEVENTF_KEYUP) | (IsExtendedKey(vk) ? KEYEVENTF_EXTENDEDKEY : 0);
        Send(in);
    }
    // Undoes the latest press first. The loops end because Release and KeyUp erase the entry they
    // are given.
    void ReleaseEverythingHeld() {
        while (!mHeldButtons.empty()) {
            Release(mHeldButtons.back());
        }
        while (!mHeldKeys.empty()) {
            KeyUp(mHeldKeys.back());
        }
    }

    // Hook and timer callbacks carry no object pointer, so they find the waiting object here; null
    // means that no menu is awaited.
    static RealInput* sPending;
    static UINT_PTR sWatchdog;
    HHOOK mHook = nullptr;
    std::function<void()> mMenuAction;
    std::vector<Button> mHeldButtons;
    std::vector<UINT> mHeldKeys;
    std::unique_ptr<OtherApplication> mOther;
};

RealInput* RealInput::sPending = nullptr;
UINT_PTR RealInput::sWatchdog = 0;

}  // namespace

std::unique_ptr<SimulatedInput> MakeSimulatedInput() {
    return std::make_unique<RealInput>();
}
