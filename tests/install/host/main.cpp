// A host built from the installed headers and libraries alone: a main window on the virtual
// desktop with a workspace attached, the console panel in its split tree next to a panel of its
// own, and the arrangement saved as a definition. Prints what it checked and "ok" at the end.
#include <iostream>

#include "frames/TabPanel.h"
#include "frames/WorkspaceFrame.h"
#include "manager/Version.h"
#include "persistence/WorkspaceDefinition.h"
#include "platform/moxcore/PropList.h"
#include "platform/win32/Automation.h"
#include "platform/win32/Windows.h"
#include "sharedui/console/ConsolePanel.h"
#include "workspace/TabCreator.h"
#include "workspace/TopLevelWindow.h"
#include "workspace/Workspace.h"
#include "workspace/WorkspaceUIManager.h"

namespace {

using namespace moxworkspace::workspace;

// Supplies the host's own panel. The type string given to the base class is the one
// CreateRootFrame asks for in main, and the panel carries it too.
class NotesCreator : public TabCreator {
public:
    NotesCreator() : TabCreator("notes") {}
    TabPanel* CreateTabPanel(Workspace* workspace, WorkspaceFrameBase* frame) const override {
        return new TabPanel(workspace, frame, true, "notes", u"Notes", nullptr, false);
    }
};

}  // namespace

int main() {
    win32::automation::Reset();
    int failures = 0;
    {
        // The inner block ends the lives of these objects before the second Reset; the workspace,
        // declared after the UI manager, is destroyed before it.
        WorkspaceUIManager uiManager;
        WNDCLASSW wc{};
        wc.lpfnWndProc = &DefWindowProcW;
        wc.lpszClassName = u"InstalledHost";
        RegisterClassW(&wc);
        HWND const host = CreateWindowExW(0, u"InstalledHost", u"Installed host",
                                          WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 800, 600,
                                          nullptr, nullptr, nullptr, nullptr);
        Workspace workspace(true);
        workspace.AttachToClientApp(GetModuleHandleW(nullptr), GetModuleHandleW(nullptr), host,
                                    nullptr, true);
        // Both creators are registered before a frame is requested, because the calls below name
        // their panels by tab type alone.
        workspace.RegisterTabCreator(new NotesCreator);
        workspace.RegisterTabCreator(new moxworkspace::sharedui::ConsolePanel::TabCreator);
        TopLevelWindow* const main = workspace.GetMainTopLevelWindow();
        boost::intrusive_ptr<WorkspaceFrame> const notes =
            main->CreateRootFrame(moxcore::UTF8String("notes"), true, false);
        // The notes frame has to exist first, as the console is placed to the right of it.
        main->AddTabbedFrame(notes.get(), moxworkspace::sharedui::ConsolePanel::GetTabType(),
                             LayoutManager::kInsertRight);
        // Lets pending work run out before the results are looked at.
        win32::automation::PumpUntilIdle();

        // A live panel instance is what counts as shown; nothing drawn is examined.
        bool const console = moxworkspace::sharedui::ConsolePanel::GetInstance() != nullptr;
        std::cout << "console panel: " << (console ? "shown" : "missing") << std::endl;
        failures += console ? 0 : 1;
        moxcore::PropList definition;
        SaveWorkspace(workspace, definition, u"Installed");
        // The name is read back from the definition, so a save that lost it counts as a failure.
        bool const named = GetWorkspaceUserName(definition) == u"Installed";
        std::cout << "definition: " << (IsCompatibleVersion(definition) && named ? "saved" : "bad")
                  << std::endl;
        // The && binds tighter than the ?:, so one failure is added unless both conditions hold.
        failures += IsCompatibleVersion(definition) && named ? 0 : 1;
        // The version is printed for information and does not affect the result.
        std::cout << "version: " << moxcore::UTF16to8(moxworkspace::config::GetVersionString())
                  << std::endl;
    }
    win32::automation::Reset();
    if (failures == 0) {
        std::cout << "ok" << std::endl;
    }
    return failures == 0 ? 0 : 1;
}
