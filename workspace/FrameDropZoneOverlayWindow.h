#pragma once

// The overlay over one frame: the frame's drop zones (top, left, bottom, right, centre and
// tab well), with its hit rectangle trimmed so that the window's edge strips stay reachable.
#include <vector>

#include "workspace/DropZoneOverlayWindow.h"

namespace moxworkspace::workspace {

class WorkspaceFrame;

class FrameDropZoneOverlayWindow : public DropZoneOverlayWindow {
public:
    // `rect` is the frame's rectangle on the screen; `exclusions` how far the window's edge
    // strips reach into it (top, left, bottom, right).
    FrameDropZoneOverlayWindow(TabDragger* dragger, PointT<long> const& point,
                               RectT<long> const& rect, std::vector<long> const& exclusions,
                               WorkspaceFrame* frame, bool noNativeWindow);

    WorkspaceFrame* GetRootFrame() const { return mRootFrame; }

protected:
    ~FrameDropZoneOverlayWindow() override;

private:
    WorkspaceFrame* mRootFrame;
};

}  // namespace moxworkspace::workspace
