#pragma once

// The showcase host: a captioned main window on the virtual desktop with a workspace attached
// and a "Workspace" menu in its menu bar that lists the named workspaces. A tool bar along the
// top (its buttons toggle the panels, MegaZoom the main window and reset the arrangement; the
// workspaces popup at its right end), a status bar along the bottom, a split tree of tabbed
// frames holding an editor, a list, a properties grid and the console panel, and a floating
// tool window of swatches. Named workspaces: the built-in "Showcase" and "Focus" and those the
// user makes, kept as files in the preferences folder. The arrangement of the last run, and
// which workspace it was, are restored from a definition file on start and saved to it when
// the showcase ends.
#include <memory>
#include <optional>
#include <string>

#include "platform/moxcore/PropList.h"
#include "platform/win32/WinUser.h"

namespace moxworkspace::workspace {
class Manager;
class PlatformMenuHelperBase;
class Workspace;
class WorkspaceFrame;
class WorkspaceUIManager;
}  // namespace moxworkspace::workspace

namespace showcase {

class ShowcaseBuiltIns;
class ShowcaseWorkspace;

class Showcase {
public:
    // The main window's outer rectangle on the screen.
    static constexpr RECT kMainRect{40, 40, 1140, 760};
    // Tab types of the showcase's panels.
    static constexpr char const* kEditor = "editor";
    static constexpr char const* kList = "list";
    static constexpr char const* kProperties = "properties";
    static constexpr char const* kSwatches = "swatches";
    static constexpr char const* kToolBar = "toolbar";
    static constexpr char const* kStatusBar = "statusbar";

    // Command of the host's own item in the workspace menu.
    static constexpr UINT kCommandResetArrangement = 100;

    // Builds the showcase on the virtual desktop (which must hold no windows of another host).
    // With a definition file that exists and can be restored, the arrangement comes from it;
    // otherwise the default arrangement is built. An empty path keeps nothing. The named
    // workspaces live in `preferencesFolder` (the process's preferences folder when empty).
    explicit Showcase(std::string definitionPath, std::string preferencesFolder = "");
    // Saves the arrangement to the definition file, then closes everything.
    ~Showcase();
    Showcase(Showcase const&) = delete;
    Showcase& operator=(Showcase const&) = delete;

    moxworkspace::workspace::Workspace& GetWorkspace();
    moxworkspace::workspace::Manager& GetManager();
    HWND GetHostWindow() const { return mHost; }
    HMENU GetMenuBar() const { return mMenuBar; }
    bool WasRestored() const { return mRestored; }

    // The frame that shows a panel of the type, or null.
    moxworkspace::workspace::WorkspaceFrame* FindFrameOf(char const* tabType);

    // The tool bar's commands: close a panel shown in front, else show it; MegaZoom the main
    // window onto its monitor, or put it back.
    void TogglePanel(char const* tabType);
    void ToggleMegaZoom();
    // Puts the default arrangement back.
    void ResetArrangement();
    // Writes the arrangement to the definition file; false when it cannot be written.
    bool Save();

private:
    void RegisterPanels();
    void BuildDefaultArrangement();
    void StartManager(std::string const& preferencesFolder);
    bool RestoreFrom(std::string const& path);
    static LRESULT CALLBACK HostProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    std::string mDefinitionPath;
    std::unique_ptr<moxworkspace::workspace::WorkspaceUIManager> mUIManager;
    HWND mHost = nullptr;
    HMENU mMenuBar = nullptr;
    HMENU mWorkspaceMenu = nullptr;
    WNDPROC mPreviousHostProc = nullptr;
    std::unique_ptr<ShowcaseWorkspace> mWorkspace;
    moxcore::PropList mDefaultArrangement;
    std::unique_ptr<ShowcaseBuiltIns> mBuiltIns;
    std::unique_ptr<moxworkspace::workspace::Manager> mManager;
    std::unique_ptr<moxworkspace::workspace::PlatformMenuHelperBase> mMenuHelper;
    bool mRestored = false;
    std::optional<RECT> mZoomedFrom;  // the main window's rectangle before MegaZoom
};

}  // namespace showcase
