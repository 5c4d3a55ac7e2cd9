// One step of a tab drag over a frame (the pointer moves: the window and frame under it are
// found, the zone under it is chosen, the overlay is repainted, all pumped until idle) in a
// workspace of 100 and of 1000 panels, as a ratio to the platform's floor for the same screen
// change measured in the same run: WindowFromPoint at the same point of the same desktop, and
// one layered window of the overlay's size moved and repainted directly.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/common/FillWindowProc.h"
#include "bench/common/PairedTiming.h"
#include "bench/moxworkspace/BenchFixture.h"
#include "frames/TabPanel.h"
#include "frames/WorkspaceFrame.h"
#include "platform/win32/Automation.h"
#include "platform/win32/Windows.h"
#include "workspace/DropZoneOverlayWindow.h"
#include "workspace/TopLevelWindow.h"
#include "workspace/Workspace.h"

namespace automation = win32::automation;
using namespace moxworkspace::workspace;
using moxcore::PointT;
using moxcore::RectT;

namespace {

// Panels per frame and frames per window.
constexpr int kTabsPerFrame = 5;
constexpr int kFramesPerWindow = 4;
// Where the floor's window lies: right of every workspace window.
constexpr int kFloorLeft = 1690;
constexpr int kFloorTop = 300;

// The host's window with a workspace of `panels` panels: the main window holds
// kFramesPerWindow frames side by side, the rest lie in floating windows to its right.
struct DragScene : moxbench::BenchFixture {
    HWND host = nullptr;
    WorkspaceFrame* source = nullptr;
    WorkspaceFrame* target = nullptr;
    HWND floor = nullptr;

    explicit DragScene(int panels) {
        moxbench::RegisterBenchClass(u"DragBenchWindow", &moxbench::FillWindowProc<255, 255, 255>);
        host = CreateWindowExW(0, u"DragBenchWindow", u"Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 60,
                               60, 900, 700, nullptr, nullptr, nullptr, nullptr);
        StartWorkspace(host);
        Workspace* const workspace = &GetWorkspace();
        int made = 0;
        for (int w = 0; made < panels; ++w) {
            TopLevelWindow* window = workspace->GetMainTopLevelWindow();
            if (w > 0) {
                RectT<long> const rect(1000 + (w % 10) * 8, 40 + (w % 10) * 8 + (w / 10) * 30, 600,
                                       400);
                window = workspace->AddTopLevelWindow(false, &rect).get();
            }
            WorkspaceFrame* previous = nullptr;
            for (int f = 0; f < kFramesPerWindow && made < panels; ++f) {
                boost::intrusive_ptr<WorkspaceFrame> frame =
                    previous == nullptr
                        ? window->CreateRootFrame("fill", true, false)
                        : window->AddTabbedFrame(previous, "fill", LayoutManager::kInsertRight);
                ++made;
                for (int t = 1; t < kTabsPerFrame && made < panels; ++t, ++made) {
                    frame->AddTab("fill");
                }
                previous = frame.get();
            }
            window->UI_Show(true);
        }
        automation::PumpUntilIdle();
        TopLevelWindow* const main = workspace->GetMainTopLevelWindow();
        source = main->GetFrame(0);
        target = main->GetFrame(1);
        // The floor's layered window, the size of the target frame, where nothing covers it.
        RectT<long> const r = target->UI_LocalToGlobal(target->GetFrameRect());
        floor = CreateWindowExW(WS_EX_LAYERED | WS_EX_TRANSPARENT, u"DragBenchWindow", u"",
                                WS_POPUP | WS_VISIBLE, kFloorLeft, kFloorTop, r.width, r.height,
                                nullptr, nullptr, nullptr, nullptr);
        SetLayeredWindowAttributes(floor, 0, 38, LWA_ALPHA);
        automation::PumpUntilIdle();
        // The drag is begun and started, the pointer over the target's centre.
        RectT<long> tab;
        source->GetTabRect(0, tab);
        RectT<long> const g = source->UI_LocalToGlobal(tab);
        automation::MoveMouse(static_cast<LONG>(g.left + g.width / 2),
                              static_cast<LONG>(g.top + g.height / 2));
        automation::MouseDown();
        automation::PumpUntilIdle();
        automation::MoveMouse(static_cast<LONG>(g.left + g.width / 2),
                              static_cast<LONG>(g.top + 100));
        automation::PumpUntilIdle();
        PointT<long> const c = Centre();
        automation::MoveMouse(static_cast<LONG>(c.x), static_cast<LONG>(c.y));
        automation::PumpUntilIdle();
    }
    ~DragScene() {
        automation::MouseUp();
        automation::PumpUntilIdle();
    }
    PointT<long> Centre() const {
        RectT<long> const p = target->GetTabPanelFrameGlobalRect();
        return PointT<long>(p.left + p.width / 2, p.top + p.height / 2);
    }
    // A point of the target's left zone.
    PointT<long> Left() const {
        RectT<long> const p = target->GetTabPanelFrameGlobalRect();
        return PointT<long>(p.left + 15, p.top + p.height / 2);
    }
    bool ShowsOverlay() const {
        return GetWorkspace().GetMainTopLevelWindow()->GetDropZoneOverlay() != nullptr;
    }
};

void BM_TabDragStep(benchmark::State& state) {
    DragScene scene(static_cast<int>(state.range(0)));
    if (!scene.ShowsOverlay()) {
        state.SkipWithError("no overlay over the target frame");
        return;
    }
    PointT<long> const points[2] = {scene.Left(), scene.Centre()};
    int next = 0;
    int floorStep = 0;
    moxbench::RunPaired(
        state,
        [&] {
            // The floor: find the window under the point, move the layered window a pixel and
            // repaint it.
            POINT const p{static_cast<LONG>(points[next].x), static_cast<LONG>(points[next].y)};
            benchmark::DoNotOptimize(WindowFromPoint(p));
            RECT r{};
            GetWindowRect(scene.floor, &r);
            floorStep ^= 1;
            SetWindowPos(scene.floor, nullptr, r.left + (floorStep ? 1 : -1), r.top, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            InvalidateRect(scene.floor, nullptr, FALSE);
            automation::PumpUntilIdle();
        },
        [&] {
            // The drag step: the zone under the pointer changes every time.
            automation::MoveMouse(static_cast<LONG>(points[next].x),
                                  static_cast<LONG>(points[next].y));
            automation::PumpUntilIdle();
            next ^= 1;
        });
    if (!scene.ShowsOverlay()) {
        state.SkipWithError("the overlay went during the drag");
    }
    state.counters["panels"] = static_cast<double>(state.range(0));
}

}  // namespace

BENCHMARK(BM_TabDragStep)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
