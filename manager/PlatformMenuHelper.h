#pragma once

// The workspace menu over a native Win32 menu: every insertion at the top, check marks by
// command id.
#include <memory>

#include "manager/PlatformMenuHelperBase.h"

namespace moxworkspace::workspace {

class PlatformMenuHelper : public PlatformMenuHelperBase {
public:
    // A null `menu` makes a new menu, which the helper works on from then on.
    PlatformMenuHelper(HMENU menu, ManagerBase& manager,
                       std::pair<unsigned long, unsigned long> const& idRange, bool sizeMainFrame);
    PlatformMenuHelper(HMENU menu, ManagerBase& manager,
                       boost::shared_ptr<IdGenerator>& idGenerator, bool sizeMainFrame);
    PlatformMenuHelper(PlatformMenuHelper const& other) = default;

    // A helper on `menu` that keeps the items the menu has now (a given menu) below the
    // workspace items.
    static std::unique_ptr<PlatformMenuHelperBase> NewPlatformMenuHelper(
        HMENU menu, ManagerBase& manager, std::pair<unsigned long, unsigned long> const& idRange,
        bool sizeMainFrame);
    static std::unique_ptr<PlatformMenuHelperBase> NewPlatformMenuHelper(
        HMENU menu, ManagerBase& manager, boost::shared_ptr<IdGenerator>& idGenerator,
        bool sizeMainFrame);

    // A menu whose items cannot be counted has none.
    unsigned long GetNumberMenuItems() override;
    void InsertMenuW(moxcore::UTF16String const& text, unsigned long commandId) override;
    void InsertSeparator() override;
    void DeleteFirstItem() override;
    void SetMenuCheck(unsigned long commandId, bool checked) override;
};

}  // namespace moxworkspace::workspace
