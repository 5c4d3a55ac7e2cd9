/*
 * Raises the two errors of a workspace definition; they share a group and differ in code, so a
 * handler can tell a malformed definition from another version.
 */
#include "persistence/DefinitionKeys.h"

#include "platform/moxcore/Error.h"

namespace moxworkspace::workspace::definition {

void ThrowInvalidWorkspace() {
    moxcore::ThrowError(moxcore::errors::kLevel, kInvalidWorkspaceText, kErrorGroup,
                        kInvalidWorkspaceCode);
}

void ThrowIncompatibleVersion() {
    moxcore::ThrowError(moxcore::errors::kLevel, kIncompatibleVersionText, kErrorGroup,
                        kIncompatibleVersionCode);
}

}  // namespace moxworkspace::workspace::definition
