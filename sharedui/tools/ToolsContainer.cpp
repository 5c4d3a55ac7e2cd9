/*
 * Paints the background behind the tools and then lets the base class draw, so the tools end up on
 * top. The border flag, which ToolsTab sets whenever it changes its own, picks between a shape
 * with a curved right end and a plain fill.
 */
#include "sharedui/tools/ToolsContainer.h"

#include "platform/moxui/drawing/Theme.h"
#include "platform/moxui/drawing/ThemeColors.h"

namespace moxworkspace::sharedui {

using moxcore::PointT;
using moxcore::RectT;
namespace ui = moxui::ui;
namespace drawbot = moxui::drawbot;

ToolsContainer::ToolsContainer() {
    UI_SetNodeID("ToolsContainer");
}

ToolsContainer::~ToolsContainer() = default;

void ToolsContainer::UI_Draw(drawbot::Drawbot* drawbot) const {
    drawbot::SurfaceInterface* const surface = drawbot->GetSurface();
    RectT<float> const r = UI_GetLocalRectF(false);
    if (mBorderElement) {
        float const x = r.left, y = r.top, w = r.width, h = r.height;
        float const R = x + w, B = y + h;
        // The point where the two curves meet. At 200 by 27 it is (178, 18.9): the bottom edge
        // runs straight to 160, then rises through this point to (200, 0). The control points lie
        // 4 to either side on one diagonal, which keeps the join smooth.
        float const Px = R - 22.0f, Py = B - 0.3f * h;
        drawbot::PathP path;
        path.MoveTo({x, B})
            .LineTo({R - 40.0f, B})
            .CurveTo({(Px + R - 40.0f) / 2.0f, B}, {Px - 4.0f, Py + 4.0f}, {Px, Py})
            .CurveTo({Px + 4.0f, Py - 4.0f}, {(Px + R) / 2.0f, y}, {R, y})
            .LineTo({x, y})
            .Close();
        drawbot::ColorRGBA const top = ui::GetColor(ui::kColorToolGroupTop);
        drawbot::ColorRGBA const bottom = ui::GetColor(ui::kColorToolGroupBottom);
        if (surface->SupportsLinearShaders()) {
            surface->FillPath(path,
                              drawbot::BrushP(drawbot::LinearShaderP::Vertical(r, top, bottom)));
        } else {
            surface->FillPath(
                path, drawbot::BrushP(bottom.InterpolateToward(top, ui::Theme::GetBrightness())));
        }
    } else {
        surface->FillRect(r, ui::GetColor(ui::kColorPanelBackground));
    }
    UI_SubView::UI_Draw(drawbot);
}

}  // namespace moxworkspace::sharedui
