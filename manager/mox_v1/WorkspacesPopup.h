#pragma once

// The workspaces popup whose commands are optional and which a host can switch to an external
// behaviour: the popup then leaves its list and its choices to the host.
#include "manager/MenuHelperBase.h"
#include "platform/moxui/controls/UI_Popup.h"

namespace moxworkspace::workspace {
class ManagerBase;
}

namespace moxworkspace::sharedui::mox_v1 {

class WorkspacesPopup : public moxui::controls::UI_Popup, public workspace::MenuHelperBase {
public:
    WorkspacesPopup(workspace::ManagerBase& manager, bool withCommands);

    void RebuildMenu() override;
    void NewActiveWorkspace(moxcore::UTF16String const& name) override;
    void SetExternalBehavior(bool externalBehavior);
    bool GetExternalBehavior() const { return mExternalBehavior; }

protected:
    ~WorkspacesPopup() override;

private:
    void PopupChanged(moxui::controls::UI_ControlChangedMessage* message);
    bool ShowsCommands() const { return mWithCommands && !mExternalBehavior; }

    workspace::ManagerBase& mManager;
    bool mExternalBehavior = false;
    bool mWithCommands;
    // The names among the items (the rest are the commands).
    long mNameCount = 0;
};

}  // namespace moxworkspace::sharedui::mox_v1
