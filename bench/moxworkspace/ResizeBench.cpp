// One resize of a main window holding a split tree of 100 and 1000 tabbed frames (relayout and
// repaint, pumped until idle), as a ratio to the platform's floor for the same screen change
// measured in the same run: the same native windows (frame windows with their tab wells, panel
// windows), moved to the same rectangles and repainted with the toolkit directly, with no
// workspace logic.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "bench/common/FillWindowProc.h"
#include "bench/common/PairedTiming.h"
#include "bench/moxworkspace/BenchFixture.h"
#include "bench/moxworkspace/FloorFrames.h"
#include "frames/TabPanel.h"
#include "frames/WorkspaceFrame.h"
#include "platform/win32/Automation.h"
#include "platform/win32/Windows.h"
#include "workspace/TopLevelWindow.h"
#include "workspace/Workspace.h"

namespace automation = win32::automation;
using namespace moxworkspace::workspace;

namespace {

constexpr LONG kLeft = 10;
constexpr LONG kTop = 10;
// The two client sizes a resize goes between.
constexpr LONG kSizes[2][2] = {{1880, 1000}, {1700, 900}};

struct Scene : moxbench::BenchFixture {
    HWND host = nullptr;
    // The floor: a window like the host with the same frame windows, made with the toolkit.
    boost::intrusive_ptr<moxbench::FloorView> plainHost;
    std::vector<moxbench::FloorFrame> plainFrames;
    // Each frame's place and content, for each of the two sizes.
    std::vector<moxbench::FrameShape> shapes[2];

    explicit Scene(int frames) {
        moxbench::RegisterBenchClass(u"BenchHost", &DefWindowProcW);
        DWORD const style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
        host = CreateWindowExW(0, u"BenchHost", u"Host", style, 0, 0, 100, 100, nullptr, nullptr,
                               nullptr, nullptr);
        SetClientSize(host, 0);
        StartWorkspace(host);
        moxbench::BuildBalancedTree(*GetWorkspace().GetMainTopLevelWindow(), frames, 1);
        automation::PumpUntilIdle();
        // Both sizes once, to record where the frames go.
        for (int k : {1, 0}) {
            SetClientSize(host, k);
            automation::PumpUntilIdle();
            Record(k);
        }
        RECT r{};
        GetWindowRect(host, &r);
        plainHost = new moxbench::FloorView();
        plainHost->UI_CreateWindow(
            u"Floor", nullptr,
            moxcore::RectT<long>(r.left, r.top, r.right - r.left, r.bottom - r.top), style, 0);
        for (moxbench::FrameShape const& shape : shapes[0]) {
            plainFrames.emplace_back(*plainHost, shape);
        }
        automation::PumpUntilIdle();
    }

    static void SetClientSize(HWND hwnd, int k) {
        RECT r{kLeft, kTop, kLeft + kSizes[k][0], kTop + kSizes[k][1]};
        AdjustWindowRectEx(&r, WS_OVERLAPPEDWINDOW, FALSE, 0);
        SetWindowPos(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }

    void Record(int k) {
        TopLevelWindow* main = GetWorkspace().GetMainTopLevelWindow();
        shapes[k].clear();
        for (unsigned long i = 0; i < main->GetFrameCount(); ++i) {
            shapes[k].push_back(moxbench::RecordFrame(*main->GetFrame(i)));
        }
    }

    // The floor: the same screen change made directly, in the platform's best way to move many
    // windows: the host resized, its frame windows moved together in one batch, their tab wells
    // and panels placed, then repainted.
    // Both kept out of line, so that a profile of the benchmark shows the two apart.
    [[gnu::noinline]] void PlainResize(int k) {
        SetClientSize(plainHost->GetPlatformWindow(false), k);
        HDWP batch = BeginDeferWindowPos(static_cast<int>(plainFrames.size()));
        for (std::size_t i = 0; i < plainFrames.size() && batch != nullptr; ++i) {
            moxcore::RectT<long> const& r = shapes[k][i].rect;
            batch = DeferWindowPos(batch, plainFrames[i].GetPlatformWindow(), nullptr, r.left,
                                   r.top, r.width, r.height, SWP_NOZORDER | SWP_NOACTIVATE);
        }
        if (batch != nullptr) {
            EndDeferWindowPos(batch);
        }
        for (std::size_t i = 0; i < plainFrames.size(); ++i) {
            plainFrames[i].PlaceContent(shapes[k][i]);
        }
        automation::PumpUntilIdle();
    }
    [[gnu::noinline]] void WorkspaceResize(int k) {
        SetClientSize(host, k);
        automation::PumpUntilIdle();
    }
};

void BM_ResizeMainWindow(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    int k = 0;
    moxbench::RunPaired(
        state, [&] { scene.PlainResize(1 - k); }, [&] { scene.WorkspaceResize(1 - k); },
        [&] { k = 1 - k; });
    state.counters["frames"] = static_cast<double>(state.range(0));
    state.counters["measured_us_per_frame"] =
        state.counters["measured_ms"].value * 1000.0 / static_cast<double>(state.range(0));
}

}  // namespace

BENCHMARK(BM_ResizeMainWindow)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
