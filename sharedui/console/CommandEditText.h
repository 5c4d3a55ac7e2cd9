#pragma once

// The console's one-line command field: Up and Down walk the command history, Return and Enter
// run the line and empty the field.
#include "platform/moxui/controls/UI_TextEdit.h"

namespace moxworkspace::sharedui {

class ConsolePanel;

class CommandEditText : public moxui::controls::UI_TextEdit {
public:
    CommandEditText(ConsolePanel* panel, unsigned long flags, int alignment);

    bool UI_DoKeyboardEvent(moxui::ui::UI_Node* target,
                            moxui::ui::KeyboardEvent const& event) override;

protected:
    ~CommandEditText() override;

private:
    ConsolePanel* mPanel;
};

}  // namespace moxworkspace::sharedui
