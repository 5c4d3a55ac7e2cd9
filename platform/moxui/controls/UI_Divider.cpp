/*
 * Paints a separating line as one or two filled strips, choosing the direction anew from the
 * current rectangle at each draw, so resizing can turn it.
 */
#include "platform/moxui/controls/UI_Divider.h"

#include "platform/moxui/drawing/ThemeColors.h"

namespace moxui::controls {

UI_Divider::UI_Divider() {
    UI_SetNodeID("UI_Divider");
}

UI_Divider::~UI_Divider() = default;

bool UI_Divider::IsVertical() const {
    moxcore::RectT<float> const r = UI_GetLocalRectF(false);
    // A square counts as horizontal.
    return r.height > r.width;
}

void UI_Divider::UI_Draw(ui::Drawbot* drawbot) const {
    moxcore::RectT<float> const r = UI_GetLocalRectF(false);
    drawbot::SurfaceInterface* s = drawbot->GetSurface();
    if (IsVertical()) {
        // At width 4 both strips are 2 wide; at 1.5 the dark strip takes the full width and the
        // light one is skipped.
        float const half = r.width >= 2.0f ? r.width / 2.0f : r.width;
        s->FillRect(moxcore::RectT<float>(r.left, r.top, half, r.height),
                    ui::GetColor(ui::kColorControlOutline));
        if (half < r.width) {
            s->FillRect(moxcore::RectT<float>(r.left + half, r.top, r.width - half, r.height),
                        ui::GetColor(ui::kColorEditBackground));
        }
    } else {
        float const half = r.height >= 2.0f ? r.height / 2.0f : r.height;
        s->FillRect(moxcore::RectT<float>(r.left, r.top, r.width, half),
                    ui::GetColor(ui::kColorControlOutline));
        // False only when the dark strip already fills the height.
        if (half < r.height) {
            s->FillRect(moxcore::RectT<float>(r.left, r.top + half, r.width, r.height - half),
                        ui::GetColor(ui::kColorEditBackground));
        }
    }
}

}  // namespace moxui::controls
