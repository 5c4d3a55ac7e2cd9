#pragma once

// The request a picture button sends to its supply function each time it is drawn: the
// picture state (the control state flags of UI_ControlView.h: 1 pressed, 2 pointer over,
// 4 disabled) and a place for the image to draw (SetImage). No image leaves the face empty.
#include "platform/moxcore/Flags.h"
#include "platform/moxui/drawing/ImageP.h"
#include "platform/moxui/events/MessageT.h"
#include "platform/moxui/nodes/UI_Node.h"

namespace moxui::controls {

class UI_PictureSupplyMessage : public ui::MessageT<ui::UI_Node> {
public:
    UI_PictureSupplyMessage(ui::UI_Node* sender, moxcore::Flags<unsigned long> state)
        : MessageT<ui::UI_Node>(sender), mState(state) {}

    moxcore::Flags<unsigned long> GetStateFlags() const { return mState; }
    void SetImage(drawbot::ImageP const& image) { mImage = image; }
    drawbot::ImageP const& GetImage() const { return mImage; }

private:
    moxcore::Flags<unsigned long> mState;
    drawbot::ImageP mImage;
};

}  // namespace moxui::controls
