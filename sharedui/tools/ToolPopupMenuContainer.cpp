/*
 * Draws the base container first and then strokes a one-pixel outline over it in the menu outline
 * colour.
 */
#include "sharedui/tools/ToolPopupMenuContainer.h"

#include "platform/moxui/drawing/ThemeColors.h"

namespace moxworkspace::sharedui {

namespace ui = moxui::ui;
namespace drawbot = moxui::drawbot;

ToolPopupMenuContainer::ToolPopupMenuContainer() {
    UI_SetNodeID("ToolPopupMenuContainer");
}

ToolPopupMenuContainer::~ToolPopupMenuContainer() = default;

void ToolPopupMenuContainer::UI_Draw(drawbot::Drawbot* drawbot) const {
    OS_ViewContainer::UI_Draw(drawbot);
    moxcore::RectT<float> const r = UI_GetLocalRectF(false);
    drawbot::PathP outline;
    // A stroke is centred on its path, so the half-pixel inset keeps it on the outermost pixels: a
    // width of 171 gives a path from 0.5 to 170.5.
    outline.AddRect(
        moxcore::RectT<float>(r.left + 0.5f, r.top + 0.5f, r.width - 1.0f, r.height - 1.0f));
    drawbot->GetSurface()->StrokePath(outline,
                                      drawbot::PenP(ui::GetColor(ui::kColorMenuOutline), 1.0f));
}

}  // namespace moxworkspace::sharedui
