#pragma once

// Injected hardware input, waiting to be routed: input is routed when a thread takes it from the
// queue, so capture and focus changes made by earlier messages decide where it goes.
#include "platform/win32/WinTypes.h"

namespace win32 {

struct RawInputEvent {
    enum class Kind { Move, ButtonDown, ButtonUp, Wheel, KeyDown, KeyUp };
    Kind mKind = Kind::Move;
    POINT mPoint{0, 0};
    int mButton = 0;  // 0 left, 1 right, 2 middle
    int mWheelDelta = 0;
    UINT mVirtualKey = 0;
    WCHAR mCharacter = 0;  // for VK_PACKET
    bool mRepeat = false;
    DWORD mTime = 0;
    WPARAM mKeyFlags = 0;  // MK_ flags at the time of the event
    bool mAltDown = false;
};

}  // namespace win32
