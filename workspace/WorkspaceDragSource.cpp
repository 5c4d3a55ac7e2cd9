// The workspace's side of tab and frame drags: installing the dragger and making the interim
// windows that carry torn-off content under the pointer.
#include "frames/TabPanel.h"
#include "frames/WorkspaceFrame.h"
#include "workspace/TabDragger.h"
#include "workspace/TopLevelWindow.h"
#include "workspace/Workspace.h"

namespace moxworkspace::workspace {

bool Workspace::AcquireTabDragger(WorkspaceFrame* frame, bool wholeFrame, unsigned long tabIndex) {
    // A drag still going is cancelled, so that its pending drop is not applied.
    if (mTracker) {
        ReleaseTracker(true);
    }
    if (frame == nullptr || frame->GetTopLevelWindow() == nullptr ||
        frame->GetFrontTabPanel() == nullptr) {
        return false;
    }
    mTracker = std::make_unique<TabDragger>(frame, wholeFrame, tabIndex);
    return true;
}

boost::intrusive_ptr<TopLevelWindow> Workspace::CreateDragSrcWindow(
    RectT<long> const& rect, PointT<long> const& point,
    std::vector<boost::intrusive_ptr<TabPanel>>& panels) {
    // 1.
    boost::intrusive_ptr<TopLevelWindow> window = AddTopLevelWindow(true, nullptr);
    // 2.
    window->CreateRootFrame(panels, false);
    window->SetToGlobalTabSize(rect);
    window->SetDragPosition(point, false);
    window->UI_Activate();
    return window;
}

boost::intrusive_ptr<TopLevelWindow> Workspace::CreateDragSrcWindow(
    RectT<long> const& rect, PointT<long> const& point,
    boost::intrusive_ptr<WorkspaceFrame> frame) {
    // 1.
    boost::intrusive_ptr<TopLevelWindow> window = AddTopLevelWindow(true, nullptr);
    window->SetRootFrame(frame, false);
    window->SetToGlobalTabSize(rect);
    window->SetDragPosition(point, true);
    // 2.
    window->UI_DispatchNodeChange(moxui::ui::kNodeChangeDragImage);
    window->UI_SetOpacity(0.0f);
    window->UI_Show(true);
    if (WorkspaceFrame* const root = window->GetRootFrame()) {
        root->UI_Invalidate(nullptr);
        root->UI_UpdateNow(moxui::ui::kUpdateNowPaint);
    }
    window->UI_SetOpacity(TabDragger::kDragSourceOpacity);
    return window;
}

}  // namespace moxworkspace::workspace
