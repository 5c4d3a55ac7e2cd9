#pragma once

// The host application's own main window for the fixtures: captioned, shown, of a class of its
// own, its client area where the test wants it on the screen.
#include "platform/win32/Windows.h"

namespace moxworkspace::testing {

// Where the fixtures put the host window's client area on the screen.
struct HostClientArea {
    static constexpr long kClientLeft = 100;
    static constexpr long kClientTop = 80;
    static constexpr long kClientWidth = 800;
    static constexpr long kClientHeight = 600;
    static constexpr RECT kClientRect{kClientLeft, kClientTop, kClientLeft + kClientWidth,
                                      kClientTop + kClientHeight};
};

inline HWND CreateHostWindow(char16_t const* className, WNDPROC proc, RECT client) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = proc;
    wc.lpszClassName = className;
    RegisterClassW(&wc);
    DWORD const style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
    AdjustWindowRectEx(&client, style, FALSE, 0);
    return CreateWindowExW(0, className, u"Host", style, client.left, client.top,
                           client.right - client.left, client.bottom - client.top, nullptr, nullptr,
                           nullptr, nullptr);
}

}  // namespace moxworkspace::testing
