// Opening tabs and frames where the focus is, finding panels on the screen, and laying every
// window out again.
#include "frames/TabPanel.h"
#include "frames/WorkspaceFrame.h"
#include "workspace/TopLevelWindow.h"
#include "workspace/Workspace.h"

namespace moxworkspace::workspace {

namespace {

// The tabbed frame of the focused panel, or null.
WorkspaceFrame* FocusedFrame(Workspace const& workspace) {
    // A focused panel whose frame is not a WorkspaceFrame gives null too, so callers then treat it
    // like no focus and turn to the main window.
    TabPanel* const panel = workspace.GetFocusedTabPanel();
    return panel != nullptr ? dynamic_cast<WorkspaceFrame*>(panel->GetFrame()) : nullptr;
}

}  // namespace

// Tries three places in order: the focused frame, the main window if it accepts tabs, and last a
// new floating window.
void Workspace::NewTabInFocused(moxcore::UTF8String tabType) {
    // A type nobody can make would leave an empty frame or window behind.
    if (FindCreator(tabType) == nullptr) {
        return;
    }
    // 1.
    if (WorkspaceFrame* const frame = FocusedFrame(*this)) {
        frame->AddTab(tabType);
        return;
    }
    // Floating windows are owned by the main window: without one there is nowhere to go.
    TopLevelWindow* const main = GetMainTopLevelWindow();
    if (main == nullptr) {
        return;
    }
    // 2.
    if (main->AcceptsTabs()) {
        // The main window may accept tabs and still have no root frame; the tab then comes with a
        // new one.
        if (WorkspaceFrame* const root = main->GetRootFrame()) {
            root->AddTab(tabType);
        } else {
            main->CreateRootFrame(tabType, true, true);
        }
        return;
    }
    // 3.
    AddTopLevelWindow(false, nullptr)->CreateRootFrame(tabType, true, true);
}

boost::intrusive_ptr<WorkspaceFrame> Workspace::NewFrameInFocused(
    moxcore::UTF8String tabType, LayoutManager::InsertionType where) {
    if (FindCreator(tabType) == nullptr) {
        return nullptr;
    }
    // 1.
    if (WorkspaceFrame* const frame = FocusedFrame(*this)) {
        // A focused frame that belongs to no window cannot be split, so the search goes on with
        // the main window.
        if (TopLevelWindow* const window = frame->GetTopLevelWindow()) {
            return window->AddTabbedFrame(frame, tabType, where);
        }
    }
    TopLevelWindow* const main = GetMainTopLevelWindow();
    if (main == nullptr) {
        return nullptr;
    }
    // 2.
    if (main->AcceptsTabs()) {
        if (WorkspaceFrame* const root = main->GetRootFrame()) {
            return main->AddTabbedFrame(root, tabType, where);
        }
        // `where` plays no part here or below: a first frame has no neighbour to be placed
        // against.
        return main->CreateRootFrame(tabType, true, true);
    }
    // 3.
    return AddTopLevelWindow(false, nullptr)->CreateRootFrame(tabType, true, true);
}

// Gives the front panel only when the point lies inside the frame's panel rectangle; elsewhere on
// the frame the answer is null. The cast also passes on a null from the window lookup.
TabPanel* Workspace::GetTabPanelFromPos(PointT<long> const& globalPoint) const {
    auto* const window = dynamic_cast<TopLevelWindow*>(GetTopLevelWindowFromPos(globalPoint));
    if (window == nullptr) {
        return nullptr;
    }
    WorkspaceFrame* const frame = window->GetFrameFromPos(globalPoint);
    if (frame == nullptr || !frame->GetTabPanelFrameGlobalRect().Contains(globalPoint)) {
        return nullptr;
    }
    return frame->GetFrontTabPanel();
}

void Workspace::ReLayoutTopLevelWindows() {
    for (TopLevelWindow* window : GetTopLevelWindows()) {
        window->GetLayoutManager()->ReLayout(false, true, false);
    }
}

// The highest time stamp wins. The comparison is strict, so on a tie the earlier window keeps its
// place: stamps 4, 9, 9 give the second window's panel. A panel stamped 0 is not picked, and with
// no other the result is null.
TabPanel* Workspace::GetLastTouchedTabPanel() const {
    TabPanel* best = nullptr;
    unsigned long bestStamp = 0;
    for (TopLevelWindow* window : GetTopLevelWindows()) {
        TabPanel* const panel = window->GetLastTouchedTabPanel();
        if (panel != nullptr && panel->GetTimeStamp() > bestStamp) {
            best = panel;
            bestStamp = panel->GetTimeStamp();
        }
    }
    return best;
}

}  // namespace moxworkspace::workspace
