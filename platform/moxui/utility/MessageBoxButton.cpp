/*
 * Draws a message box button and turns a left click into the box's answer: a press sets mPressed,
 * and the release clears it and may pass mValue to the box.
 */
#include "platform/moxui/utility/MessageBoxButton.h"

#include "platform/moxui/drawing/FontP.h"
#include "platform/moxui/drawing/ThemeColors.h"
#include "platform/moxui/utility/UI_MessageBox.h"

namespace moxui::ui {

MessageBoxButton::MessageBoxButton(UI_MessageBox* box, moxcore::UTF16String label,
                                   unsigned long value, bool isDefault)
    : mBox(box), mLabel(std::move(label)), mValue(value), mDefault(isDefault) {
    UI_SetNodeID("MessageBoxButton");
}

void MessageBoxButton::UI_Draw(Drawbot* drawbot) const {
    drawbot::SurfaceInterface* s = drawbot->GetSurface();
    RectT<float> const r = UI_GetLocalRectF(false);
    s->FillRect(r, GetColor(mPressed ? kColorControlFacePressed : kColorControlFace));
    float const w = mDefault ? 2.0f : 1.0f;
    // The outline is inset by half its width so that it stays within the button: at 2 wide, a
    // button 100 wide strokes a rectangle from 1 to 99.
    s->StrokeRect(RectT<float>(r.left + w / 2, r.top + w / 2, r.width - w, r.height - w),
                  drawbot::PenP(GetColor(kColorControlOutline), w));
    drawbot::FontP const font(drawbot->GetSupplier(), kTextStyleStandard);
    s->DrawText(mLabel, font, GetColor(kColorPanelText), r, drawbot::TextAlignment::kCenter);
}

bool MessageBoxButton::UI_DoMouseEvent(UI_Node* target, MouseEvent const& event) {
    if (target != this || !event.IsButton(MouseEvent::kButtonLeft)) {
        return false;
    }
    if (event.IsAction(MouseEvent::kMouseDown)) {
        mPressed = true;
        UI_Invalidate();
        return true;
    }
    if (event.IsAction(MouseEvent::kMouseUp)) {
        // Releasing outside, or without a press begun here, chooses nothing.
        bool const chosen = mPressed && UI_GetLocalRectF(false).Contains(event.GetPosition());
        mPressed = false;
        UI_Invalidate();
        if (chosen) {
            // The box is told last, once the button's own state is settled.
            mBox->EndWithButton(mValue);
        }
        return true;
    }
    return false;
}

}  // namespace moxui::ui
