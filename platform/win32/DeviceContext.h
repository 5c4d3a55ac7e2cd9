#pragma once

// A device context handed out by GetDC or BeginPaint: the window whose backing image it draws on
// and the part of the client area it may draw (client coordinates).
#include "platform/win32/Region.h"
#include "platform/win32/WinTypes.h"

namespace win32 {

struct DeviceContext {
    HDC mHandle = nullptr;
    HWND mHwnd = nullptr;  // null for the screen
    bool mPaint = false;   // made by BeginPaint
    Region mClip;
};

}  // namespace win32
