#pragma once

// A push button of a message box: a click (press and release inside it) chooses its value.
#include "platform/moxui/nodes/UI_SubView.h"

namespace moxui::ui {

class UI_MessageBox;

class MessageBoxButton : public UI_SubView {
public:
    MessageBoxButton(UI_MessageBox* box, moxcore::UTF16String label, unsigned long value,
                     bool isDefault);

    unsigned long GetValue() const { return mValue; }
    moxcore::UTF16String const& GetLabel() const { return mLabel; }

    bool UI_SupportsDrawbot() const override { return true; }
    void UI_Draw(Drawbot* drawbot) const override;
    bool UI_DoMouseEvent(UI_Node* target, MouseEvent const& event) override;
    bool UI_InvalidateOnMouseOverChange() const override { return true; }

private:
    UI_MessageBox* mBox;  // the box holds the button
    moxcore::UTF16String mLabel;
    unsigned long mValue;
    bool mDefault;
    bool mPressed = false;
};

}  // namespace moxui::ui
