#pragma once

// What the two workspaces popups share: the localised texts of their command items, how a
// popup shows the current workspace, and what the choice of an item does.
#include <functional>
#include <vector>

#include "platform/moxcore/Strings.h"
#include "platform/moxui/controls/UI_Popup.h"

namespace moxworkspace::workspace {
class ManagerBase;
}

namespace moxworkspace::sharedui::popupitems {

moxcore::UTF16String NewItemText();
moxcore::UTF16String DeleteItemText();
// "Reset "@0"..." under `key`, with the name put in.
moxcore::UTF16String ResetItemText(char const* key, moxcore::UTF16String const& name);

// The names ascending by 16-bit code units, then (with `commands`) the divider, New, Delete and
// `resetText`.
std::vector<moxcore::UTF16String> BuildItems(workspace::ManagerBase const& manager, bool commands,
                                             moxcore::UTF16String const& resetText);

// The index of the current workspace's name among the first `nameCount` items, or -1.
long CurrentIndex(moxui::controls::UI_Popup const& popup, workspace::ManagerBase const& manager,
                  long nameCount);
// Checks the current workspace's item and makes it the value; with no current workspace (or
// one not listed) nothing is checked and the value is unknown.
void ShowCurrent(moxui::controls::UI_Popup& popup, workspace::ManagerBase const& manager,
                 long nameCount);
// Acts on the popup's value: a name switches the manager to that workspace; with `commands`,
// the last four items (the divider, New, Delete and Reset) go to the workspace's command hooks.
// Wherever no switch takes place (a command, a refused or failed switch) the manager tells
// nobody, so `showCurrent` shows the current workspace again; it is a call rather than a count
// of names because a failed switch may have rebuilt the items.
void ApplyChoice(moxui::controls::UI_Popup& popup, workspace::ManagerBase& manager, bool commands,
                 std::function<void()> const& showCurrent);

}  // namespace moxworkspace::sharedui::popupitems
