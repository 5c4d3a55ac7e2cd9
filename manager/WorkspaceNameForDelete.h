#pragma once

// The small modal dialog in which the user picks the workspace to delete.
#include <vector>

#include "platform/moxcore/Strings.h"

namespace moxworkspace::workspace {
class Workspace;
}

namespace moxworkspace::workspaceutils {

// Shows `names` (in the given order) in a popup inside a message box over the workspace's main
// window. True with the chosen name in `name` when the user answers OK; false, `name` left
// alone, when the box is cancelled or there is no name to offer.
bool GetWorkspaceNameForDelete(workspace::Workspace& workspace,
                               std::vector<moxcore::UTF16String> names, moxcore::UTF16String& name);

}  // namespace moxworkspace::workspaceutils
