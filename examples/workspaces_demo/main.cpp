// Named workspaces in a host: a main window whose "Workspace" menu lists the workspaces above
// the host's own items, and a palette with the workspaces popup. Two built-in workspaces and
// one the user made; the menu is opened from the menu bar and the popup with a click, as a
// user would, and each is written as a PNG picture of the screen into the given folder:
// <folder>/workspaces-menu.png, workspaces-popup.png and after-switch.png. The workspaces are
// kept in <folder>/prefs.
//
//   workspaces_demo <output folder>
#include <stdlib.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "examples/common/ExampleHost.h"
#include "examples/common/NamedPanel.h"
#include "manager/BuiltInWorkspaceProviderBase.h"
#include "manager/Manager.h"
#include "manager/PlatformMenuHelper.h"
#include "manager/WorkspaceDirs.h"
#include "manager/WorkspacesPopup.h"
#include "persistence/FrameBuilder.h"
#include "persistence/SplitterBuilder.h"
#include "platform/moxcore/Error.h"
#include "platform/moxui/drawing/Theme.h"
#include "platform/moxui/drawing/ThemeColors.h"
#include "platform/moxui/windows/OS_Window.h"
#include "platform/win32/Automation.h"
#include "platform/win32/Windows.h"
#include "workspace/TopLevelWindow.h"
#include "workspace/Workspace.h"
#include "workspace/WorkspaceUIManager.h"

namespace {

using moxcore::RectT;
using moxcore::UTF16String;
using moxcore::UTF8String;
using moxui::drawbot::ColorRGBA;
using namespace moxworkspace::workspace;
namespace automation = win32::automation;
using examples::NamedCreator;

// Workspace items get the IDs 2000 to 2019. The host's own items, 100 and 101, must stay outside
// that range so that HostCommandProc can tell them apart.
constexpr UINT kCommandFirstWorkspace = 2000;
constexpr UINT kCommandWorkspaceCount = 20;
constexpr UINT kCommandSave = 100;
constexpr UINT kCommandReset = 101;
constexpr RECT kScreenArea{0, 0, 1400, 800};

// The host's built-in workspaces.
class DemoBuiltIns : public BuiltInWorkspaceProviderBase {
public:
    explicit DemoBuiltIns(RectT<long> mainRect) : mMainRect(mainRect) {}
    void GetBuiltInWorkspaceNames(std::vector<UTF16String>& names) override {
        names.push_back(u"Editing");
        names.push_back(u"Review");
    }
    // Describes one window at mMainRect, split between two frames. "Editing" pairs Canvas with
    // Layers at 0.7, "Review" pairs Notes with Canvas at 0.35, and an unknown name gives null. The
    // frame names must match the tab types registered in Run.
    std::unique_ptr<WorkspaceBuilder> NewBuiltInWorkspaceBuilder(UTF16String const& name,
                                                                 Workspace& workspace) override {
        bool const editing = name == u"Editing";
        if (!editing && name != u"Review") {
            return nullptr;
        }
        // The children are held as named BuilderBase pointers because the splitter's constructor
        // is handed them as lvalues, which a temporary or a pointer to the derived type would not
        // fit in the same way.
        std::unique_ptr<BuilderBase> first =
            std::make_unique<FrameBuilder>(editing ? "Canvas" : "Notes");
        std::unique_ptr<BuilderBase> second =
            std::make_unique<FrameBuilder>(editing ? "Layers" : "Canvas");
        auto split = std::make_unique<SplitterBuilder>(editing, first, second);
        split->SetSplitVal(editing ? 0.7f : 0.35f);
        // The splitter is finished before this move, since split is empty afterwards and the
        // window needs a pointer to the base type.
        std::unique_ptr<BuilderBase> root = std::move(split);
        auto builder = std::make_unique<WorkspaceBuilder>(workspace, false, false);
        builder->AddWindow(root, mMainRect, "");
        return builder;
    }

private:
    RectT<long> mMainRect;
};

// The palette window that holds the popup.
class PaletteWindow : public moxui::ui::OS_Window {
public:
    bool UI_SupportsDrawbot() const override { return true; }
    void UI_Draw(moxui::ui::Drawbot* drawbot) const override {
        // The background is filled first, so that whatever the base class draws lies on top of it.
        drawbot->GetSurface()->FillRect(UI_GetLocalRectF(false),
                                        moxui::ui::GetColor(moxui::ui::kColorPanelBackground));
        OS_Window::UI_Draw(drawbot);
    }
};

// The host's window procedure hands menu commands to the workspace menu.
PlatformMenuHelperBase* gMenuHelper = nullptr;
// The procedure that HostCommandProc replaced; Run stores it when it hooks the window and puts it
// back at the end.
WNDPROC gPreviousProc = nullptr;

// A menu choice arrives as WM_COMMAND with a zero high word and the item's ID in the low word. IDs
// the workspace menu claims stop here; every other message goes on to the previous procedure, as
// do all commands while gMenuHelper is null.
LRESULT CALLBACK HostCommandProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_COMMAND && HIWORD(wParam) == 0 && gMenuHelper != nullptr &&
        gMenuHelper->IsWorkspaceCommand(LOWORD(wParam))) {
        gMenuHelper->HandleCommand(LOWORD(wParam));
        return 0;
    }
    return CallWindowProcW(gPreviousProc, hwnd, msg, wParam, lParam);
}

// Pending messages are handled before the picture is taken, so it shows the result of the
// preceding step. Failure is reported and returned, leaving the caller to decide whether to go on.
bool Shoot(std::string const& folder, char const* name) {
    automation::PumpUntilIdle();
    std::string const path = folder + "/" + name;
    if (!automation::SaveScreenshotPNG(kScreenArea, path)) {
        std::cerr << "workspaces_demo: cannot write " << path << std::endl;
        return false;
    }
    return true;
}

int Run(std::string const& folder) {
    // The preferences folder is created and named in the environment before GetWorkspaceDirs is
    // asked for the workspace directories below.
    std::filesystem::create_directories(folder + "/prefs");
    ::setenv("MOX_PREFS_DIR", (folder + "/prefs").c_str(), 1);
    automation::Reset();
    moxui::ui::Theme::SetBrightness(1.0f);
    WorkspaceUIManager uiManager;

    // The host's main window with its menu bar; the workspace menu holds two items of its own.
    HMENU workspaceMenu = CreatePopupMenu();
    AppendMenuW(workspaceMenu, MF_STRING, kCommandSave, u"&Save Workspace");
    AppendMenuW(workspaceMenu, MF_STRING, kCommandReset, u"&Reset Workspaces");
    HMENU bar = CreateMenu();
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(workspaceMenu), u"&Workspace");
    HWND host = examples::CreateHostWindow(u"WorkspacesDemoHost", u"Named workspaces",
                                           RECT{40, 30, 940, 630}, bar);
    Workspace workspace(true);
    workspace.AttachToClientApp(GetModuleHandleW(nullptr), GetModuleHandleW(nullptr), host, nullptr,
                                true);
    // The tab types are registered before the manager is initialised, so that they are known by
    // the time a workspace naming them is built.
    workspace.RegisterTabCreator(
        new NamedCreator("Canvas", u"Canvas", ColorRGBA(0.55f, 0.75f, 0.95f, 1)));
    workspace.RegisterTabCreator(
        new NamedCreator("Layers", u"Layers", ColorRGBA(0.95f, 0.8f, 0.55f, 1)));
    workspace.RegisterTabCreator(
        new NamedCreator("Notes", u"Notes", ColorRGBA(0.7f, 0.9f, 0.7f, 1)));
    automation::PumpUntilIdle();

    RECT outer{};
    GetWindowRect(host, &outer);
    // GetWindowRect gives right and bottom edges, while RectT takes a width and height: edges 40,
    // 30, 940, 630 become a rectangle at 40, 30 of 900 by 600.
    DemoBuiltIns builtIns(
        RectT<long>(outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top));
    UTF16String saved;
    UTF16String archived;
    UTF16String settings;
    moxworkspace::workspaceutils::GetWorkspaceDirs(u"", saved, archived, settings);
    // The manager is given the address of builtIns, which is declared earlier and therefore
    // destroyed later.
    Manager manager(workspace, saved, archived, settings, &builtIns, /*sizeMainFrame=*/true);
    manager.Initialize();

    std::unique_ptr<PlatformMenuHelperBase> menu = PlatformMenuHelper::NewPlatformMenuHelper(
        workspaceMenu, manager,
        std::pair<unsigned long, unsigned long>(kCommandFirstWorkspace, kCommandWorkspaceCount),
        true);
    // The manager gets a plain pointer while this function keeps ownership, so the helper has to
    // be removed again before menu is destroyed.
    manager.AddMenuHelper(menu.get());
    gMenuHelper = menu.get();
    // gMenuHelper is set before the hook goes in, so the new procedure can serve workspace
    // commands from its first message.
    gPreviousProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(host, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&HostCommandProc)));

    boost::intrusive_ptr<PaletteWindow> palette(new PaletteWindow());
    palette->UI_CreateWindow(u"Workspaces", nullptr, RectT<long>(980, 60, 260, 60),
                             WS_POPUP | WS_VISIBLE, 0);
    boost::intrusive_ptr<moxworkspace::sharedui::WorkspacesPopup> popup(
        new moxworkspace::sharedui::WorkspacesPopup(manager));
    // The popup is centred in the 260 by 60 palette: 20 units remain on the left and right, 19
    // above and below.
    popup->UI_SetLocalRectF(RectT<float>(20, 19, 220, 22));
    palette->ChildPushBack(popup);
    popup->UI_Show(true);

    // "My Layout" is created while "Editing" is current. The preferences folder is not emptied at
    // the start, so a later run may find the workspace there, skip this block and stay on
    // "Review".
    manager.SetCurrentWorkspace(u"Review");
    if (!manager.HasNamedWorkspace(u"My Layout")) {
        manager.SetCurrentWorkspace(u"Editing");
        manager.CreateUserWorkspace(u"My Layout");
    }
    automation::PumpUntilIdle();

    // The menu bar's "Workspace" menu, opened by a click and pictured while it is shown.
    bool ok = true;
    RECT item{};
    GetMenuItemRect(host, bar, 0, &item);
    // The handler is registered before the click because an open menu runs its own message loop;
    // the picture and the keys that close the menu have to come from inside it.
    automation::OnNextMenu([&](HWND, HMENU) {
        // Shoot stands on the left of the && so that it still runs after an earlier failure, and
        // ok stays false once it has become false.
        ok = Shoot(folder, "workspaces-menu.png") && ok;
        // The first Escape closes the drop-down and the second leaves the menu bar.
        automation::KeyPress(VK_ESCAPE);
        automation::KeyPress(VK_ESCAPE);
    });
    automation::ClickAt((item.left + item.right) / 2, (item.top + item.bottom) / 2);
    automation::PumpUntilIdle();

    // The popup, opened by a click; "Review" is chosen from it.
    automation::OnNextMenu([&](HWND, HMENU) {
        ok = Shoot(folder, "workspaces-popup.png") && ok;
        std::vector<RECT> const rects = automation::ShownMenuItemRects();
        // The index counts from zero, so 2 is the third entry; at() throws if the menu shows fewer
        // than three.
        RECT const review = rects.at(2);  // Editing, My Layout, Review
        automation::ClickAt((review.left + review.right) / 2, (review.top + review.bottom) / 2);
    });
    // The popup's rectangle is relative to its parent's coordinates, whereas the click needs a
    // point on the screen, hence the conversion before taking the centre.
    RectT<long> const p = popup->UI_LocalToGlobal(popup->UI_GetLocalRect(false));
    automation::ClickAt(static_cast<LONG>(p.left + p.width / 2),
                        static_cast<LONG>(p.top + p.height / 2));
    automation::PumpUntilIdle();
    ok = Shoot(folder, "after-switch.png") && ok;
    // The pictures alone would not reveal a missed click, so the manager's current workspace
    // decides the result as well.
    if (manager.GetCurrentWorkspace() != u"Review") {
        std::cerr << "workspaces_demo: the popup did not switch the workspace" << std::endl;
        ok = false;
    }

    manager.FlushManagerSettings();
    // The popup was built on the manager, so it is taken out of the palette and released while the
    // manager still exists. The local reference keeps it valid during the removal.
    palette->ChildRemove(popup.get());
    popup.reset();
    palette.reset();
    // The helper leaves the manager and the global pointer is cleared before menu goes out of
    // scope, so neither is left pointing at a destroyed object.
    manager.RemoveMenuHelper(menu.get());
    gMenuHelper = nullptr;
    SetWindowLongPtrW(host, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(gPreviousProc));
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    return examples::RunExample(argc, argv, "workspaces_demo", &Run);
}
