#pragma once

// One monitor of the desktop.
#include <string>

#include "platform/win32/WinTypes.h"

namespace win32 {

struct MonitorRecord {
    HMONITOR mHandle = nullptr;
    RECT mMonitor{0, 0, 0, 0};
    RECT mWork{0, 0, 0, 0};
    bool mPrimary = false;
    std::u16string mDevice;
};

}  // namespace win32
