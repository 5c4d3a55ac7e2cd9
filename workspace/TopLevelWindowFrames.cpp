// The frames of a top-level window: making them, putting them into the window and its tree,
// taking them out, finding them, and sizing the window to its panel.
#include "frames/TabPanel.h"
#include "frames/TablessWorkspaceFrame.h"
#include "frames/WorkspaceFrame.h"
#include "platform/moxui/manager/UI_NodeManager.h"
#include "workspace/TopLevelWindow.h"
#include "workspace/Workspace.h"

namespace moxworkspace::workspace {

namespace {

using FocusGrouping = moxui::ui::UI_NodeManager::GroupingFocusChanges;

// A node's own bounds on the screen.
RectT<long> GlobalBounds(moxui::ui::UI_Node const& node) {
    return node.UI_LocalToGlobal(node.UI_GetLocalRect(false));
}

}  // namespace

// --- Making frames -------------------------------------------------------------------------

boost::intrusive_ptr<WorkspaceFrame> TopLevelWindow::CreateWorkspaceFrame() {
    // The 1 by 1 rectangle is a placeholder. The frame is not yet a child of the window or a leaf
    // of its tree; the caller has to do both before the layout can give it a real size.
    return boost::intrusive_ptr<WorkspaceFrame>(new WorkspaceFrame(this, RectT<long>(0, 0, 1, 1)));
}

// The result of AddTab is dropped here, so a type whose creator makes no panel still yields a
// frame, with a tab count of zero. A caller that must not insert an empty frame has to check
// GetTabCount(), as AddTabbedFrame does.
boost::intrusive_ptr<WorkspaceFrame> TopLevelWindow::CreateWorkspaceFrame(
    moxcore::UTF8String tabType) {
    boost::intrusive_ptr<WorkspaceFrame> frame = CreateWorkspaceFrame();
    frame->AddTab(tabType);
    return frame;
}

boost::intrusive_ptr<WorkspaceFrame> TopLevelWindow::CreateWorkspaceFrame(
    std::vector<boost::intrusive_ptr<TabPanel>>& panels) {
    boost::intrusive_ptr<WorkspaceFrame> frame = CreateWorkspaceFrame();
    frame->AddTabs(panels);
    return frame;
}

boost::intrusive_ptr<WorkspaceFrame> TopLevelWindow::CreateWorkspaceFrame(
    std::vector<moxcore::UTF8String>& tabTypes) {
    boost::intrusive_ptr<WorkspaceFrame> frame = CreateWorkspaceFrame();
    frame->AddTabs(tabTypes);
    return frame;
}

boost::intrusive_ptr<WorkspaceFrame> TopLevelWindow::CreateWorkspaceFrame(
    boost::intrusive_ptr<TabPanel> panel) {
    // Wrapping the panel in a one-element list lets the list overload do the work, so a single
    // panel and several take the same path through AddTabs.
    std::vector<boost::intrusive_ptr<TabPanel>> panels{std::move(panel)};
    return CreateWorkspaceFrame(panels);
}

// --- The root frame ------------------------------------------------------------------------

void TopLevelWindow::SetRootFrame(boost::intrusive_ptr<WorkspaceFrame> frame, bool show) {
    if (!frame) {
        return;
    }
    // The client rectangle is read before the frame is added and the window shown; the layout
    // manager then gets this measurement for the whole tree.
    RectT<long> const rect = UI_GetLocalRect(false);
    // The window takes its reference to the frame before the layout manager learns of the leaf, so
    // the tree does not point to a frame that the window does not hold.
    ChildPushBack(frame);
    if (show) {
        UI_Show(true);
    }
    mLayoutManager->SetRootFrame(frame->GetLMFrame(), rect);
}

boost::intrusive_ptr<WorkspaceFrame> TopLevelWindow::CreateRootFrame(
    std::vector<boost::intrusive_ptr<TabPanel>>& panels, bool show) {
    boost::intrusive_ptr<WorkspaceFrame> frame = CreateWorkspaceFrame(panels);
    SetRootFrame(frame, show);
    return frame;
}

boost::intrusive_ptr<WorkspaceFrame> TopLevelWindow::CreateRootFrame(
    std::vector<moxcore::UTF8String>& tabTypes, bool show) {
    boost::intrusive_ptr<WorkspaceFrame> frame = CreateWorkspaceFrame(tabTypes);
    SetRootFrame(frame, show);
    return frame;
}

boost::intrusive_ptr<WorkspaceFrame> TopLevelWindow::CreateRootFrame(
    boost::intrusive_ptr<TabPanel> panel, bool show) {
    std::vector<boost::intrusive_ptr<TabPanel>> panels{std::move(panel)};
    return CreateRootFrame(panels, show);
}

// Unlike the overloads that fill the frame first, this one inserts an empty frame and then adds
// the tab. The panel is thus made inside a frame that already has its place, which the sizing step
// needs in order to measure it. The price is an explicit rollback when no panel appears.
boost::intrusive_ptr<WorkspaceFrame> TopLevelWindow::CreateRootFrame(moxcore::UTF8String tabType,
                                                                     bool show, bool sizeToTab) {
    // A type nobody can make would leave an empty frame behind.
    if (mWorkspace->FindCreator(tabType) == nullptr) {
        return nullptr;
    }
    // 1.
    boost::intrusive_ptr<WorkspaceFrame> frame;
    {
        // The grouping covers just the insertion: the closing brace ends it before AddTab runs.
        FocusGrouping const grouping(true);
        frame = CreateWorkspaceFrame();
        ChildPushBack(frame);
        mLayoutManager->SetRootFrame(frame->GetLMFrame(), UI_GetLocalRect(false));
    }
    // 2.
    TabPanel* const panel = frame->AddTab(tabType);
    // A null panel means the frame is already a child and a leaf, so dropping the pointer would
    // not be enough. RemoveFrame undoes both, and passing false leaves no placeholder in the tree.
    if (panel == nullptr) {
        // The creator made nothing: the frame goes again.
        RemoveFrame(frame, false);
        return nullptr;
    }
    // 3. The window is sized so that the panel, where it lies on the screen, takes its preferred
    // size; the host's own window keeps its size.
    if (sizeToTab && !mMain) {
        // The rectangle goes in as the panel's present screen bounds and is changed in place by
        // ApplyGreatestTabSize. If that returns false, the window keeps its size.
        RectT<long> r = GlobalBounds(*panel);
        if (frame->ApplyGreatestTabSize(r)) {
            SetToGlobalTabSize(r);
        }
    }
    // 4.
    if (show) {
        // Showing comes last, so the window first appears at its final size.
        UI_Show(true);
    }
    return frame;
}

// --- Adding and removing frames ------------------------------------------------------------

void TopLevelWindow::AddTabbedFrame(WorkspaceFrameBase* relativeTo,
                                    boost::intrusive_ptr<WorkspaceFrame> frame,
                                    LayoutManager::InsertionType where) {
    if (!frame) {
        return;
    }
    ChildPushBack(frame);
    // A null relativeTo is passed on as a null leaf, which leaves the choice of reference point to
    // the layout manager.
    mLayoutManager->AddFrame(relativeTo != nullptr ? relativeTo->GetLMFrame() : nullptr, where,
                             frame->GetLMFrame());
    // The frames the insertion moved invalidated themselves; what is left is the window's own
    // area between them.
    InvalidateOwnArea();
}

// The frame is filled before it touches the window. When the creator makes no panel, returning
// drops the last local reference and there is nothing to take out of the tree, in contrast to
// CreateRootFrame with a tab type.
boost::intrusive_ptr<WorkspaceFrame> TopLevelWindow::AddTabbedFrame(
    WorkspaceFrameBase* relativeTo, moxcore::UTF8String tabType,
    LayoutManager::InsertionType where) {
    FocusGrouping const grouping(true);
    boost::intrusive_ptr<WorkspaceFrame> frame = CreateWorkspaceFrame(tabType);
    // A creator that makes no panel would leave an empty frame in the tree.
    if (!frame || frame->GetTabCount() == 0) {
        return nullptr;
    }
    AddTabbedFrame(relativeTo, frame, where);
    return frame;
}

boost::intrusive_ptr<WorkspaceFrame> TopLevelWindow::AddTabbedFrame(
    WorkspaceFrameBase* relativeTo, std::vector<boost::intrusive_ptr<TabPanel>>& panels,
    TabPanel* front, LayoutManager::InsertionType where) {
    FocusGrouping const grouping(true);
    boost::intrusive_ptr<WorkspaceFrame> frame = CreateWorkspaceFrame(panels);
    ChildPushBack(frame);
    // The front tab is chosen before the leaf enters the tree, so the layout starts from the right
    // panel. A null front keeps whichever tab AddTabs left in front.
    if (front != nullptr) {
        frame->BringTabToFront(front);
    }
    mLayoutManager->AddFrame(relativeTo != nullptr ? relativeTo->GetLMFrame() : nullptr, where,
                             frame->GetLMFrame());
    InvalidateOwnArea();
    return frame;
}

// The frame leaves the layout tree first and the child list second. The pointer is taken by value,
// and the local copy keeps the frame alive through both removals, even if the window held the last
// other reference.
void TopLevelWindow::RemoveFrame(boost::intrusive_ptr<OS_WorkspaceFrame> osFrame, bool keepProxy) {
    // 1.
    boost::intrusive_ptr<WorkspaceFrame> frame(dynamic_cast<WorkspaceFrame*>(osFrame.get()));
    // Ends here for null and for frames that are not a WorkspaceFrame, such as a static element
    // without tabs.
    if (!frame) {
        return;
    }
    // 2.
    bool const hasHidden = frame->HasHiddenTabs();
    // With keepProxy the layout manager is also told whether the frame itself has hidden tabs to
    // come back to; the same flag decides below whether the frame object is kept.
    mLayoutManager->RemoveFrame(frame->GetLMFrame(), keepProxy, hasHidden);
    // 3.
    if (keepProxy && hasHidden) {
        // mHiddenFrames now holds a reference, so the frame and its hidden tabs outlive the
        // ChildRemove below. Without hidden tabs the frame is not listed, even when keepProxy is
        // true.
        frame->ShowFrame(false);
        mHiddenFrames.push_back(frame);
    }
    // 4.
    bool const hadFocus = frame->UI_HasKeyboardFocus(false);
    // 5.
    long const at = ChildFind(frame.get());
    WorkspaceFrame* neighbour = nullptr;
    // Searches backwards from the slot before the frame and stops at the nearest WorkspaceFrame.
    // With the children A, border, B and B being removed, at is 2: slot 1 fails the cast and slot
    // 0 gives A. If the frame is first, or was not found and the index is negative, the loop does
    // not run and neighbour stays null. This has to happen before ChildRemove, while the index is
    // still valid.
    for (long i = at - 1; i >= 0 && neighbour == nullptr; --i) {
        neighbour = dynamic_cast<WorkspaceFrame*>(GetChild(static_cast<unsigned long>(i)));
    }
    // 6.
    ChildRemove(frame.get());
    // 7.
    if (neighbour != nullptr && hadFocus) {
        // Focus moves just when the removed frame had it; removing a frame in the background
        // leaves the focus where it is.
        mWorkspace->SetFocusedTabPanel(neighbour->GetFrontTabPanel());
    }
    // 8.
    UI_Invalidate(nullptr);
}

// --- Finding frames ------------------------------------------------------------------------

WorkspaceFrame* TopLevelWindow::GetFrameFromLMFrame(Frame* leaf) const {
    // Without this test a null leaf would match a child whose own GetLMFrame() is null.
    if (leaf == nullptr) {
        return nullptr;
    }
    for (auto const& child : GetChildren()) {
        auto* frame = dynamic_cast<WorkspaceFrame*>(child.get());
        if (frame != nullptr && frame->GetLMFrame() == leaf) {
            return frame;
        }
    }
    return nullptr;
}

// Takes screen coordinates and returns the first match in child order, or null.
WorkspaceFrame* TopLevelWindow::GetFrameFromPos(PointT<long> const& globalPoint) const {
    for (auto const& child : GetChildren()) {
        auto* frame = dynamic_cast<WorkspaceFrame*>(child.get());
        if (frame == nullptr || !frame->IsFrameShown()) {
            continue;
        }
        RectT<long> const r = frame->UI_LocalToGlobal(frame->GetFrameRect());
        // A rim one pixel wide does not count as part of the frame. With left 100 and width 50, x
        // from 101 to 148 hits; 100 and 149 miss. On the line where two frames meet, neither is
        // reported.
        if (r.left + 1 <= globalPoint.x && globalPoint.x < r.left + r.width - 1 &&
            r.top + 1 <= globalPoint.y && globalPoint.y < r.top + r.height - 1) {
            return frame;
        }
    }
    return nullptr;
}

void TopLevelWindow::ResetRootFrame(Splitter* root,
                                    std::vector<boost::intrusive_ptr<WorkspaceFrame>>& frames,
                                    bool /*unused*/) {
    // The maximized frame belongs to the old tree, so that state is cleared before the root is
    // swapped.
    if (mLayoutManager->HasMaximizedFrame()) {
        mLayoutManager->SetMaximizedFrame(nullptr);
    }
    mLayoutManager->SwapRoot(root);
    // The static elements stay: their leaves are still the layout engine's border frames, and
    // the new tree does not replace them.
    for (unsigned long i = GetChildCount(); i-- > 0;) {
        auto* border = dynamic_cast<TablessWorkspaceFrame*>(GetChild(i));
        // Being a TablessWorkspaceFrame is not enough: its leaf must also belong to this window's
        // layout manager, otherwise the child is removed like the others.
        bool const isBorder =
            border != nullptr && border->GetLMFrame()->GetLayoutManager() == mLayoutManager.get();
        // The walk runs from the last child down, so removing slot i does not shift the slots
        // still to be visited.
        if (!isBorder) {
            ChildRemoveAt(i);
        }
    }
    // The new tree's frames may come from elsewhere, so both the leaf and the frame are pointed at
    // this window's layout manager.
    for (auto const& frame : frames) {
        ChildPushBack(frame);
        frame->GetLMFrame()->SetLayoutManager(mLayoutManager.get());
        frame->SetHostLayoutManager(mLayoutManager.get());
    }
}

// --- Panels --------------------------------------------------------------------------------

TabPanel* TopLevelWindow::GetLastTouchedTabPanel() const {
    TabPanel* best = nullptr;
    unsigned long bestStamp = 0;
    for (unsigned long i = GetChildCount(); i-- > 0;) {
        auto* frame = dynamic_cast<WorkspaceFrame*>(GetChild(i));
        TabPanel* const front = frame != nullptr ? frame->GetFrontTabPanel() : nullptr;
        // The comparison is strict and starts at 0, so a panel with stamp 0 is not picked, and on
        // a tie the later child wins because the walk starts at the back. With stamps 5, 9, 9 in
        // child order the third panel is returned.
        if (front != nullptr && front->GetTimeStamp() > bestStamp) {
            best = front;
            bestStamp = front->GetTimeStamp();
        }
    }
    return best;
}

void TopLevelWindow::SetToGlobalTabSize(RectT<long> const& target) {
    // 1.
    WorkspaceFrame* const root = GetRootFrame();
    TabPanel* const node = root != nullptr ? root->GetFrontTabPanel() : nullptr;
    if (node == nullptr) {
        return;
    }
    // The window grows by what the panel lacks, which leaves borders and tab well as they are.
    // With a 400 by 300 window, a 380 by 250 panel and a 500 by 350 target at the same position,
    // the window becomes 520 by 400.
    RectT<long> const w = UI_GetGlobalStructureRect();
    RectT<long> const p = GlobalBounds(*node);
    // 2.
    RectT<long> n(w.left + target.left - p.left, w.top + target.top - p.top,
                  w.width + target.width - p.width, w.height + target.height - p.height);
    UI_SetGlobalStructureRect(n);
    // 3. The tab well may wrap differently at the new width: the height is corrected once.
    RectT<long> const l = node->UI_GetLocalRect(true);
    // The panel is measured again after the resize. If it came out 330 high instead of 350 because
    // the tabs took another row, the height grows by the missing 20. Width and position are not
    // corrected here, and there is no second round.
    if (l.left != 0 || l.top != 0 || l.width != target.width || l.height != target.height) {
        n.height = n.height + target.height - l.height;
        UI_SetGlobalStructureRect(n);
    }
}

}  // namespace moxworkspace::workspace
