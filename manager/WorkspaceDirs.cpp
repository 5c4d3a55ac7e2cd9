/*
 * Builds the manager's three storage paths under the preferences folder, creating the two
 * workspace folders on the way so that callers get directories that exist.
 */
#include "manager/WorkspaceDirs.h"

#include "platform/moxcore/Dir.h"
#include "platform/moxcore/Error.h"

namespace moxworkspace::workspaceutils {

namespace {

moxcore::UTF16String CreatedSubDir(moxcore::Dir const& prefs, moxcore::UTF16String const& name) {
    moxcore::Dir const dir = prefs.SubDir(name);
    // Create runs only for a missing folder; if it fails, the error carries the full path as @0.
    if (!dir.Exists() && !dir.Create()) {
        moxcore::ThrowError(moxcore::errors::kLevel,
                            "$$$/mox/files/Error/DirNotCreated=The folder @0 cannot be created.",
                            moxcore::errors::kCoreGroup, moxcore::errors::kFileWriteFailed,
                            {dir.FullPath()});
    }
    return dir.FullPath();
}

}  // namespace

void GetWorkspaceDirs(moxcore::UTF16String const&, moxcore::UTF16String& savedDirectory,
                      moxcore::UTF16String& archivedDirectory, moxcore::UTF16String& settingsFile) {
    moxcore::Dir const prefs = moxcore::Dir::PrefDir();
    savedDirectory = CreatedSubDir(prefs, u"SavedWorkspaces");
    // If this call throws, savedDirectory has already been set.
    archivedDirectory = CreatedSubDir(prefs, u"ArchivedWorkspaces");
    settingsFile = prefs.FullPath() + u"/WSMgrCfg";
}

}  // namespace moxworkspace::workspaceutils
