#pragma once

// The bytes of a screenshot, for comparing what the screen shows before and after.
#include <cairo.h>

#include <vector>

#include "platform/win32/Automation.h"
#include "platform/win32/Windows.h"

namespace moxworkspace::testing {

// The bytes of the screen's pixels in `area`.
inline std::vector<unsigned char> ScreenBytes(RECT const& area) {
    cairo_surface_t* const shot = win32::automation::Screenshot(area);
    cairo_surface_flush(shot);
    unsigned char const* const data = cairo_image_surface_get_data(shot);
    std::vector<unsigned char> bytes(
        data, data + static_cast<std::size_t>(cairo_image_surface_get_stride(shot)) *
                         cairo_image_surface_get_height(shot));
    cairo_surface_destroy(shot);
    return bytes;
}

// The bytes of what `hwnd`'s client area shows on the screen.
inline std::vector<unsigned char> ClientScreenBytes(HWND hwnd) {
    RECT client;
    GetClientRect(hwnd, &client);
    MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&client), 2);
    return ScreenBytes(client);
}

}  // namespace moxworkspace::testing
