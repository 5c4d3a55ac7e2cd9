#pragma once

// A push button. Its value is 0 when it is up and 1 when it is down.
//   spring loaded (the default): the button goes down while pressed and comes back up (0) on
//     release; a release inside is a click and the change message is sent with value 0.
//   not spring loaded: each click toggles the value and the button stays as it is left.
//   notification on mouse down: the message is sent at the press (after the value changed)
//     instead of at the release.
// The down offset moves the button's content while it is drawn pressed; the content offset
// moves it always.
#include "platform/moxui/controls/UI_InteractiveControlView.h"

namespace moxui::controls {

class UI_Button : public UI_InteractiveControlView {
public:
    UI_Button();

    void SetSpringLoaded(bool springLoaded) { mSpringLoaded = springLoaded; }
    bool IsSpringLoaded() const { return mSpringLoaded; }
    void SetNotificationOnMouseDown(bool onDown) { mNotifyOnDown = onDown; }
    bool GetNotificationOnMouseDown() const { return mNotifyOnDown; }
    void SetDownOffset(PointT<float> const& offset) { mDownOffset = offset; }
    PointT<float> GetDownOffset() const { return mDownOffset; }
    void SetContentOffset(PointT<float> const& offset) { mContentOffset = offset; }
    PointT<float> GetContentOffset() const { return mContentOffset; }
    void SetChangeFocusOnClick(bool change) { mChangeFocusOnClick = change; }
    bool GetChangeFocusOnClick() const { return mChangeFocusOnClick; }

    moxcore::Flags<unsigned long> GetControlState() const override;
    // Where the content goes now: the content offset, plus the down offset when pressed.
    PointT<float> GetCurrentContentOffset() const;

    // Sends the change message to the listener; derived buttons decide here what a click
    // means before (or instead of) telling the listener.
    virtual void SendButtonChangedMessage(ui::ModifierFlags modifiers);

    void UI_Draw(ui::Drawbot* drawbot) const override;

protected:
    ~UI_Button() override;
    void DoPress(ui::MouseEvent const& press) override;
    void DoRelease(bool inside, ui::ModifierFlags modifiers) override;
    // The button's face and outline; derived buttons draw their content after it.
    void DrawFace(ui::Drawbot* drawbot, float cornerRadius, float strokeSize) const;

private:
    bool mSpringLoaded = true;
    bool mNotifyOnDown = false;
    bool mChangeFocusOnClick = true;
    PointT<float> mDownOffset;
    PointT<float> mContentOffset;
};

}  // namespace moxui::controls
