#pragma once

// Rebuilds one top-level window from a checked window plan: a new tree of splitters, frames and
// placeholders with panels taken from a pool, the window's placement, the static elements of
// the main window, the layout and the maximized frame.
#include <vector>

#include <boost/intrusive_ptr.hpp>

#include "persistence/DefinitionPlan.h"
#include "persistence/PanelPool.h"

namespace moxworkspace::workspace {

class LayoutManager;
class LayoutManagerElement;
class Splitter;
class TopLevelWindow;
class Workspace;
class WorkspaceFrame;

class WindowRestorer {
public:
    // `hidden`, when given, names the pooled panels that were hidden tabs.
    WindowRestorer(Workspace& workspace, TopLevelWindow& window, PanelPool::Panels& pool,
                   PanelPool::HiddenSet const* hidden = nullptr);

    // `plan` gives up the parsed panel states it hands to the panels. `placement`: apply the
    // stored rectangle or window state; `restoreMaximized`: maximize the stored frame;
    // `forceConstraint`: a constraint pass when the window state could not be applied.
    void Restore(WindowPlan& plan, bool placement, bool restoreMaximized, bool forceConstraint);

private:
    void RestoreSplitter(Splitter* splitter, NodePlan& node);
    void RestoreChild(Splitter* parent, bool first, NodePlan& node);
    void RestoreFrame(Splitter* parent, bool first, NodePlan& node);
    void RestorePlaceholder(Splitter* parent, bool first, std::vector<TabPlan>& entries);
    // Gives a panel its state: the parsed list when there is one, else an empty list.
    static void LoadState(TabPanel& panel, TabPlan& tab);
    // Places the window from its stored state or rectangle; false when a stored state was not
    // applied.
    bool Place(WindowPlan& plan);
    void RestoreMaximizedFrame(moxcore::UTF8String const& path);

    Workspace& mWorkspace;
    TopLevelWindow& mWindow;
    LayoutManager* mManager;
    PanelPool::Panels& mPool;
    PanelPool::HiddenSet const* mHidden;
    std::vector<boost::intrusive_ptr<WorkspaceFrame>> mFrames;
    // Every frame window made for the tree, kept until the restorer goes.
    std::vector<boost::intrusive_ptr<WorkspaceFrame>> mMadeFrames;
};

}  // namespace moxworkspace::workspace
