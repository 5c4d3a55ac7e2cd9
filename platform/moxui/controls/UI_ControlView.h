#pragma once

// The base of the controls: a node that paints itself, has a value, can be disabled and tells
// one listener when the user changed it (NotifyWhenChanged). Setting the value from code
// sends nothing.
//
// Control state flags (GetControlState), shared by every control and by the picture state of
// UI_PictureSupplyMessage:
//   1 kControlStatePressed    drawn pressed: held down by the pointer, or a button that is down
//   2 kControlStateRollover   the pointer is over the control
//   4 kControlStateDisabled   the control is disabled
#include <boost/function.hpp>

#include "platform/moxcore/Flags.h"
#include "platform/moxui/controls/UI_ControlChangedMessage.h"
#include "platform/moxui/nodes/UI_SubView.h"

namespace moxui::controls {

using moxcore::PointT;
using moxcore::RectT;
using moxcore::UTF16String;
using moxcore::UTF8String;

constexpr unsigned long kControlStatePressed = 1;
constexpr unsigned long kControlStateRollover = 2;
constexpr unsigned long kControlStateDisabled = 4;

class UI_ControlView : public ui::UI_SubView {
public:
    using ChangedFunction = boost::function<void(UI_ControlChangedMessage*)>;

    UI_ControlView();

    // The listener; a new one replaces the old, an empty function removes it.
    void NotifyWhenChanged(ChangedFunction function) { mChanged = std::move(function); }

    virtual void SetValue(long value);
    long GetValue() const { return mValue; }

    virtual void SetEnabled(bool enabled);
    bool IsEnabled() const { return mEnabled; }

    // Whether keyboard focus goes to the control when it is clicked or tabbed to.
    void SetWantsFocus(bool wantsFocus) { mWantsFocus = wantsFocus; }
    bool UI_WantsKeyboardFocus() const override { return mWantsFocus && mEnabled; }
    void SetSuppressFocusDrawing(bool suppress) { mSuppressFocusDrawing = suppress; }
    bool GetSuppressFocusDrawing() const { return mSuppressFocusDrawing; }

    virtual moxcore::Flags<unsigned long> GetControlState() const;

    bool UI_SupportsDrawbot() const override { return true; }
    bool UI_InvalidateOnMouseOverChange() const override { return true; }

protected:
    ~UI_ControlView() override;
    // Tells the listener (the control is held meanwhile, so a listener may drop it).
    void SendChangedMessage(ui::ModifierFlags modifiers = {});
    void UI_FocusChanged() override { UI_Invalidate(); }
    // Stores the value without repainting, for derived setters.
    void StoreValue(long value) { mValue = value; }

private:
    ChangedFunction mChanged;
    long mValue = 0;
    bool mEnabled = true;
    bool mWantsFocus = false;
    bool mSuppressFocusDrawing = false;
};

}  // namespace moxui::controls
