#pragma once

// An overlay that shows, repaints and fades only through its native window: without one (a
// node-only overlay) it keeps out of sight. It draws with the toolkit's drawbot.
#include "workspace/os/OS_OverlayWindow.h"

namespace moxworkspace::workspace {

class OverlayWindow : public OS_OverlayWindow {
public:
    OverlayWindow(moxui::ui::OS_Window* owner, moxui::ui::OS_Window* clipTo,
                  moxcore::RectT<long> const& rect, bool noNativeWindow);

    void UI_Show(bool show) override;
    void UI_Invalidate(moxcore::RectT<long> const* rect = nullptr) override;
    void UI_SetOpacity(float opacity) override;
    bool UI_SupportsDrawbot() const override { return true; }
    // Nothing to raise on this platform: the overlay is already above the window it covers.
    void BringToTop() override { (void)OSWindowBacked(); }

protected:
    ~OverlayWindow() override;
};

}  // namespace moxworkspace::workspace
