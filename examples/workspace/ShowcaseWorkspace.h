#pragma once

// The showcase's workspace: it reports what the user is doing in the status bar.
#include "workspace/Workspace.h"

namespace showcase {

class ShowcaseWorkspace : public moxworkspace::workspace::Workspace {
public:
    ShowcaseWorkspace() : Workspace(/*splitterSnappingEnabled=*/true) {}

    void NotifyTabDragBegin(moxworkspace::workspace::TabPanel* panel) override;
    void NotifyTabDragEnd(moxworkspace::workspace::TabPanel* panel) override;
    void NotifySplitterDragBegin(moxworkspace::workspace::TopLevelWindow* window) override;
    void NotifySplitterDragEnd(moxworkspace::workspace::TopLevelWindow* window) override;
    void NotifyRestoreWorkspaceEnd() override;

    void SetStatus(moxcore::UTF16String const& text);
};

}  // namespace showcase
