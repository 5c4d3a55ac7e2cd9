/*
 * Rebuilds a window from a plan, reusing pooled panels where it can. Restore first builds a
 * complete tree outside the window, with RestoreSplitter and RestoreChild descending the plan and
 * frames or placeholders filling the leaves. It then places the window, installs the tree, adds
 * the main window's static elements and lays everything out. The pool is shared and shrinks with
 * each panel taken, and states are moved out of the plan, so a plan serves for one restore.
 */
#include "persistence/WindowRestorer.h"

#include "frames/TabPanel.h"
#include "frames/WorkspaceFrame.h"
#include "layout/FrameDataProxy.h"
#include "layout/NodeCast.h"
#include "layout/Splitter.h"
#include "layout/TreeWalk.h"
#include "persistence/DefinitionKeys.h"
#include "platform/moxui/manager/UI_NodeManager.h"
#include "workspace/TopLevelWindow.h"
#include "workspace/Workspace.h"
#include "workspace/WorkspaceBorderElement.h"

namespace moxworkspace::workspace {

namespace {

using moxcore::PropList;
using moxcore::UTF8String;

// Sets the child's parent and the parent's slot together, since code that climbs the tree and code
// that descends it rely on different links.
void Link(Splitter* parent, bool first, LayoutManagerElement* child) {
    child->SetParent(parent);
    if (first) {
        parent->SetLeftOrTop(child);
    } else {
        parent->SetRightOrBottom(child);
    }
}

void SetSideVisible(Splitter* parent, bool first, bool visible) {
    if (first) {
        parent->SetLeftOrTopVisible(visible);
    } else {
        parent->SetRightOrBottomVisible(visible);
    }
}

// Owns a tree that is not installed yet: when the restore fails before the window takes it,
// its splitters and placeholders go (the frames belong to their frame windows).
class PendingTree {
public:
    explicit PendingTree(Splitter* holder) : mHolder(holder) {}
    ~PendingTree() {
        if (mHolder == nullptr) {
            return;
        }
        // The nodes are listed first and deleted afterwards, because the walk still needs a
        // splitter's child links after visiting it.
        std::vector<LayoutManagerElement*> owned;
        WalkPreOrder(mHolder, [&](LayoutManagerElement* node) {
            if (!node->IsFrameNode()) {
                owned.push_back(node);
            }
        });
        for (LayoutManagerElement* node : owned) {
            delete node;
        }
    }
    PendingTree(PendingTree const&) = delete;
    PendingTree& operator=(PendingTree const&) = delete;
    // Gives up ownership, after which the destructor does nothing; without this the installed tree
    // would be deleted when Restore returns.
    Splitter* Release() {
        Splitter* const holder = mHolder;
        mHolder = nullptr;
        return holder;
    }

private:
    Splitter* mHolder;
};

// Moves a stored normal rectangle onto the live monitors, so that a state saved on a monitor
// that is gone does not put the window off screen.
void KeepStateOnMonitors(PropList& state, moxui::ui::MonitorInfo const& monitors,
                         bool allowPastMonitors) {
    std::vector<long> normal;
    // A missing or malformed rectangle leaves the state as it was.
    if (!state.GetValue("NormalPos", normal) || normal.size() != 4) {
        return;
    }
    // The stored form holds edges while RectT holds a size: 100, 50, 900, 650 becomes a rectangle
    // of 800 by 600 at 100, 50. It is turned back into edges when stored again.
    RectT<long> r(normal[0], normal[1], normal[2] - normal[0], normal[3] - normal[1]);
    if (r.width <= 0 || r.height <= 0) {
        return;
    }
    monitors.EnsureRectIsVisible(r, allowPastMonitors);
    state.SetValue("NormalPos",
                   std::vector<long>{r.left, r.top, r.left + r.width, r.top + r.height});
}

}  // namespace

WindowRestorer::WindowRestorer(Workspace& workspace, TopLevelWindow& window,
                               PanelPool::Panels& pool, PanelPool::HiddenSet const* hidden)
    : mWorkspace(workspace),
      mWindow(window),
      mManager(window.GetLayoutManager()),
      mPool(pool),
      mHidden(hidden) {}

void WindowRestorer::Restore(WindowPlan& plan, bool placement, bool restoreMaximized,
                             bool forceConstraint) {
    moxui::ui::UI_NodeManager::GroupingFocusChanges const grouping(true);
    mFrames.clear();
    // 1, 2.
    auto* const holder = new Splitter(mManager, /*vertical=*/false);
    // Takes charge of the holder before any child is made, so an exception while panels load their
    // states still frees the partly built tree.
    PendingTree pending(holder);
    RestoreSplitter(holder, plan.holder);
    // 3.
    bool secondPass = false;
    // Place is not called unless placement is wanted. A false result means the plain rectangle was
    // used instead of a stored window state, and `forceConstraint` then asks for the second layout
    // pass.
    if (placement && !Place(plan) && forceConstraint) {
        secondPass = true;
    }
    // 4.
    mWindow.UI_Show(true);
    // 5.
    mWindow.ResetRootFrame(pending.Release(), mFrames, true);
    // 6.
    if (mWindow.IsMain()) {
        // The plan's elements and kStaticElements are read with the same index, so both must list
        // the sides in the same order.
        for (std::size_t i = 0; i < 4; ++i) {
            StaticElementPlan const& element = plan.staticElements[i];
            if (!element.present) {
                continue;
            }
            LayoutManager::InsertionType const side = definition::kStaticElements[i].side;
            // The element's own panel comes back when it was pooled.
            if (boost::intrusive_ptr<TabPanel> panel =
                    PanelPool::TakePooled(mPool, element.tabType, mHidden, false)) {
                mWindow.SetStaticElement(panel, side, false);
            } else {
                mWindow.SetStaticElement(element.tabType, side, false);
            }
        }
    }
    // 7.
    RectT<long> const now = mWindow.UI_GetGlobalStructureRect();
    // The window may not have taken the planned size. If 800 by 600 was planned and it now
    // measures 780 by 600, the layout runs a second time; a difference in position alone does not
    // count.
    if (now.width != plan.rect.width || now.height != plan.rect.height) {
        secondPass = true;
    }
    // 8.
    RectT<long> const local = mWindow.UI_GetLocalRect(false);
    // Both passes use the client rectangle, and the second differs from the first in its second
    // argument.
    mManager->Layout(local, false, true, false);
    if (secondPass) {
        mManager->Layout(local, true, true, false);
    }
    // 9.
    if (restoreMaximized && plan.hasMaxFramePath) {
        // Comes after the tree is installed, because the path is followed from the manager's
        // current root.
        RestoreMaximizedFrame(plan.maxFramePath);
    }
}

bool WindowRestorer::Place(WindowPlan& plan) {
    moxui::ui::MonitorInfo const& monitors = *mWorkspace.MOX_GetMonitorInfo();
    if (plan.hasWinState) {
        // The rectangle is corrected before the window reads the state, since a state that is
        // accepted returns from here without using the plain rectangle.
        KeepStateOnMonitors(plan.winState, monitors, mWindow.CanMegaZoom());
        if (mWindow.RestoreWindowStateData(plan.winState)) {
            mManager->SetContainingRect(mWindow.UI_GetLocalRect(false));
            return true;
        }
    }
    // Works on a copy so that the plan keeps its original size, which Restore later compares with
    // the window's real one.
    RectT<long> rect = plan.rect;
    monitors.EnsureRectIsVisible(rect, mWindow.CanMegaZoom());
    mWindow.UI_SetGlobalStructureRect(rect);
    // The stored rectangle is the window's outer one; the tree lies in its client area.
    mManager->SetContainingRect(mWindow.UI_GetLocalRect(false));
    return false;
}

void WindowRestorer::RestoreSplitter(Splitter* splitter, NodePlan& node) {
    splitter->SetVertical(node.vertical);
    splitter->SetPlacement(node.placement);
    // The stored visibility is set before the children are made, so a placeholder built afterwards
    // can still turn its own side off.
    splitter->SetLeftOrTopVisible(node.firstVisible);
    splitter->SetRightOrBottomVisible(node.secondVisible);
    if (node.first) {
        RestoreChild(splitter, true, *node.first);
    }
    if (node.second) {
        RestoreChild(splitter, false, *node.second);
    }
}

void WindowRestorer::RestoreChild(Splitter* parent, bool first, NodePlan& node) {
    switch (node.kind) {
        case NodePlan::Kind::kSplitter: {
            auto* const splitter = new Splitter(mManager, node.vertical);
            // The splitter is linked before its children are restored, so the pending tree can
            // find and delete it if one of them fails.
            Link(parent, first, splitter);
            RestoreSplitter(splitter, node);
            break;
        }
        case NodePlan::Kind::kFrame:
            RestoreFrame(parent, first, node);
            break;
        case NodePlan::Kind::kPlaceholder:
            RestorePlaceholder(parent, first, node.reanimTabs);
            break;
    }
}

void WindowRestorer::LoadState(TabPanel& panel, TabPlan& tab) {
    // The state is moved out of the plan into a local list that lives until the panel has read it;
    // the plan's entry should not be loaded again.
    PropList state = std::move(tab.state);
    panel.LoadStateData(&state);
}

void WindowRestorer::RestoreFrame(Splitter* parent, bool first, NodePlan& node) {
    // 1.
    boost::intrusive_ptr<WorkspaceFrame> frame = mWindow.CreateWorkspaceFrame();
    // Alive for as long as the unfinished tree may point at its leaf.
    mMadeFrames.push_back(frame);
    // The leaf is linked before any tab is added, and the link is undone below if no tab could be
    // made.
    Link(parent, first, frame->GetLMFrame());
    // 2.
    unsigned long added = 0;
    for (TabPlan& tab : node.tabs) {
        boost::intrusive_ptr<TabPanel> panel =
            PanelPool::Take(mPool, mWorkspace, tab.type, frame.get(), mHidden, false);
        // A type with neither a pooled panel nor a creator is skipped, so the frame may end up
        // with fewer tabs than the plan names.
        if (!panel) {
            continue;
        }
        // A tab without a stored state is added as it is, so a pooled panel is not given an empty
        // state to load.
        if (tab.hasState) {
            LoadState(*panel, tab);
        }
        // A panel that can serve as a border element is turned into a regular tab before it joins
        // the frame.
        if (auto* element = dynamic_cast<WorkspaceBorderElement*>(panel.get())) {
            element->ConvertToRegularTab();
        }
        frame->AddTab(panel);
        ++added;
    }
    // 3, 4.
    if (added == 0) {
        // Both links are cut because this frame is not passed on to the window. The side then
        // stays empty, or a placeholder takes it when there are tabs to reanimate.
        if (first) {
            parent->SetLeftOrTop(nullptr);
        } else {
            parent->SetRightOrBottom(nullptr);
        }
        frame->GetLMFrame()->SetParent(nullptr);
        if (!node.reanimTabs.empty()) {
            RestorePlaceholder(parent, first, node.reanimTabs);
        }
        return;
    }
    mFrames.push_back(frame);
    TabDataList removed;
    for (TabPlan& tab : node.reanimTabs) {
        // Types that do not hide when closed are kept as type and text, without making a panel.
        // The others come back as live panels in the frame's hidden tabs.
        if (!mWorkspace.TabTypeHidesWhenClosed(tab.type)) {
            removed.emplace_back(tab.type, tab.text);
            continue;
        }
        boost::intrusive_ptr<TabPanel> panel =
            PanelPool::Take(mPool, mWorkspace, tab.type, frame.get(), mHidden, true);
        if (!panel) {
            continue;
        }
        panel->SetFrame(nullptr);
        LoadState(*panel, tab);
        frame->CacheTabData(panel, true);
    }
    if (!removed.empty()) {
        frame->SetRemovedTabData(removed);
    }
    // 5.
    unsigned long front = static_cast<unsigned long>(node.frontTab);
    // Skipped tabs can leave the stored index too high. If A, B, C was planned with C in front and
    // B could not be made, index 2 becomes 1, which is still C. At least one tab was added by this
    // point, so subtracting 1 does not wrap.
    if (front >= frame->GetTabCount()) {
        front = frame->GetTabCount() - 1;
    }
    frame->BringTabToFront(front);
}

// Sorts the entries into live hidden panels and plain removed entries, then builds the placeholder
// that fits: one tied to a hidden frame, or one that merely lists the removed tabs.
void WindowRestorer::RestorePlaceholder(Splitter* parent, bool first,
                                        std::vector<TabPlan>& entries) {
    boost::intrusive_ptr<WorkspaceFrame> hiddenFrame;
    TabDataList removed;
    for (TabPlan& tab : entries) {
        if (!mWorkspace.TabTypeHidesWhenClosed(tab.type)) {
            removed.emplace_back(tab.type, tab.text);
            continue;
        }
        // The frame is created at the first type that hides when closed, so a placeholder of
        // removed tabs alone needs none.
        if (!hiddenFrame) {
            hiddenFrame = mWindow.CreateWorkspaceFrame();
        }
        boost::intrusive_ptr<TabPanel> panel =
            PanelPool::Take(mPool, mWorkspace, tab.type, hiddenFrame.get(), mHidden, true);
        if (!panel) {
            continue;
        }
        panel->SetFrame(nullptr);
        LoadState(*panel, tab);
        hiddenFrame->CacheTabData(panel, true);
    }
    FrameDataProxy* proxy = nullptr;
    // A hidden frame stands in the tree only when it holds a panel.
    if (hiddenFrame && hiddenFrame->HasHiddenTabs()) {
        hiddenFrame->ShowFrame(false);
        mWindow.AddHiddenFrame(hiddenFrame);
        proxy = new FrameDataProxy(mManager, hiddenFrame->GetLMFrame());
        if (!removed.empty()) {
            // Placeholder and hidden frame both receive the removed tabs, so whoever lists the
            // tabs of both has to allow for the repetition.
            proxy->SetTabData(removed);
            hiddenFrame->SetRemovedTabData(removed);
        }
    } else {
        proxy = new FrameDataProxy(mManager, removed);
    }
    Link(parent, first, proxy);
    // Overrides the visibility the plan stored for this side, since a placeholder shows nothing.
    SetSideVisible(parent, first, false);
}

void WindowRestorer::RestoreMaximizedFrame(UTF8String const& path) {
    if (path.empty()) {
        return;
    }
    LayoutManagerElement* node = mManager->GetRootSplitter();
    // Each character picks a side: "01" goes to the root's left or top child and then to that
    // one's right or bottom child. An unknown character, a missing child or a step below a leaf
    // ends the method with nothing maximized.
    for (char const step : path) {
        Splitter* const splitter = AsSplitter(node);
        if (splitter == nullptr || (step != '0' && step != '1')) {
            return;
        }
        node = step == '0' ? splitter->GetLeftOrTop() : splitter->GetRightOrBottom();
        if (node == nullptr) {
            return;
        }
    }
    // A path that ends at a splitter or a placeholder is ignored, because the tree may have come
    // out differently from the plan when panels could not be made.
    if (Frame* const frame = AsFrame(node)) {
        mManager->SetMaximizedFrame(frame);
    }
}

}  // namespace moxworkspace::workspace
