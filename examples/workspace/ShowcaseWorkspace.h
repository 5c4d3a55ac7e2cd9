#pragma once

// The showcase's workspace: it reports what the user is doing in the status bar, and carries
// out the workspace commands of the workspaces popup with the named-workspace manager.
#include "workspace/Workspace.h"

namespace moxworkspace::workspace {
class ManagerBase;
}

namespace showcase {

class ShowcaseWorkspace : public moxworkspace::workspace::Workspace {
public:
    ShowcaseWorkspace() : Workspace(/*splitterSnappingEnabled=*/true) {}

    void NotifyTabDragBegin(moxworkspace::workspace::TabPanel* panel) override;
    void NotifyTabDragEnd(moxworkspace::workspace::TabPanel* panel) override;
    void NotifySplitterDragBegin(moxworkspace::workspace::TopLevelWindow* window) override;
    void NotifySplitterDragEnd(moxworkspace::workspace::TopLevelWindow* window) override;
    void NotifyRestoreWorkspaceEnd() override;
    // A new user workspace named "Workspace <n>", the delete dialog, the revert of the current
    // workspace to its as-created copy.
    void DoWorkspaceCmdNew() override;
    void DoWorkspaceCmdDelete() override;
    void DoWorkspaceCmdReset() override;

    void SetManager(moxworkspace::workspace::ManagerBase* manager) { mManager = manager; }
    void SetStatus(moxcore::UTF16String const& text);

private:
    moxworkspace::workspace::ManagerBase* mManager = nullptr;
};

}  // namespace showcase
