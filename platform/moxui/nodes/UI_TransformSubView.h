#pragma once

// A sub-view whose own coordinates map to its parent's through a matrix: its rectangle's
// top-left corner, then the transform (scale, rotation, offset) applied to its contents.
#include "platform/moxui/nodes/UI_SubView.h"

namespace moxui::ui {

class UI_TransformSubView : public UI_SubView {
public:
    UI_TransformSubView() = default;

    // The contents' transform, applied before the rectangle's offset.
    void SetTransform(drawbot::Matrix const& m);
    drawbot::Matrix const& GetTransform() const { return mTransform; }
    drawbot::Matrix GetSelfToParentMatrix() const override;

private:
    drawbot::Matrix mTransform;
};

}  // namespace moxui::ui
