/*
 * Holds the state shared by the controls and carries user changes to their single listener. The
 * setters repaint only when something really changed and send no message; derived controls call
 * SendChangedMessage themselves.
 */
#include "platform/moxui/controls/UI_ControlView.h"

namespace moxui::controls {

UI_ControlChangedMessage::UI_ControlChangedMessage(UI_ControlView* control,
                                                   ui::ModifierFlags modifiers)
    : MessageT<ui::UI_Node>(control), mControl(control), mModifiers(modifiers) {}

UI_ControlView::UI_ControlView() = default;

UI_ControlView::~UI_ControlView() = default;

void UI_ControlView::SetValue(long value) {
    if (value != mValue) {
        mValue = value;
        UI_Invalidate();
    }
}

void UI_ControlView::SetEnabled(bool enabled) {
    if (enabled != mEnabled) {
        mEnabled = enabled;
        // mEnabled is already false here, so UI_WantsKeyboardFocus refuses focus by the time it is
        // given up.
        if (!enabled) {
            UI_LoseKeyboardFocus();
        }
        UI_Invalidate();
    }
}

moxcore::Flags<unsigned long> UI_ControlView::GetControlState() const {
    moxcore::Flags<unsigned long> state;
    if (UI_IsMouseOver()) {
        state = state | kControlStateRollover;
    }
    if (!mEnabled) {
        state = state | kControlStateDisabled;
    }
    return state;
}

void UI_ControlView::SendChangedMessage(ui::ModifierFlags modifiers) {
    if (!mChanged) {
        return;
    }
    ui::NodeHold keep(this);
    ChangedFunction const function = mChanged;  // the listener may replace itself
    // The message lives on the stack, so a listener must not keep the pointer after it returns.
    UI_ControlChangedMessage message(this, modifiers);
    function(&message);
}

}  // namespace moxui::controls
