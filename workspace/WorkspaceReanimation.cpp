// Records of removed floating windows: finding the one that holds a panel or a tab type,
// bringing its window back, and gathering every hidden panel of the workspace.
#include <algorithm>

#include "frames/TabPanel.h"
#include "frames/WorkspaceFrame.h"
#include "persistence/WindowReanimateData.h"
#include "platform/moxcore/Error.h"
#include "platform/moxcore/PropList.h"
#include "platform/moxcore/PropListXML.h"
#include "workspace/TopLevelWindow.h"
#include "workspace/Workspace.h"

namespace moxworkspace::workspace {

namespace {

// Whether a record's window definition can be read; a record whose definition does not read
// stays, unused.
bool DefinitionReads(Workspace::WindowReanimateData const& record) {
    if (record.GetWindowDefinition().empty()) {
        return true;
    }
    moxcore::PropList list;
    try {
        moxcore::proplist::utils::ReadPropList(record.GetWindowDefinition(), list);
    } catch (moxcore::Error const&) {
        return false;
    }
    return true;
}

// Removes one occurrence of `type` from `types`.
void TakeOneType(std::list<moxcore::UTF8String>& types, moxcore::UTF8String const& type) {
    auto const found = std::find(types.begin(), types.end(), type);
    if (found != types.end()) {
        types.erase(found);
    }
}

// What the new window's root frame keeps of the record besides its front panel: the record's
// other hidden panels as hidden tabs and its other tab types as removed tabs, so that each can
// still come back in this window.
void KeepRestOfRecord(WorkspaceFrame& frame, Workspace::WindowReanimateData& record,
                      TabPanel const* front, moxcore::UTF8String const* frontType) {
    std::list<moxcore::UTF8String> types = record.GetRemovedTabTypes();
    for (auto panel : record.GetHiddenPanels()) {
        TakeOneType(types, panel->GetTabType());
        if (panel.get() != front) {
            frame.CacheTabData(panel, true);
        }
    }
    if (frontType != nullptr) {
        TakeOneType(types, *frontType);
    }
    for (auto const& type : types) {
        frame.AddRemovedTabData(type, moxcore::UTF8String());
    }
}

}  // namespace

void Workspace::ClearRemovedWindowData() {
    mRemovedWindows.clear();
}

bool Workspace::CanReanimateWindow(moxcore::UTF8String const& tabType) const {
    return std::any_of(mRemovedWindows.begin(), mRemovedWindows.end(),
                       [&](auto const& record) { return record->HoldsTabType(tabType); });
}

bool Workspace::CanReanimateWindow(boost::intrusive_ptr<TabPanel> const& panel) const {
    return std::any_of(mRemovedWindows.begin(), mRemovedWindows.end(),
                       [&](auto const& record) { return record->HoldsPanel(panel); });
}

bool Workspace::ReanimateWindow(boost::intrusive_ptr<TabPanel> const& panel) {
    // Floating windows are owned by the main window: without one nothing can come back.
    if (!panel || GetMainTopLevelWindow() == nullptr) {
        return false;
    }
    for (auto it = mRemovedWindows.begin(); it != mRemovedWindows.end(); ++it) {
        if (!(*it)->HoldsPanel(panel)) {
            continue;
        }
        // 1.
        if (!DefinitionReads(**it)) {
            continue;
        }
        boost::intrusive_ptr<WindowReanimateData> const record = *it;
        // 5. The record is used up before its panels find their new frames.
        mRemovedWindows.erase(it);
        // 2, 3, 4. The new window's root frame holds the panel and keeps the rest of the
        // record for reanimation.
        boost::intrusive_ptr<TopLevelWindow> const window = AddTopLevelWindow(false, nullptr);
        boost::intrusive_ptr<WorkspaceFrame> const frame = window->CreateRootFrame(panel, true);
        KeepRestOfRecord(*frame, *record, panel.get(), nullptr);
        return true;
    }
    return false;
}

bool Workspace::ReanimateWindow(moxcore::UTF8String const& tabType) {
    if (GetMainTopLevelWindow() == nullptr) {
        return false;
    }
    for (auto it = mRemovedWindows.begin(); it != mRemovedWindows.end(); ++it) {
        if (!(*it)->HoldsTabType(tabType)) {
            continue;
        }
        // 1.
        if (!DefinitionReads(**it)) {
            continue;
        }
        boost::intrusive_ptr<WindowReanimateData> const record = *it;
        // 2, 3, 4. The new window's root frame holds a new panel of the type and keeps the
        // rest of the record for reanimation.
        boost::intrusive_ptr<TopLevelWindow> const window = AddTopLevelWindow(false, nullptr);
        boost::intrusive_ptr<WorkspaceFrame> const frame =
            window->CreateRootFrame(tabType, true, false);
        if (!frame) {
            // No panel of the type can be made: the window goes again and the record stays.
            RemoveWindow(window.get(), false);
            return false;
        }
        KeepRestOfRecord(*frame, *record, nullptr, &tabType);
        // 5.
        mRemovedWindows.remove(record);
        return true;
    }
    return false;
}

void Workspace::FindAllHiddenTabs(TabPanelList& panels) {
    auto const takeFrom = [&panels](WorkspaceFrame& frame) {
        for (auto it = frame.HiddenTabsBegin(); it != frame.HiddenTabsEnd(); ++it) {
            (*it)->UI_SetParent(nullptr);
            panels.push_back(*it);
        }
        frame.DestroyHiddenTabs();
    };
    for (TopLevelWindow* window : GetTopLevelWindows()) {
        for (auto const& child : window->GetChildren()) {
            if (auto* frame = dynamic_cast<WorkspaceFrame*>(child.get())) {
                takeFrom(*frame);
            }
        }
        for (auto it = window->HiddenFramesBegin(); it != window->HiddenFramesEnd(); ++it) {
            takeFrom(**it);
        }
    }
    for (auto const& record : mRemovedWindows) {
        for (auto const& panel : record->GetHiddenPanels()) {
            panel->UI_SetParent(nullptr);
            panels.push_back(panel);
        }
    }
}

}  // namespace moxworkspace::workspace
