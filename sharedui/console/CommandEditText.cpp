/*
 * Turns key releases in the command field into calls on the panel: a step through the history for
 * the arrows, a run of the line for Return or Enter. Other events, and those that come without a
 * panel, go to the base text field.
 */
#include "sharedui/console/CommandEditText.h"

#include "sharedui/console/ConsolePanel.h"

namespace moxworkspace::sharedui {

using moxui::ui::KeyboardCode;

CommandEditText::CommandEditText(ConsolePanel* panel, unsigned long flags, int alignment)
    : UI_TextEdit(flags, alignment), mPanel(panel) {}

CommandEditText::~CommandEditText() = default;

bool CommandEditText::UI_DoKeyboardEvent(moxui::ui::UI_Node* target,
                                         moxui::ui::KeyboardEvent const& event) {
    // Acting on the release leaves the matching key-down to the base class.
    if (event.IsActionKeyUp() && mPanel != nullptr) {
        if (event.CompareCode(KeyboardCode::kKeyUp)) {
            mPanel->GotoPreviousCommand();
            return true;
        }
        if (event.CompareCode(KeyboardCode::kKeyDown)) {
            mPanel->GotoNextCommand();
            return true;
        }
        if (event.CompareCode(KeyboardCode::kKeyReturn) ||
            event.CompareCode(KeyboardCode::kKeyEnter)) {
            // The field is held: the command may close the panel and with it this field.
            boost::intrusive_ptr<CommandEditText> const hold(this);
            moxcore::UTF16String const command = GetValue();
            mPanel->ProcessCommand(command);
            // Emptied after the run, also when the line named no known command.
            SetValue(moxcore::UTF16String());
            return true;
        }
    }
    return UI_TextEdit::UI_DoKeyboardEvent(target, event);
}

}  // namespace moxworkspace::sharedui
