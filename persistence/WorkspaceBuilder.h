#pragma once

// A whole workspace described in code: its top-level windows, each with a tree of element
// builders, a rectangle and an optional tool bar. Building reuses the workspace's windows and
// panels as a restore does. A provider may instead fill the builder's definition and have the
// caller restore that.
#include <memory>
#include <vector>

#include "persistence/BuilderBase.h"
#include "platform/moxcore/Geometry.h"
#include "platform/moxcore/PropList.h"
#include "platform/moxcore/Strings.h"

namespace moxworkspace::workspace {

class Workspace;

class WorkspaceBuilder {
public:
    // `resetFlag` is handed to TopLevelWindow::ResetRootFrame; `usePropList` says that the
    // caller is to restore GetPropList() instead of calling BuildWorkspace().
    WorkspaceBuilder(Workspace& workspace, bool resetFlag, bool usePropList);
    WorkspaceBuilder(WorkspaceBuilder const&) = delete;
    WorkspaceBuilder& operator=(WorkspaceBuilder const&) = delete;

    // Appends a window: its root element (taken over), its rectangle on the screen and the tab
    // type of its top static element (none when empty).
    void AddWindow(std::unique_ptr<BuilderBase>& root, moxcore::RectT<long> const& rect,
                   moxcore::UTF8String const& toolBarTabType);
    moxcore::PropList& GetPropList() { return mPropList; }
    bool UsePropList() const { return mUsePropList; }

    void BuildWorkspace();

private:
    struct WindowEntry {
        std::unique_ptr<BuilderBase> root;
        moxcore::RectT<long> rect;
        moxcore::UTF8String toolBarTabType;
    };

    Workspace* mWorkspace;
    bool mResetFlag;
    bool mUsePropList;
    moxcore::PropList mPropList;
    std::vector<WindowEntry> mWindows;
};

}  // namespace moxworkspace::workspace
