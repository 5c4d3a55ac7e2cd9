/*
 * Passes input on to the captured node and ends the capture on a mouse-up. Without a node, mouse
 * events are still consumed, while keyboard and cursor events are reported as not handled.
 */
#include "platform/moxui/events/InputCapture.h"

#include "platform/moxui/manager/UI_NodeManager.h"
#include "platform/moxui/nodes/UI_Node.h"

namespace moxui::ui {

InputCapture::InputCapture(boost::intrusive_ptr<UI_Node> node, MouseEvent const& press)
    : mNode(std::move(node)), mPress(press) {}

InputCapture::~InputCapture() = default;

bool InputCapture::DoMouseEvent(MouseEvent const& event) {
    if (mNode) {
        mNode->UI_DoMouseEvent(mNode.get(), event);
    }
    if (event.IsAction(MouseEvent::kMouseUp)) {
        // The node's handler has just run and may have ended or replaced this capture, so only a
        // capture that is still current is ended.
        if (UI_NodeManager* manager = UI_NodeManager::Get();
            manager != nullptr && manager->GetInputCapture() == this) {
            manager->EndInputCapture(true);
        }
    }
    return true;
}

bool InputCapture::DoKeyboardEvent(KeyboardEvent const& event) {
    return mNode && mNode->UI_DoKeyboardEvent(mNode.get(), event);
}

bool InputCapture::DoCursor(moxcore::PointT<float> const& point, ModifierFlags mods) {
    return mNode && mNode->UI_DoCursor(mNode.get(), point, mods);
}

bool InputCapture::DoTimerNotify(long) {
    return false;
}

}  // namespace moxui::ui
