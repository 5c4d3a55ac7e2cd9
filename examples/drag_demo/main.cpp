// Drag and dock, frame by frame: a host window on the virtual desktop with two tabbed frames,
// where the mouse drags a tab over the other frame (its drop zones show), docks it on that
// frame's right, tears another tab off into a floating window and docks that one back into a
// tab well. Every step of the pointer is written as a PNG picture of the screen,
// <folder>/drag-000.png, drag-001.png, ...
//
//   drag_demo <output folder>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "examples/common/ExampleHost.h"
#include "examples/common/NamedPanel.h"
#include "frames/WorkspaceFrame.h"
#include "platform/moxui/drawing/Theme.h"
#include "platform/win32/Automation.h"
#include "platform/win32/Windows.h"
#include "workspace/TopLevelWindow.h"
#include "workspace/Workspace.h"
#include "workspace/WorkspaceUIManager.h"

namespace {

using moxcore::PointT;
using moxcore::RectT;
using moxcore::UTF16String;
using moxcore::UTF8String;
using moxui::drawbot::ColorRGBA;
using namespace moxworkspace::workspace;
namespace automation = win32::automation;
using examples::CreateHostWindow;
using examples::NamedCreator;
using examples::PanelPoint;
using examples::TabCentre;

// Writes one picture of the screen per step.
class Recorder {
public:
    explicit Recorder(std::string folder) : mFolder(std::move(folder)) {}
    bool Shoot() {
        automation::PumpUntilIdle();
        char name[32];
        std::snprintf(name, sizeof name, "/drag-%03d.png", mCount++);
        std::string const path = mFolder + name;
        if (!automation::SaveScreenshotPNG(RECT{0, 0, 1600, 860}, path)) {
            std::cerr << "drag_demo: cannot write " << path << std::endl;
            return false;
        }
        return true;
    }
    int Count() const { return mCount; }

private:
    std::string mFolder;
    int mCount = 0;
};

// Presses at `from`, moves through `via` in even steps (a picture after each) and releases.
bool Drag(Recorder& recorder, PointT<long> from, std::vector<PointT<long>> const& via) {
    automation::MoveMouse(static_cast<LONG>(from.x), static_cast<LONG>(from.y));
    automation::MouseDown();
    if (!recorder.Shoot()) {
        return false;
    }
    constexpr int kSteps = 5;
    for (PointT<long> const& to : via) {
        for (int i = 1; i <= kSteps; ++i) {
            automation::MoveMouse(static_cast<LONG>(from.x + (to.x - from.x) * i / kSteps),
                                  static_cast<LONG>(from.y + (to.y - from.y) * i / kSteps));
            if (!recorder.Shoot()) {
                return false;
            }
        }
        from = to;
    }
    automation::MouseUp();
    return recorder.Shoot();
}

int Run(std::string const& folder) {
    std::filesystem::create_directories(folder);
    automation::Reset();
    moxui::ui::Theme::SetBrightness(1.0f);
    WorkspaceUIManager manager;

    HWND const host = CreateHostWindow(u"DragDemoHost", u"Drag and dock", RECT{40, 40, 940, 680});

    Workspace workspace(true);
    workspace.AttachToClientApp(GetModuleHandleW(nullptr), GetModuleHandleW(nullptr), host, nullptr,
                                true);
    // Each panel prefers 240 x 180.
    std::vector<PointT<long>> const snaps = {PointT<long>(240, 180)};
    workspace.RegisterTabCreator(
        new NamedCreator("layers", u"Layers", ColorRGBA(0.80f, 0.86f, 0.95f), snaps));
    workspace.RegisterTabCreator(
        new NamedCreator("properties", u"Properties", ColorRGBA(0.86f, 0.93f, 0.84f), snaps));
    workspace.RegisterTabCreator(
        new NamedCreator("swatches", u"Swatches", ColorRGBA(0.97f, 0.90f, 0.80f), snaps));
    workspace.RegisterTabCreator(
        new NamedCreator("history", u"History", ColorRGBA(0.93f, 0.84f, 0.90f), snaps));

    TopLevelWindow* const main = workspace.GetMainTopLevelWindow();
    std::vector<UTF8String> left = {"layers", "properties", "history"};
    boost::intrusive_ptr<WorkspaceFrame> a = main->CreateRootFrame(left, true);
    boost::intrusive_ptr<WorkspaceFrame> b =
        main->AddTabbedFrame(a.get(), UTF8String("swatches"), LayoutManager::kInsertRight);
    automation::PumpUntilIdle();

    Recorder recorder(folder);
    if (!recorder.Shoot()) {
        return 1;
    }
    // 1. "history" goes over B (its zones show) and docks on B's right.
    PointT<long> const history = TabCentre(a.get(), 2);
    if (!Drag(recorder, history,
              {PanelPoint(a.get(), 0.5, 0.4), PanelPoint(b.get(), 0.5, 0.5),
               PanelPoint(b.get(), 0.93, 0.5)})) {
        return 1;
    }
    // 2. "properties" tears off out of the window and floats.
    PointT<long> const properties = TabCentre(a.get(), 1);
    if (!Drag(recorder, properties, {PanelPoint(a.get(), 0.5, 0.5), PointT<long>(1250, 420)})) {
        return 1;
    }
    // 3. The floating panel comes back into B's tab well.
    std::vector<TopLevelWindow*> windows = workspace.GetTopLevelWindows();
    WorkspaceFrame* floating = nullptr;
    for (TopLevelWindow* w : windows) {
        if (!w->IsMain() && w->GetRootFrame() != nullptr) {
            floating = w->GetRootFrame();
        }
    }
    if (floating == nullptr) {
        std::cerr << "drag_demo: the torn-off panel is not floating" << std::endl;
        return 1;
    }
    RectT<long> well = b->GetTabWellGlobalRect();
    PointT<long> const intoWell(well.left + well.width - 40, well.top + well.height / 2);
    if (!Drag(recorder, TabCentre(floating, 0),
              {PointT<long>(1100, 300), PanelPoint(b.get(), 0.5, 0.5), intoWell})) {
        return 1;
    }
    std::cout << "wrote " << recorder.Count() << " pictures to " << folder << std::endl;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    return examples::RunExample(argc, argv, "drag_demo", &Run);
}
