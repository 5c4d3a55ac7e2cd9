#pragma once

// Keeps the named workspaces at the top of one native menu, one item per workspace with the
// current one checked, and turns a choice of such an item into a switch. The logic lives here:
// the pool of command ids, the map from id to name, the check mark and the rebuild order. The
// menu itself is reached through five primitives a subclass implements.
#include <map>
#include <utility>
#include <vector>

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include "manager/MenuHelperBase.h"
#include "platform/moxcore/Strings.h"
#include "platform/win32/WinTypes.h"

namespace moxworkspace::workspace {

class ManagerBase;

class PlatformMenuHelperBase : public MenuHelperBase {
public:
    using IdGenerator = boost::function<unsigned long(unsigned long)>;

    PlatformMenuHelperBase(PlatformMenuHelperBase const& other) = default;
    ~PlatformMenuHelperBase() override;

    unsigned long GetInitialMenuItemCount() const { return mInitialMenuItemCount; }

    void RebuildMenu() override;
    void NewActiveWorkspace(moxcore::UTF16String const& name) override;

    bool IsWorkspaceCommand(unsigned long const& id) const;
    // The workspace of a command; `name` is left alone and false returned for other ids.
    bool WorkspaceNameForCmd(unsigned long const& id, moxcore::UTF16String& name) const;
    // The lowest command id showing `name`; 0 and false when none does.
    bool WorkspaceCmdForName(moxcore::UTF16String const& name, unsigned long& id) const;
    // Switches to the workspace of a workspace command; false for other ids.
    bool HandleCommand(unsigned long const& id);
    void SetSizeMainFrame(bool sizeMainFrame) { mSizeMainFrame = sizeMainFrame; }

    HMENU GetMenu() const { return mMenu; }

    // The menu primitives; positions count from the top.
    virtual unsigned long GetNumberMenuItems() = 0;
    virtual void InsertMenuW(moxcore::UTF16String const& text, unsigned long commandId) = 0;
    virtual void InsertSeparator() = 0;
    virtual void DeleteFirstItem() = 0;
    virtual void SetMenuCheck(unsigned long commandId, bool checked) = 0;

protected:
    // Ids first, first + 1, ..., first + count - 1 (`idRange` is first and count).
    PlatformMenuHelperBase(HMENU menu, ManagerBase& manager,
                           std::pair<unsigned long, unsigned long> const& idRange,
                           bool sizeMainFrame);
    // Ids asked of `idGenerator` as they are needed.
    PlatformMenuHelperBase(HMENU menu, ManagerBase& manager,
                           boost::shared_ptr<IdGenerator>& idGenerator, bool sizeMainFrame);

    // The items the menu has now are the host's own and are kept.
    void Init();

private:
    // Deletes the top items until only the host's are left; stops when an item cannot be
    // deleted.
    void ClearWorkspaceMenu();

    HMENU mMenu;
    bool mSizeMainFrame;
    ManagerBase& mManager;
    unsigned long mInitialMenuItemCount = 0;
    std::map<unsigned long, moxcore::UTF16String> mCommandNames;
    std::vector<unsigned long> mCommandIds;
    boost::shared_ptr<IdGenerator> mIdGenerator;
    unsigned long mCheckedCommand = 0;
};

}  // namespace moxworkspace::workspace
