#pragma once

// The window procedure of the benchmarks' plain native windows: they paint one colour and
// leave everything else to the default procedure, so that a floor measures the platform alone.
#include "platform/win32/Windows.h"

namespace moxbench {

template <BYTE Red, BYTE Green, BYTE Blue>
LRESULT CALLBACK FillWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps{};
        HDC const dc = BeginPaint(hwnd, &ps);
        // A brush for each paint: a brush kept from before a reset of the desktop (each
        // benchmark's fixture resets it) would be gone, and the window would paint nothing.
        HBRUSH const brush = CreateSolidBrush(RGB(Red, Green, Blue));
        FillRect(dc, &ps.rcPaint, brush);
        DeleteObject(brush);
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

// Registers a window class of the given name and procedure.
inline void RegisterBenchClass(LPCWSTR name, WNDPROC proc) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = proc;
    wc.lpszClassName = name;
    RegisterClassW(&wc);
}

}  // namespace moxbench
