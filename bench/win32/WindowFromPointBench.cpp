// WindowFromPoint and message delivery over 1000 windows, each reported as a ratio to a plain
// linear scan over the same window records measured in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <random>
#include <vector>

#include "platform/win32/Automation.h"
#include "platform/win32/Windows.h"

namespace automation = win32::automation;

namespace {

// Both the size of the grid and the number of messages in one round of BM_PostAndDispatch, whose
// item count relies on it.
constexpr int kWindows = 1000;

// Answers WM_APP by adding wParam to a volatile sum, which the compiler must not drop. The message
// path and the direct call in ScanAndCall thus end in the same body, and the ratios compare only
// the way to it.
LRESULT CALLBACK CountingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    static volatile LRESULT sink = 0;
    if (msg == WM_APP) {
        sink = sink + static_cast<LRESULT>(wParam);
        return 1;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

// 1000 shown popups in a 40 x 25 grid of overlapping 60 x 60 squares, 40 pixels apart.
struct Desktop {
    // In creation order, so index i here need not be the window of records[i].
    std::vector<HWND> windows;
    std::vector<automation::WindowInfo> records;  // the same windows, top first
    std::vector<POINT> points;

    // The records are a snapshot taken once the windows are made and the queue has been pumped.
    // Nothing refreshes them, so a benchmark that moved or closed a window would leave the scans
    // with stale rectangles.
    Desktop() {
        automation::Reset();
        WNDCLASSW wc{};
        wc.lpfnWndProc = &CountingProc;
        wc.lpszClassName = u"BenchWindow";
        RegisterClassW(&wc);
        for (int i = 0; i < kWindows; ++i) {
            // For example, i = 85 gives column 5 of row 2, at x = 200, y = 80. The last, i = 999,
            // lies at 1560, 960 and ends at 1620, 1020.
            int x = (i % 40) * 40;
            int y = (i / 40) * 40;
            windows.push_back(CreateWindowExW(0, u"BenchWindow", u"", WS_POPUP | WS_VISIBLE, x, y,
                                              60, 60, nullptr, nullptr, nullptr, nullptr));
        }
        automation::PumpUntilIdle();
        records = automation::ListWindows();
        // The fixed seed repeats the same points in every run of a build. The ranges include their
        // ends and reach past the grid, so some points can miss all the popups, the longest case
        // for LinearScan.
        std::mt19937 rng(42);
        std::uniform_int_distribution<LONG> px(0, 1700);
        std::uniform_int_distribution<LONG> py(0, 1080);
        for (int i = 0; i < 256; ++i) {
            // Braces fix the order of evaluation, x before y; both draw from the one generator.
            points.push_back(POINT{px(rng), py(rng)});
        }
    }
};

// Built on the first call and shared by the benchmarks below. Each calls it ahead of its timed
// loop, so the set-up is not measured.
Desktop& TheDesktop() {
    static Desktop d;
    return d;
}

// Reads the clock only around the whole batch, which spreads its cost over the calls: 20000 calls
// in 4 ms give 200 ns each. `calls` must not be 0.
template <typename F>
double NanosPerCall(F&& f, int calls) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; ++i) {
        f(i);
    }
    auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::nano>(end - start).count() / calls;
}

// The first hit is the topmost window only because the records run from top to bottom. Right and
// bottom edges are outside: a window from x = 40 to 100 holds 99 but not 100.
HWND LinearScan(std::vector<automation::WindowInfo> const& records, POINT p) {
    for (auto const& r : records) {
        if (r.visible && p.x >= r.windowRect.left && p.x < r.windowRect.right &&
            p.y >= r.windowRect.top && p.y < r.windowRect.bottom) {
            return r.hwnd;
        }
    }
    return nullptr;
}

void BM_WindowFromPoint(benchmark::State& state) {
    Desktop& d = TheDesktop();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(WindowFromPoint(d.points[i++ % d.points.size()]));
    }
    constexpr int kCalls = 20000;
    // Both batches walk the same 256 points in the same order, 78 full rounds and 32 more. A ratio
    // below 1 means that WindowFromPoint beat the scan.
    double ours = NanosPerCall(
        [&](int k) { benchmark::DoNotOptimize(WindowFromPoint(d.points[k % d.points.size()])); },
        kCalls);
    double scan = NanosPerCall(
        [&](int k) {
            benchmark::DoNotOptimize(LinearScan(d.records, d.points[k % d.points.size()]));
        },
        kCalls);
    state.counters["ratio_to_linear_scan"] = ours / scan;
}
BENCHMARK(BM_WindowFromPoint);

// Finding a window's record by a scan over the records, then calling its procedure.
LRESULT ScanAndCall(std::vector<automation::WindowInfo> const& records, HWND target, WPARAM w) {
    for (auto const& r : records) {
        if (r.hwnd == target) {
            return CountingProc(target, WM_APP, w, 0);
        }
    }
    // A window missing from the records is never called.
    return 0;
}

void BM_SendMessage(benchmark::State& state) {
    Desktop& d = TheDesktop();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(SendMessageW(d.windows[i++ % d.windows.size()], WM_APP, 1, 0));
    }
    constexpr int kCalls = 20000;
    // Targets are drawn before timing, so the generator's cost stays out of both batches and both
    // get the same sequence.
    std::mt19937 rng(7);
    std::vector<HWND> targets;
    for (int k = 0; k < kCalls; ++k) {
        targets.push_back(d.windows[rng() % d.windows.size()]);
    }
    double ours = NanosPerCall(
        [&](int k) { benchmark::DoNotOptimize(SendMessageW(targets[k], WM_APP, 1, 0)); }, kCalls);
    double scan = NanosPerCall(
        [&](int k) { benchmark::DoNotOptimize(ScanAndCall(d.records, targets[k], 1)); }, kCalls);
    state.counters["ratio_to_linear_scan"] = ours / scan;
}
BENCHMARK(BM_SendMessage);

void BM_PostAndDispatch(benchmark::State& state) {
    Desktop& d = TheDesktop();
    MSG msg;
    for (auto _ : state) {
        for (HWND h : d.windows) {
            PostMessageW(h, WM_APP, 1, 0);
        }
        // PeekMessageW returns at once when the queue is empty, which ends the round; GetMessageW
        // would wait there. The null window takes messages for any window of this thread.
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageW(&msg);
        }
    }
    // One call is here a whole round over the 1000 windows, on both sides, so the ratio still
    // compares like with like.
    constexpr int kRounds = 20;
    double ours = NanosPerCall(
        [&](int) {
            for (HWND h : d.windows) {
                PostMessageW(h, WM_APP, 1, 0);
            }
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                DispatchMessageW(&msg);
            }
        },
        kRounds);
    double scan = NanosPerCall(
        [&](int) {
            for (HWND h : d.windows) {
                benchmark::DoNotOptimize(ScanAndCall(d.records, h, 1));
            }
        },
        kRounds);
    state.counters["ratio_to_linear_scan"] = ours / scan;
    // One item is one message; the extra rounds above are not counted.
    state.SetItemsProcessed(state.iterations() * kWindows);
}
BENCHMARK(BM_PostAndDispatch);

}  // namespace

BENCHMARK_MAIN();
