#pragma once

// Paints the gripper of a tools tab on a window edge: the tool group gradient.
#include "workspace/DrawGripperFace.h"

namespace moxworkspace::sharedui {

struct ToolTabDrawGripperFace : workspace::DrawGripperFace {
    void operator()(moxcore::RectT<float> const& rect, moxui::drawbot::Drawbot* drawbot) override;
};

}  // namespace moxworkspace::sharedui
