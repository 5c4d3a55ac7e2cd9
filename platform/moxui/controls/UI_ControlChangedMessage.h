#pragma once

// The message a control sends to its listener after the user changed it (a click, a chosen
// item, an edit). The control is the sender; the modifier keys are those of the gesture.
#include "platform/moxui/events/MessageT.h"
#include "platform/moxui/events/ModifierKeys.h"
#include "platform/moxui/nodes/UI_Node.h"

namespace moxui::controls {

class UI_ControlView;

class UI_ControlChangedMessage : public ui::MessageT<ui::UI_Node> {
public:
    UI_ControlChangedMessage(UI_ControlView* control, ui::ModifierFlags modifiers = {});

    UI_ControlView* GetControl() const { return mControl; }
    ui::ModifierFlags GetModifierFlags() const { return mModifiers; }

private:
    UI_ControlView* mControl;
    ui::ModifierFlags mModifiers;
};

}  // namespace moxui::controls
