#pragma once

// Tells a hold from a click on a tool button that groups sub-tools: a timer runs from the
// press; when it fires first the sub-tool menu opens, when the press ends first the button
// handles a plain click (or an Alt-click). Only one of the two acts.
#include <boost/intrusive_ptr.hpp>

#include "platform/moxui/events/InputCapture.h"

namespace moxworkspace::sharedui {

class ToolPictureButton;

class PopupToolDelayCapture : public moxui::ui::InputCapture {
public:
    PopupToolDelayCapture(boost::intrusive_ptr<ToolPictureButton> button, float holdDelay,
                          bool buttonChanged, moxui::ui::MouseEvent const& press);
    ~PopupToolDelayCapture() override;

    void DoBeginCapture() override;
    void DoEndCapture() override;
    bool DoTimerNotify(long id) override;

private:
    long mTimerID;
    float mHoldDelay;
    bool mButtonChanged;
    bool mFinished = false;
    boost::intrusive_ptr<ToolPictureButton> mButton;
};

}  // namespace moxworkspace::sharedui
