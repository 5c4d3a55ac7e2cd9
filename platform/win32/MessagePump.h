#pragma once

// Delivery of messages: sending (re-entrant on the window's own thread, waiting on another),
// posting, and taking the next message in Win32's order: sent messages first, then posted
// messages, the quit message, input, WM_PAINT and last WM_TIMER.
#include "platform/win32/VirtualDesktop.h"

namespace win32 {

class MessagePump {
public:
    static LRESULT Send(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    static bool Post(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    static bool PostToThread(DWORD threadId, UINT msg, WPARAM wParam, LPARAM lParam);
    // Takes (or peeks at) the next message of the calling thread; waits for one when `wait`.
    // Returns false when there is none and not waiting.
    static bool Fetch(MSG* out, HWND filter, UINT filterMin, UINT filterMax, UINT remove,
                      bool wait);
    // True when the calling thread has anything to take now (timers due included).
    static bool HasPending();
    static bool Matches(VirtualDesktop& d, MSG const& m, HWND filter, UINT filterMin,
                        UINT filterMax);

private:
    static bool RunIncomingSent(Lock& lock, MessageQueue& queue);
    static bool TakePaint(VirtualDesktop& d, DWORD thread, MSG* out, HWND filter, UINT filterMin,
                          UINT filterMax);
    static bool TakeTimer(VirtualDesktop& d, DWORD thread, MSG* out, HWND filter, UINT filterMin,
                          UINT filterMax, bool remove);
};

}  // namespace win32
