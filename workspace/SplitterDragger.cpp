/*
 * Drags a splitter by handing the pointer, converted to window coordinates, to the layout engine's
 * tracker. The constructor acquires that tracker, Begin starts it and the notifications, Track
 * feeds it and End stops it. The destructor calls End before it lowers the adjusting state and
 * releases the tracker and the notifier.
 */
#include "workspace/SplitterDragger.h"

#include "workspace/TopLevelWindow.h"

namespace moxworkspace::workspace {

namespace {
constexpr unsigned kEscapeKey = 27;
constexpr unsigned char kWantsKeys = 1;
}  // namespace

SplitterDragger::SplitterDragger(TopLevelWindow* window, PointT<long> const& point)
    : Tracker(window->GetWorkspace(), kWantsKeys), mWindow(window) {
    mWindow->GetLayoutManager()->AcquireTracker(point.x, point.y, mSplitterTracker);
}

SplitterDragger::~SplitterDragger() {
    End();
    if (mAdjusting) {
        mWindow->GetLayoutManager()->SetUserAdjustingSplitter(false);
        mAdjusting = false;
    }
    mSplitterTracker.reset();
    mNotifier.reset();
}

void SplitterDragger::Begin(PointT<long> const& globalPoint, bool* handled) {
    // Raised even when no bar was found; the destructor lowers it again, and the flag keeps a
    // second Begin from raising it twice.
    if (!mAdjusting) {
        mWindow->GetLayoutManager()->SetUserAdjustingSplitter(true);
        mAdjusting = true;
    }
    if (!mSplitterTracker) {
        // Nothing to drag: whoever began it lets it go again.
        if (handled != nullptr) {
            *handled = true;
        }
        return;
    }
    mSplitterTracker->Begin(mWindow->UI_GlobalToLocal(globalPoint));
    mBegun = true;
    mNotifier = std::make_unique<Workspace::NotifySplitterDragBeginAndEnd>(GetWorkspace(), mWindow);
    Tracker::Begin(globalPoint, handled);
}

void SplitterDragger::Track(PointT<long> const& globalPoint,
                            moxui::ui::KeyboardEvent const* /*event*/) {
    if (mSplitterTracker) {
        mSplitterTracker->Track(mWindow->UI_GlobalToLocal(globalPoint));
    }
}

void SplitterDragger::End() {
    Tracker::End();
    // The bars stay where the drag left them, also after a cancel.
    if (mSplitterTracker && mBegun) {
        // Cleared before the call, so that a second End, such as the destructor's, does not end
        // the layout tracker again.
        mBegun = false;
        mSplitterTracker->End();
    }
}

void SplitterDragger::DoKeyEvent(moxui::ui::KeyboardEvent const& event) {
    if (event.GetOSKeyCode() == kEscapeKey && !HasBeenCancelled()) {
        Cancel();
    }
}

}  // namespace moxworkspace::workspace
