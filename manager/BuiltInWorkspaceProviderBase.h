#pragma once

// What the host supplies of its built-in workspaces: their names, and a builder for each.
#include <memory>
#include <vector>

#include "persistence/WorkspaceBuilder.h"
#include "platform/moxcore/Strings.h"

namespace moxworkspace::workspace {

class Workspace;

class BuiltInWorkspaceProviderBase {
public:
    BuiltInWorkspaceProviderBase() = default;
    BuiltInWorkspaceProviderBase(BuiltInWorkspaceProviderBase const&) = default;
    BuiltInWorkspaceProviderBase& operator=(BuiltInWorkspaceProviderBase const&) = default;
    virtual ~BuiltInWorkspaceProviderBase() = default;

    // Appends the names of all built-in workspaces.
    virtual void GetBuiltInWorkspaceNames(std::vector<moxcore::UTF16String>& names) = 0;
    // A builder for the built-in workspace `name`, or an empty pointer when it has none.
    virtual std::unique_ptr<WorkspaceBuilder> NewBuiltInWorkspaceBuilder(
        moxcore::UTF16String const& name, Workspace& workspace) = 0;
};

}  // namespace moxworkspace::workspace
