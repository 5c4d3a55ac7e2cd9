// The showcase's story in pictures: the showcase host on the virtual desktop is driven as a user
// would drive it, and each step is written to <folder>/showcase-<n>-<step>.png: the initial
// layout, a tab dragged over a frame with its drop zones, the tab docked, a panel torn off into
// a floating window, MegaZoom, the workspaces popup and the workspace it switches to, the
// workspace menu switching back, and the arrangement saved on exit and restored on the next
// start (<folder>/showcase.xml; the named workspaces in <folder>/showcase-prefs).
//
//   workspace_demo <output folder>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "examples/common/ExampleHost.h"
#include "examples/workspace/Showcase.h"
#include "examples/workspace/ShowcaseBuiltIns.h"
#include "examples/workspace/StoryRecorder.h"
#include "examples/workspace/ToolBarPanel.h"
#include "frames/TabPanel.h"
#include "frames/WorkspaceFrame.h"
#include "manager/Manager.h"
#include "manager/WorkspacesPopup.h"
#include "platform/moxui/drawing/Theme.h"
#include "platform/win32/Automation.h"
#include "workspace/TopLevelWindow.h"
#include "workspace/Workspace.h"

namespace {

using moxcore::PointT;
using moxcore::RectT;
using moxworkspace::workspace::LayoutManager;
using moxworkspace::workspace::TopLevelWindow;
using moxworkspace::workspace::WorkspaceFrame;
using showcase::Showcase;
namespace automation = win32::automation;
using examples::PanelPoint;
using examples::TabCentre;

constexpr RECT kScreen{0, 0, 1280, 800};

// Presses at `from` and moves to `to` in even steps, the button still held.
void PressAndMove(PointT<long> from, PointT<long> to) {
    automation::MoveMouse(static_cast<LONG>(from.x), static_cast<LONG>(from.y));
    automation::MouseDown();
    automation::PumpUntilIdle();
    constexpr int kSteps = 8;
    for (int i = 1; i <= kSteps; ++i) {
        automation::MoveMouse(static_cast<LONG>(from.x + (to.x - from.x) * i / kSteps),
                              static_cast<LONG>(from.y + (to.y - from.y) * i / kSteps));
        automation::PumpUntilIdle();
    }
}

// Clicks at `at`, which opens a menu; once it shows, pictures it and clicks its item `index`.
bool ChooseFromMenu(showcase::StoryRecorder& story, std::string const& name, PointT<long> at,
                    size_t index) {
    bool shot = false;
    automation::OnNextMenu([&](HWND, HMENU) {
        shot = story.Shoot(name);
        std::vector<RECT> const items = automation::ShownMenuItemRects();
        if (index < items.size()) {
            RECT const r = items[index];
            automation::ClickAt((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        } else {
            automation::KeyPress(VK_ESCAPE);
        }
    });
    automation::ClickAt(static_cast<LONG>(at.x), static_cast<LONG>(at.y));
    automation::PumpUntilIdle();
    return shot;
}

PointT<long> PopupCentre(Showcase& s) {
    TopLevelWindow* const main = s.GetWorkspace().GetMainTopLevelWindow();
    auto* const bar =
        dynamic_cast<showcase::ToolBarPanel*>(main->GetStaticElement(LayoutManager::kInsertTop));
    if (bar == nullptr || bar->GetWorkspacesPopup() == nullptr) {
        throw std::runtime_error("the tool bar has no workspaces popup");
    }
    moxui::ui::UI_Node* const popup = bar->GetWorkspacesPopup();
    RectT<long> const r = popup->UI_LocalToGlobal(popup->UI_GetLocalRect(false));
    return PointT<long>(r.left + r.width / 2, r.top + r.height / 2);
}

WorkspaceFrame* FrameOf(Showcase& s, char const* tabType) {
    WorkspaceFrame* const frame = s.FindFrameOf(tabType);
    if (frame == nullptr) {
        throw std::runtime_error(std::string("no frame shows the panel ") + tabType);
    }
    return frame;
}

int Run(std::string const& folder) {
    std::filesystem::create_directories(folder);
    automation::Reset();
    automation::SetMonitors({automation::MonitorWithTaskbar(kScreen, 40, true)});
    moxui::ui::Theme::SetBrightness(1.0f);
    std::string const definition = folder + "/showcase.xml";
    std::string const preferences = folder + "/showcase-prefs";
    std::filesystem::remove(definition);
    std::filesystem::remove_all(preferences);
    showcase::StoryRecorder story(folder, "showcase", kScreen);
    {
        Showcase s(definition, preferences);
        if (!story.Shoot("layout")) {
            return 1;
        }
        // The file list is dragged over the editor: the editor's drop zones show.
        WorkspaceFrame* const editor = FrameOf(s, Showcase::kEditor);
        PressAndMove(TabCentre(FrameOf(s, Showcase::kList), 0), PanelPoint(editor, 0.97, 0.5));
        if (!story.Shoot("drag-overlay")) {
            return 1;
        }
        // Dropped on the editor's right zone: a new frame beside it.
        automation::MouseUp();
        if (!story.Shoot("dropped")) {
            return 1;
        }
        // The properties tab leaves its frame and floats on its own: Control held over the main
        // window drops no zone.
        {
            automation::HeldKeys const detach{VK_CONTROL};
            PressAndMove(TabCentre(FrameOf(s, Showcase::kProperties), 0), PointT<long>(760, 250));
            automation::MouseUp();
        }
        if (!story.Shoot("torn-off")) {
            return 1;
        }
        s.ToggleMegaZoom();
        if (!story.Shoot("megazoom")) {
            return 1;
        }
        s.ToggleMegaZoom();
        automation::PumpUntilIdle();
        // The workspaces popup at the tool bar's end: opened by a click, "Focus" chosen.
        if (!ChooseFromMenu(story, "workspaces-popup", PopupCentre(s), 0) ||
            !story.Shoot("focus-workspace")) {
            return 1;
        }
        // The menu bar's workspace menu lists the same workspaces: back to "Showcase".
        RECT item{};
        GetMenuItemRect(s.GetHostWindow(), s.GetMenuBar(), 0, &item);
        if (!ChooseFromMenu(
                story, "workspace-menu",
                PointT<long>((item.left + item.right) / 2, (item.top + item.bottom) / 2), 1)) {
            return 1;
        }
        if (s.GetManager().GetCurrentWorkspace() != showcase::ShowcaseBuiltIns::kShowcase) {
            std::cerr << "workspace_demo: the menu did not switch back" << std::endl;
            return 1;
        }
    }  // the showcase ends: the arrangement is saved
    automation::PumpUntilIdle();
    Showcase again(definition, preferences);
    if (!again.WasRestored()) {
        std::cerr << "workspace_demo: " << definition << " was not restored" << std::endl;
        return 1;
    }
    if (!story.Shoot("restored")) {
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    return examples::RunExample(argc, argv, "workspace_demo", &Run);
}
