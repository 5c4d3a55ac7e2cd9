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
        // A brush goes with the desktop it was made on, and every benchmark's scene starts on a
        // fresh one: a fill that finds its brush gone makes it again, so that the window always
        // paints.
        static HBRUSH brush = nullptr;
        if (brush == nullptr || FillRect(dc, &ps.rcPaint, brush) == 0) {
            brush = CreateSolidBrush(RGB(Red, Green, Blue));
            FillRect(dc, &ps.rcPaint, brush);
        }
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
