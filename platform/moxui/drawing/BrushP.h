#pragma once

// A brush fills areas with one colour or with a linear gradient.
#include <optional>

#include "platform/moxui/drawing/ColorRGBA.h"
#include "platform/moxui/drawing/LinearShaderP.h"

namespace moxui::drawbot {

class SupplierInterface;

class BrushP {
public:
    BrushP(ColorRGBA const& color) : mColor(color) {}
    BrushP(LinearShaderP const& shader) : mShader(shader) {}
    BrushP(SupplierInterface const*, ColorRGBA const& color) : BrushP(color) {}
    BrushP(SupplierInterface const*, LinearShaderP const& shader) : BrushP(shader) {}

    bool IsShader() const { return mShader.has_value(); }
    // The brush's colour; for a gradient brush, the colour at its start.
    ColorRGBA GetColor() const { return mShader ? mShader->GetStartColor() : mColor; }
    LinearShaderP const* GetShader() const { return mShader ? &*mShader : nullptr; }

private:
    ColorRGBA mColor;
    std::optional<LinearShaderP> mShader;
};

}  // namespace moxui::drawbot
