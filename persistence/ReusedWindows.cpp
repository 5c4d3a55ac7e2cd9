/*
 * Queues a workspace's existing top-level windows for reuse and clears what they carry over from
 * the old layout. The constructor fills the queue, Next hands windows out from the front and adds
 * new ones when it runs dry, and what remains can be read through Left. EmptyWindow is a separate
 * static step that swaps a window's tree for a bare splitter.
 */
#include "persistence/ReusedWindows.h"

#include <vector>

#include "frames/TabPanel.h"
#include "frames/WorkspaceFrame.h"
#include "layout/Splitter.h"
#include "workspace/TopLevelWindow.h"
#include "workspace/Workspace.h"

namespace moxworkspace::workspace {

namespace {

constexpr LayoutManager::InsertionType kStaticSides[4] = {
    LayoutManager::kInsertTop, LayoutManager::kInsertLeft, LayoutManager::kInsertRight,
    LayoutManager::kInsertBottom};

}  // namespace

ReusedWindows::ReusedWindows(Workspace& workspace, bool clearMaximizedFrames)
    : mWorkspace(workspace) {
    for (TopLevelWindow* window : workspace.GetTopLevelWindows()) {
        mWindows.emplace_back(window);
        if (!window->IsMain()) {
            window->UI_Show(false);
        }
        if (clearMaximizedFrames && window->GetLayoutManager()->HasMaximizedFrame()) {
            window->GetLayoutManager()->SetMaximizedFrame(nullptr);
        }
        window->DestroyHiddenFrames();
    }
}

boost::intrusive_ptr<TopLevelWindow> ReusedWindows::Next() {
    if (mWindows.empty()) {
        return mWorkspace.AddTopLevelWindow(false, nullptr);
    }
    // The local reference keeps the window alive once its queue entry is popped.
    boost::intrusive_ptr<TopLevelWindow> window = mWindows.front();
    mWindows.pop_front();
    RemoveStaticElements(*window);
    return window;
}

void ReusedWindows::RemoveStaticElements(TopLevelWindow& window) {
    for (LayoutManager::InsertionType side : kStaticSides) {
        window.RemoveStaticElement(side, false);
    }
}

void ReusedWindows::EmptyWindow(TopLevelWindow& window, bool resetFlag) {
    RemoveStaticElements(window);
    std::vector<boost::intrusive_ptr<WorkspaceFrame>> none;
    // The empty vector tells the window that the new tree comes with no frame windows; the new
    // splitter is handed over without being deleted here.
    window.ResetRootFrame(new Splitter(window.GetLayoutManager(), false), none, resetFlag);
}

}  // namespace moxworkspace::workspace
