/*
 * Builds the demonstration application around one host window and takes it down again. The
 * constructor makes the window and menus, attaches the workspace, registers the panel creators,
 * builds the default arrangement and captures it as a property list, then starts the manager and
 * either restores the last run or selects a built-in workspace. Later, menu commands arrive
 * through HostProc and tool bar clicks through the callbacks set in RegisterPanels. The captured
 * list is shared: the built-in provider gets a copy of it, and ResetArrangement restores from it.
 */
#include "examples/workspace/Showcase.h"

#include <stdlib.h>

#include <filesystem>
#include <iostream>

#include "examples/common/ExampleHost.h"
#include "examples/workspace/EditorPanel.h"
#include "examples/workspace/FunctionTabCreator.h"
#include "examples/workspace/ListPanel.h"
#include "examples/workspace/PropertiesPanel.h"
#include "examples/workspace/ShowcaseBuiltIns.h"
#include "examples/workspace/ShowcaseWorkspace.h"
#include "examples/workspace/StatusBarPanel.h"
#include "examples/workspace/SwatchesPanel.h"
#include "examples/workspace/ToolBarPanel.h"
#include "frames/WorkspaceFrame.h"
#include "frames/WorkspaceUtils.h"
#include "manager/Manager.h"
#include "manager/PlatformMenuHelper.h"
#include "manager/WorkspaceDirs.h"
#include "persistence/WorkspaceDefinition.h"
#include "platform/moxcore/Error.h"
#include "platform/moxcore/PropListXML.h"
#include "platform/win32/Windows.h"
#include "sharedui/console/ConsolePanel.h"
#include "workspace/TopLevelWindow.h"
#include "workspace/WorkspaceUIManager.h"

namespace showcase {

using moxcore::RectT;
using moxcore::UTF16String;
using moxcore::UTF8String;
using namespace moxworkspace::workspace;
using moxworkspace::sharedui::ConsolePanel;

namespace {

constexpr char16_t kHostClass[] = u"ShowcaseHost";
constexpr char16_t kHostProperty[] = u"showcase::Showcase";
// Command ids the workspace menu gives to the named workspaces.
constexpr unsigned long kCommandFirstWorkspace = 2000;
// The menu helper receives a first id and a count, 2000 and 50. HostProc asks the helper before it
// looks at its own item, so kCommandResetArrangement, 100, has to stay outside that range.
constexpr unsigned long kCommandWorkspaceCount = 50;

}  // namespace

// The UI manager is made before the window and the workspace, and the destructor releases it after
// both.
Showcase::Showcase(std::string definitionPath, std::string preferencesFolder)
    : mDefinitionPath(std::move(definitionPath)),
      mUIManager(std::make_unique<WorkspaceUIManager>()) {
    // The main window's menu bar: the workspace menu with the host's own item below the
    // workspaces the menu helper lists.
    mWorkspaceMenu = CreatePopupMenu();
    AppendMenuW(mWorkspaceMenu, MF_STRING, kCommandResetArrangement, u"Reset &Arrangement");
    mMenuBar = CreateMenu();
    AppendMenuW(mMenuBar, MF_POPUP, reinterpret_cast<UINT_PTR>(mWorkspaceMenu), u"&Workspace");
    mHost = examples::CreateHostWindow(kHostClass, u"moxworkspace showcase", kMainRect, mMenuBar);
    mWorkspace = std::make_unique<ShowcaseWorkspace>();
    mWorkspace->AttachToClientApp(GetModuleHandleW(nullptr), GetModuleHandleW(nullptr), mHost,
                                  nullptr, true);
    // The host's own messages (menu commands, closing) come first.
    SetPropW(mHost, kHostProperty, this);
    // The property is set before the procedure is swapped, because HostProc finds its object
    // through it; without it, messages would go to DefWindowProcW and miss the previous procedure.
    // The swap follows the attaching, so HostProc stands in front of whatever procedure the window
    // has by then.
    mPreviousHostProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(mHost, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&HostProc)));
    // The next four steps depend on their order. The arrangement names its panels by tab type, so
    // the creators must be registered first, and StartManager copies mDefaultArrangement, so that
    // must be filled before the manager starts.
    RegisterPanels();
    BuildDefaultArrangement();
    SaveWorkspace(*mWorkspace, mDefaultArrangement, u"");
    StartManager(preferencesFolder);
    // An empty path skips the restore. The built-in workspace is also the fallback when
    // RestoreFrom fails, for example because the file does not exist yet.
    mRestored = !mDefinitionPath.empty() && RestoreFrom(mDefinitionPath);
    if (!mRestored) {
        mManager->SetCurrentWorkspace(ShowcaseBuiltIns::kShowcase);
    }
}

Showcase::~Showcase() {
    // Saving comes first, while the panels still exist and the manager can still name the current
    // workspace. A failed save is only reported, and the shutdown goes on.
    if (!mDefinitionPath.empty()) {
        Save();
    }
    mManager->FlushManagerSettings();
    // The manager was given a plain pointer to the helper, so the helper is taken off its list
    // before it is freed.
    mManager->RemoveMenuHelper(mMenuHelper.get());
    mMenuHelper.reset();
    // The manager goes before the workspace it holds.
    mManager.reset();
    // The previous procedure goes back before the property is removed, so messages sent while the
    // workspace and the window come down do not enter HostProc.
    SetWindowLongPtrW(mHost, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(mPreviousHostProc));
    RemovePropW(mHost, kHostProperty);
    mWorkspace.reset();
    DestroyWindow(mHost);
    mUIManager.reset();
}

// Handles closing and the menu commands it knows. Everything else, including unknown command ids,
// goes on to the procedure that was there before.
LRESULT CALLBACK Showcase::HostProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* const self = static_cast<Showcase*>(GetPropW(hwnd, kHostProperty));
    if (self == nullptr) {
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    if (message == WM_CLOSE) {
        // Closing the main window ends the host's message loop; the showcase then saves.
        PostQuitMessage(0);
        // The message is not passed on, because the default handling of WM_CLOSE would destroy the
        // window, and the destructor still needs it when it saves.
        return 0;
    }
    // A menu choice has 0 in the high word, an accelerator has 1.
    if (message == WM_COMMAND && HIWORD(wParam) == 0) {
        unsigned long const id = LOWORD(wParam);
        // The helper is null until StartManager has made it, and commands that arrive before then
        // fall through.
        if (self->mMenuHelper && self->mMenuHelper->IsWorkspaceCommand(id)) {
            self->mMenuHelper->HandleCommand(id);
            return 0;
        }
        if (id == kCommandResetArrangement) {
            self->ResetArrangement();
            return 0;
        }
    }
    return CallWindowProcW(self->mPreviousHostProc, hwnd, message, wParam, lParam);
}

// Runs once, from the constructor, after the default arrangement has been captured and the host
// window exists.
void Showcase::StartManager(std::string const& preferencesFolder) {
    if (!preferencesFolder.empty()) {
        // The folder is created and entered in the environment before GetWorkspaceDirs is called
        // below. The setting replaces an existing value and holds for the whole process; an empty
        // argument leaves the environment as it is.
        std::filesystem::create_directories(preferencesFolder);
        ::setenv("MOX_PREFS_DIR", preferencesFolder.c_str(), 1);
    }
    RECT outer{};
    GetWindowRect(mHost, &outer);
    // RECT holds four edges while RectT takes a position and a size, so the far edges become
    // differences: 40, 40, 1140, 760 turns into 40, 40, 1100, 720.
    mBuiltIns = std::make_unique<ShowcaseBuiltIns>(
        mDefaultArrangement,
        RectT<long>(outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top));
    UTF16String saved;
    UTF16String archived;
    UTF16String settings;
    moxworkspace::workspaceutils::GetWorkspaceDirs(u"", saved, archived, settings);
    // The manager gets a plain pointer to mBuiltIns, which therefore has to live longer. The
    // destructor resets the manager itself and leaves mBuiltIns to the member destruction that
    // follows.
    mManager = std::make_unique<Manager>(*mWorkspace, saved, archived, settings, mBuiltIns.get(),
                                         /*sizeMainFrame=*/true);
    mManager->Initialize();
    mMenuHelper = PlatformMenuHelper::NewPlatformMenuHelper(
        mWorkspaceMenu, *mManager,
        std::pair<unsigned long, unsigned long>(kCommandFirstWorkspace, kCommandWorkspaceCount),
        true);
    mManager->AddMenuHelper(mMenuHelper.get());
    // Until this call the workspace's new, delete and reset commands return without doing
    // anything.
    mWorkspace->SetManager(mManager.get());
    // The tool bar made before the manager gets its workspaces popup now.
    TopLevelWindow* const main = mWorkspace->GetMainTopLevelWindow();
    // Tool bars made later need no such step: their creator in RegisterPanels passes them the
    // manager directly. An element of another type fails the cast and is left alone.
    if (auto* const bar =
            dynamic_cast<ToolBarPanel*>(main->GetStaticElement(LayoutManager::kInsertTop))) {
        bar->AttachManager(*mManager);
    }
}

Workspace& Showcase::GetWorkspace() {
    return *mWorkspace;
}

Manager& Showcase::GetManager() {
    return *mManager;
}

// Ties each tab type to a function that makes its panel, so that arrangements built in code and
// those restored from a file can refer to panels by type alone.
void Showcase::RegisterPanels() {
    Workspace& w = *mWorkspace;
    w.RegisterTabCreator(new FunctionTabCreator(kEditor, [](Workspace* ws, WorkspaceFrameBase* f) {
        return new EditorPanel(
            ws, f, kEditor, u"main.cpp",
            {u"#include \"workspace/Workspace.h\"", u"", u"int main() {",
             u"    Workspace workspace(true);",
             u"    workspace.AttachToClientApp(app, res, window,",
             u"                                nullptr, true);", u"    RegisterPanels(workspace);",
             u"    return RunMessageLoop();", u"}"});
    }));
    w.RegisterTabCreator(new FunctionTabCreator(kList, [](Workspace* ws, WorkspaceFrameBase* f) {
        return new ListPanel(
            ws, f, kList, u"Files",
            {u"main.cpp", u"Workspace.cpp", u"TopLevelWindow.cpp", u"LayoutManager.cpp",
             u"TabDragger.cpp", u"ConsolePanel.cpp", u"WorkspaceDefinition.cpp", u"README.md"});
    }));
    w.RegisterTabCreator(
        new FunctionTabCreator(kProperties, [](Workspace* ws, WorkspaceFrameBase* f) {
            return new PropertiesPanel(ws, f, kProperties, u"Properties",
                                       {{u"Name", u"main.cpp"},
                                        {u"Kind", u"C++ source"},
                                        {u"Lines", u"9"},
                                        {u"Encoding", u"UTF-8"},
                                        {u"Line ends", u"LF"},
                                        {u"Read only", u"No"}});
        }));
    w.RegisterTabCreator(
        new FunctionTabCreator(kSwatches, [](Workspace* ws, WorkspaceFrameBase* f) {
            return new SwatchesPanel(ws, f, kSwatches, u"Swatches");
        }));
    // The buttons act on this object, so these panels must not outlive it. mManager is read when
    // the creator runs: it is null for the tool bar of BuildDefaultArrangement and set for one
    // made after StartManager.
    w.RegisterTabCreator(
        new FunctionTabCreator(kToolBar, [this](Workspace* ws, WorkspaceFrameBase* f) {
            return new ToolBarPanel(
                ws, f, kToolBar,
                {{u"Console", [this] { TogglePanel(ConsolePanel::GetTabType().c_str()); }},
                 {u"Files", [this] { TogglePanel(kList); }},
                 {u"Properties", [this] { TogglePanel(kProperties); }},
                 {u"Swatches", [this] { TogglePanel(kSwatches); }},
                 {u"MegaZoom", [this] { ToggleMegaZoom(); }},
                 {u"Reset", [this] { ResetArrangement(); }}},
                mManager.get());
        }));
    w.RegisterTabCreator(
        new FunctionTabCreator(kStatusBar, [](Workspace* ws, WorkspaceFrameBase* f) {
            return new StatusBarPanel(ws, f, kStatusBar);
        }));
    w.RegisterTabCreator(new ConsolePanel::TabCreator);
}

// Needs the creators from RegisterPanels. The result is on screen at once, and the constructor
// then captures it as the definition that resets return to.
void Showcase::BuildDefaultArrangement() {
    TopLevelWindow* const main = mWorkspace->GetMainTopLevelWindow();
    main->SetStaticElement(UTF8String(kToolBar), LayoutManager::kInsertTop, true);
    main->SetStaticElement(UTF8String(kStatusBar), LayoutManager::kInsertBottom, true);
    // Files | (editor over console) | properties.
    boost::intrusive_ptr<WorkspaceFrame> const files =
        main->CreateRootFrame(UTF8String(kList), true, false);
    // A new frame goes beside the frame passed as the target, so the order of these calls shapes
    // the split tree. The last two both split the editor's frame, first below it and then to its
    // right.
    boost::intrusive_ptr<WorkspaceFrame> const editor =
        main->AddTabbedFrame(files.get(), UTF8String(kEditor), LayoutManager::kInsertRight);
    main->AddTabbedFrame(editor.get(), ConsolePanel::GetTabType(), LayoutManager::kInsertBottom);
    main->AddTabbedFrame(editor.get(), UTF8String(kProperties), LayoutManager::kInsertRight);

    // Left, top, width and height, so the far corner lies at 1100, 650.
    RectT<long> const toolRect(820, 430, 280, 220);
    boost::intrusive_ptr<TopLevelWindow> const tools =
        mWorkspace->AddTopLevelWindow(false, &toolRect);
    tools->CreateRootFrame(UTF8String(kSwatches), true, false);
}

// Gives false for a missing file, an incompatible version or a moxcore::Error, which it also
// prints. Other exceptions pass through to the caller.
bool Showcase::RestoreFrom(std::string const& path) {
    if (!std::filesystem::exists(path)) {
        return false;
    }
    try {
        moxcore::PropList list;
        moxcore::proplist::utils::LoadPropList(path, list);
        if (!IsCompatibleVersion(list)) {
            return false;
        }
        // The workspace the last run was in becomes current again, then the arrangement the
        // user left it in comes back over it.
        UTF16String const name = GetWorkspaceUserName(list);
        // If the manager has no workspace of that name, the switch is skipped and the arrangement
        // is still restored.
        if (mManager->HasNamedWorkspace(name)) {
            mManager->SetCurrentWorkspace(name);
        }
        return RestoreWorkspace(*mWorkspace, list, true, true, false);
    } catch (moxcore::Error const& e) {
        std::cerr << "showcase: " << path << ": " << e.what() << std::endl;
        return false;
    }
}

// Stores the current workspace's name along with the arrangement, which is what RestoreFrom reads
// back to choose the workspace. The path is not checked for being empty here; the destructor does
// that before it calls.
bool Showcase::Save() {
    moxcore::PropList list;
    SaveWorkspace(*mWorkspace, list, mManager->GetCurrentWorkspace());
    try {
        moxcore::proplist::utils::SavePropList(mDefinitionPath, list);
        return true;
    } catch (moxcore::Error const& e) {
        std::cerr << "showcase: " << mDefinitionPath << ": " << e.what() << std::endl;
        return false;
    }
}

// Looks at the first tab of the type only. Null also comes back when the panel exists but its
// frame is not a WorkspaceFrame.
WorkspaceFrame* Showcase::FindFrameOf(char const* tabType) {
    TabPanel* const panel =
        WorkspaceUtils::FindFirstTabOfType(*mWorkspace, UTF8String(tabType), nullptr);
    return panel != nullptr ? dynamic_cast<WorkspaceFrame*>(panel->GetFrame()) : nullptr;
}

void Showcase::TogglePanel(char const* tabType) {
    WorkspaceUtils::ToggleTabState(*mWorkspace, UTF8String(tabType), false);
}

void Showcase::ToggleMegaZoom() {
    // MegaZoom covers the monitor; the second press puts the window back where it was.
    if (mZoomedFrom) {
        // Copied out first, because the reset below destroys the stored rectangle. Whether
        // mZoomedFrom holds a value is the only record here of the window being zoomed.
        RECT const r = *mZoomedFrom;
        mZoomedFrom.reset();
        SetWindowPos(mHost, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    RECT r;
    GetWindowRect(mHost, &r);
    // Has to be taken before the zoom, since afterwards GetWindowRect would report the enlarged
    // window.
    mZoomedFrom = r;
    mWorkspace->GetMainTopLevelWindow()->MegaZoom(TopLevelWindow::kMegaZoomWindow,
                                                  /*primaryMonitor=*/false);
}

// Replays the captured list instead of building the frames again. The manager is not told, so no
// other named workspace is selected here.
void Showcase::ResetArrangement() {
    RestoreWorkspace(*mWorkspace, mDefaultArrangement, true, true, false);
}

}  // namespace showcase
