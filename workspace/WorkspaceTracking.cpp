// The workspace's side of splitter drags: installing the dragger and bracketing the drag with
// the host's notifications.
#include "workspace/SplitterDragger.h"
#include "workspace/TopLevelWindow.h"
#include "workspace/Workspace.h"

namespace moxworkspace::workspace {

bool Workspace::AcquireSplitterDragger(TopLevelWindow* window, PointT<long> const& point) {
    // A drag still going is cancelled, so that its pending drop is not applied.
    if (mTracker) {
        ReleaseTracker(true);
    }
    if (window == nullptr) {
        return false;
    }
    auto dragger = std::make_unique<SplitterDragger>(window, point);
    // Where no bar lies there is nothing to drag: no tracker holds the keys and the mouse-over.
    if (dragger->HasSplitterTracker()) {
        mTracker = std::move(dragger);
    }
    return mTracker != nullptr;
}

Workspace::NotifySplitterDragBeginAndEnd::NotifySplitterDragBeginAndEnd(Workspace* workspace,
                                                                        TopLevelWindow* window)
    : mWorkspace(workspace), mWindow(window), mResizing(window, false) {
    mWorkspace->NotifySplitterDragBegin(mWindow);
}

Workspace::NotifySplitterDragBeginAndEnd::~NotifySplitterDragBeginAndEnd() {
    mWorkspace->NotifySplitterDragEnd(mWindow);
}

}  // namespace moxworkspace::workspace
