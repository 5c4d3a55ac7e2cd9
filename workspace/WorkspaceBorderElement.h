#pragma once

// A further base of panels that can also live as a static element along a window edge (a tool
// bar, a status bar). The workspace tells the panel when it changes place and asks whether the
// user may tear it off its edge and who paints its gripper.
#include <memory>

#include "workspace/DrawGripperFace.h"

namespace moxworkspace::workspace {

class WorkspaceBorderElement {
public:
    // Orientations a panel may be given; the workspace itself never sets one.
    enum BorderElementOrientation { kHorizontal = 0, kVertical = 1 };

    WorkspaceBorderElement() = default;
    WorkspaceBorderElement(WorkspaceBorderElement const&) = default;
    WorkspaceBorderElement& operator=(WorkspaceBorderElement const&) = default;
    virtual ~WorkspaceBorderElement() = default;

    // The painter of the gripper, owned by the caller for one paint.
    virtual std::unique_ptr<DrawGripperFace> GetGripperFaceDrawer() const;
    virtual void ConvertToRegularTab() {}
    virtual void ConvertToBorderElement() {}
    virtual void SetElementOrientation(BorderElementOrientation /*orientation*/) {}
    virtual bool IsRippable() const { return false; }
};

}  // namespace moxworkspace::workspace
