/*
 * Keeps a drop-down in step with the manager's workspaces and turns the user's choice into an
 * action. The constructor registers the popup as a menu helper and routes value changes to
 * PopupChanged; RebuildMenu refills the list, and PopupChanged passes the choice to ApplyChoice.
 * RebuildMenu, PopupChanged and the destructor leave mManager alone once IsManagerGone() is true.
 */
#include "manager/WorkspacesPopup.h"

#include <boost/bind/bind.hpp>

#include "manager/ManagerBase.h"
#include "manager/WorkspacesPopupItems.h"
#include "platform/moxcore/Localizer.h"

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
    // NameCount() is derived from the item count, so this must come after SetItems.
    items::ShowCurrent(*this, mManager, NameCount());
    long const count = GetItemCount();
    // With 3 names there are 7 items, so Reset is index 6 and Delete index 5. Delete also needs a
    // second workspace. Both calls must follow EnableAllItems, which would undo them.
    EnableItem(count - 1, current);
    EnableItem(count - 2, current && mManager.GetNumberWorkspaces() >= 2);
}

void WorkspacesPopup::NewActiveWorkspace(UTF16String const&) {
    RebuildMenu();
}

void WorkspacesPopup::PopupChanged(moxui::controls::UI_ControlChangedMessage*) {
    if (IsManagerGone()) {
        return;
    }
    items::ApplyChoice(*this, mManager, /*commands=*/true,
                       [this] { items::ShowCurrent(*this, mManager, NameCount()); });
}

}  // namespace moxworkspace::sharedui
