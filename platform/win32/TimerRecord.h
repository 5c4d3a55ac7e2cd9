#pragma once

// One SetTimer timer; times are on the desktop's clock, in milliseconds.
#include <cstdint>

#include "platform/win32/WinUser.h"

namespace win32 {

struct TimerRecord {
    HWND mHwnd = nullptr;
    UINT_PTR mId = 0;
    UINT mElapse = 0;
    TIMERPROC mProc = nullptr;
    DWORD mThreadId = 0;
    std::uint64_t mDue = 0;
    std::uint64_t mSequence = 0;  // creation order, to break ties
};

}  // namespace win32
