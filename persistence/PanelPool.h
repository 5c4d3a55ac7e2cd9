#pragma once

// The panels a restore or a build may reuse: every live panel of the workspace gathered before
// the rebuild, taken back by tab type so that a panel keeps its identity, name and live state.
// What is left at the end is orphaned.
#include <list>
#include <unordered_set>

#include <boost/intrusive_ptr.hpp>

#include "platform/moxcore/Strings.h"

namespace moxworkspace::workspace {

class TabPanel;
class Workspace;
class WorkspaceFrameBase;

class PanelPool {
public:
    using Panels = std::list<boost::intrusive_ptr<TabPanel>>;
    // The pooled panels that were hidden tabs.
    using HiddenSet = std::unordered_set<TabPanel const*>;

    // Gathers the workspace's panels into `panels`: for every window in child order, the tabs of
    // each of its frame windows (tabbed or tabless) in child and tab order, detached one by one;
    // then every hidden tab of the workspace, which go into `hidden` when it is given.
    static void Collect(Workspace& workspace, Panels& panels, HiddenSet* hidden = nullptr);
    // The first panel of `tabType` in `panels`, taken out; else a new one from the type's creator,
    // made for `frame`; null when there is neither. With `hidden`, a panel that was hidden
    // (`asHidden` true) or visible (false) before is preferred among those of the type, so that
    // two panels of one type do not trade places.
    static boost::intrusive_ptr<TabPanel> Take(Panels& panels, Workspace& workspace,
                                               moxcore::UTF8String const& tabType,
                                               WorkspaceFrameBase* frame,
                                               HiddenSet const* hidden = nullptr,
                                               bool asHidden = false);
    // The first panel of `tabType` in `panels` (preferred as for Take), taken out, or null.
    static boost::intrusive_ptr<TabPanel> TakePooled(Panels& panels,
                                                     moxcore::UTF8String const& tabType,
                                                     HiddenSet const* hidden = nullptr,
                                                     bool asHidden = false);
    // Tells the host of every panel left (all the pre-orphaning notes first), then drops them
    // one by one, each after its orphaning note.
    static void Orphan(Workspace& workspace, Panels& panels);
};

}  // namespace moxworkspace::workspace
