/*
 * Stateless fixed answers: redraw calls do nothing, snapping and layout stay on, and zero tab
 * minimums leave a tracker's drag limits at the splitter's full extent.
 */
#include "layout/ProxyMgrHostInterface.h"

namespace moxworkspace::workspace {

void ProxyMgrHostInterface::SuspendRedraws(bool) {}
void ProxyMgrHostInterface::UpdateNow() {}
bool ProxyMgrHostInterface::GetSplitterSnappingEnabled() {
    return true;
}
bool ProxyMgrHostInterface::GetLayoutEnabled() {
    return true;
}
long ProxyMgrHostInterface::GetTabMinHeight() {
    return 0;
}
long ProxyMgrHostInterface::GetTabMinWidth() {
    return 0;
}

}  // namespace moxworkspace::workspace
