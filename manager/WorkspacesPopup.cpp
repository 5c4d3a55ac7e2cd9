#include "manager/WorkspacesPopup.h"

#include <boost/bind/bind.hpp>

#include "manager/ManagerBase.h"
#include "manager/WorkspacesPopupItems.h"
#include "platform/moxcore/Localizer.h"
#include "workspace/Workspace.h"

namespace moxworkspace::sharedui {

using moxcore::UTF16String;
namespace items = popupitems;

WorkspacesPopup::WorkspacesPopup(workspace::ManagerBase& manager)
    : UI_Popup(moxui::controls::kPopupTypeValue), mManager(manager) {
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
    bool const current = mManager.HasCurrentWorkspace();
    UTF16String const resetText =
        current ? items::ResetItemText(
                      "$$$/moxworkspace/sharedui/WorkspacesPopup/ResetWorkspace=Reset \"@0\"...",
                      mManager.GetCurrentWorkspace())
                : moxcore::Localizer::Get().Localize(
                      "$$$/moxworkspace/sharedui/WorkspacesPopup/ResetWorkspaceDefault=Reset "
                      "Workspace...");
    UncheckAllItems();
    SetItems(items::BuildItems(mManager, /*commands=*/true, resetText));
    EnableAllItems();
    items::ShowCurrent(*this, mManager, NameCount());
    long const count = GetItemCount();
    EnableItem(count - 1, current);
    EnableItem(count - 2, current && mManager.GetNumberWorkspaces() >= 2);
}

void WorkspacesPopup::NewActiveWorkspace(UTF16String const&) {
    RebuildMenu();
}

void WorkspacesPopup::PutBack() {
    long const index = items::CurrentIndex(*this, mManager, NameCount());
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
    if (IsManagerGone()) {
        return;
    }
    long const n = GetItemCount();
    long const v = GetValue();
    if (v < n - 4) {
        bool switched = false;
        try {
            switched = mManager.SetCurrentWorkspace(GetItemText(v));
        } catch (...) {
            PutBack();
            throw;
        }
        if (!switched) {
            PutBack();  // the manager told nobody: the popup still shows the current one
        }
        return;
    }
    PutBack();
    workspace::Workspace& workspace = mManager.GetWorkspace();
    if (v == n - 3) {
        workspace.DoWorkspaceCmdNew();
    } else if (v == n - 2) {
        workspace.DoWorkspaceCmdDelete();
    } else if (v == n - 1) {
        workspace.DoWorkspaceCmdReset();
    }
}

}  // namespace moxworkspace::sharedui
