/*
 * Sets up an overlay with exactly one zone, active from the start without a hit test. That count
 * makes the base class draw the strip's rectangle in the edge colour, while the polygon passed in
 * serves only for hit tests.
 */
#include "workspace/EdgeDropZoneOverlayWindow.h"

#include "workspace/TopLevelWindow.h"

namespace moxworkspace::workspace {

// The pointer's rectangle loses one pixel on each side: a 100 by 20 strip at (0,0) gives 98 by 18
// at (1,1).
EdgeDropZoneOverlayWindow::EdgeDropZoneOverlayWindow(TopLevelWindow* window, TabDragger* dragger,
                                                     PointT<long> const& point,
                                                     RectT<long> const& rect,
                                                     std::vector<PointT<long>>& polygon,
                                                     DropZone::DropType type, bool noNativeWindow)
    : DropZoneOverlayWindow(window, window, dragger, point, rect, noNativeWindow) {
    UI_SetNodeID("EdgeDropZoneOverlayWindow");
    // 1. The native window keeps the full strip.
    mGlobalRect = RectT<long>(rect.left + 1, rect.top + 1, rect.width - 2, rect.height - 2);
    // 2.
    mZones.emplace_back(window->GetLayoutManager(), polygon, type, nullptr);
    // 3.
    mOutline = {PointT<long>(rect.left, rect.top), PointT<long>(rect.left + rect.width, rect.top),
                PointT<long>(rect.left + rect.width, rect.top + rect.height),
                PointT<long>(rect.left, rect.top + rect.height)};
    // 4.
    mActiveDropType = type;
}

EdgeDropZoneOverlayWindow::~EdgeDropZoneOverlayWindow() = default;

}  // namespace moxworkspace::workspace
