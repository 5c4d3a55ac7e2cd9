/*
 * Passes showing, repainting and opacity changes on to the platform overlay only while a native
 * window backs it; a node-only overlay ignores all three, so callers need not ask which kind they
 * hold.
 */
#include "workspace/OverlayWindow.h"

namespace moxworkspace::workspace {

OverlayWindow::OverlayWindow(moxui::ui::OS_Window* owner, moxui::ui::OS_Window* clipTo,
                             moxcore::RectT<long> const& rect, bool noNativeWindow)
    : OS_OverlayWindow(owner, clipTo, rect, noNativeWindow) {
    UI_SetNodeID("OverlayWindow");
}

OverlayWindow::~OverlayWindow() = default;

void OverlayWindow::UI_Show(bool show) {
    if (OSWindowBacked()) {
        OS_OverlayWindow::UI_Show(show);
    }
}

void OverlayWindow::UI_Invalidate(moxcore::RectT<long> const* rect) {
    if (OSWindowBacked()) {
        OS_OverlayWindow::UI_Invalidate(rect);
    }
}

void OverlayWindow::UI_SetOpacity(float opacity) {
    if (OSWindowBacked()) {
        OS_OverlayWindow::UI_SetOpacity(opacity);
    }
}

}  // namespace moxworkspace::workspace
