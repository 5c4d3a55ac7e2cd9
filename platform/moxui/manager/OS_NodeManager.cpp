/*
 * Backs the node manager's platform hooks with Win32 calls. Timers run on one hidden window, made
 * when the first timer starts; its window procedure hands each WM_TIMER to the current manager's
 * DispatchTimer, which finds the node by timer id. Capture and focus go the other way: they map a
 * node to its native window, and make no native call when there is none.
 */
#include "platform/moxui/manager/OS_NodeManager.h"

#include "platform/moxui/windows/OS_Window.h"
#include "platform/win32/Windows.h"

namespace moxui::ui {

namespace {
constexpr WCHAR kTimerWindowClass[] = u"moxui::ui::OS_NodeManager::timers";
}

OS_NodeManager::OS_NodeManager() : mResources(GetModuleHandleW(nullptr)) {}

OS_NodeManager::~OS_NodeManager() {
    // The handle may outlive its window, so IsWindow is asked before destroying it.
    if (mTimerWindow != nullptr && IsWindow(mTimerWindow)) {
        DestroyWindow(mTimerWindow);
    }
}

HWND OS_NodeManager::EnsureTimerWindow() {
    if (mTimerWindow != nullptr && IsWindow(mTimerWindow)) {
        return mTimerWindow;
    }
    HINSTANCE const instance = GetModuleHandleW(nullptr);
    WNDCLASSW wc{};
    wc.lpfnWndProc = &OS_NodeManager::TimerWindowProc;
    wc.hInstance = instance;
    wc.lpszClassName = kTimerWindowClass;
    RegisterClassW(&wc);  // fails harmlessly when registered already
    mTimerWindow = CreateWindowExW(0, kTimerWindowClass, u"", WS_POPUP, 0, 0, 0, 0, nullptr,
                                   nullptr, instance, nullptr);
    return mTimerWindow;
}

LRESULT CALLBACK OS_NodeManager::TimerWindowProc(HWND hwnd, UINT msg, WPARAM wParam,
                                                 LPARAM lParam) {
    if (msg == WM_TIMER) {
        // Existing() rather than Get(), so that a late tick does not create a manager.
        if (UI_NodeManager* manager = UI_NodeManager::Existing()) {
            manager->DispatchTimer(static_cast<long>(wParam));
        }
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

void OS_NodeManager::StartPlatformTimer(long id, unsigned milliseconds) {
    if (HWND hwnd = EnsureTimerWindow()) {
        // Setting an id that already runs on this window replaces that timer. With no callback
        // given, ticks arrive as WM_TIMER messages.
        SetTimer(hwnd, static_cast<UINT_PTR>(id), milliseconds, nullptr);
    }
}

void OS_NodeManager::StopPlatformTimer(long id) {
    if (mTimerWindow != nullptr) {
        KillTimer(mTimerWindow, static_cast<UINT_PTR>(id));
    }
}

bool OS_NodeManager::IsApplicationFrontmost() const {
    HWND const front = GetForegroundWindow();
    // The foreground window must belong to the calling thread; a window of another thread in the
    // same process does not count.
    return front != nullptr && GetWindowThreadProcessId(front, nullptr) == GetCurrentThreadId();
}

void OS_NodeManager::BeginPlatformCapture(UI_Node* node) {
    UI_Window* window = node ? node->UI_GetWindow() : nullptr;
    auto* osWindow = dynamic_cast<OS_Window*>(window);
    mCaptureWindow = osWindow ? osWindow->GetPlatformWindow(false) : nullptr;
    if (mCaptureWindow != nullptr) {
        SetCapture(mCaptureWindow);
    }
}

void OS_NodeManager::EndPlatformCapture() {
    HWND const hwnd = mCaptureWindow;
    // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED synchronously, so a nested call
    // finds nothing left to release.
    mCaptureWindow = nullptr;
    // Only our own capture is released: a drag that took the capture meanwhile keeps it.
    if (hwnd != nullptr && GetCapture() == hwnd) {
        ReleaseCapture();
    }
}

void OS_NodeManager::FocusPlatformWindow(UI_Node* leaf) {
    auto* window = dynamic_cast<OS_Window*>(leaf ? leaf->UI_GetWindow() : nullptr);
    HWND const hwnd = window ? window->GetPlatformWindow(false) : nullptr;
    if (hwnd != nullptr && GetFocus() != hwnd) {
        SetFocus(hwnd);
    }
}

}  // namespace moxui::ui
