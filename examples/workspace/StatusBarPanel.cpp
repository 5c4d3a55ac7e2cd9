/*
 * Shows one line of text in a strip. SetText stores the text and asks for a repaint, and UI_Draw
 * reads whatever is stored when the paint comes, so of several quick changes only the last need
 * appear.
 */
#include "examples/workspace/StatusBarPanel.h"

#include "platform/moxui/drawing/FontP.h"
#include "platform/moxui/drawing/ThemeColors.h"

namespace showcase {

using moxcore::RectT;
namespace ui = moxui::ui;

StatusBarPanel::StatusBarPanel(moxworkspace::workspace::Workspace* workspace,
                               moxworkspace::workspace::WorkspaceFrameBase* frame,
                               moxcore::UTF8String const& type)
    : TabPanel(workspace, frame, false, type, u"Status", nullptr, false) {}

void StatusBarPanel::SetText(moxcore::UTF16String const& text) {
    // Setting the same text again costs no repaint.
    if (text != mText) {
        mText = text;
        UI_Invalidate();
    }
}

void StatusBarPanel::UI_Draw(moxui::drawbot::Drawbot* drawbot) const {
    RectT<float> const bounds = UI_GetLocalRectF(false);
    moxui::drawbot::SurfaceInterface* const surface = drawbot->GetSurface();
    surface->FillRect(bounds, ui::GetColor(ui::kColorPanelBackground));
    moxui::drawbot::FontP const font(drawbot->GetSupplier(), "DejaVu Sans", 12.0f);
    // The text is inset by 8 on both sides, hence 16 off the width: a strip 300 wide leaves 284.
    surface->DrawText(mText, font, ui::GetColor(ui::kColorPanelText),
                      RectT<float>(bounds.left + 8, bounds.top, bounds.width - 16, bounds.height),
                      moxui::drawbot::TextAlignment::kLeft);
    TabPanel::UI_Draw(drawbot);
}

void StatusBarPanel::DoGetSnapSizes(std::vector<moxcore::PointT<long>>& sizes) const {
    // The fixed measure is the height, 22, given in y with x left at 0.
    sizes.push_back(moxcore::PointT<long>(0, kHeight));
}

}  // namespace showcase
