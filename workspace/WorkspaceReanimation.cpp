// Records of removed floating windows: finding the one that holds a panel or a tab type,
// bringing its window back, and gathering every hidden panel of the workspace.
#include <algorithm>

#include "frames/TabPanel.h"
#include "frames/WorkspaceFrame.h"
#include "persistence/WindowReanimateData.h"
#include "persistence/WorkspaceDefinition.h"
#include "platform/moxcore/Error.h"
#include "platform/moxcore/PropList.h"
#include "platform/moxcore/PropListXML.h"
#include "workspace/TopLevelWindow.h"
#include "workspace/Workspace.h"

namespace moxworkspace::workspace {

namespace {

// Parses the record's window definition into `list`; false when it does not read (the
// record then stays, unused). An empty definition reads as an empty list.
bool ReadDefinition(Workspace::WindowReanimateData const& record, moxcore::PropList& list) {
    if (record.GetWindowDefinition().empty()) {
        return true;
    }
    try {
        moxcore::proplist::utils::ReadPropList(record.GetWindowDefinition(), list);
    } catch (moxcore::Error const&) {
        return false;
    }
    return true;
}

// Rebuilds the record's window in `window` from its parsed definition, with the record's
// hidden panels to take from; false, with `window` unchanged, when the definition is not a
// window. A record without a definition rebuilds nothing.
bool RestoreRecordWindow(Workspace& workspace, TopLevelWindow& window,
                         Workspace::WindowReanimateData const& record,
                         moxcore::PropList const& definition) {
    if (record.GetWindowDefinition().empty()) {
        return true;
    }
    // A copy: the record keeps its panels until it is used up.
    Workspace::TabPanelList pool = record.GetHiddenPanels();
    try {
        RestoreWindowDefinition(workspace, window, definition, pool, /*placement=*/true,
                                /*restoreMaximizedFrames=*/false, /*forceConstraintLayout=*/false);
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

// Brings back the window of the first of `records` that `holds` accepts, then lets `fill` put
// what was asked for into it. A record whose definition does not read or restore is passed over
// and kept. When `fill` fails the window goes again, the record stays and no further record is
// tried; when it succeeds the record is used up.
template <typename Holds, typename Fill>
bool ReanimateFirstWindow(Workspace& workspace, Workspace::WindowReanimateDataList& records,
                          Holds holds, Fill fill) {
    for (auto it = records.begin(); it != records.end(); ++it) {
        if (!holds(**it)) {
            continue;
        }
        boost::intrusive_ptr<Workspace::WindowReanimateData> const record = *it;
        moxcore::PropList definition;
        if (!ReadDefinition(*record, definition)) {
            continue;
        }
        boost::intrusive_ptr<TopLevelWindow> const window =
            workspace.AddTopLevelWindow(false, nullptr);
        if (!RestoreRecordWindow(workspace, *window, *record, definition)) {
            workspace.RemoveWindow(window.get(), false);
            continue;
        }
        if (!fill(*window, *record)) {
            workspace.RemoveWindow(window.get(), false);
            return false;
        }
        records.remove(record);
        return true;
    }
    return false;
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
    return ReanimateFirstWindow(
        *this, mRemovedWindows,
        [&](WindowReanimateData const& record) { return record.HoldsPanel(panel); },
        [&](TopLevelWindow& window, WindowReanimateData& record) {
            if (window.CanReanimateFrame(panel)) {
                window.ReanimateFrame(panel);
            } else if (WorkspaceFrame* const root = window.GetRootFrame()) {
                root->AddTab(panel);
            } else {
                boost::intrusive_ptr<WorkspaceFrame> const frame =
                    window.CreateRootFrame(panel, true);
                if (record.GetWindowDefinition().empty()) {
                    KeepRestOfRecord(*frame, record, panel.get(), nullptr);
                }
            }
            return true;
        });
}

bool Workspace::ReanimateWindow(moxcore::UTF8String const& tabType) {
    if (GetMainTopLevelWindow() == nullptr) {
        return false;
    }
    return ReanimateFirstWindow(
        *this, mRemovedWindows,
        [&](WindowReanimateData const& record) { return record.HoldsTabType(tabType); },
        [&](TopLevelWindow& window, WindowReanimateData& record) {
            if (window.ReanimateFrame(tabType)) {
                return true;
            }
            TabPanel* made = nullptr;
            if (WorkspaceFrame* const root = window.GetRootFrame()) {
                made = root->AddTab(tabType);
            } else if (boost::intrusive_ptr<WorkspaceFrame> const frame =
                           window.CreateRootFrame(tabType, true, false)) {
                made = frame->GetFrontTabPanel();
                if (record.GetWindowDefinition().empty()) {
                    KeepRestOfRecord(*frame, record, nullptr, &tabType);
                }
            }
            // When no panel of the type can be made, the window goes again and the record stays.
            return made != nullptr;
        });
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
