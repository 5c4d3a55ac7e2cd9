#pragma once

// A control the user presses: a left press inside it starts tracking (the control takes the
// input capture), moves tell whether the pointer is still inside, and the release ends it.
// Derived controls react in DoPress, DoTrack and DoRelease. While the pointer is held inside,
// the control is drawn pressed (kControlStatePressed).
#include "platform/moxui/controls/UI_ControlView.h"

namespace moxui::controls {

class UI_InteractiveControlView : public UI_ControlView {
public:
    UI_InteractiveControlView();

    bool UI_DoMouseEvent(ui::UI_Node* target, ui::MouseEvent const& event) override;
    moxcore::Flags<unsigned long> GetControlState() const override;

    bool IsTracking() const { return mTracking; }
    bool IsPressedInside() const { return mTracking && mInside; }

protected:
    ~UI_InteractiveControlView() override;

    // The press that starts tracking (position in the control's coordinates).
    virtual void DoPress(ui::MouseEvent const& /*press*/) {}
    // The pointer moved in or out while held.
    virtual void DoTrack(bool /*inside*/) {}
    // The button came up, inside the control or not; also called with false when the
    // tracking ends without a release (the capture was lost).
    virtual void DoRelease(bool /*inside*/, ui::ModifierFlags /*modifiers*/) {}
    // A press that is no single left click (a right or double click) may be handled here.
    virtual bool DoOtherMouseEvent(ui::MouseEvent const& /*event*/) { return false; }

private:
    class PressCapture;
    friend class PressCapture;
    void Track(ui::MouseEvent const& event);
    void EndTracking(bool released, ui::ModifierFlags modifiers);

    bool mTracking = false;
    bool mInside = false;
};

}  // namespace moxui::controls
