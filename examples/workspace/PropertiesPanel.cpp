/*
 * Paints a two-column grid of name and value pairs: a header band, then one row for each pair in
 * the order given. The pairs are taken at construction and nothing here changes them, so a paint
 * only has to work out the geometry afresh from the panel's current bounds. The base class paints
 * last, over the grid.
 */
#include "examples/workspace/PropertiesPanel.h"

#include <algorithm>

#include "platform/moxui/drawing/FontP.h"
#include "platform/moxui/drawing/ThemeColors.h"

namespace showcase {

using moxcore::RectT;
namespace ui = moxui::ui;

namespace {
constexpr float kRowHeight = 22.0f;
}

PropertiesPanel::PropertiesPanel(moxworkspace::workspace::Workspace* workspace,
                                 moxworkspace::workspace::WorkspaceFrameBase* frame,
                                 moxcore::UTF8String const& type, moxcore::UTF16String const& name,
                                 std::vector<Property> properties)
    : TabPanel(workspace, frame, true, type, name, nullptr, false),
      mProperties(std::move(properties)) {}

void PropertiesPanel::UI_Draw(moxui::drawbot::Drawbot* drawbot) const {
    RectT<float> const bounds = UI_GetLocalRectF(false);
    moxui::drawbot::SurfaceInterface* const surface = drawbot->GetSurface();
    surface->FillRect(bounds, ui::GetColor(ui::kColorPanelBackground));
    moxui::drawbot::FontP const font(drawbot->GetSupplier(), "DejaVu Sans", 12.0f);
    // The name column takes 40% of the width but at least 90: a panel 300 wide gives it 120, one
    // 200 wide gives it 90 rather than 80.
    float const split = std::max(90.0f, bounds.width * 0.4f);
    auto const text = [&](moxcore::UTF16String const& s, float left, float top, float width,
                          int colour) {
        // Text starts 8 in from its column and ends 4 before the column's far edge, so in a column
        // 120 wide it runs from 8 to 116.
        surface->DrawText(s, font, ui::GetColor(colour),
                          RectT<float>(left + 8, top, width - 12, kRowHeight),
                          moxui::drawbot::TextAlignment::kLeft);
    };
    surface->FillRect(RectT<float>(bounds.left, bounds.top, bounds.width, kRowHeight),
                      ui::GetColor(ui::kColorControlFace));
    text(u"Property", bounds.left, bounds.top, split, ui::kColorPanelText);
    text(u"Value", bounds.left + split, bounds.top, bounds.width - split, ui::kColorPanelText);
    float y = bounds.top + kRowHeight;
    for (Property const& p : mProperties) {
        // The value box is 20 high in a row of 22 and stops 1 short of the right edge, so the
        // panel background shows through as lines between the rows.
        surface->FillRect(
            RectT<float>(bounds.left + split, y + 1, bounds.width - split - 1, kRowHeight - 2),
            ui::GetColor(ui::kColorEditBackground));
        text(p.first, bounds.left, y, split, ui::kColorDisabledText);
        text(p.second, bounds.left + split, y, bounds.width - split, ui::kColorPanelText);
        y += kRowHeight;
    }
    TabPanel::UI_Draw(drawbot);
}

void PropertiesPanel::DoGetSnapSizes(std::vector<moxcore::PointT<long>>& sizes) const {
    sizes.push_back(moxcore::PointT<long>(260, 0));
}

}  // namespace showcase
