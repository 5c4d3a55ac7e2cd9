#pragma once

// Reading pixels back from cairo image surfaces, for drawing tests.
#include <cairo.h>

#include <cstdint>
#include <ostream>

namespace moxui::testing {

struct RGB {
    int r = 0;
    int g = 0;
    int b = 0;
    int a = 0;
    friend bool operator==(RGB const& x, RGB const& y) {
        return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
    }
    friend std::ostream& operator<<(std::ostream& o, RGB const& c) {
        return o << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
    }
};

// The colour at (x, y), un-premultiplied, each component 0 to 255.
inline RGB PixelAt(cairo_surface_t* image, int x, int y) {
    cairo_surface_flush(image);
    unsigned char const* data = cairo_image_surface_get_data(image);
    int const stride = cairo_image_surface_get_stride(image);
    std::uint32_t const p = *reinterpret_cast<std::uint32_t const*>(data + y * stride + x * 4);
    int const a = (p >> 24) & 0xFF;
    auto un = [a](int v) { return a == 0 ? 0 : (v * 255 + a / 2) / a; };
    return RGB{un((p >> 16) & 0xFF), un((p >> 8) & 0xFF), un(p & 0xFF), a};
}

// True when every component is within `tolerance` of `expected`.
inline bool Near(RGB const& c, int r, int g, int b, int tolerance = 2) {
    auto close = [tolerance](int x, int y) { return x - y <= tolerance && y - x <= tolerance; };
    return close(c.r, r) && close(c.g, g) && close(c.b, b);
}

inline int To255(float v) {
    return static_cast<int>(v * 255.0f + 0.5f);
}

}  // namespace moxui::testing
