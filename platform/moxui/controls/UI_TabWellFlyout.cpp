#include "platform/moxui/controls/UI_TabWellFlyout.h"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "platform/moxui/drawing/PictureCache.h"
#include "platform/moxui/drawing/ThemeColors.h"

namespace moxui::controls {

UI_TabWellFlyout::UI_TabWellFlyout() {
    UI_SetNodeID("UI_TabWellFlyout");
}

UI_TabWellFlyout::~UI_TabWellFlyout() = default;

moxcore::RectT<float> UI_TabWellFlyout::GetGripperRect() const {
    moxcore::RectT<float> const r = UI_GetLocalRectF(false);
    return moxcore::RectT<float>(r.left, r.top, kGripperWidth, r.height);
}

moxcore::RectT<float> UI_TabWellFlyout::GetButtonRect() const {
    moxcore::RectT<float> const r = UI_GetLocalRectF(false);
    return moxcore::RectT<float>(r.left + kGripperWidth, r.top, r.width - kGripperWidth, r.height);
}

moxcore::RectT<long> UI_TabWellFlyout::GetGlobalGripperRect() const {
    return ui::RoundRect(UI_LocalToGlobalF(GetGripperRect()));
}

moxcore::RectT<long> UI_TabWellFlyout::GetGlobalButtonRect() const {
    return ui::RoundRect(UI_LocalToGlobalF(GetButtonRect()));
}

void UI_TabWellFlyout::UI_Draw(ui::Drawbot* drawbot) const {
    moxcore::RectT<float> const g = GetGripperRect();
    moxcore::RectT<float> const b = GetButtonRect();
    drawbot::ColorRGBA const dotColor = ui::GetColor(ui::kColorControlOutline);
    drawbot::ColorRGBA const arrowColor = ui::GetColor(ui::kColorPanelText);
    // The same at every repaint of a well of this height: drawn through a kept picture.
    std::string const key = drawbot::PictureCache::Key("UI_TabWellFlyout", g.width, g.height,
                                                       b.width, b.height, dotColor, arrowColor);
    float const cx = b.left + b.width / 2.0f;
    float const cy = b.top + b.height / 2.0f;
    // Everything drawn: the gripper, the button and the arrow, wherever it reaches.
    float const left = std::min(g.left, cx - 4.0f);
    float const top = std::min({g.top, b.top, cy - 2.0f});
    float const right = std::max({g.GetRight(), g.left + 6.5f, b.GetRight(), cx + 4.0f});
    float const bottom = std::max({g.GetBottom(), b.GetBottom(), cy + 3.0f});
    moxcore::RectT<float> const bounds(left, top, right - left, bottom - top);
    drawbot->GetSurface()->DrawPicture(key, bounds, [&](drawbot::SurfaceInterface* s) {
        // Gripper: a column of dot pairs, filled as one path. The dots share no pixel, so one
        // fill covers each pixel as its own dot would.
        drawbot::PathP dots;
        for (float y = g.top + 4.0f; y + 2.0f <= g.GetBottom() - 3.0f; y += 3.0f) {
            dots.AddRect(moxcore::RectT<float>(g.left + 2.0f, y, 1.5f, 1.5f));
            dots.AddRect(moxcore::RectT<float>(g.left + 5.0f, y, 1.5f, 1.5f));
        }
        if (!dots.IsEmpty()) {
            s->FillPath(dots, drawbot::BrushP(dotColor));
        }
        // Button: a small downward triangle.
        drawbot::PathP arrow;
        arrow.MoveTo({cx - 4.0f, cy - 2.0f}).LineTo({cx + 4.0f, cy - 2.0f}).LineTo({cx, cy + 3.0f});
        arrow.Close();
        s->FillPath(arrow, drawbot::BrushP(arrowColor));
    });
}

}  // namespace moxui::controls
