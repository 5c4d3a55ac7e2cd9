#pragma once

// Paints the face of a border element's gripper: the strip by which the element is torn off
// its window edge. DefaultDrawGripperFace fills it with the panel background colour.
#include "platform/moxcore/Geometry.h"
#include "platform/moxui/drawing/Drawbot.h"

namespace moxworkspace::workspace {

struct DrawGripperFace {
    DrawGripperFace() = default;
    DrawGripperFace(DrawGripperFace const&) = default;
    DrawGripperFace& operator=(DrawGripperFace const&) = default;
    virtual ~DrawGripperFace() = default;

    // Paints into `rect`, in the coordinates of the node being drawn.
    virtual void operator()(moxcore::RectT<float> const& rect,
                            moxui::drawbot::Drawbot* drawbot) = 0;
};

struct DefaultDrawGripperFace : DrawGripperFace {
    void operator()(moxcore::RectT<float> const& rect, moxui::drawbot::Drawbot* drawbot) override;
};

}  // namespace moxworkspace::workspace
