#pragma once

// A push button that shows a picture: each time it is drawn it asks its supply function for
// the image of its current state (UI_PictureSupplyMessage); without a function it shows the
// image given with SetImage. The picture is centred, moved by the content offset and, while
// pressed, by the down offset. The face is drawn only while the button is pressed or the
// pointer is over it, as tool buttons look.
#include "platform/moxui/controls/UI_Button.h"
#include "platform/moxui/controls/UI_PictureSupplyMessage.h"

namespace moxui::controls {

class UI_PictureButton : public UI_Button {
public:
    using SupplyFunction = boost::function<void(UI_PictureSupplyMessage*)>;

    UI_PictureButton();

    void SetPictureSupplyFunction(SupplyFunction function) { mSupply = std::move(function); }
    void SetImage(drawbot::ImageP const& image);
    // The image for the current state, as the button draws it.
    drawbot::ImageP GetCurrentImage() const;

    void UI_Draw(ui::Drawbot* drawbot) const override;

protected:
    ~UI_PictureButton() override;

private:
    SupplyFunction mSupply;
    drawbot::ImageP mImage;
};

}  // namespace moxui::controls
