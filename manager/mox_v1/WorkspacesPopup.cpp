/*
 * Runs a workspaces popup with optional commands that a host can take over. RebuildMenu fills the
 * list and records how many items are names, which PopupChanged later needs to show the current
 * workspace again. In external mode PopupChanged ignores choices, and a rebuild lists the names
 * without commands.
 */
#include "manager/mox_v1/WorkspacesPopup.h"

#include <boost/bind/bind.hpp>

#include "manager/ManagerBase.h"
#include "manager/WorkspacesPopupItems.h"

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
    // With 3 names and the commands there are 7 texts, and 7 - 4 gives 3; without commands all
    // texts are names. ShowCurrent below relies on the fresh count.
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
    // Without commands the items are the same in both modes, so there is nothing to rebuild.
    if (mWithCommands) {
        RebuildMenu();
    }
}

void WorkspacesPopup::PopupChanged(moxui::controls::UI_ControlChangedMessage*) {
    if (mExternalBehavior || IsManagerGone()) {
        return;
    }
    // External mode has returned above, so mWithCommands equals ShowsCommands() here and agrees
    // with the layout that RebuildMenu gives the items.
    items::ApplyChoice(*this, mManager, mWithCommands,
                       [this] { items::ShowCurrent(*this, mManager, mNameCount); });
}

}  // namespace moxworkspace::sharedui::mox_v1
