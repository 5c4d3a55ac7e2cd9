#pragma once

// A modal message box: a title, a message, optional contents a caller adds between the message
// and the buttons (laid out by the pre-button layout decorator), and a row of buttons.
//
// Buttons (the button set is their sum; RunModal returns the value of the one chosen):
//   0x001 kButtonOK   0x002 kButtonYes   0x004 kButtonNo   0x008 kButtonRetry
//   0x100 kButtonCancel
// They are shown in that order, right-aligned. Return or keypad Enter chooses the default
// button; Escape and the close box choose Cancel when the set has it, else the default.
// Icons: only 0 (none) is drawn.
#include <vector>

#include "platform/moxui/layout/StrategicLayoutDecorator.h"
#include "platform/moxui/windows/OS_Window.h"

namespace moxui::ui {

class MessageBoxButton;

class UI_MessageBox : public OS_Window {
public:
    static constexpr unsigned long kButtonOK = 0x001;
    static constexpr unsigned long kButtonYes = 0x002;
    static constexpr unsigned long kButtonNo = 0x004;
    static constexpr unsigned long kButtonRetry = 0x008;
    static constexpr unsigned long kButtonCancel = 0x100;
    // Space above and below a row of contents, and between the parts of the box.
    static constexpr float kRowSpacingAboveAndBelow = 10.0f;
    static constexpr float kMargin = 16.0f;
    static constexpr float kButtonHeight = 22.0f;

    // `parent` is the node over whose window the box opens (null: the active window);
    // `width` and `height` are the least client size (0 for as small as the contents allow).
    UI_MessageBox(SupplierInterface const* supplier, moxcore::UTF16String const& title,
                  moxcore::UTF16String const& message, unsigned long buttons,
                  unsigned long defaultButton, long icon, UI_Node* parent, long flags, float width,
                  float height);

    StrategicLayoutDecorator* GetPreButtonLayoutDecorator() { return &mPreButtons; }

    // Makes, lays out and shows the window (RunModal does it when it has not been done).
    void Show();
    // Shows the box and runs the messages of the thread until a button is chosen; returns its
    // value. The box is the node manager's modal window meanwhile, and its owner window is
    // disabled. A WM_QUIT ends it as Cancel (and stays queued for the caller's loop).
    unsigned long RunModal();
    // Ends a running box with a button's value.
    void EndWithButton(unsigned long value);

    unsigned long GetButtons() const { return mButtons; }
    unsigned long GetDefaultButton() const { return mDefaultButton; }
    // The chosen button's value, 0 while none.
    unsigned long GetResult() const { return mResult; }
    // The screen rectangle of a button (empty when the set has no such button).
    RectT<long> GetButtonRectForTesting(unsigned long value) const;

    bool UI_SupportsDrawbot() const override { return true; }
    void UI_Draw(Drawbot* drawbot) const override;
    bool UI_DoKeyboardEvent(UI_Node* target, KeyboardEvent const& event) override;
    SupplierInterface const* UI_GetDrawSupplier() const override;
    void UI_HandleOSEvent(OS_Event* event) override;

protected:
    ~UI_MessageBox() override;

private:
    unsigned long CancelValue() const;
    void Layout();

    SupplierInterface const* mSupplier;
    moxcore::UTF16String mTitle;
    moxcore::UTF16String mMessage;
    unsigned long mButtons;
    unsigned long mDefaultButton;
    long mIcon;
    UI_Node* mParent;
    PointT<float> mMinSize;
    StrategicLayoutDecorator mPreButtons;
    std::vector<boost::intrusive_ptr<MessageBoxButton>> mButtonNodes;
    RectT<float> mMessageRect;
    unsigned long mResult = 0;
    bool mRunning = false;
};

}  // namespace moxui::ui
