// Frame zones handed to every frame by a layout, and the drop zones of a frame under a drag.
#include <algorithm>

#include "layout/Axis.h"
#include "layout/Frame.h"
#include "layout/LayoutManager.h"

namespace moxworkspace::workspace {

namespace {

// A strip of `size` at the start (or the end) of `rect` along `axis`; the whole rectangle when
// the size exceeds the rectangle's extent.
RectT<long> EdgeStrip(RectT<long> const& rect, Axis axis, long size, bool atEnd) {
    if (size > Extent(rect, axis)) {
        return rect;
    }
    RectT<long> strip = rect;
    if (atEnd) {
        Origin(strip, axis) = EndOf(rect, axis) - size;
    }
    Extent(strip, axis) = size;
    return strip;
}

long ExclusionAt(std::vector<long> const& exclusions, std::size_t index) {
    return index < exclusions.size() ? exclusions[index] : 0;
}

}  // namespace

FrameZones LayoutManager::ConstructFrameZones(RectT<long> const& rect) const {
    RectT<long> const& c = mContainingRect;
    long b = mBorderSize;
    long h = mSplitterHalfWidth;
    // A side on the window's edge gets the border size, a side facing another frame half a
    // splitter.
    long left = rect.left == c.left ? b : h;
    long top = rect.top == c.top ? b : h;
    long right = rect.GetRight() == c.GetRight() ? b : h;
    long bottom = rect.GetBottom() == c.GetBottom() ? b : h;

    FrameZones zones;
    zones.SetEdgeSize(0, left);
    zones.SetEdgeSize(1, top);
    zones.SetEdgeSize(2, right);
    zones.SetEdgeSize(3, bottom);
    zones[0] = EdgeStrip(rect, Axis::kX, left, false);
    zones[1] = EdgeStrip(rect, Axis::kY, top, false);
    zones[2] = EdgeStrip(rect, Axis::kX, right, true);
    zones[3] = EdgeStrip(rect, Axis::kY, bottom, true);
    RectT<long> interior(rect.left + left, rect.top + top, rect.width - left - right,
                         rect.height - top - bottom);
    zones[4] = interior.width > 0 && interior.height > 0 ? interior : RectT<long>();
    zones[5] = rect;
    return zones;
}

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
