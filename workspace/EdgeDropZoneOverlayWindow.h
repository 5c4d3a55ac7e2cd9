#pragma once

// The overlay along one edge of a top-level window: one trapezoid zone, whose drop docks the
// content along the whole edge.
#include <vector>

#include "workspace/DropZoneOverlayWindow.h"

namespace moxworkspace::workspace {

class EdgeDropZoneOverlayWindow : public DropZoneOverlayWindow {
public:
    // `rect` is the shown strip on the screen, `polygon` its trapezoid, `type` its edge.
    EdgeDropZoneOverlayWindow(TopLevelWindow* window, TabDragger* dragger,
                              PointT<long> const& point, RectT<long> const& rect,
                              std::vector<PointT<long>>& polygon, DropZone::DropType type,
                              bool noNativeWindow);

protected:
    ~EdgeDropZoneOverlayWindow() override;
};

}  // namespace moxworkspace::workspace
