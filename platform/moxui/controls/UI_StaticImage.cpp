/*
 * Fits an image into a box and paints it there. GetImageRect and drawing share the same
 * calculation, so the reported rectangle is the painted one.
 */
#include "platform/moxui/controls/UI_StaticImage.h"

#include <algorithm>

namespace moxui::controls {

RectT<float> FitImageRect(RectT<float> const& box, float w, float h, bool scaleUp) {
    // Also keeps the divisions below from a zero size.
    if (w <= 0.0f || h <= 0.0f || box.IsEmpty()) {
        return RectT<float>();
    }
    // The smaller ratio makes both sides fit: an image of 200 by 200 in a box of 100 by 50 gives
    // min(0.5, 0.25), so it becomes 50 by 50, placed 25 from the left.
    float scale = std::min(box.width / w, box.height / h);
    if (!scaleUp) {
        scale = std::min(scale, 1.0f);
    }
    float const sw = w * scale;
    float const sh = h * scale;
    return RectT<float>(box.left + (box.width - sw) / 2.0f, box.top + (box.height - sh) / 2.0f, sw,
                        sh);
}

UI_StaticImage::UI_StaticImage(drawbot::ImageP const& image) : mImage(image) {
    UI_SetNodeID("UI_StaticImage");
}

UI_StaticImage::~UI_StaticImage() = default;

void UI_StaticImage::SetImage(drawbot::ImageP const& image) {
    mImage = image;
    UI_Invalidate();
}

RectT<float> UI_StaticImage::GetImageRect() const {
    return FitImageRect(UI_GetLocalRectF(false), static_cast<float>(mImage.GetWidth()),
                        static_cast<float>(mImage.GetHeight()), /*scaleUp=*/false);
}

void UI_StaticImage::UI_Draw(ui::Drawbot* drawbot) const {
    if (mImage.IsValid()) {
        drawbot->GetSurface()->DrawImage(mImage, GetImageRect(), IsEnabled() ? 1.0f : 0.5f);
    }
    UI_Node::UI_Draw(drawbot);
}

}  // namespace moxui::controls
