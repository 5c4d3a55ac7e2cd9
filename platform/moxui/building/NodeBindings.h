#pragma once

// How a node of a node archive follows its parent's size. Each edge keeps its distance, as in
// the design, to one edge of the parent:
//   left edge   to the parent's left edge, or with BindLeftEdgeToParentRight to its right edge
//   right edge  to the parent's left edge, or with BindRightEdgeToParentRight to its right edge
//   top edge    to the parent's top edge, or with BindTopEdgeToParentBottom to its bottom edge
//   bottom edge to the parent's top edge, or with BindBottomEdgeToParentBottom to its bottom
// A node marked CenterHorizontal (CenterVertical) is instead centred across (down) its parent
// at its design width (height). Sizes never go below 0.
#include "platform/moxcore/Geometry.h"

namespace moxui::building {

struct NodeBindings {
    moxcore::RectT<float> design;             // the node's rectangle in the design
    moxcore::PointT<float> parentDesignSize;  // its parent's size in the design
    bool bindBottomEdgeToParentBottom = false;
    bool bindLeftEdgeToParentRight = false;
    bool bindRightEdgeToParentRight = false;
    bool bindTopEdgeToParentBottom = false;
    bool centerHorizontal = false;
    bool centerVertical = false;
};

// The node's rectangle for a parent of size `parentSize`.
moxcore::RectT<float> ApplyBindings(NodeBindings const& b,
                                    moxcore::PointT<float> const& parentSize);

}  // namespace moxui::building
