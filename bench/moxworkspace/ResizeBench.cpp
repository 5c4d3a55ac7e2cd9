// One resize of a main window holding a split tree of 100 and 1000 tabbed frames (relayout and
// repaint, pumped until idle), as a ratio to the platform's floor for the same screen change
// measured in the same run: the same number of native windows, moved to the same rectangles
// and repainted directly, with no workspace logic.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "bench/common/FillWindowProc.h"
#include "bench/common/PairedTiming.h"
#include "bench/moxworkspace/BenchFixture.h"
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
    // The floor: a window like the host with one plain child per frame.
    HWND plainHost = nullptr;
    std::vector<HWND> plainChildren;
    // Each frame's rectangle in the host's client area, for each of the two sizes.
    std::vector<RECT> rects[2];
    int current = 0;

    explicit Scene(int frames) {
        moxbench::RegisterBenchClass(u"BenchHost", &DefWindowProcW);
        // The floor's windows paint a plain fill.
        moxbench::RegisterBenchClass(u"BenchPlain", &moxbench::FillWindowProc<50, 100, 200>);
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
        plainHost = CreateWindowExW(0, u"BenchHost", u"Floor", style, 0, 0, 100, 100, nullptr,
                                    nullptr, nullptr, nullptr);
        SetClientSize(plainHost, 0);
        for (RECT const& r : rects[0]) {
            plainChildren.push_back(CreateWindowExW(
                0, u"BenchPlain", u"", WS_CHILD | WS_VISIBLE, r.left, r.top, r.right - r.left,
                r.bottom - r.top, plainHost, nullptr, nullptr, nullptr));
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
        rects[k].clear();
        for (unsigned long i = 0; i < main->GetFrameCount(); ++i) {
            rects[k].push_back(
                moxbench::RectInClient(main->GetFrame(i)->GetPlatformWindow(false), host));
        }
    }

    // The floor: the same screen change made directly, in the platform's best way to move many
    // windows: the host resized, its children moved together in one batch, then repainted.
    // Both kept out of line, so that a profile of the benchmark shows the two apart.
    [[gnu::noinline]] void PlainResize(int k) {
        SetClientSize(plainHost, k);
        HDWP batch = BeginDeferWindowPos(static_cast<int>(plainChildren.size()));
        for (std::size_t i = 0; i < plainChildren.size() && batch != nullptr; ++i) {
            RECT const& r = rects[k][i];
            batch =
                DeferWindowPos(batch, plainChildren[i], nullptr, r.left, r.top, r.right - r.left,
                               r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
        }
        if (batch != nullptr) {
            EndDeferWindowPos(batch);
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
