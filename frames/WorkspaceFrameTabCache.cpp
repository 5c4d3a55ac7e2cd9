// The closed tabs a tabbed frame keeps so that they can come back in the same place: hidden
// tabs (the live panels) and removed tabs (tab type and saved state), and closing every tab.
#include <algorithm>

#include "frames/TabPanel.h"
#include "frames/WorkspaceFrame.h"
#include "platform/moxcore/Error.h"
#include "platform/moxcore/PropList.h"
#include "platform/moxcore/PropListXML.h"
#include "workspace/Workspace.h"

namespace moxworkspace::workspace {

void WorkspaceFrame::CacheTabData(boost::intrusive_ptr<TabPanel>& panel, bool hide) {
    if (!panel) {
        return;
    }
    if (hide) {
        mHiddenTabs.push_back(panel);
        return;
    }
    moxcore::PropList state;
    panel->SaveStateData(&state);
    mRemovedTabs.emplace_back(panel->GetTabType(), state.OutputAsXMLFragment());
}

void WorkspaceFrame::AddRemovedTabData(moxcore::UTF8String const& tabType,
                                       moxcore::UTF8String const& state) {
    mRemovedTabs.emplace_back(tabType, state);
}

bool WorkspaceFrame::CanReanimateTab(moxcore::UTF8String const& tabType) const {
    return std::any_of(mRemovedTabs.begin(), mRemovedTabs.end(),
                       [&](auto const& entry) { return entry.first == tabType; });
}

bool WorkspaceFrame::CanReanimateTab(boost::intrusive_ptr<TabPanel> const& panel) const {
    return panel && std::find(mHiddenTabs.begin(), mHiddenTabs.end(), panel) != mHiddenTabs.end();
}

bool WorkspaceFrame::ReanimateTab(boost::intrusive_ptr<TabPanel> const& panel) {
    auto const found = std::find(mHiddenTabs.begin(), mHiddenTabs.end(), panel);
    if (!panel || found == mHiddenTabs.end()) {
        return false;
    }
    // Held: the list entry is the panel's only reference while it is hidden.
    boost::intrusive_ptr<TabPanel> const hold = panel;
    AddTab(hold);
    mHiddenTabs.erase(std::find(mHiddenTabs.begin(), mHiddenTabs.end(), hold));
    return true;
}

void WorkspaceFrame::ReanimateTab(moxcore::UTF8String const& tabType) {
    auto entry = std::find_if(mRemovedTabs.begin(), mRemovedTabs.end(),
                              [&](auto const& e) { return e.first == tabType; });
    // Taken before the panel exists: the panel's creation may change the list.
    bool const hadEntry = entry != mRemovedTabs.end();
    moxcore::UTF8String const state = hadEntry ? entry->second : moxcore::UTF8String();
    TabPanel* const panel = AddTab(tabType);
    if (panel == nullptr) {
        return;
    }
    if (!hadEntry) {
        return;
    }
    if (!state.empty()) {
        // A state that does not read is dropped: the panel keeps the state it was made with,
        // and the user is not troubled with an error about a panel that did open.
        moxcore::PropList list;
        bool readable = true;
        try {
            moxcore::proplist::utils::ReadPropList(state, list);
        } catch (moxcore::Error const&) {
            readable = false;
        }
        if (readable) {
            panel->LoadStateData(&list);
        }
    }
    entry = std::find_if(mRemovedTabs.begin(), mRemovedTabs.end(),
                         [&](auto const& e) { return e.first == tabType && e.second == state; });
    if (entry != mRemovedTabs.end()) {
        mRemovedTabs.erase(entry);
    }
}

void WorkspaceFrame::DetachHiddenTabs() {
    for (auto const& panel : mHiddenTabs) {
        panel->UI_SetParent(nullptr);
    }
}

void WorkspaceFrame::RemoveAllTabs(bool onlyObliterating) {
    // Held: the frame leaves its window when its last tab goes.
    boost::intrusive_ptr<WorkspaceFrame> const hold(this);
    for (unsigned long i = GetTabCount(); i-- > 0;) {
        if (TabPanel* const panel = GetTabPanel(i)) {
            panel->NotifyFrameIsClosing();
        }
    }
    for (unsigned long i = GetTabCount(); i-- > 0;) {
        TabPanel* const panel = GetTabPanel(i);
        if (panel == nullptr || (onlyObliterating && !panel->ObliterateWhenClosed())) {
            continue;
        }
        GetWorkspace()->RemoveTab(this, panel, true, true);
    }
}

}  // namespace moxworkspace::workspace
