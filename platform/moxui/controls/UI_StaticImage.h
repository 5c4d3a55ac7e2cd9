#pragma once

// An image in a rectangle: centred at its own size, scaled down (keeping its proportions)
// when it is larger than the rectangle.
#include "platform/moxui/controls/UI_ControlView.h"
#include "platform/moxui/drawing/ImageP.h"

namespace moxui::controls {

class UI_StaticImage : public UI_ControlView {
public:
    explicit UI_StaticImage(drawbot::ImageP const& image = drawbot::ImageP());

    void SetImage(drawbot::ImageP const& image);
    drawbot::ImageP const& GetImage() const { return mImage; }
    // Where the image is drawn in the node's own coordinates (empty without an image).
    RectT<float> GetImageRect() const;

    void UI_Draw(ui::Drawbot* drawbot) const override;

protected:
    ~UI_StaticImage() override;

private:
    drawbot::ImageP mImage;
};

// The rectangle of an image of size (w, h) centred in `box`, scaled down to fit when larger
// (up to fit too with `scaleUp`), keeping its proportions.
RectT<float> FitImageRect(RectT<float> const& box, float w, float h, bool scaleUp);

}  // namespace moxui::controls
