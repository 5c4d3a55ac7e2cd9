#pragma once

// The three paths the file-backed manager takes, all in the user's preferences folder.
#include "platform/moxcore/Strings.h"

namespace moxworkspace::workspaceutils {

// "SavedWorkspaces" and "ArchivedWorkspaces" (both created when missing) and the settings file
// "WSMgrCfg" (not created), each as a full path. The first argument is not consulted.
void GetWorkspaceDirs(moxcore::UTF16String const& unused, moxcore::UTF16String& savedDirectory,
                      moxcore::UTF16String& archivedDirectory, moxcore::UTF16String& settingsFile);

}  // namespace moxworkspace::workspaceutils
