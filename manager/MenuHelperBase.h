#pragma once

// Everything that shows the list of named workspaces: told by the manager when the list or the
// current workspace changes. The manager keeps a non-owning list of its helpers; a helper
// remembers the manager it is registered with, so that neither outlives the other's pointer.
#include "platform/moxcore/Strings.h"

namespace moxworkspace::workspace {

class ManagerBase;

class MenuHelperBase {
public:
    MenuHelperBase() = default;
    // A copy is a new helper: it is not registered.
    MenuHelperBase(MenuHelperBase const&) {}
    MenuHelperBase& operator=(MenuHelperBase const&) { return *this; }
    // Leaves the manager's list if still on it.
    virtual ~MenuHelperBase();

    // The list of workspaces changed; rebuild the items.
    virtual void RebuildMenu() = 0;
    // The current workspace is now `name` (empty: none).
    virtual void NewActiveWorkspace(moxcore::UTF16String const& name) = 0;

    // The manager this helper is registered with; null when it is not, or the manager is gone.
    ManagerBase* GetRegisteredManager() const { return mRegisteredWith; }
    // The manager this helper was registered with has been destroyed.
    bool IsManagerGone() const { return mManagerGone; }

private:
    friend class ManagerBase;
    ManagerBase* mRegisteredWith = nullptr;
    bool mManagerGone = false;
};

}  // namespace moxworkspace::workspace
