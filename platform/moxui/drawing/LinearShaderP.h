#pragma once

// A linear gradient between two points: `startColor` at `start`, `endColor` at `end`, and
// colours between interpolated along the line. A vertical gradient has both points at the same
// x. Surfaces that cannot paint gradients say so (SurfaceInterface::SupportsLinearShaders).
#include "platform/moxcore/Geometry.h"
#include "platform/moxui/drawing/ColorRGBA.h"

namespace moxui::drawbot {

class SupplierInterface;

class LinearShaderP {
public:
    LinearShaderP(moxcore::PointT<float> const& start, ColorRGBA const& startColor,
                  moxcore::PointT<float> const& end, ColorRGBA const& endColor)
        : mStart(start), mEnd(end), mStartColor(startColor), mEndColor(endColor) {}
    LinearShaderP(SupplierInterface const*, moxcore::PointT<float> const& start,
                  ColorRGBA const& startColor, moxcore::PointT<float> const& end,
                  ColorRGBA const& endColor)
        : LinearShaderP(start, startColor, end, endColor) {}

    // A vertical gradient over `rect`: `topColor` along its top edge, `bottomColor` along its
    // bottom edge.
    static LinearShaderP Vertical(moxcore::RectT<float> const& rect, ColorRGBA const& topColor,
                                  ColorRGBA const& bottomColor) {
        return LinearShaderP({rect.left, rect.top}, topColor, {rect.left, rect.GetBottom()},
                             bottomColor);
    }

    moxcore::PointT<float> const& GetStart() const { return mStart; }
    moxcore::PointT<float> const& GetEnd() const { return mEnd; }
    ColorRGBA const& GetStartColor() const { return mStartColor; }
    ColorRGBA const& GetEndColor() const { return mEndColor; }

private:
    moxcore::PointT<float> mStart;
    moxcore::PointT<float> mEnd;
    ColorRGBA mStartColor;
    ColorRGBA mEndColor;
};

}  // namespace moxui::drawbot
