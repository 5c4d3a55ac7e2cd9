/*
 * Runs one step of a nested loop, handing a quit on to the loop outside.
 */
#include "platform/win32/ModalLoop.h"

#include "platform/win32/MessagePump.h"

namespace win32 {

bool ModalLoop::Next(MSG* msg, UINT filterMin, UINT filterMax) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    bool realTime;
    {
        // The lock is held just for this read, since Fetch may wait.
        Lock lock = d.Acquire();
        realTime = d.mRealTime;
    }
    if (!MessagePump::Fetch(msg, nullptr, filterMin, filterMax, PM_REMOVE, realTime)) {
        return false;
    }
    if (msg->message == WM_QUIT) {
        ::PostQuitMessage(static_cast<int>(msg->wParam));
        return false;
    }
    return true;
}

}  // namespace win32
