/*
 * Recomputes a node's rectangle for a new parent size by running the same one-axis calculation
 * twice, on left and width, then on top and height.
 */
#include "platform/moxui/building/NodeBindings.h"

#include <algorithm>

namespace moxui::building {

namespace {
// One axis: the near and far edge of the node, each kept to the parent's near or far edge.
void Axis(float start, float length, float designParent, float parent, bool startToFar,
          bool endToFar, bool center, float& outStart, float& outLength) {
    if (center) {
        outStart = (parent - length) / 2.0f;
        outLength = length;
        return;
    }
    float const end = start + length;
    // With designParent 200, start 150, length 40 and parent 300, both far flags give 250 to 290;
    // endToFar alone gives 150 to 290, a length of 140.
    float const newStart = startToFar ? parent - (designParent - start) : start;
    float const newEnd = endToFar ? parent - (designParent - end) : end;
    outStart = newStart;
    // With endToFar alone and a parent of 50, the end falls at 40, before the start at 150, so the
    // length becomes 0.
    outLength = std::max(0.0f, newEnd - newStart);
}
}  // namespace

moxcore::RectT<float> ApplyBindings(NodeBindings const& b,
                                    moxcore::PointT<float> const& parentSize) {
    moxcore::RectT<float> r;
    Axis(b.design.left, b.design.width, b.parentDesignSize.x, parentSize.x,
         b.bindLeftEdgeToParentRight, b.bindRightEdgeToParentRight, b.centerHorizontal, r.left,
         r.width);
    Axis(b.design.top, b.design.height, b.parentDesignSize.y, parentSize.y,
         b.bindTopEdgeToParentBottom, b.bindBottomEdgeToParentBottom, b.centerVertical, r.top,
         r.height);
    return r;
}

}  // namespace moxui::building
