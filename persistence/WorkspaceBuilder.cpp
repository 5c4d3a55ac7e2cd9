/*
 * Turns queued window descriptions into live windows. AddWindow only stores entries;
 * BuildWorkspace first gathers panels into a pool, then for each entry gets a window from the
 * reuse helper and lets the entry's element tree fill a new splitter. One pool and one hidden set
 * serve all windows of a build, so the windows are built in the order they were added. Windows
 * left over at the end are emptied, and those that are not the main one are removed.
 */
#include "persistence/WorkspaceBuilder.h"

#include <list>

#include "frames/TabPanel.h"
#include "frames/WorkspaceFrame.h"
#include "layout/Splitter.h"
#include "persistence/PanelPool.h"
#include "persistence/ReusedWindows.h"
#include "workspace/TopLevelWindow.h"
#include "workspace/Workspace.h"

namespace moxworkspace::workspace {

WorkspaceBuilder::WorkspaceBuilder(Workspace& workspace, bool resetFlag, bool usePropList)
    : mWorkspace(&workspace), mResetFlag(resetFlag), mUsePropList(usePropList) {}

void WorkspaceBuilder::AddWindow(std::unique_ptr<BuilderBase>& root, RectT<long> const& rect,
                                 moxcore::UTF8String const& toolBarTabType) {
    // The root is moved out, so the caller's pointer is null afterwards and the entry owns the
    // tree.
    mWindows.push_back(WindowEntry{std::move(root), rect, toolBarTabType});
}

void WorkspaceBuilder::BuildWorkspace() {
    Workspace& workspace = *mWorkspace;
    // 1.
    PanelPool::Panels pool;
    PanelPool::HiddenSet hidden;
    PanelPool::Collect(workspace, pool, &hidden);
    workspace.ClearRemovedWindowData();
    // 2.
    ReusedWindows reuse(workspace, /*clearMaximizedFrames=*/false);
    // 3.
    for (WindowEntry& entry : mWindows) {
        // 3.1.
        boost::intrusive_ptr<TopLevelWindow> const window = reuse.Next();
        LayoutManager* const manager = window->GetLayoutManager();
        // 3.2.
        auto* const holder = new Splitter(manager, /*vertical=*/false);
        // Build reaches this vector through the context and ResetRootFrame takes it with the
        // holder, so it has to outlive both calls.
        std::vector<boost::intrusive_ptr<WorkspaceFrame>> frames;
        BuildContext context;
        context.pool = &pool;
        context.hidden = &hidden;
        context.parent = holder;
        context.first = true;
        context.frames = &frames;
        // 3.3. The rectangle is the window's outer one; the tree lies in its client area.
        RectT<long> rect = entry.rect;
        // Works on a local copy, so the entry keeps the rectangle it was given. This comes before
        // the window is sized because the layout's containing rectangle is read back from the
        // window.
        workspace.MOX_GetMonitorInfo()->EnsureRectIsVisible(rect, false);
        window->UI_SetGlobalStructureRect(rect);
        manager->SetContainingRect(window->UI_GetLocalRect(false));
        // 3.4.
        if (entry.root) {
            entry.root->Build(&workspace, window.get(), context);
        }
        // 3.5.
        window->UI_Show(true);
        window->ResetRootFrame(holder, frames, mResetFlag);
        // 3.6. The element keeps its own panel when it was pooled.
        if (!entry.toolBarTabType.empty()) {
            if (boost::intrusive_ptr<TabPanel> panel =
                    PanelPool::TakePooled(pool, entry.toolBarTabType, &hidden, false)) {
                window->SetStaticElement(panel, LayoutManager::kInsertTop, true);
            } else {
                window->SetStaticElement(entry.toolBarTabType, LayoutManager::kInsertTop, true);
            }
        }
        // 3.7.
        manager->Layout(manager->GetContainingRect(), false, true, true);
    }
    // 4.
    for (auto const& window : reuse.Left()) {
        ReusedWindows::EmptyWindow(*window, mResetFlag);
        // The main window stays, emptied, even when no entry used it.
        if (!window->IsMain()) {
            workspace.RemoveWindow(window.get(), false);
        }
    }
    // 5. The pool's panels go as it does.
}

}  // namespace moxworkspace::workspace
