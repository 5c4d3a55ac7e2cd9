/*
 * Supplies the default gripper painter, a fresh object on each call, which panels may override.
 */
#include "workspace/WorkspaceBorderElement.h"

namespace moxworkspace::workspace {

std::unique_ptr<DrawGripperFace> WorkspaceBorderElement::GetGripperFaceDrawer() const {
    return std::make_unique<DefaultDrawGripperFace>();
}

}  // namespace moxworkspace::workspace
