/*
 * Builds the overlay for one frame's drop zones. The constructor takes the zones from the window's
 * layout manager for the frame's full rectangle, then trims the hit rectangle by the edge
 * exclusions and picks the zone under the starting point. That lookup comes last, once both the
 * zones and the rectangle are set.
 */
#include "workspace/FrameDropZoneOverlayWindow.h"

#include "frames/TabPanel.h"
#include "frames/WorkspaceFrame.h"
#include "workspace/TabDragger.h"
#include "workspace/TopLevelWindow.h"

namespace moxworkspace::workspace {

namespace {

long ExclusionAt(std::vector<long> const& exclusions, std::size_t index) {
    // A missing entry counts as no exclusion, so a short or empty list is fine.
    return index < exclusions.size() ? exclusions[index] : 0;
}

// The overlay is shaped to the frame under the pointer, which is the frame it shows.
moxui::ui::OS_Window* ClipTarget(TabDragger* dragger, WorkspaceFrame* frame) {
    WorkspaceFrame* const target = dragger != nullptr ? dragger->GetTargetFrame() : nullptr;
    return target != nullptr ? target : frame;
}

}  // namespace

FrameDropZoneOverlayWindow::FrameDropZoneOverlayWindow(TabDragger* dragger,
                                                       PointT<long> const& point,
                                                       RectT<long> const& rect,
                                                       std::vector<long> const& exclusions,
                                                       WorkspaceFrame* frame, bool noNativeWindow)
    : DropZoneOverlayWindow(frame->GetTopLevelWindow(), ClipTarget(dragger, frame), dragger, point,
                            rect, noNativeWindow),
      mRootFrame(frame) {
    UI_SetNodeID("FrameDropZoneOverlayWindow");
    // 1.
    mGlobalRect = RectT<long>(rect.left + 1, rect.top + 1, rect.width - 2, rect.height - 2);
    // 2.
    mZones = frame->GetTopLevelWindow()->GetLayoutManager()->GetDropZones(frame->GetLMFrame(), rect,
                                                                          exclusions);
    // 3.
    long const top = ExclusionAt(exclusions, 0);
    long const left = ExclusionAt(exclusions, 1);
    long const bottom = ExclusionAt(exclusions, 2);
    long const right = ExclusionAt(exclusions, 3);
    mGlobalRect.top += top;
    // Moving the top or left must also shrink the size, or the far side would move too: rect (100,
    // 100, 400, 300) as left, top, width, height with exclusions 20, 10, 20, 10 ends as (111, 121,
    // 378, 258).
    mGlobalRect.height -= top;
    mGlobalRect.left += left;
    mGlobalRect.width -= left;
    mGlobalRect.width -= right;
    mGlobalRect.height -= bottom;
    // 4.
    DropZoneFromPoint(point);
}

FrameDropZoneOverlayWindow::~FrameDropZoneOverlayWindow() = default;

}  // namespace moxworkspace::workspace
