/*
 * Builds the item list of a workspaces popup, marks the current workspace in it and carries out
 * the chosen item. The functions keep no state: the position of an item in the popup is what tells
 * a name from a command, so BuildItems and ApplyChoice must agree on the layout.
 */
#include "manager/WorkspacesPopupItems.h"

#include <algorithm>

#include "manager/ManagerBase.h"
#include "platform/moxcore/Localizer.h"
#include "workspace/Workspace.h"

namespace moxworkspace::sharedui::popupitems {

using moxcore::UTF16String;

UTF16String NewItemText() {
    return moxcore::Localizer::Get().Localize(
        "$$$/moxworkspace/sharedui/WorkspacesPopup/WorkspaceNew=New Workspace...");
}

UTF16String DeleteItemText() {
    return moxcore::Localizer::Get().Localize(
        "$$$/moxworkspace/sharedui/WorkspacesPopup/WorkspaceDelete=Delete Workspace...");
}

UTF16String ResetItemText(char const* key, UTF16String const& name) {
    return moxcore::ReplaceInString(moxcore::Localizer::Get().Localize(key), {name});
}

std::vector<UTF16String> BuildItems(workspace::ManagerBase const& manager, bool commands,
                                    UTF16String const& resetText) {
    std::vector<UTF16String> items;
    manager.GetWorkspaces(items);
    std::sort(items.begin(), items.end());
    // ApplyChoice finds these four by counting back from the end, and the popups subtract 4 to
    // count the names. A change in their number or order must be made there too.
    if (commands) {
        items.push_back(UTF16String());
        items.push_back(NewItemText());
        items.push_back(DeleteItemText());
        items.push_back(resetText);
    }
    return items;
}

long CurrentIndex(moxui::controls::UI_Popup const& popup, workspace::ManagerBase const& manager,
                  long nameCount) {
    if (!manager.HasCurrentWorkspace()) {
        return -1;
    }
    UTF16String const current = manager.GetCurrentWorkspace();
    // Stopping at nameCount keeps a workspace whose name equals a command's text from matching the
    // command item.
    for (long i = 0; i < nameCount && i < popup.GetItemCount(); ++i) {
        if (popup.GetItemText(i) == current) {
            return i;
        }
    }
    return -1;
}

void ShowCurrent(moxui::controls::UI_Popup& popup, workspace::ManagerBase const& manager,
                 long nameCount) {
    popup.UncheckAllItems();
    long const index = CurrentIndex(popup, manager, nameCount);
    if (index >= 0) {
        popup.CheckItem(index, true);
        popup.SetValue(index);
    } else {
        popup.SetValue(-1);
        popup.SetValueUnknown();
    }
}

void ApplyChoice(moxui::controls::UI_Popup& popup, workspace::ManagerBase& manager, bool commands,
                 std::function<void()> const& showCurrent) {
    long const n = popup.GetItemCount();
    long const v = popup.GetValue();
    // With 3 names n is 7: values 0 to 2 are names, 3 is the divider, 4 New, 5 Delete and 6 Reset.
    // The divider matches no branch below, so choosing it just restores the display.
    if (commands && v >= n - 4) {
        // Runs before the command, so that the popup no longer has the command as its value while
        // the hook is at work.
        showCurrent();
        workspace::Workspace& workspace = manager.GetWorkspace();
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
        switched = manager.SetCurrentWorkspace(popup.GetItemText(v));
    } catch (...) {
        // A throwing switch still leaves the popup on the current workspace; the exception then
        // goes on to the caller.
        showCurrent();
        throw;
    }
    if (!switched) {
        showCurrent();
    }
}

}  // namespace moxworkspace::sharedui::popupitems
