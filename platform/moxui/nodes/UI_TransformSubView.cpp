/*
 * Keeps the matrix applied to a sub-view's contents, announces and repaints on a change, and joins
 * it with the rectangle's corner for mapping to the parent.
 */
#include "platform/moxui/nodes/UI_TransformSubView.h"

namespace moxui::ui {

void UI_TransformSubView::SetTransform(drawbot::Matrix const& m) {
    mTransform = m;
    UI_DispatchNodeChange(kNodeChangeMoved);
    UI_Invalidate();
}

drawbot::Matrix UI_TransformSubView::GetSelfToParentMatrix() const {
    RectT<float> const r = UI_GetLocalRectF(true);
    return drawbot::Matrix::Translation(r.left, r.top).Concat(mTransform);
}

}  // namespace moxui::ui
