#pragma once

// The Win32 declarations the contract tests are written against: the virtual desktop's, or the
// real ones when the tests are built for Windows (MOX_REAL_WIN32).
#ifdef MOX_REAL_WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <windowsx.h>
#define W32TEXT(s) L##s
#else
#include "platform/win32/Windows.h"
#define W32TEXT(s) u##s
#endif

#include <string>

using W32String = std::basic_string<WCHAR>;
