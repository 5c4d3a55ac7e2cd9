#pragma once

// Message fetching for the loops Win32 runs inside a call (caption buttons, moving and sizing,
// popup menus). On the virtual clock nothing arrives that is not already queued unless the
// thread itself makes it, so a loop that runs out of messages ends as if cancelled instead of
// waiting for ever; on the real-time clock it waits as GetMessageW does.
#include "platform/win32/WinUser.h"

namespace win32 {

class ModalLoop {
public:
    // The next message in [filterMin, filterMax] (0, 0: any), removed from the queue; false when
    // the loop should end (no more input, or WM_QUIT, which is posted again for the outer loop).
    static bool Next(MSG* msg, UINT filterMin, UINT filterMax);
};

}  // namespace win32
