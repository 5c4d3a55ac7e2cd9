#pragma once

// Turns injected hardware input into mouse and keyboard messages. Input waits in the desktop's
// raw queue and is routed only when a thread takes it, so the capture, focus and activation set
// by the messages before it decide where it goes, as on Win32.
#include "platform/win32/VirtualDesktop.h"

namespace win32 {

class InputRouter {
public:
    // Called with the lock held: updates the pointer and the asynchronous key state at once and
    // queues the event (consecutive moves are merged).
    static void Inject(VirtualDesktop& d, RawInputEvent ev);
    // Called with the lock held: the pointer moves to a screen point.
    static void InjectMove(VirtualDesktop& d, POINT pt);
    static WPARAM CurrentKeyFlags(VirtualDesktop& d);
    // Takes routed input for the calling thread, routing raw input as needed.
    static bool Take(Lock& lock, MessageQueue& queue, MSG* out, HWND filter, UINT filterMin,
                     UINT filterMax, bool remove);
    // The window under a screen point and its hit-test code, asking the windows of the calling
    // thread (or of every thread when `allThreads`) with WM_NCHITTEST; HTTRANSPARENT passes on.
    static HWND WindowAt(Lock& lock, POINT pt, bool allThreads, LRESULT* hitOut);
    // The character a key produces with the given key state, or 0.
    static WCHAR CharacterForKey(UINT vk, std::array<BYTE, 256> const& keyState);

private:
    static void Route(Lock& lock, RawInputEvent const& ev);
    static void RouteMouse(Lock& lock, RawInputEvent const& ev);
    static void RouteKey(Lock& lock, RawInputEvent const& ev);
    static void UpdateKeyState(MessageQueue& q, MSG const& m);
};

}  // namespace win32
