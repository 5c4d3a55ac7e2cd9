#pragma once

// A drop-down of the named workspaces with the current one checked; below the names the
// commands New, Delete and Reset, which go to the workspace's command hooks. It is a menu helper
// of the manager from construction to destruction, so the manager must outlive it.
#include "manager/MenuHelperBase.h"
#include "platform/moxui/controls/UI_Popup.h"

namespace moxworkspace::workspace {
class ManagerBase;
}

namespace moxworkspace::sharedui {

class WorkspacesPopup : public moxui::controls::UI_Popup, public workspace::MenuHelperBase {
public:
    explicit WorkspacesPopup(workspace::ManagerBase& manager);

    void RebuildMenu() override;
    void NewActiveWorkspace(moxcore::UTF16String const& name) override;

protected:
    ~WorkspacesPopup() override;

private:
    void PopupChanged(moxui::controls::UI_ControlChangedMessage* message);
    long NameCount() const { return GetItemCount() - 4; }

    workspace::ManagerBase& mManager;
};

}  // namespace moxworkspace::sharedui
