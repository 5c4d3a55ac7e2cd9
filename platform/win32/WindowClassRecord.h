/*
 * Holds the settings that windows of one class share; WindowPositioner reads mStyle through a
 * window's mClass to decide how much a resize repaints.
 */
#pragma once

// A registered window class.
#include <string>

#include "platform/win32/WinUser.h"

namespace win32 {

struct WindowClassRecord {
    ATOM mAtom = 0;
    std::u16string mName;
    UINT mStyle = 0;
    WNDPROC mProc = nullptr;
    int mClassExtra = 0;
    int mWindowExtra = 0;
    HINSTANCE mInstance = nullptr;
    HCURSOR mCursor = nullptr;
    HBRUSH mBackground = nullptr;
    int mWindowCount = 0;
};

}  // namespace win32
