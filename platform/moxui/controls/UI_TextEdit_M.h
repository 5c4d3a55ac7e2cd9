#pragma once

// The node archive's one-line text field: a UI_TextEdit with flags 0x11 (single line, takes
// the focus) and left-aligned text.
#include "platform/moxui/controls/UI_TextEdit.h"

namespace moxui::controls {

class UI_TextEdit_M : public UI_TextEdit {
public:
    UI_TextEdit_M() : UI_TextEdit(kTextEditSingleLine | kTextEditWantsFocus, 0) {
        UI_SetNodeID("UI_TextEdit_M");
    }

protected:
    ~UI_TextEdit_M() override = default;
};

}  // namespace moxui::controls
