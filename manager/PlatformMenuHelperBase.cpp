/*
 * Rebuilds the workspace part of a menu from the manager's names and keeps the id-to-name map that
 * lookups, check marks and commands rely on. RebuildMenu clears the old items, inserts a separator
 * and the names, then marks the current one through NewActiveWorkspace. HandleCommand goes the
 * other way, from a chosen id to a switch in the manager. Init has to run while the menu holds
 * only the host's items, since ClearWorkspaceMenu deletes down to that count.
 */
#include "manager/PlatformMenuHelperBase.h"

#include "manager/ManagerBase.h"

namespace moxworkspace::workspace {

using moxcore::UTF16String;

PlatformMenuHelperBase::PlatformMenuHelperBase(
    HMENU menu, ManagerBase& manager, std::pair<unsigned long, unsigned long> const& idRange,
    bool sizeMainFrame)
    : mMenu(menu), mSizeMainFrame(sizeMainFrame), mManager(manager) {
    mCommandIds.reserve(idRange.second);
    for (unsigned long i = 0; i < idRange.second; ++i) {
        mCommandIds.push_back(idRange.first + i);
    }
}

PlatformMenuHelperBase::PlatformMenuHelperBase(HMENU menu, ManagerBase& manager,
                                               boost::shared_ptr<IdGenerator>& idGenerator,
                                               bool sizeMainFrame)
    : mMenu(menu), mSizeMainFrame(sizeMainFrame), mManager(manager), mIdGenerator(idGenerator) {}

PlatformMenuHelperBase::~PlatformMenuHelperBase() = default;

void PlatformMenuHelperBase::Init() {
    mInitialMenuItemCount = GetNumberMenuItems();
}

void PlatformMenuHelperBase::ClearWorkspaceMenu() {
    unsigned long count = GetNumberMenuItems();
    // Workspace items sit above the host's, so deleting from the top removes them first. With 2
    // host items, 3 names and a separator the count falls from 6 to 2.
    while (count > mInitialMenuItemCount) {
        DeleteFirstItem();
        unsigned long const after = GetNumberMenuItems();
        if (after >= count) {
            break;  // nothing was deleted: trying again would never end
        }
        count = after;
    }
}

void PlatformMenuHelperBase::RebuildMenu() {
    ClearWorkspaceMenu();
    mCommandNames.clear();
    mCheckedCommand = 0;
    // The manager reference dangles once the manager is destroyed, so the menu is left with the
    // host's items alone.
    if (IsManagerGone()) {
        return;
    }
    std::vector<UTF16String> names;
    mManager.GetUISortedWorkspaceNames(names);
    if (!names.empty()) {
        if (mCommandIds.size() < names.size() && mIdGenerator) {
            // Ids from earlier rebuilds are reused, so only the difference is requested: 5 ids and
            // 7 names ask for 2, taken as consecutive from the returned one.
            unsigned long const shortfall =
                static_cast<unsigned long>(names.size() - mCommandIds.size());
            unsigned long const first = (*mIdGenerator)(shortfall);
            for (unsigned long i = 0; i < shortfall; ++i) {
                mCommandIds.push_back(first + i);
            }
        }
        InsertSeparator();
        if (mCommandIds.empty()) {
            return;
        }
        // Each insertion goes to the top: the names come in descending order and take the
        // ids from the k-th down to the first, so the menu reads ascending from the top.
        std::size_t const k = std::min(mCommandIds.size(), names.size());
        // With ids 10, 11, 12 and names C, B, A, C gets 12, B 11 and A 10. With only 10 and 11, C
        // gets 11, B gets 10 and A is left out.
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (i >= k) {
                return;  // out of ids: the alphabetically first names are not shown
            }
            unsigned long const id = mCommandIds[k - 1 - i];
            InsertMenuW(names[i], id);
            mCommandNames[id] = names[i];
        }
    }
    if (mManager.HasCurrentWorkspace()) {
        NewActiveWorkspace(mManager.GetCurrentWorkspace());
    }
}

void PlatformMenuHelperBase::NewActiveWorkspace(UTF16String const& name) {
    if (mCheckedCommand != 0) {
        SetMenuCheck(mCheckedCommand, false);
    }
    // 0 stands for no checked item, which is also the outcome when no item shows the name.
    mCheckedCommand = 0;
    for (auto const& [id, itemName] : mCommandNames) {
        if (itemName == name) {
            mCheckedCommand = id;
            break;
        }
    }
    if (mCheckedCommand != 0) {
        SetMenuCheck(mCheckedCommand, true);
    }
}

bool PlatformMenuHelperBase::IsWorkspaceCommand(unsigned long const& id) const {
    return mCommandNames.count(id) > 0;
}

bool PlatformMenuHelperBase::WorkspaceNameForCmd(unsigned long const& id, UTF16String& name) const {
    auto const it = mCommandNames.find(id);
    if (it == mCommandNames.end()) {
        return false;
    }
    name = it->second;
    return true;
}

bool PlatformMenuHelperBase::WorkspaceCmdForName(UTF16String const& name, unsigned long& id) const {
    id = 0;
    for (auto const& [itemId, itemName] : mCommandNames) {
        if (itemName == name) {
            id = itemId;
            break;
        }
    }
    return id != 0;
}

bool PlatformMenuHelperBase::HandleCommand(unsigned long const& id) {
    UTF16String name;
    if (!WorkspaceNameForCmd(id, name) || IsManagerGone()) {
        return false;
    }
    mManager.SetCurrentWorkspace(name);
    // True means the id was a workspace item's; the outcome of the switch is not reported.
    return true;
}

}  // namespace moxworkspace::workspace
