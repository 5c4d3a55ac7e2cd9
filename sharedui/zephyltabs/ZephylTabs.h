#pragma once

// Player tabs from a folder: every file the player accepts becomes a delay-loaded tab type.
#include <string>

#include <boost/function.hpp>

#include "platform/moxcore/Dir.h"
#include "sharedui/zephyltabs/DelayLoadedZephylTab.h"

namespace moxworkspace::zephyltabs {

// Registers, through `manager`, a tab type for each file of `dir` whose extension the player
// accepts (compared exactly), named after the file; other files are skipped.
void LoadTabsFromDir(ZephylTabManager* manager, moxcore::Dir const& dir);

// A new player tab for `file` (not yet initialised).
ZephylTabManager::DelayLoadedTab* CreateDelayLoadedZephylTab(
    moxcore::File const* file, workspace::Workspace* workspace,
    workspace::WorkspaceFrameBase* frame, boost::function1<std::string, char const*> localize);

}  // namespace moxworkspace::zephyltabs
