#pragma once

// The tracker of a splitter drag in one top-level window. The layout engine's own tracker does
// the geometry and the snapping; this one feeds it the pointer in the window's coordinates,
// cancels on Escape and brackets the drag with the workspace's begin and end notifications.
#include "layout/LayoutManager.h"
#include "platform/moxcore/ScopedPtr.h"
#include "workspace/Tracker.h"
#include "workspace/Workspace.h"

namespace moxworkspace::workspace {

class TopLevelWindow;

class SplitterDragger : public Tracker {
public:
    // Asks `window`'s layout engine for the bars under `point` (window coordinates).
    SplitterDragger(TopLevelWindow* window, PointT<long> const& point);
    // Ends the drag: the capture goes, the bars stay where they are, the end is notified.
    ~SplitterDragger() override;

    // Whether a bar lies under the point the dragger was made for.
    bool HasSplitterTracker() const { return mSplitterTracker != nullptr; }

    // Without a bar under the point this reports done at once: nothing is captured or
    // notified.
    void Begin(PointT<long> const& globalPoint, bool* handled) override;
    void Track(PointT<long> const& globalPoint, moxui::ui::KeyboardEvent const* event) override;
    void End() override;
    // Escape cancels.
    void DoKeyEvent(moxui::ui::KeyboardEvent const& event) override;

private:
    TopLevelWindow* mWindow;
    moxcore::ScopedPtr<Workspace::NotifySplitterDragBeginAndEnd> mNotifier;
    moxcore::ScopedPtr<LayoutManager::Tracker> mSplitterTracker;
    // Begin raised the layout engine's adjusting count, which the end lowers again.
    bool mAdjusting = false;
    // The layout engine's tracker has begun and not yet ended.
    bool mBegun = false;
};

}  // namespace moxworkspace::workspace
