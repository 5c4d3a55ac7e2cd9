#pragma once

// The factory of one kind of panel, registered with the workspace under its tab type. The
// three closing policies say what becomes of a panel of this type when the user closes it.
#include "platform/moxcore/Strings.h"

namespace moxworkspace::workspace {

class TabPanel;
class Workspace;
class WorkspaceFrameBase;

class TabCreator {
public:
    explicit TabCreator(moxcore::UTF8String tabType) : mTabType(std::move(tabType)) {}
    TabCreator(TabCreator const&) = delete;
    TabCreator& operator=(TabCreator const&) = delete;
    virtual ~TabCreator() = default;

    moxcore::UTF8String GetTabType() const { return mTabType; }

    // A new panel for `frame`, or null when none can be made.
    virtual TabPanel* CreateTabPanel(Workspace* workspace, WorkspaceFrameBase* frame) const = 0;
    // Closing keeps the live panel as a hidden tab.
    virtual bool HideWhenClosed() const { return false; }
    // Closing destroys the panel without leaving a removed-tab entry.
    virtual bool ObliterateWhenClosed() const { return false; }
    // An obliterated panel's state is still saved.
    virtual bool SaveStateWhenObliterated() const { return false; }

private:
    moxcore::UTF8String mTabType;
};

}  // namespace moxworkspace::workspace
