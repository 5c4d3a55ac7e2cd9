#include "platform/moxui/controls/UI_TabWellFlyout.h"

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
    drawbot::SurfaceInterface* s = drawbot->GetSurface();
    // Gripper: a column of dot pairs, filled as one path. The dots share no pixel, so one fill
    // covers each pixel as its own dot would, at the cost of one fill instead of one a dot.
    moxcore::RectT<float> const g = GetGripperRect();
    drawbot::PathP dots;
    for (float y = g.top + 4.0f; y + 2.0f <= g.GetBottom() - 3.0f; y += 3.0f) {
        dots.AddRect(moxcore::RectT<float>(g.left + 2.0f, y, 1.5f, 1.5f));
        dots.AddRect(moxcore::RectT<float>(g.left + 5.0f, y, 1.5f, 1.5f));
    }
    if (!dots.IsEmpty()) {
        s->FillPath(dots, drawbot::BrushP(ui::GetColor(ui::kColorControlOutline)));
    }
    // Button: a small downward triangle.
    moxcore::RectT<float> const b = GetButtonRect();
    float const cx = b.left + b.width / 2.0f;
    float const cy = b.top + b.height / 2.0f;
    drawbot::PathP arrow;
    arrow.MoveTo({cx - 4.0f, cy - 2.0f}).LineTo({cx + 4.0f, cy - 2.0f}).LineTo({cx, cy + 3.0f});
    arrow.Close();
    s->FillPath(arrow, drawbot::BrushP(ui::GetColor(ui::kColorPanelText)));
}

}  // namespace moxui::controls
