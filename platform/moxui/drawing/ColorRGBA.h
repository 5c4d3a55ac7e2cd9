#pragma once

// A colour as red, green, blue and alpha, each from 0 to 1.

namespace moxui::drawbot {

struct ColorRGBA {
    float red = 0.0f;
    float green = 0.0f;
    float blue = 0.0f;
    float alpha = 1.0f;

    constexpr ColorRGBA() = default;
    constexpr ColorRGBA(float r, float g, float b, float a = 1.0f)
        : red(r), green(g), blue(b), alpha(a) {}

    // This colour moved toward `to` by `t` (0 gives this colour, 1 gives `to`), per component.
    constexpr ColorRGBA InterpolateToward(ColorRGBA const& to, float t) const {
        return ColorRGBA(red + (to.red - red) * t, green + (to.green - green) * t,
                         blue + (to.blue - blue) * t, alpha + (to.alpha - alpha) * t);
    }

    friend constexpr bool operator==(ColorRGBA const& a, ColorRGBA const& b) {
        return a.red == b.red && a.green == b.green && a.blue == b.blue && a.alpha == b.alpha;
    }
    friend constexpr bool operator!=(ColorRGBA const& a, ColorRGBA const& b) { return !(a == b); }
};

}  // namespace moxui::drawbot
