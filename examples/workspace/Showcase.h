#pragma once

// The showcase host: a captioned main window on the virtual desktop with a workspace attached.
// A tool bar along the top (its buttons toggle the panels, MegaZoom the main window and reset
// the arrangement), a status bar along the bottom, a split tree of tabbed frames holding an
// editor, a list, a properties grid and the console panel, and a floating tool window of
// swatches. The arrangement of the last run is restored from a definition file on start and
// saved to it when the showcase ends.
#include <memory>
#include <optional>
#include <string>

#include "platform/moxcore/PropList.h"
#include "platform/win32/WinTypes.h"

namespace moxworkspace::workspace {
class Workspace;
class WorkspaceFrame;
class WorkspaceUIManager;
}  // namespace moxworkspace::workspace

namespace showcase {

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

    // Builds the showcase on the virtual desktop (which must hold no windows of another host).
    // With a definition file that exists and can be restored, the arrangement comes from it;
    // otherwise the default arrangement is built. An empty path keeps nothing.
    explicit Showcase(std::string definitionPath);
    // Saves the arrangement to the definition file, then closes everything.
    ~Showcase();
    Showcase(Showcase const&) = delete;
    Showcase& operator=(Showcase const&) = delete;

    moxworkspace::workspace::Workspace& GetWorkspace();
    HWND GetHostWindow() const { return mHost; }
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
    bool RestoreFrom(std::string const& path);

    std::string mDefinitionPath;
    std::unique_ptr<moxworkspace::workspace::WorkspaceUIManager> mUIManager;
    HWND mHost = nullptr;
    std::unique_ptr<ShowcaseWorkspace> mWorkspace;
    moxcore::PropList mDefaultArrangement;
    bool mRestored = false;
    std::optional<RECT> mZoomedFrom;  // the main window's rectangle before MegaZoom
};

}  // namespace showcase
