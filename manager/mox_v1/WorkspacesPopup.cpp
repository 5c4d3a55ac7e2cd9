#include "manager/mox_v1/WorkspacesPopup.h"

#include <boost/bind/bind.hpp>

#include "manager/ManagerBase.h"
#include "manager/WorkspacesPopupItems.h"
#include "workspace/Workspace.h"

namespace moxworkspace::sharedui::mox_v1 {

using moxcore::UTF16String;
namespace items = popupitems;

WorkspacesPopup::WorkspacesPopup(workspace::ManagerBase& manager, bool withCommands)
    : UI_Popup(moxui::controls::kPopupTypeValue), mManager(manager), mWithCommands(withCommands) {
    UI_SetNodeID("WorkspacesPopup");
    SetItemCheckStyle(moxui::controls::kCheckStyleChecked);
    mManager.AddMenuHelper(this);
    NotifyWhenChanged(boost::bind(&WorkspacesPopup::PopupChanged, this, boost::placeholders::_1));
}

WorkspacesPopup::~WorkspacesPopup() {
    if (!IsManagerGone()) {
        mManager.RemoveMenuHelper(this);
    }
}

void WorkspacesPopup::RebuildMenu() {
    if (IsManagerGone()) {
        return;
    }
    bool const commands = ShowsCommands();
    UTF16String const resetText = items::ResetItemText(
        "$$$/moxworkspace/sharedui/WorkspacesPopup/WorkspaceReset=Reset \"@0\"...",
        mManager.GetCurrentWorkspace());
    UncheckAllItems();
    std::vector<UTF16String> const texts = items::BuildItems(mManager, commands, resetText);
    mNameCount = static_cast<long>(texts.size()) - (commands ? 4 : 0);
    SetItems(texts);
    items::ShowCurrent(*this, mManager, mNameCount);
    EnableAllItems();
    if (commands) {
        EnableItem(GetItemCount() - 2,
                   mManager.HasCurrentWorkspace() && mManager.GetNumberWorkspaces() >= 2);
    }
}

void WorkspacesPopup::NewActiveWorkspace(UTF16String const&) {
    if (!mExternalBehavior && mWithCommands) {
        RebuildMenu();
    }
}

void WorkspacesPopup::SetExternalBehavior(bool externalBehavior) {
    mExternalBehavior = externalBehavior;
    if (mWithCommands) {
        RebuildMenu();
    }
}

void WorkspacesPopup::PutBack() {
    long const index = items::CurrentIndex(*this, mManager, mNameCount);
    UncheckAllItems();
    if (index >= 0) {
        CheckItem(index, true);
        SetValue(index);
    } else {
        SetValue(-1);
        SetValueUnknown();
    }
}

void WorkspacesPopup::PopupChanged(moxui::controls::UI_ControlChangedMessage*) {
    if (mExternalBehavior || IsManagerGone()) {
        return;
    }
    long const n = GetItemCount();
    long const v = GetValue();
    if (mWithCommands && v >= n - 4) {
        PutBack();
        workspace::Workspace& workspace = mManager.GetWorkspace();
        if (v == n - 3) {
            workspace.DoWorkspaceCmdNew();
        } else if (v == n - 2) {
            workspace.DoWorkspaceCmdDelete();
        } else if (v == n - 1) {
            workspace.DoWorkspaceCmdReset();
        }
        return;
    }
    bool switched = false;
    try {
        switched = mManager.SetCurrentWorkspace(GetItemText(v));
    } catch (...) {
        PutBack();
        throw;
    }
    if (!switched) {
        PutBack();
    }
}

}  // namespace moxworkspace::sharedui::mox_v1
