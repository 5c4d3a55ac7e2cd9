/*
 * Fills the gripper with a vertical gradient between the two tool group colours, the same pair
 * ToolsContainer uses for its border shape.
 */
#include "sharedui/tools/ToolTabDrawGripperFace.h"

#include "platform/moxui/drawing/ThemeColors.h"

namespace moxworkspace::sharedui {

namespace ui = moxui::ui;
namespace drawbot = moxui::drawbot;

void ToolTabDrawGripperFace::operator()(moxcore::RectT<float> const& rect,
                                        drawbot::Drawbot* drawbot) {
    drawbot::SurfaceInterface* const surface = drawbot->GetSurface();
    drawbot::ColorRGBA const top = ui::GetColor(ui::kColorToolGroupTop);
    drawbot::ColorRGBA const bottom = ui::GetColor(ui::kColorToolGroupBottom);
    if (surface->SupportsLinearShaders()) {
        surface->FillRect(rect,
                          drawbot::BrushP(drawbot::LinearShaderP::Vertical(rect, top, bottom)));
    } else {
        // Without linear shaders the surface gets one flat colour, halfway between the two.
        surface->FillRect(rect, top.InterpolateToward(bottom, 0.5f));
    }
}

}  // namespace moxworkspace::sharedui
