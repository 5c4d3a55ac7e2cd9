/*
 * Follows one left press from mouse down to its end and reports it to derived controls through
 * DoPress, DoTrack and DoRelease. The press starts an input capture, whose events go to Track to
 * keep the inside flag current. When the capture ends, for whatever reason, EndTracking clears the
 * state and calls DoRelease.
 */
#include "platform/moxui/controls/UI_InteractiveControlView.h"

#include "platform/moxui/manager/UI_NodeManager.h"

namespace moxui::controls {

// Sends every mouse event of the press to the control until the button comes up; a capture
// ended otherwise (lost to another window) ends the tracking without a click.
class UI_InteractiveControlView::PressCapture : public ui::InputCapture {
public:
    PressCapture(UI_InteractiveControlView* control, ui::MouseEvent const& press)
        : InputCapture(control, press), mControl(control) {}

    bool DoMouseEvent(ui::MouseEvent const& event) override {
        if (event.IsAction(ui::MouseEvent::kMouseUp)) {
            mReleased = true;
            mModifiers = event.GetModKey();
            // The release position must update the inside flag before the capture ends, because
            // EndTracking decides from it whether this was a click.
            mControl->Track(event);
            ui::UI_NodeManager::Get()->EndInputCapture(true);
        } else if (event.IsAction(ui::MouseEvent::kMouseMove)) {
            mControl->Track(event);
        }
        return true;
    }
    void DoEndCapture() override { mControl->EndTracking(mReleased, mModifiers); }

private:
    // An owning reference, so the control outlives the capture even if others drop it meanwhile.
    boost::intrusive_ptr<UI_InteractiveControlView> mControl;
    bool mReleased = false;
    ui::ModifierFlags mModifiers;
};

UI_InteractiveControlView::UI_InteractiveControlView() = default;

UI_InteractiveControlView::~UI_InteractiveControlView() = default;

bool UI_InteractiveControlView::UI_DoMouseEvent(ui::UI_Node*, ui::MouseEvent const& event) {
    if (!IsEnabled()) {
        return event.IsAction(ui::MouseEvent::kMouseDown);  // swallowed, nothing happens
    }
    if (event.IsAction(ui::MouseEvent::kMouseDown) && event.IsButton(ui::MouseEvent::kButtonLeft)) {
        if (mTracking) {
            return true;
        }
        // Set before DoPress, so derived code already sees the control as tracking and pressed.
        mTracking = true;
        mInside = true;
        UI_Invalidate();
        ui::UI_NodeManager::Get()->BeginInputCapture(new PressCapture(this, event));
        DoPress(event);
        return true;
    }
    return DoOtherMouseEvent(event);
}

void UI_InteractiveControlView::Track(ui::MouseEvent const& event) {
    bool const inside = UI_GetLocalRectF(false).Contains(event.GetPosition());
    if (inside != mInside) {
        mInside = inside;
        UI_Invalidate();
        DoTrack(inside);
    }
}

void UI_InteractiveControlView::EndTracking(bool released, ui::ModifierFlags modifiers) {
    // Lets DoRelease run once at most for each press.
    if (!mTracking) {
        return;
    }
    // Taken before the flags are cleared; a lost capture gives false even with the pointer inside.
    // Clearing them first means DoRelease no longer sees the control as held.
    bool const inside = released && mInside;
    mTracking = false;
    mInside = false;
    UI_Invalidate();
    DoRelease(inside, modifiers);
}

moxcore::Flags<unsigned long> UI_InteractiveControlView::GetControlState() const {
    moxcore::Flags<unsigned long> state = UI_ControlView::GetControlState();
    if (IsPressedInside()) {
        state = state | kControlStatePressed;
    }
    return state;
}

}  // namespace moxui::controls
