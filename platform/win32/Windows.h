#pragma once

// The Win32 subset the library and the toolkit use, implemented by the virtual desktop. Names,
// signatures and constant values are Win32's own; the 16-bit character is char16_t.
#include "platform/win32/WinBase.h"
#include "platform/win32/WinGdi.h"
#include "platform/win32/WinMenu.h"
#include "platform/win32/WinMonitor.h"
#include "platform/win32/WinTypes.h"
#include "platform/win32/WinUser.h"
