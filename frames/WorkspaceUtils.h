#pragma once

// Free functions for hosts and the library's menus: finding panels and windows, showing,
// hiding and toggling panels by tab type or by panel, moving the keyboard focus through all
// panels, and maximizing or restoring frames. A panel command follows one rule: a visible
// panel is closed, one behind another tab comes to the front, a closed one is reanimated
// where it used to be, and one that never existed is created.
//
// Searches visit the workspace's windows in child order, in each window its tabbed frames in
// child order (static elements are not searched), in each frame its visible tabs from index
// 0. Most functions hold one process-wide recursive lock ("WorkspaceUtilsMutex") for their
// whole run, which serialises them against each other and guards nothing else.
#include <list>

#include <boost/intrusive_ptr.hpp>

#include "platform/moxcore/Strings.h"

namespace moxworkspace::workspace {

class TabPanel;
class TopLevelWindow;
class Workspace;
class WorkspaceFrame;

namespace WorkspaceUtils {

// Visits panels; Visit returns true to go on, false to stop.
class TabVisitor {
public:
    TabVisitor() = default;
    virtual ~TabVisitor() = default;
    TabVisitor(TabVisitor const&) = delete;
    TabVisitor& operator=(TabVisitor const&) = delete;
    virtual bool Visit(TabPanel* panel) = 0;
};

class ConstTabVisitor {
public:
    ConstTabVisitor() = default;
    virtual ~ConstTabVisitor() = default;
    ConstTabVisitor(ConstTabVisitor const&) = delete;
    ConstTabVisitor& operator=(ConstTabVisitor const&) = delete;
    virtual bool Visit(TabPanel const* panel) = 0;
};

// Every visible tab in search order until a visit returns false; that false, else true.
bool VisitEachTab(Workspace const& workspace, TabVisitor& visitor);
bool VisitEachTab(Workspace const& workspace, ConstTabVisitor& visitor);

// The visible tab with that panel ID; hidden panels are not searched.
TabPanel* FindTabFromTabPanelID(Workspace const& workspace, unsigned long id);
// The first visible tab whose UI node ID is `id`; an empty ID finds nothing.
TabPanel* FindTabFromID(TopLevelWindow const& window, moxcore::UTF8String const& id);
TabPanel* FindTabFromID(Workspace const& workspace, moxcore::UTF8String const& id);
// The first window whose UI node ID is `id`; an empty ID finds nothing.
TopLevelWindow* FindTopLevelWindowFromID(Workspace const& workspace, moxcore::UTF8String const& id);
// The first visible tab of the type, with its index in its frame when `index` is not null.
TabPanel* FindFirstTabOfType(Workspace const& workspace, moxcore::UTF8String const& tabType,
                             long* index);
// Appends every visible tab of the type, and its index when `indices` is not null.
void FindAllTabsOfType(Workspace const& workspace, moxcore::UTF8String const& tabType,
                       std::list<TabPanel*>& panels, std::list<long>* indices);
// The main window of the workspace of the first of the process's windows that belongs to one.
TopLevelWindow* FindMainTopLevelWindow();

// Whether the panel lives in the window (in its maximized frame, when `honorMaximized` and
// the window has one); `shown` tells whether it is the visible tab there.
bool TabIsShownInTLW(TopLevelWindow const& window, TabPanel const& panel, bool& shown,
                     bool honorMaximized);
bool TabIsShown(Workspace const& workspace, boost::intrusive_ptr<TabPanel> const& panel,
                bool& shown);
bool TabIsShown(Workspace const& workspace, moxcore::UTF8String const& tabType, bool& shown);

// The window has more than one frame.
bool CanHaveMaximizedFrame(TopLevelWindow* window);
// Restores the window's maximized frame if it has one, else maximizes `frame` and focuses its
// front panel. False, changing nothing, in a window with fewer than two frames.
bool ToggleThisFrameMaximizationState(Workspace& workspace, WorkspaceFrame* frame);
// The same for the frame under the mouse pointer; false when there is none.
bool ToggleFrameMaximizationState(Workspace& workspace);
// Focuses the next (or previous) visible tab in search order, wrapping around; the first (or
// last) one when no panel has the focus. False when there is no tab.
bool ChangeFocusTabPanel(Workspace& workspace, bool forward);

// The panel that shows the type afterwards: reanimated in a frame, a placeholder or a removed
// window, else new in a new floating window; null when the type cannot be made.
TabPanel* CreateOrReanimateTab(Workspace& workspace, moxcore::UTF8String const& tabType);
// The panel command for a type: close it when it is the visible tab (with `focusFirst`, a
// visible panel without the focus is only focused first), front it when it is behind, else
// reanimate or create it.
void ToggleTabState(Workspace& workspace, moxcore::UTF8String const& tabType, bool focusFirst);
void ToggleTabState(Workspace& workspace, boost::intrusive_ptr<TabPanel> panel, bool focusFirst);
// The main window's tool bar (top static element) and status bar (bottom static element).
void ToggleToolbarTabState(Workspace& workspace, moxcore::UTF8String const& tabType);
void ToggleStatusbarTabState(Workspace& workspace, moxcore::UTF8String const& tabType);

}  // namespace WorkspaceUtils

}  // namespace moxworkspace::workspace
