// Tearing a border element off its window edge: the panel leaves its tabless frame for a
// floating drag-source window, the edge strip goes, and the drag carries on from the press.
#include <cmath>

#include "frames/TabPanel.h"
#include "frames/TablessWorkspaceFrame.h"
#include "frames/WorkspaceFrame.h"
#include "workspace/TabDragger.h"
#include "workspace/TopLevelWindow.h"
#include "workspace/Workspace.h"
#include "workspace/WorkspaceBorderElement.h"

namespace moxworkspace::workspace {

namespace {

// Extra height of the drag-source window over the border's chrome: its tab well.
constexpr long kTabWellAllowance = 19;

LayoutManager::InsertionType const kAllSides[] = {
    LayoutManager::kInsertTop, LayoutManager::kInsertLeft, LayoutManager::kInsertBottom,
    LayoutManager::kInsertRight};

}  // namespace

void TablessWorkspaceFrame::HandleTabItemAction(moxui::controls::TabItemAction /*action*/,
                                                unsigned long /*index*/, RectT<long> const* rect) {
    TopLevelWindow* const window = GetTopLevelWindow();
    if (!mPanel || window == nullptr) {
        return;
    }
    // This frame leaves its window below; it lives until the action is over.
    boost::intrusive_ptr<TablessWorkspaceFrame> const self(this);
    boost::intrusive_ptr<TopLevelWindow> const holdWindow(window);
    Workspace* const workspace = GetWorkspace();
    // 1.
    if (auto* element = dynamic_cast<WorkspaceBorderElement*>(mPanel.get())) {
        element->ConvertToRegularTab();
    }
    // 2. The interior is kept in the window's coordinates.
    RectT<long> r = window->UI_LocalToGlobal(GetFrameRect());
    RectT<long> const structure = window->UI_GetGlobalStructureRect();
    RectT<long> const local = window->UI_GetLocalRect(false);
    long const dx = structure.width - local.width;
    long const dy = structure.height - local.height + kTabWellAllowance;
    // 3.
    r.left += std::lround(static_cast<double>(dx) * 1.5);
    PointT<long> s(0, 0);
    GetLMFrame()->GetGreatestSnapSize(s);
    if (s.x != 0) {
        r.width = s.x + dx;
    }
    if (s.y != 0) {
        r.height = s.y + dy;
    }
    // The side this frame holds, before the panel leaves it.
    LayoutManager::InsertionType side = LayoutManager::kInsertTop;
    for (LayoutManager::InsertionType candidate : kAllSides) {
        if (window->GetLayoutManager()->GetStaticBorderFrame(candidate) == GetLMFrame()) {
            side = candidate;
        }
    }
    // 4.
    std::vector<boost::intrusive_ptr<TabPanel>> panels{DetachTabPanel(0)};
    boost::intrusive_ptr<TopLevelWindow> const source =
        workspace->CreateDragSrcWindow(r, PointT<long>(r.left, r.top), panels);
    // 5. The element's own side goes (a rippable tool bar's is the top).
    window->RemoveStaticElement(side, true);
    // 6. Shown as a drag image, so that the window under the pointer is found beneath it.
    source->UI_DispatchNodeChange(moxui::ui::kNodeChangeDragImage);
    source->UI_SetOpacity(TabDragger::kDragSourceOpacity);
    source->UI_Show(true);
    if (!workspace->AcquireTabDragger(source->GetRootFrame(), false, 0)) {
        return;
    }
    OS_Tracker* const tracker = workspace->GetTracker();
    if (auto* dragger = dynamic_cast<TabDragger*>(tracker)) {
        dragger->AddDetachedWindow(UI_DetachOSWindow());
    }
    bool done = false;
    PointT<long> const point =
        rect != nullptr ? PointT<long>(rect->left, rect->top) : PointT<long>(r.left, r.top);
    tracker->Begin(point, &done);
    if (done) {
        workspace->ReleaseTracker(false);
    }
}

}  // namespace moxworkspace::workspace
