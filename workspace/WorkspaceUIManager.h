#pragma once

// The node manager a host creates for a workspace user interface.
#include "platform/moxui/manager/OS_NodeManager.h"

namespace moxworkspace::workspace {

class WorkspaceUIManager : public moxui::ui::OS_NodeManager {
public:
    WorkspaceUIManager() = default;
    ~WorkspaceUIManager() override = default;
};

}  // namespace moxworkspace::workspace
