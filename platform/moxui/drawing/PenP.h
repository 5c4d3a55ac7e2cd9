#pragma once

// A pen: the colour and width of stroked lines.
#include "platform/moxui/drawing/ColorRGBA.h"

namespace moxui::drawbot {

class SupplierInterface;

class PenP {
public:
    PenP(ColorRGBA const& color, float width = 1.0f) : mColor(color), mWidth(width) {}
    // The supplier form matches the other drawing objects; a pen needs nothing from it.
    PenP(SupplierInterface const*, ColorRGBA const& color, float width = 1.0f)
        : PenP(color, width) {}

    ColorRGBA const& GetColor() const { return mColor; }
    float GetWidth() const { return mWidth; }
    void SetColor(ColorRGBA const& color) { mColor = color; }
    void SetWidth(float width) { mWidth = width; }

private:
    ColorRGBA mColor;
    float mWidth;
};

}  // namespace moxui::drawbot
