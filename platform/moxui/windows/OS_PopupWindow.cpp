/*
 * Shows a reusable popup window: the first ShowAt creates the native window, later ones move it,
 * and Hide merely changes the node's shown state.
 */
#include "platform/moxui/windows/OS_PopupWindow.h"

#include "platform/win32/Windows.h"

namespace moxui::ui {

OS_PopupWindow::OS_PopupWindow(SupplierInterface const* supplier) : mSupplier(supplier) {
    UI_SetNodeID("OS_PopupWindow");
}

void OS_PopupWindow::ShowAt(RectT<long> const& globalRect) {
    if (!HasPlatformWindow()) {
        // The window active at this first call becomes the owner and is not chosen again by later
        // calls.
        UI_CreateWindow(u"", GetActiveWindow(), globalRect, WS_POPUP,
                        WS_EX_TOOLWINDOW | WS_EX_TOPMOST);
    } else {
        UI_SetGlobalStructureRect(globalRect);
    }
    UI_Show(true);
    UI_Activate();
    UI_Invalidate();
}

void OS_PopupWindow::Hide() {
    UI_Show(false);
}

SupplierInterface const* OS_PopupWindow::UI_GetDrawSupplier() const {
    return mSupplier ? mSupplier : OS_Window::UI_GetDrawSupplier();
}

}  // namespace moxui::ui
