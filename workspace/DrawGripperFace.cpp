/*
 * Fills the given rectangle on the drawbot's surface with the panel background colour, which is
 * asked for at each paint.
 */
#include "workspace/DrawGripperFace.h"

#include "platform/moxui/drawing/ThemeColors.h"

namespace moxworkspace::workspace {

void DefaultDrawGripperFace::operator()(moxcore::RectT<float> const& rect,
                                        moxui::drawbot::Drawbot* drawbot) {
    drawbot->GetSurface()->FillRect(rect, moxui::ui::GetColor(moxui::ui::kColorPanelBackground));
}

}  // namespace moxworkspace::workspace
