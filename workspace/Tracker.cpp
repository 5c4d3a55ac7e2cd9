/*
 * Ties the mouse capture to a drag: Begin takes it, End gives it back, while Cancel does not
 * itself call End.
 */
#include "workspace/Tracker.h"

#include "workspace/TopLevelWindow.h"
#include "workspace/Workspace.h"

namespace moxworkspace::workspace {

Tracker::Tracker(Workspace* workspace, moxcore::Flags<unsigned char> flags)
    : OS_Tracker(workspace->GetMainTopLevelWindow()), mWorkspace(workspace) {
    // Bits are copied singly, so of flags 0b1001 only bit 0 is taken and the cancelled bit stays
    // out.
    mFlags.Set(kWantsKeyEventsBit, flags.Test(kWantsKeyEventsBit));
    mFlags.Set(kWantsIdleEventsBit, flags.Test(kWantsIdleEventsBit));
}

Tracker::~Tracker() = default;

void Tracker::Begin(PointT<long> const& /*globalPoint*/, bool* handled) {
    CaptureMouse();
    if (handled != nullptr) {
        *handled = false;
    }
}

void Tracker::End() {
    ReleaseMouse();
}

void Tracker::Cancel() {
    mFlags.Set(kCancelledBit);
    OS_Tracker::Cancel();
}

}  // namespace moxworkspace::workspace
