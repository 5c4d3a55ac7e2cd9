#pragma once

// Points on the screen: where the pointer is, and a native window's client coordinates in
// screen coordinates.
#include "platform/moxcore/Geometry.h"
#include "platform/win32/WinTypes.h"

namespace moxui::ui {

// The pointer's position on the screen; negative left of or above the primary monitor.
moxcore::PointT<long> GetGlobalMousePosition();

namespace utility {

// `point` in `hwnd`'s client coordinates, on the screen. A null or dead window leaves the point
// as it is.
moxcore::PointT<long> LocalToGlobal(HWND hwnd, moxcore::PointT<long> const& point);

}  // namespace utility

}  // namespace moxui::ui
