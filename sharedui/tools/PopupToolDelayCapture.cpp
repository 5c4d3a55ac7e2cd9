/*
 * Races a repeating node timer against the end of a press on a tool button. DoTimerNotify opens
 * the menu, DoEndCapture passes the release to PopupTool, and whichever runs first sets mFinished,
 * which stops the other from acting.
 */
#include "sharedui/tools/PopupToolDelayCapture.h"

#include "platform/moxui/manager/UI_NodeManager.h"
#include "sharedui/tools/ToolPictureButton.h"

namespace moxworkspace::sharedui {

namespace ui = moxui::ui;

// The base reads button before it is moved into mButton, because bases are initialised before
// members.
PopupToolDelayCapture::PopupToolDelayCapture(boost::intrusive_ptr<ToolPictureButton> button,
                                             float holdDelay, bool buttonChanged,
                                             ui::MouseEvent const& press)
    : InputCapture(button, press),
      mTimerID(ui::UI_NodeManager::Get()->NewTimerID()),
      mHoldDelay(holdDelay),
      mButtonChanged(buttonChanged),
      mButton(std::move(button)) {}

PopupToolDelayCapture::~PopupToolDelayCapture() {
    // Node timers repeat until removed: the hold timer goes with the capture.
    if (ui::UI_NodeManager* manager = ui::UI_NodeManager::Existing()) {
        manager->RemoveTimer(mButton.get(), mTimerID);
    }
}

void PopupToolDelayCapture::DoBeginCapture() {
    mButton->UI_AddTimer(mTimerID, mHoldDelay);
}

bool PopupToolDelayCapture::DoTimerNotify(long id) {
    if (id != mTimerID) {
        return false;
    }
    if (mFinished) {
        return true;
    }
    // Set before EndInputCapture, so that a DoEndCapture reached through that call does not handle
    // a click as well.
    mFinished = true;
    mButton->UI_RemoveTimer(mTimerID);
    ui::UI_NodeManager::Get()->EndInputCapture(true);
    mButton->PopupToolMenu();
    // The button became active at the press; its tool is announced only now.
    if (mButtonChanged) {
        mButton->ToolChanged();
        mButton->SendInheritedButtonChangedMessage();
    }
    return true;
}

void PopupToolDelayCapture::DoEndCapture() {
    if (!mFinished) {
        mFinished = true;
        mButton->PopupTool(mButtonChanged, true);
    }
}

}  // namespace moxworkspace::sharedui
