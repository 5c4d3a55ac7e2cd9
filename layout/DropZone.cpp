/*
 * Keeps its own copy of the polygon beside the given pointers, and answers a position query with a
 * default rectangle.
 */
#include "layout/DropZone.h"

namespace moxworkspace::workspace {

DropZone::DropZone(LayoutManager* manager, std::vector<PointT<long>> const& area, DropType type,
                   Frame* frame)
    : mLayoutManager(manager), mArea(area), mFrame(frame), mType(type) {}

RectT<long> DropZone::GetPositionOfFrameIfDropped(Frame const*) const {
    return RectT<long>();
}

}  // namespace moxworkspace::workspace
