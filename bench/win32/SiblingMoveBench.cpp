// Moving and repainting child windows among many siblings, as a ratio to the same moves among
// 100 siblings measured in the same run: a move should cost the same however many siblings the
// window has. The parent does not clip its children, so each move invalidates the parent's
// area the child left, and both are repainted at once.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/common/FillWindowProc.h"
#include "bench/common/PairedTiming.h"
#include "platform/win32/Automation.h"
#include "platform/win32/Windows.h"

namespace automation = win32::automation;

namespace {

constexpr int kMoves = 100;
constexpr int kBaselineSiblings = 100;

// A parent holding `count` children of 16 x 16 pixels in rows of 100.
struct Family {
    HWND parent = nullptr;
    std::vector<HWND> children;
    LONG shift = 0;

    Family(int count, LONG left) {
        parent = CreateWindowExW(0, u"BenchSiblingParent", u"", WS_POPUP | WS_VISIBLE, left, 0,
                                 1700, 200, nullptr, nullptr, nullptr, nullptr);
        for (int i = 0; i < count; ++i) {
            children.push_back(CreateWindowExW(0, u"BenchSibling", u"", WS_CHILD | WS_VISIBLE,
                                               (i % 100) * 17, (i / 100) * 17, 16, 16, parent,
                                               nullptr, nullptr, nullptr));
        }
    }

    // Moves kMoves children spread over the family by one pixel, repainting as they go.
    void Move() {
        shift = 1 - shift;
        std::size_t const stride = children.size() / kMoves;
        for (int k = 0; k < kMoves; ++k) {
            std::size_t const i = k * stride;
            HWND const child = children[i];
            SetWindowPos(child, nullptr, static_cast<int>(i % 100) * 17 + shift,
                         static_cast<int>(i / 100) * 17, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            UpdateWindow(child);
            UpdateWindow(parent);
        }
        automation::PumpUntilIdle();
    }
};

void BM_MoveAmongSiblings(benchmark::State& state) {
    automation::Reset();
    moxbench::RegisterBenchClass(u"BenchSiblingParent", &moxbench::FillWindowProc<50, 100, 200>);
    moxbench::RegisterBenchClass(u"BenchSibling", &moxbench::FillWindowProc<50, 100, 200>);
    Family baseline(kBaselineSiblings, 0);
    Family measured(static_cast<int>(state.range(0)), 0);
    automation::PumpUntilIdle();
    moxbench::RunPaired(
        state, [&] { baseline.Move(); }, [&] { measured.Move(); });
    state.counters["siblings"] = static_cast<double>(state.range(0));
    state.counters["us_per_move"] = state.counters["measured_ms"].value * 1000.0 / kMoves;
    automation::Reset();
}

}  // namespace

BENCHMARK(BM_MoveAmongSiblings)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
