/*
 * Turns a folder listing into registered tab types and makes the tab for one file; the scan itself
 * makes no tabs.
 */
#include "sharedui/zephyltabs/ZephylTabs.h"

#include <vector>

#include "platform/moxui/player/ZephylPlayerInstance.h"

namespace moxworkspace::zephyltabs {

void LoadTabsFromDir(ZephylTabManager* manager, moxcore::Dir const& dir) {
    if (manager == nullptr) {
        return;
    }
    std::vector<moxcore::UTF16String> const accepted =
        moxui::zephyl::ZephylPlayerInstance::GetExtensions();
    moxcore::Dir::FileIterator it = dir.BeginFiles(/*skipHidden=*/true);
    moxcore::Dir::FileIterator const end = dir.EndFiles();
    for (; it != end; ++it) {
        moxcore::UTF16String const extension = it->GetExtension(/*withDot=*/true);
        for (moxcore::UTF16String const& candidate : accepted) {
            // The extension is taken with its dot and compared exactly, so "A.SWF" does not match
            // an accepted ".swf".
            if (extension == candidate) {
                manager->AddDelayLoadedTab(moxcore::UTF16to8(it->GetName()), *it);
                // Stops at the first match, so a file is registered at most once per scan.
                break;
            }
        }
    }
}

ZephylTabManager::DelayLoadedTab* CreateDelayLoadedZephylTab(
    moxcore::File const* file, workspace::Workspace* workspace,
    workspace::WorkspaceFrameBase* frame, boost::function1<std::string, char const*> localize) {
    // The file is dereferenced here, so it must not be null.
    return new DelayLoadedZephylTab(*file, workspace, frame, std::move(localize));
}

}  // namespace moxworkspace::zephyltabs
