#pragma once

// The node archive's multi-line field with a scroll indicator (an output area): a UI_TextEdit
// with flags 0x1A (multi-line, scroll bar, takes the focus) in the fixed-width text style.
#include "platform/moxui/controls/UI_TextEdit.h"

namespace moxui::controls {

class UI_TextEdit_MS : public UI_TextEdit {
public:
    UI_TextEdit_MS()
        : UI_TextEdit(kTextEditMultiLine | kTextEditScrollBar | kTextEditWantsFocus, 0) {
        UI_SetNodeID("UI_TextEdit_MS");
        SetTextStyle(ui::kTextStyleFixed);
    }

protected:
    ~UI_TextEdit_MS() override = default;
};

}  // namespace moxui::controls
