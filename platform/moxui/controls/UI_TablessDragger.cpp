/*
 * Turns a left or right press on the strip into one action callback and shows the frame-drag
 * cursor over it. Other events and buttons are declined, so they remain open to other handlers.
 */
#include "platform/moxui/controls/UI_TablessDragger.h"

#include "platform/moxui/manager/UI_NodeManager.h"

namespace moxui::controls {

UI_TablessDragger::UI_TablessDragger(TabActionFunction callback) : mCallback(std::move(callback)) {
    UI_SetNodeID("UI_TablessDragger");
}

UI_TablessDragger::~UI_TablessDragger() = default;

bool UI_TablessDragger::UI_DoMouseEvent(ui::UI_Node*, ui::MouseEvent const& event) {
    if (!event.IsAction(ui::MouseEvent::kMouseDown)) {
        return false;
    }
    TabItemAction action;
    if (event.IsButton(ui::MouseEvent::kButtonLeft)) {
        action = kTabActionPress;
    } else if (event.IsButton(ui::MouseEvent::kButtonRight)) {
        action = kTabActionContextClick;
    } else {
        return false;
    }
    moxcore::PointT<float> const p = event.GetGlobalPosition();
    moxcore::RectT<float> const size = UI_GetLocalRectF(false);
    // Only the size comes from the strip; the corner is the press point in global coordinates.
    moxcore::RectT<long> const rect(ui::RoundHalfUp(p.x), ui::RoundHalfUp(p.y),
                                    ui::RoundHalfUp(size.width), ui::RoundHalfUp(size.height));
    if (mCallback) {
        ui::NodeHold keep(this);
        // A copy is called and the node held, because the callback may replace mCallback or
        // release this node.
        TabActionFunction const callback = mCallback;
        callback(action, 0, &rect);
    }
    // The press counts as handled even when no callback is set.
    return true;
}

bool UI_TablessDragger::UI_DoCursor(ui::UI_Node*, moxcore::PointT<float> const&,
                                    ui::ModifierFlags) {
    if (ui::ResourceManager* resources = ui::UI_NodeManager::Get()->GetResourceManager()) {
        resources->SetCursor(ui::kCursorDragFrame);
        return true;
    }
    return false;
}

}  // namespace moxui::controls
