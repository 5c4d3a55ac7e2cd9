/*
 * Carries out the menu primitives of the base class with Win32 calls on one menu handle. The base
 * decides what to insert, check or delete; the code here only touches the menu. Insertions and
 * deletions work at position 0, so the host's own items stay at the bottom, while check marks go
 * by command id and don't depend on position.
 */
#include "manager/PlatformMenuHelper.h"

#include "manager/CommandCheckStyle.h"
#include "platform/win32/Windows.h"

namespace moxworkspace::workspace {

namespace {
HMENU MenuOrNew(HMENU menu) {
    return menu != nullptr ? menu : ::CreateMenu();
}
}  // namespace

PlatformMenuHelper::PlatformMenuHelper(HMENU menu, ManagerBase& manager,
                                       std::pair<unsigned long, unsigned long> const& idRange,
                                       bool sizeMainFrame)
    : PlatformMenuHelperBase(MenuOrNew(menu), manager, idRange, sizeMainFrame) {}

PlatformMenuHelper::PlatformMenuHelper(HMENU menu, ManagerBase& manager,
                                       boost::shared_ptr<IdGenerator>& idGenerator,
                                       bool sizeMainFrame)
    : PlatformMenuHelperBase(MenuOrNew(menu), manager, idGenerator, sizeMainFrame) {}

std::unique_ptr<PlatformMenuHelperBase> PlatformMenuHelper::NewPlatformMenuHelper(
    HMENU menu, ManagerBase& manager, std::pair<unsigned long, unsigned long> const& idRange,
    bool sizeMainFrame) {
    auto helper = std::make_unique<PlatformMenuHelper>(menu, manager, idRange, sizeMainFrame);
    // Init runs after construction because it counts items through a virtual method that the base
    // constructor could not reach in this class. A new menu starts empty, so its kept count can
    // stay 0.
    if (menu != nullptr) {
        helper->Init();
    }
    return helper;
}

std::unique_ptr<PlatformMenuHelperBase> PlatformMenuHelper::NewPlatformMenuHelper(
    HMENU menu, ManagerBase& manager, boost::shared_ptr<IdGenerator>& idGenerator,
    bool sizeMainFrame) {
    auto helper = std::make_unique<PlatformMenuHelper>(menu, manager, idGenerator, sizeMainFrame);
    if (menu != nullptr) {
        helper->Init();
    }
    return helper;
}

unsigned long PlatformMenuHelper::GetNumberMenuItems() {
    // GetMenuItemCount gives -1 on failure; cast unchanged, it would become a huge count and
    // ClearWorkspaceMenu would set about deleting items.
    int const count = ::GetMenuItemCount(GetMenu());
    return count < 0 ? 0 : static_cast<unsigned long>(count);
}

void PlatformMenuHelper::InsertMenuW(moxcore::UTF16String const& text, unsigned long commandId) {
    ::InsertMenuW(GetMenu(), 0, MF_BYPOSITION | MF_STRING, commandId, text.c_str());
    SetCommandCheckStyle(commandId, false);
}

void PlatformMenuHelper::InsertSeparator() {
    ::InsertMenuW(GetMenu(), 0, MF_SEPARATOR | MF_BYPOSITION, 0, nullptr);
}

void PlatformMenuHelper::DeleteFirstItem() {
    ::DeleteMenu(GetMenu(), 0, MF_BYPOSITION);
}

void PlatformMenuHelper::SetMenuCheck(unsigned long commandId, bool checked) {
    ::CheckMenuItem(GetMenu(), static_cast<UINT>(commandId),
                    MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

}  // namespace moxworkspace::workspace
