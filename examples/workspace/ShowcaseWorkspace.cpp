/*
 * Turns workspace notifications into a line in the status bar, and carries out the new, delete and
 * reset commands through the manager. Text reaches the bar through SetStatus, which drops it when
 * there is no bar to show it. The commands do nothing until SetManager has supplied a manager,
 * while the notifications need none and may come earlier.
 */
#include "examples/workspace/ShowcaseWorkspace.h"

#include <string>
#include <vector>

#include "examples/workspace/ShowcaseBuiltIns.h"
#include "examples/workspace/StatusBarPanel.h"
#include "frames/TabPanel.h"
#include "manager/ManagerBase.h"
#include "manager/WorkspaceNameForDelete.h"
#include "workspace/TopLevelWindow.h"

namespace showcase {

using namespace moxworkspace::workspace;

void ShowcaseWorkspace::SetStatus(moxcore::UTF16String const& text) {
    // The status bar is the main window's bottom static element, which the tab search passes
    // over.
    TopLevelWindow* const main = GetMainTopLevelWindow();
    // The element is fetched only once it is known to exist. The cast below then passes over a
    // bottom element of another type.
    if (main == nullptr || !main->HasStaticElement(LayoutManager::kInsertBottom)) {
        return;
    }
    if (auto* const status =
            dynamic_cast<StatusBarPanel*>(main->GetStaticElement(LayoutManager::kInsertBottom))) {
        status->SetText(text);
    }
}

void ShowcaseWorkspace::NotifyTabDragBegin(TabPanel* panel) {
    // A panel named Files gives "Dragging Files: drop it on a zone, or Escape"; a null panel is
    // called "a panel" instead.
    SetStatus(u"Dragging " + (panel != nullptr ? panel->GetName() : u"a panel") +
              u": drop it on a zone, or Escape");
}

void ShowcaseWorkspace::NotifyTabDragEnd(TabPanel* panel) {
    SetStatus((panel != nullptr ? panel->GetName() : u"The panel") + u" is in place");
}

void ShowcaseWorkspace::NotifySplitterDragBegin(TopLevelWindow* /*window*/) {
    SetStatus(u"Resizing frames");
}

void ShowcaseWorkspace::NotifySplitterDragEnd(TopLevelWindow* /*window*/) {
    SetStatus(u"Ready");
}

void ShowcaseWorkspace::NotifyRestoreWorkspaceEnd() {
    SetStatus(u"Arrangement restored");
}

void ShowcaseWorkspace::DoWorkspaceCmdNew() {
    if (mManager == nullptr) {
        return;
    }
    // Takes the lowest free number: with "Workspace 1" and "Workspace 3" present, the new one is
    // "Workspace 2". The loop has no upper limit and ends at the first unused name.
    for (int n = 1;; ++n) {
        std::string const number = std::to_string(n);
        // Decimal digits have the same codes in UTF-16, so widening them one by one is enough.
        moxcore::UTF16String const name =
            u"Workspace " + moxcore::UTF16String(number.begin(), number.end());
        if (!mManager->HasNamedWorkspace(name)) {
            mManager->CreateUserWorkspace(name);
            SetStatus(u"Made the workspace " + name);
            return;
        }
    }
}

void ShowcaseWorkspace::DoWorkspaceCmdDelete() {
    if (mManager == nullptr) {
        return;
    }
    std::vector<moxcore::UTF16String> names;
    mManager->GetUISortedWorkspaceNames(names);
    std::vector<moxcore::UTF16String> userNames;
    for (moxcore::UTF16String const& name : names) {
        // The built-in names are dropped before the dialog opens, so it offers user workspaces
        // only, still in the manager's sorted order.
        if (name != ShowcaseBuiltIns::kShowcase && name != ShowcaseBuiltIns::kFocus) {
            userNames.push_back(name);
        }
    }
    moxcore::UTF16String chosen;
    // A false result leaves the workspaces and the status text as they were.
    if (moxworkspace::workspaceutils::GetWorkspaceNameForDelete(*this, userNames, chosen)) {
        mManager->DeleteUserWorkspace(chosen);
        SetStatus(u"Deleted the workspace " + chosen);
    }
}

void ShowcaseWorkspace::DoWorkspaceCmdReset() {
    // The name is asked for only when a workspace is current; otherwise the command does nothing.
    if (mManager != nullptr && mManager->HasCurrentWorkspace()) {
        mManager->RevertWorkspace(mManager->GetCurrentWorkspace());
    }
}

}  // namespace showcase
