#pragma once

// Orientation-generic geometry: code that differs between the horizontal and the vertical case
// only in the axis is written once over an Axis and these helpers.
#include "layout/LayoutTypes.h"

namespace moxworkspace::workspace {

enum class Axis { kX, kY };

// A vertical splitter has a vertical bar that moves along x; a horizontal one moves along y.
inline Axis SplitterAxis(bool splitterIsVertical) {
    return splitterIsVertical ? Axis::kX : Axis::kY;
}

// The axis named by the "vertical" flag of IsStretchy and AllowSnapping (true: heights, y).
inline Axis AxisOfVerticalFlag(bool vertical) {
    return vertical ? Axis::kY : Axis::kX;
}
inline bool VerticalFlagOfAxis(Axis axis) {
    return axis == Axis::kY;
}

inline Axis CrossAxis(Axis axis) {
    return axis == Axis::kX ? Axis::kY : Axis::kX;
}

inline long Origin(RectT<long> const& r, Axis axis) {
    return axis == Axis::kX ? r.left : r.top;
}
inline long& Origin(RectT<long>& r, Axis axis) {
    return axis == Axis::kX ? r.left : r.top;
}
inline long Extent(RectT<long> const& r, Axis axis) {
    return axis == Axis::kX ? r.width : r.height;
}
inline long& Extent(RectT<long>& r, Axis axis) {
    return axis == Axis::kX ? r.width : r.height;
}
inline long EndOf(RectT<long> const& r, Axis axis) {
    return Origin(r, axis) + Extent(r, axis);
}

inline long Component(PointT<long> const& p, Axis axis) {
    return axis == Axis::kX ? p.x : p.y;
}
inline long& Component(PointT<long>& p, Axis axis) {
    return axis == Axis::kX ? p.x : p.y;
}

}  // namespace moxworkspace::workspace
