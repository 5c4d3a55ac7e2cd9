/*
 * Fills the panel with colour squares computed from each cell's column and row. No colours are
 * stored: a paint derives the grid from the current bounds, so resizing changes both the number of
 * squares and the steps between their colours.
 */
#include "examples/workspace/SwatchesPanel.h"

#include <algorithm>
#include <cmath>

#include "platform/moxui/drawing/ThemeColors.h"

namespace showcase {

using moxcore::RectT;
using moxui::drawbot::ColorRGBA;

namespace {
constexpr float kSwatch = 22.0f;
constexpr float kGap = 4.0f;
}  // namespace

SwatchesPanel::SwatchesPanel(moxworkspace::workspace::Workspace* workspace,
                             moxworkspace::workspace::WorkspaceFrameBase* frame,
                             moxcore::UTF8String const& type, moxcore::UTF16String const& name)
    : TabPanel(workspace, frame, false, type, name, nullptr, false) {}

void SwatchesPanel::UI_Draw(moxui::drawbot::Drawbot* drawbot) const {
    RectT<float> const bounds = UI_GetLocalRectF(false);
    moxui::drawbot::SurfaceInterface* const surface = drawbot->GetSurface();
    surface->FillRect(bounds, moxui::ui::GetColor(moxui::ui::kColorPanelBackground));
    // A square and its gap take 26, and one gap is set aside for the near margin: 200 wide gives
    // 196 / 26, so 7 columns. The minimum of 1 also keeps the divisions by columns and rows below
    // from dividing by zero.
    int const columns = std::max(1, static_cast<int>((bounds.width - kGap) / (kSwatch + kGap)));
    int const rows = std::max(1, static_cast<int>((bounds.height - kGap) / (kSwatch + kGap)));
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            // Hues along the row, lightness down the column.
            float const h = static_cast<float>(c) / columns;
            // Stays between 0.25 and 0.85, clear of black and white: the last of 6 rows gets 0.25
            // + 0.6 * 5 / 6 = 0.75.
            float const l = 0.25f + 0.6f * r / rows;
            // Converts hue and lightness to one colour channel at full saturation. The three
            // channels share one curve, shifted by thirds of a turn.
            auto const channel = [&](float offset) {
                float const x = h + offset - static_cast<int>(h + offset);
                // Rises over the first sixth, holds 1 up to a half, falls to 0 at two thirds and
                // stays there. Hue 0 gives red 1 and green and blue 0; at lightness 0.25 the line
                // below turns these into 0.5, 0 and 0.
                float const v = x < 1.0f / 6 ? 6 * x : x < 0.5f ? 1 : x < 2.0f / 3 ? 4 - 6 * x : 0;
                return l + (v - 0.5f) * (1 - std::abs(2 * l - 1));
            };
            surface->FillRect(
                RectT<float>(bounds.left + kGap + c * (kSwatch + kGap),
                             bounds.top + kGap + r * (kSwatch + kGap), kSwatch, kSwatch),
                ColorRGBA(channel(1.0f / 3), channel(0), channel(2.0f / 3)));
        }
    }
    TabPanel::UI_Draw(drawbot);
}

void SwatchesPanel::DoGetSnapSizes(std::vector<moxcore::PointT<long>>& sizes) const {
    sizes.push_back(moxcore::PointT<long>(200, 160));
}

}  // namespace showcase
