#pragma once

// The platform side of an overlay: a faint native window laid over part of the workspace
// while a tab or frame is dragged. It is a layered, click-through pop-up owned by a top-level
// window (so it stays above it), and it can be shaped to the visible part of the window it
// covers.
#include "platform/moxcore/Geometry.h"
#include "platform/moxui/windows/OS_Window.h"

namespace moxworkspace::workspace {

class OS_OverlayWindow : public moxui::ui::OS_Window {
public:
    // Makes the native window at `rect` (screen) owned by `owner`, unless `noNativeWindow`;
    // shaped to `clipTo`'s visible part when given. Raises the workspace's overlay errors for
    // an empty rectangle or a native window that cannot be made.
    OS_OverlayWindow(moxui::ui::OS_Window* owner, moxui::ui::OS_Window* clipTo,
                     moxcore::RectT<long> const& rect, bool noNativeWindow);

    virtual void BringToTop() {}
    virtual void DetachFromParent() {}
    virtual bool OSWindowBacked() const { return mOSWindowBacked; }

protected:
    ~OS_OverlayWindow() override;

private:
    // Gives the native window the region of `clipTo` that is visible on the screen.
    void ClipToVisiblePart(moxui::ui::OS_Window* clipTo);

    bool mOSWindowBacked;
};

}  // namespace moxworkspace::workspace
