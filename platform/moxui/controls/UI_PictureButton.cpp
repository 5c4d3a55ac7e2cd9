/*
 * Works out one picture per paint and draws it over an optional face. A supply function, once set,
 * takes the place of the stored image, even when it supplies none. It is called from within
 * drawing, so it runs at each repaint as well as for a direct GetCurrentImage call.
 */
#include "platform/moxui/controls/UI_PictureButton.h"

namespace moxui::controls {

UI_PictureButton::UI_PictureButton() {
    UI_SetNodeID("UI_PictureButton");
}

UI_PictureButton::~UI_PictureButton() = default;

void UI_PictureButton::SetImage(drawbot::ImageP const& image) {
    mImage = image;
    UI_Invalidate();
}

drawbot::ImageP UI_PictureButton::GetCurrentImage() const {
    if (!mSupply) {
        return mImage;
    }
    // The message takes a non-const sender, while drawing is const.
    UI_PictureSupplyMessage message(const_cast<UI_PictureButton*>(this), GetControlState());
    mSupply(&message);
    return message.GetImage();
}

void UI_PictureButton::UI_Draw(ui::Drawbot* drawbot) const {
    auto const state = GetControlState();
    if (state.HasAny(kControlStatePressed | kControlStateRollover) &&
        !state.HasAny(kControlStateDisabled)) {
        DrawFace(drawbot, 2.0f, 1.0f);
    }
    drawbot::ImageP const image = GetCurrentImage();
    if (image.IsValid()) {
        RectT<float> const r = UI_GetLocalRectF(false);
        PointT<float> const offset = GetCurrentContentOffset();
        float const w = static_cast<float>(image.GetWidth());
        float const h = static_cast<float>(image.GetHeight());
        // The picture keeps its own size: 32 wide in a button 20 wide starts at -6 and overhangs
        // both sides equally, before the offset.
        RectT<float> const dest(r.left + (r.width - w) / 2.0f + offset.x,
                                r.top + (r.height - h) / 2.0f + offset.y, w, h);
        drawbot->GetSurface()->DrawImage(image, dest,
                                         state.HasAny(kControlStateDisabled) ? 0.5f : 1.0f);
    }
    UI_Node::UI_Draw(drawbot);
}

}  // namespace moxui::controls
