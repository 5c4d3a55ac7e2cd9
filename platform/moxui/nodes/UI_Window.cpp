/*
 * Places a window by its global rectangle, converting to and from the local one that the node
 * stores.
 */
#include "platform/moxui/nodes/UI_Window.h"

namespace moxui::ui {

RectT<long> UI_Window::UI_GetGlobalStructureRect() const {
    return UI_LocalToGlobal(UI_GetLocalRect(false));
}

void UI_Window::UI_SetGlobalStructureRect(RectT<long> const& rect) {
    UI_Node const* parent = UI_GetParentNode();
    // With no parent, global and local coordinates are taken as the same.
    RectT<long> const local = parent ? parent->UI_GlobalToLocal(rect) : rect;
    UI_SetLocalRect(local);
}

void UI_Window::UI_Move(PointT<long> const& topLeft) {
    RectT<long> r = UI_GetGlobalStructureRect();
    r.left = topLeft.x;
    r.top = topLeft.y;
    UI_SetGlobalStructureRect(r);
}

}  // namespace moxui::ui
