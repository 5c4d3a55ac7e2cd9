/*
 * Turns the press and release hooks of the interactive base into a button's value and at most one
 * change message per gesture, and paints the face. Spring loading decides whether the value is
 * momentary or toggles; notification on mouse down decides whether press or release sends the
 * message. The value is set before the message goes out, so the listener reads the new one.
 * Drawing takes its pressed look from GetControlState, which joins pointer tracking with the
 * stored value.
 */
#include "platform/moxui/controls/UI_Button.h"

#include <algorithm>

#include "platform/moxui/drawing/ThemeColors.h"

namespace moxui::controls {

UI_Button::UI_Button() = default;

UI_Button::~UI_Button() = default;

moxcore::Flags<unsigned long> UI_Button::GetControlState() const {
    moxcore::Flags<unsigned long> state = UI_InteractiveControlView::GetControlState();
    // A toggled button thus stays drawn pressed after the pointer has let go.
    if (GetValue() != 0) {
        state = state | kControlStatePressed;
    }
    return state;
}

PointT<float> UI_Button::GetCurrentContentOffset() const {
    PointT<float> offset = mContentOffset;
    if (GetControlState().HasAny(kControlStatePressed)) {
        offset = offset + mDownOffset;
    }
    return offset;
}

void UI_Button::SendButtonChangedMessage(ui::ModifierFlags modifiers) {
    SendChangedMessage(modifiers);
}

void UI_Button::DoPress(ui::MouseEvent const& press) {
    if (mChangeFocusOnClick && UI_WantsKeyboardFocus()) {
        UI_GainKeyboardFocus();
    }
    if (mSpringLoaded) {
        SetValue(1);
    } else if (mNotifyOnDown) {
        // A toggle changes in the same half of the gesture that sends its message: here when
        // notifying on the press, otherwise in DoRelease.
        SetValue(GetValue() != 0 ? 0 : 1);
    }
    if (mNotifyOnDown) {
        SendButtonChangedMessage(press.GetModKey());
    }
}

void UI_Button::DoRelease(bool inside, ui::ModifierFlags modifiers) {
    if (mSpringLoaded) {
        // Also runs for a release outside or a lost capture, so the button comes back up without a
        // message.
        SetValue(0);
    } else if (inside && !mNotifyOnDown) {
        SetValue(GetValue() != 0 ? 0 : 1);
    }
    if (inside && !mNotifyOnDown) {
        SendButtonChangedMessage(modifiers);
    }
}

void UI_Button::DrawFace(ui::Drawbot* drawbot, float cornerRadius, float strokeSize) const {
    drawbot::SurfaceInterface* s = drawbot->GetSurface();
    RectT<float> const r = UI_GetLocalRectF(false);
    auto const state = GetControlState();
    drawbot::ColorRGBA const face = ui::GetColor(
        state.HasAny(kControlStatePressed) ? ui::kColorControlFacePressed : ui::kColorControlFace);
    // The stroke is centred on its path, so half its width is kept free: with stroke 1, an 80 by
    // 20 button gets a 79 by 19 box at 0.5, 0.5.
    float const inset = strokeSize / 2.0f;
    RectT<float> const box(r.left + inset, r.top + inset, r.width - strokeSize,
                           r.height - strokeSize);
    float const radius = std::min(cornerRadius, std::min(box.width, box.height) / 2.0f);
    drawbot::PathP path;
    if (radius > 0.0f) {
        // A rounded rectangle from four quarter curves (0.55 of the radius places the controls).
        float const k = radius * 0.45f;
        float const L = box.left, T = box.top, R = box.GetRight(), B = box.GetBottom();
        path.MoveTo({L + radius, T})
            .LineTo({R - radius, T})
            .CurveTo({R - k, T}, {R, T + k}, {R, T + radius})
            .LineTo({R, B - radius})
            .CurveTo({R, B - k}, {R - k, B}, {R - radius, B})
            .LineTo({L + radius, B})
            .CurveTo({L + k, B}, {L, B - k}, {L, B - radius})
            .LineTo({L, T + radius})
            .CurveTo({L, T + k}, {L + k, T}, {L + radius, T})
            .Close();
    } else {
        path.AddRect(box);
    }
    s->FillPath(path, drawbot::BrushP(face));
    bool const focused = UI_HasKeyboardFocus(true) && !GetSuppressFocusDrawing();
    if (strokeSize > 0.0f) {
        s->StrokePath(path, drawbot::PenP(ui::GetColor(focused ? ui::kColorFocusLine
                                                               : ui::kColorControlOutline),
                                          strokeSize));
    }
}

void UI_Button::UI_Draw(ui::Drawbot* drawbot) const {
    DrawFace(drawbot, 3.0f, 1.0f);
    UI_Node::UI_Draw(drawbot);
}

}  // namespace moxui::controls
