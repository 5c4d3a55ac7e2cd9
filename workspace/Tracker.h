#pragma once

// The base of the workspace's mouse trackers (splitter and tab drags): the object that owns the
// mouse between a press and its release. It says whether it wants keys and idle events, takes
// the mouse capture for the main window when it begins and lets it go when it ends, remembers
// whether it was cancelled, and freezes mouse-over highlighting for as long as it lives.
#include "platform/moxcore/Flags.h"
#include "platform/moxui/manager/UI_NodeManager.h"
#include "workspace/os/OS_Tracker.h"

namespace moxworkspace::workspace {

class Workspace;

using moxcore::PointT;

class Tracker : public OS_Tracker {
public:
    // Bits of the flags.
    static constexpr unsigned kWantsKeyEventsBit = 0;
    static constexpr unsigned kWantsIdleEventsBit = 1;
    static constexpr unsigned kTrackingBit = 2;
    static constexpr unsigned kCancelledBit = 3;

    // Only the key and idle bits of `flags` are taken.
    Tracker(Workspace* workspace, moxcore::Flags<unsigned char> flags);
    ~Tracker() override;

    bool WantsKeyEvents() const override { return mFlags.Test(kWantsKeyEventsBit); }
    bool WantsIdleEvents() const override { return mFlags.Test(kWantsIdleEventsBit); }
    // Takes the mouse capture; `*handled` becomes false (the tracking goes on).
    void Begin(PointT<long> const& globalPoint, bool* handled) override;
    // Lets go of the mouse capture if the main window still holds it.
    void End() override;
    void DoIdleEvent(moxui::ui::OS_Event const& /*event*/) override {}
    void DoKeyEvent(moxui::ui::KeyboardEvent const& /*event*/) override {}
    // Marks the tracker cancelled, then beeps.
    void Cancel() override;
    bool HasBeenCancelled() const override { return mFlags.Test(kCancelledBit); }
    bool IsTracking() const { return mFlags.Test(kTrackingBit); }

    Workspace* GetWorkspace() const { return mWorkspace; }

private:
    Workspace* mWorkspace;
    moxcore::Flags<unsigned char> mFlags;
    moxui::ui::UI_NodeManager::SuspendMouseOverUpdates mMouseOverSuspension;
};

}  // namespace moxworkspace::workspace
