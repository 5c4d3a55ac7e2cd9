/*
 * Writes a workspace or a single window into a property list and rebuilds it from one. Both
 * directions work in two stages: saving fills a local list and moves it out at the end, restoring
 * reads a complete plan before it touches a window. A workspace restore then runs in a fixed
 * order: pool the panels, rebuild the windows, read the instance data, remove windows, orphan the
 * panels still pooled. The smaller functions read or edit single values of such a list.
 */
#include "persistence/WorkspaceDefinition.h"

#include <vector>

#include "frames/TabPanel.h"
#include "frames/WorkspaceFrame.h"
#include "layout/Splitter.h"
#include "persistence/DefinitionKeys.h"
#include "persistence/DefinitionValidator.h"
#include "persistence/PanelPool.h"
#include "persistence/ReusedWindows.h"
#include "persistence/WindowDefinitionWriter.h"
#include "persistence/WindowRestorer.h"
#include "platform/moxui/manager/UI_NodeManager.h"
#include "workspace/TopLevelWindow.h"
#include "workspace/Workspace.h"

namespace moxworkspace::workspace {

namespace {

using moxcore::PropList;
using moxcore::UTF8String;
using namespace definition;

}  // namespace

void SaveWorkspace(Workspace const& workspace, PropList& list,
                   moxcore::UTF16String const& userName) {
    // Filled locally and moved into the caller's list last, so an exception on the way leaves that
    // list untouched.
    PropList out;
    out.SetValue(kVersionKey, kVersion);
    if (!userName.empty()) {
        out.SetValue(kUserNameKey, userName);
    }
    workspace.MOX_GetMonitorInfo()->SaveToPropList(*out.NewSubList(kMonitorInfoKey));
    std::vector<TopLevelWindow*> const windows = workspace.GetTopLevelWindows();
    // Windows are numbered from 0 in the order the workspace returns them; SetMainWindowGlobalRect
    // relies on number 0 being there.
    for (std::size_t n = 0; n < windows.size(); ++n) {
        WindowDefinitionWriter::WriteWindow(*windows[n],
                                            *out.NewSubList(NumberedKey(kWindowPrefix, n)),
                                            WindowDefinitionWriter::FrameForm::kFrames);
    }
    out.SetValue(kWindowCountKey, static_cast<long>(windows.size()));
    workspace.SaveWorkspaceData(*out.NewSubList(kInstanceDataKey));
    list = std::move(out);
}

bool RestoreWorkspace(Workspace& workspace, PropList const& list, bool sizeMainFrame,
                      bool restoreMaximizedFrames, bool forceConstraintLayout) {
    // 1.
    workspace.NotifyRestoreWorkspaceBegin();
    // The pool and the hidden set live outside the try block so that the handler can still orphan
    // the panels that were not placed.
    PanelPool::Panels pool;
    PanelPool::HiddenSet hidden;
    try {
        // Lasts to the end of the try block, so the grouping is over before the end notification
        // is sent, on success and on failure alike.
        moxui::ui::UI_NodeManager::GroupingFocusChanges const grouping(true);
        // 2. Everything is read and checked while the workspace is still as it was.
        WorkspacePlan plan = DefinitionValidator::ReadWorkspace(list);
        // 3. The records' hidden panels are in the pool now: the records go with them, so that
        // no panel is held in two places.
        PanelPool::Collect(workspace, pool, &hidden);
        workspace.ClearRemovedWindowData();
        // 4.
        ReusedWindows reuse(workspace, /*clearMaximizedFrames=*/true);
        // 5.
        std::vector<boost::intrusive_ptr<TopLevelWindow>> remove;
        for (WindowPlan& windowPlan : plan.windows) {
            boost::intrusive_ptr<TopLevelWindow> const window = reuse.Next();
            // sizeMainFrame governs the main window only; every other window gets its stored
            // placement.
            bool const placement = window->IsMain() ? sizeMainFrame : true;
            WindowRestorer(workspace, *window, pool, &hidden)
                .Restore(windowPlan, placement, restoreMaximizedFrames, forceConstraintLayout);
            // A window other than the main one that ends up without frames is only noted here; it
            // is removed in step 7, after the instance data has been read.
            if (!window->IsMain() && window->GetFrameCount() == 0) {
                remove.push_back(window);
            }
        }
        // Windows the definition has no list for keep no frame of their old trees.
        for (auto const& window : reuse.Left()) {
            ReusedWindows::EmptyWindow(*window, /*resetFlag=*/true);
            if (!window->IsMain()) {
                remove.push_back(window);
            }
        }
        // 6.
        if (PropList const* data = list.GetSubList(kInstanceDataKey)) {
            workspace.ReadWorkspaceData(*data, pool);
        }
        // 7.
        for (auto const& window : remove) {
            workspace.RemoveWindow(window.get(), false);
        }
        // 8.
        PanelPool::Orphan(workspace, pool);
    } catch (...) {
        // Orphaning can itself throw. The end notification must go out even then, and the newer
        // exception is the one that reaches the caller.
        try {
            PanelPool::Orphan(workspace, pool);
        } catch (...) {
            workspace.NotifyRestoreWorkspaceEnd();
            throw;
        }
        workspace.NotifyRestoreWorkspaceEnd();
        throw;
    }
    // 9.
    workspace.NotifyRestoreWorkspaceEnd();
    return true;
}

bool IsCompatibleVersion(PropList const& list) {
    UTF8String version;
    return list.GetValue(kVersionKey, version) && version == kVersion;
}

moxcore::UTF16String GetWorkspaceUserName(PropList const& list) {
    moxcore::UTF16String name;
    list.GetValue(kUserNameKey, name);
    return name;
}

void SetMainWindowGlobalRect(PropList& list, RectT<long> const& rect) {
    // Points into the caller's list, so the changes below are made in place.
    PropList* const window = list.GetSubList(NumberedKey(kWindowPrefix, 0));
    if (!list.HasKey(kVersionKey) || window == nullptr) {
        ThrowInvalidWorkspace();
    }
    // The order is left, top, width, height, not right and bottom: a rectangle at 10, 20 that is
    // 800 wide and 600 high is stored as 10, 20, 800, 600.
    window->SetValue(kRectKey, std::vector<long>{rect.left, rect.top, rect.width, rect.height});
    // The stored window state goes too, leaving the rectangle as the only placement for the next
    // restore.
    window->RemoveValue(kWinStateKey);
}

void SaveWindowDefinition(TopLevelWindow const& window, PropList& list) {
    PropList out;
    WindowDefinitionWriter::WriteWindow(window, out,
                                        WindowDefinitionWriter::FrameForm::kPlaceholders);
    list = std::move(out);
}

void RestoreWindowDefinition(Workspace& workspace, TopLevelWindow& window, PropList const& list,
                             std::list<boost::intrusive_ptr<TabPanel>>& pool, bool placement,
                             bool restoreMaximizedFrames, bool forceConstraintLayout) {
    // Unlike RestoreWorkspace, this sends no notifications, passes no hidden set and orphans
    // nothing: panels still in the pool afterwards are the caller's concern.
    WindowPlan plan = DefinitionValidator::ReadWindow(list);
    WindowRestorer(workspace, window, pool)
        .Restore(plan, placement, restoreMaximizedFrames, forceConstraintLayout);
}

}  // namespace moxworkspace::workspace
