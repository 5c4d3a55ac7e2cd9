#pragma once

// The tracker of a tab or whole-frame drag across the workspace. It finds the window and
// frame under the pointer, shows their drop zones in an overlay, reorders the tab live inside
// its own tab well, tears the content off into an interim drag-source window that follows the
// pointer, and on release docks the content beside a frame, along a window edge, into a
// frame's tabs, or leaves it floating. Escape or the loss of the capture cancels: nothing is
// dropped, and a torn-off window stays where it is.
#include <vector>

#include <boost/intrusive_ptr.hpp>

#include "layout/DropZone.h"
#include "workspace/Tracker.h"
#include "workspace/os/OS_TabDragger.h"

namespace moxworkspace::workspace {

class TabPanel;
class TopLevelWindow;
class Workspace;
class WorkspaceFrame;

class TabDragger : public OS_TabDragger, public Tracker {
public:
    // How far the pointer must move from the press before the drag starts, in pixels.
    static constexpr double kDragThreshold = 5.0;
    // Opacities of the overlays and of a drag-source window.
    static constexpr float kOverlayOpacity = 0.15f;
    static constexpr float kDragSourceOpacity = 0.8f;

    TabDragger(WorkspaceFrame* frame, bool wholeFrame, unsigned long tabIndex);
    // Finishes the drag (End).
    ~TabDragger() override;

    // OS_TabDragger.
    // Takes an emptied frame out of its window; one that keeps closed panels leaves its
    // placeholder and keeps its native window.
    void FrameRemoved(TopLevelWindow* window, boost::intrusive_ptr<WorkspaceFrame> frame) override;
    // Removes an emptied floating window, after its native window was taken out of it.
    void WindowEmptied(TopLevelWindow* window) override;

    // Tracker.
    // Notes the press and tells the host the drag begins.
    void Begin(PointT<long> const& globalPoint, bool* handled) override;
    void Track(PointT<long> const& globalPoint, moxui::ui::KeyboardEvent const* event) override;
    // Applies the pending drop (unless cancelled), makes a drag-source window permanent,
    // focuses the content and tells the host the drag ended. Runs once.
    void End() override;
    // Escape cancels; other keys (the detach modifier) take effect where the pointer is.
    void DoKeyEvent(moxui::ui::KeyboardEvent const& event) override;

    WorkspaceFrame* GetOriginalFrame() const { return mOriginalFrame.get(); }
    WorkspaceFrame* GetSourceFrame() const { return mSourceFrame.get(); }
    TopLevelWindow* GetTargetWindow() const { return mTargetWindow; }
    WorkspaceFrame* GetTargetFrame() const { return mTargetFrame; }
    TopLevelWindow* GetDragSourceWindow() const { return mDragSourceWindow.get(); }
    DropZone::DropType GetDropType() const { return mDropType; }
    RectT<long> GetDragRect() const { return mDragRect; }
    bool IsWholeFrame() const { return mWholeFrame; }
    bool HasDragStarted() const { return mDragStarted; }

private:
    // Finds the window and frame under the last point.
    void UpdateTarget(moxui::ui::KeyboardEvent const* event);
    // The detach modifier (flag 4) is held: from the event, else from the keyboard.
    bool DetachModifierHeld(moxui::ui::KeyboardEvent const* event) const;
    bool WantsDetach(moxui::ui::KeyboardEvent const* event) const;
    bool WouldEmptySourceWindow() const;
    // One step of the drag: undocking, a live reorder, or the drop when `drop`.
    void ApplyDrag(moxui::ui::KeyboardEvent const* event, bool drop);
    // The docking half of ApplyDrag.
    void Dock(TopLevelWindow* target, TabPanel* frontPanel, bool drop);
    // Takes the dragged content out of the source frame: the front tab into `panels` unless
    // the whole frame goes; an emptied (or the whole) frame leaves its window, and an emptied
    // floating window goes. `target` becomes null when it is the window that went.
    void TakeContentOut(TopLevelWindow* sourceWindow, TopLevelWindow*& target,
                        boost::intrusive_ptr<WorkspaceFrame>& moved,
                        std::vector<boost::intrusive_ptr<TabPanel>>& panels);

    PointT<long> mStartPoint;
    PointT<long> mGrabOffset;
    PointT<long> mLastPoint;
    RectT<long> mDragRect;
    Workspace* mWorkspace;
    boost::intrusive_ptr<WorkspaceFrame> mOriginalFrame;
    boost::intrusive_ptr<WorkspaceFrame> mSourceFrame;
    TopLevelWindow* mTargetWindow = nullptr;
    WorkspaceFrame* mTargetFrame = nullptr;
    int mApplyDepth = 0;
    DropZone::DropType mDropType = DropZone::kDropTabWell;
    WorkspaceFrame* mLastDropFrame;
    DropZone::DropType mLastDropType = DropZone::kDropTabWell;
    unsigned long mTabIndex;
    bool mWholeFrame;
    bool mDragStarted = false;
    bool mNeedOwnTabRects = true;
    std::vector<RectT<long>> mOwnTabRects;
    boost::intrusive_ptr<TopLevelWindow> mDragSourceWindow;
    // The host was told the drag began; it is told once that it ended.
    bool mBegun = false;
    bool mEnded = false;
    // A panel that became a static element: it ends the drag where no frame holds it.
    boost::intrusive_ptr<TabPanel> mBorderElementPanel;
};

}  // namespace moxworkspace::workspace
