#pragma once

// The manager's errors: group 102 at error level 1, the localisation string as the message.
#include "platform/moxcore/Strings.h"

namespace moxworkspace::workspace::managererrors {

constexpr long kLevel = 1;
constexpr long kGroup = 102;

constexpr long kAlreadyInitialized = 24;
constexpr long kNotInitialized = 25;
constexpr long kWorkspaceAlreadyExists = 26;
constexpr long kCannotCreateWorkspace = 27;
constexpr long kUnknownWorkspace = 28;
// A stored copy that could not be removed: the workspace stays listed.
constexpr long kCannotDeleteWorkspace = 29;
// An empty name, or one of white space only: it could never be shown or read back.
constexpr long kInvalidWorkspaceName = 30;

inline constexpr char const* kAlreadyInitializedKey =
    "$$$/moxworkspace/workspace/Error/WorkspaceManager/AlreadyIntialized=Workspaces Manager "
    "already initialized";
inline constexpr char const* kNotInitializedKey =
    "$$$/moxworkspace/workspace/Error/WorkspaceManager/NotInitialized=Workspaces Manager not "
    "initialized";
inline constexpr char const* kWorkspaceAlreadyExistsKey =
    "$$$/moxworkspace/workspace/Error/WorkspaceManager/WorkspaceAlreadyExists=A workspace with "
    "this name already exists.";
inline constexpr char const* kCannotCreateWorkspaceKey =
    "$$$/moxworkspace/workspace/Error/WorkspaceManager/CannotCreateWorkspace=Could not create "
    "workspace.";
inline constexpr char const* kUnknownWorkspaceKey =
    "$$$/moxworkspace/workspace/Error/WorkspaceManager/UnknownWorkspace=Unknown workspace.";
inline constexpr char const* kCannotDeleteWorkspaceKey =
    "$$$/moxworkspace/workspace/Error/WorkspaceManager/CannotDeleteWorkspace=Could not delete "
    "workspace.";
inline constexpr char const* kInvalidWorkspaceNameKey =
    "$$$/moxworkspace/workspace/Error/WorkspaceManager/InvalidWorkspaceName=A workspace name "
    "must not be empty.";

// Raises one of the errors above.
[[noreturn]] void Raise(char const* key, long code);

// True for the empty name and for names of white space only.
bool IsBlankName(moxcore::UTF16String const& name);

}  // namespace moxworkspace::workspace::managererrors
