// The drop zones of a frame under a drag.
#include <algorithm>

#include "layout/Frame.h"
#include "layout/LayoutManager.h"

namespace moxworkspace::workspace {

namespace {

long ExclusionAt(std::vector<long> const& exclusions, std::size_t index) {
    return index < exclusions.size() ? exclusions[index] : 0;
}

}  // namespace

std::vector<DropZone> LayoutManager::GetDropZones(Frame* frame, RectT<long> const& rect,
                                                  std::vector<long> const& exclusions) {
    using Polygon = std::vector<PointT<long>>;
    long e0 = ExclusionAt(exclusions, 0);
    long e1 = ExclusionAt(exclusions, 1);
    long e2 = ExclusionAt(exclusions, 2);
    long e3 = ExclusionAt(exclusions, 3);

    RectT<long> panel = frame->FrameRectToTabPanelRect(rect);
    // The depth of the edge zones is taken before the exclusions shrink the content area.
    double depth = std::min(
        {50.0, 0.2 * static_cast<double>(panel.width), 0.2 * static_cast<double>(panel.height)});
    long d = static_cast<long>(depth);

    // The top exclusion does not concern the content area: the tab well lies above it.
    panel.left += e1;
    panel.width -= e1 + e3;
    panel.height -= e2;
    long l = panel.left;
    long t = panel.top;
    long w = panel.width;
    long hh = panel.height;

    RectT<long> well = frame->FrameRectToTabWellRect(rect);
    // The bottom exclusion does not concern the tab well.
    well.top += e0;
    well.height -= e0;
    well.left += e1;
    well.width -= e1 + e3;

    Polygon top = {{l, t}, {l + d, t + d}, {l + w - d, t + d}, {l + w, t}};
    Polygon left = {{l, t}, {l + d, t + d}, {l + d, t + hh - d}, {l, t + hh}};
    Polygon bottom = {{l, t + hh}, {l + d, t + hh - d}, {l + w - d, t + hh - d}, {l + w, t + hh}};
    Polygon right = {{l + w, t + hh}, {l + w - d, t + hh - d}, {l + w - d, t + d}, {l + w, t}};
    Polygon center = {{l + d, t + d},
                      {l + w - d, t + d},
                      {l + w - d, t + hh - d},
                      {l + d, t + hh - d},
                      {l + d, t + d}};
    Polygon tabWell = {{well.left, well.top},
                       {well.GetRight(), well.top},
                       {well.GetRight(), well.GetBottom()},
                       {well.left, well.GetBottom()}};

    return {DropZone(this, top, DropZone::kDropTop, frame),
            DropZone(this, left, DropZone::kDropLeft, frame),
            DropZone(this, bottom, DropZone::kDropBottom, frame),
            DropZone(this, right, DropZone::kDropRight, frame),
            DropZone(this, center, DropZone::kDropCenter, frame),
            DropZone(this, tabWell, DropZone::kDropTabWell, frame)};
}

}  // namespace moxworkspace::workspace
