/*
 * Gathers a workspace's live panels into one list, hands them back by tab type, and announces and
 * releases the ones left over. Collect runs first and puts visible panels ahead of hidden ones,
 * noting the hidden ones in a set. Take tries TakePooled before it turns to the type's creator, so
 * a live panel wins over a new one. Orphan comes last and empties the list.
 */
#include "persistence/PanelPool.h"

#include <iterator>

#include "frames/TabPanel.h"
#include "frames/WorkspaceFrameBase.h"
#include "workspace/TabCreator.h"
#include "workspace/TopLevelWindow.h"
#include "workspace/Workspace.h"

namespace moxworkspace::workspace {

void PanelPool::Collect(Workspace& workspace, Panels& panels, HiddenSet* hidden) {
    for (TopLevelWindow* window : workspace.GetTopLevelWindows()) {
        // Detaching tabs leaves the frames where they are, so the child list stays valid.
        for (auto const& child : window->GetChildren()) {
            auto* frame = dynamic_cast<WorkspaceFrameBase*>(child.get());
            if (frame == nullptr) {
                continue;
            }
            // Taking index 0 each time lets the next tab move up into that place, so no index has
            // to be kept; a null panel ends the loop.
            while (boost::intrusive_ptr<TabPanel> panel = frame->DetachTabPanel(0)) {
                panels.push_back(std::move(panel));
            }
        }
    }
    // This count marks where the hidden panels begin. With 3 visible and 2 hidden panels the
    // iterator skips 3 and the last 2 enter the set.
    std::size_t const visible = panels.size();
    workspace.FindAllHiddenTabs(panels);
    if (hidden != nullptr) {
        auto it = panels.begin();
        std::advance(it, static_cast<long>(visible));
        for (; it != panels.end(); ++it) {
            hidden->insert(it->get());
        }
    }
}

boost::intrusive_ptr<TabPanel> PanelPool::TakePooled(Panels& panels,
                                                     moxcore::UTF8String const& tabType,
                                                     HiddenSet const* hidden, bool asHidden) {
    auto found = panels.end();
    for (auto it = panels.begin(); it != panels.end(); ++it) {
        if ((*it)->GetTabType() != tabType) {
            continue;
        }
        // A panel with the wanted earlier visibility ends the search, while the first one of the
        // type is remembered as a fallback. With a visible A before a hidden A and `asHidden`
        // true, the second is taken; were the hidden one absent, the first would do.
        if (hidden == nullptr || (hidden->count(it->get()) != 0) == asHidden) {
            found = it;
            break;
        }
        if (found == panels.end()) {
            found = it;
        }
    }
    if (found == panels.end()) {
        return nullptr;
    }
    // The reference is moved out before the entry is erased, so the panel survives its removal
    // from the list.
    boost::intrusive_ptr<TabPanel> panel = std::move(*found);
    panels.erase(found);
    return panel;
}

boost::intrusive_ptr<TabPanel> PanelPool::Take(Panels& panels, Workspace& workspace,
                                               moxcore::UTF8String const& tabType,
                                               WorkspaceFrameBase* frame, HiddenSet const* hidden,
                                               bool asHidden) {
    if (boost::intrusive_ptr<TabPanel> panel = TakePooled(panels, tabType, hidden, asHidden)) {
        return panel;
    }
    TabCreator const* const creator = workspace.FindCreator(tabType);
    if (creator == nullptr) {
        return nullptr;
    }
    return boost::intrusive_ptr<TabPanel>(creator->CreateTabPanel(&workspace, frame));
}

void PanelPool::Orphan(Workspace& workspace, Panels& panels) {
    for (auto const& panel : panels) {
        workspace.NotifyPreOrphaning(panel.get());
    }
    while (!panels.empty()) {
        // The note goes out while the list still holds its reference, because pop_front may
        // destroy the panel.
        workspace.NotifyOrphaning(panels.front().get());
        panels.pop_front();
    }
}

}  // namespace moxworkspace::workspace
