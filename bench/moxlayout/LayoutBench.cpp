// Cost per frame of a layout pass, a constrained re-layout and one splitter drag step, on
// balanced and chain-shaped trees of 16 to 4096 frames. Each figure is reported as a ratio to
// a plain recursive walk over the same tree, measured in the same run; the summary at the end
// shows how the cost per frame grows from 64 to 4096 frames.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "layout/Frame.h"
#include "layout/LayoutManager.h"
#include "layout/NodeCast.h"
#include "layout/Splitter.h"

namespace {

using moxworkspace::workspace::AsSplitter;
using moxworkspace::workspace::Frame;
using moxworkspace::workspace::FrameHostInterface;
using moxworkspace::workspace::FrameZones;
using moxworkspace::workspace::LayoutManager;
using moxworkspace::workspace::LayoutManagerElement;
using moxworkspace::workspace::LayoutManagerHostInterface;
using moxworkspace::workspace::Splitter;
using moxworkspace::workspace::TabDataList;
using Rect = moxcore::RectT<long>;
using Point = moxcore::PointT<long>;

// As cheap as a host can be, as the engine asks of real ones.
class BenchFrameHost : public FrameHostInterface {
public:
    explicit BenchFrameHost(bool withSnapSize) : mWithSnapSize(withSnapSize) {}
    void SetSizeAndPos(FrameZones const& zones) override { mRect = zones[5]; }
    void ShowFrame(bool) override {}
    bool IsFrameShown() const override { return true; }
    Point GetMinimumSize() override { return Point(10, 10); }
    void GetSnapSizes(std::vector<Point>& sizes) const override {
        if (mWithSnapSize) {
            sizes.push_back(Point(120, 0));
        }
    }
    Rect FrameRectToTabPanelRect(Rect const& r) override { return r; }
    Rect FrameRectToTabWellRect(Rect const& r) override { return r; }
    Rect GetTabPanelFrameGlobalRect() override { return mRect; }
    Rect GetFrameLocalRect() override { return mRect; }
    Rect GetTabWellGlobalRect() override { return mRect; }
    void* GetHostData() override { return nullptr; }
    void DoGetTabData(TabDataList&, TabDataList&, TabDataList&) const override {}

private:
    bool mWithSnapSize;
    Rect mRect;
};

class BenchManagerHost : public LayoutManagerHostInterface {
public:
    bool layoutEnabled = true;
    void SuspendRedraws(bool) override {}
    void UpdateNow() override {}
    bool GetSplitterSnappingEnabled() override { return true; }
    bool GetLayoutEnabled() override { return layoutEnabled; }
    long GetTabMinHeight() override { return 20; }
    long GetTabMinWidth() override { return 35; }
};

enum Shape { kBalanced = 0, kChain = 1 };
constexpr Rect kWindow(0, 0, 1920, 1080);

struct Workspace {
    BenchManagerHost host;
    std::vector<std::unique_ptr<BenchFrameHost>> frameHosts;
    std::vector<std::unique_ptr<Frame>> frames;
    LayoutManager manager{&host};

    Frame* NewFrame() {
        frameHosts.push_back(std::make_unique<BenchFrameHost>(frames.size() % 4 == 1));
        frames.push_back(std::make_unique<Frame>(&manager, frameHosts.back().get()));
        return frames.back().get();
    }

    Workspace(Shape shape, long count) {
        manager.SetRootFrame(NewFrame(), kWindow);
        // Built without layout, then laid out once.
        host.layoutEnabled = false;
        if (shape == kChain) {
            // Each frame added on the same side of the last one.
            for (long i = 1; i < count; ++i) {
                Frame* last = frames.back().get();
                manager.AddFrame(last, LayoutManager::kInsertRight, NewFrame());
            }
        } else {
            // Split every frame of a level in turn, alternating the direction per level.
            std::deque<std::pair<Frame*, int>> queue{{frames.back().get(), 0}};
            for (long i = 1; i < count; ++i) {
                auto [target, depth] = queue.front();
                queue.pop_front();
                Frame* added = NewFrame();
                manager.AddFrame(
                    target,
                    depth % 2 == 0 ? LayoutManager::kInsertRight : LayoutManager::kInsertBottom,
                    added);
                queue.emplace_back(target, depth + 1);
                queue.emplace_back(added, depth + 1);
            }
        }
        host.layoutEnabled = true;
        manager.Layout(kWindow, false, true, false);
    }
};

// The bare cost of visiting the nodes.
long Walk(LayoutManagerElement* node) {
    if (Splitter* s = AsSplitter(node)) {
        return 1 + Walk(s->GetLeftOrTop()) + Walk(s->GetRightOrBottom());
    }
    return node != nullptr ? 1 : 0;
}

double WalkNanosPerFrame(Workspace& w) {
    using Clock = std::chrono::steady_clock;
    long repeats = 0;
    auto start = Clock::now();
    std::chrono::duration<double, std::nano> elapsed{0};
    do {
        for (int i = 0; i < 64; ++i) {
            benchmark::DoNotOptimize(Walk(w.manager.GetRootSplitter()));
        }
        repeats += 64;
        elapsed = Clock::now() - start;
    } while (elapsed.count() < 2e7);
    return elapsed.count() / static_cast<double>(repeats) / static_cast<double>(w.frames.size());
}

enum Operation { kLayoutPass = 0, kReLayoutConstrain = 1, kTrackStep = 2 };
char const* const kOperationNames[] = {"layout pass", "relayout constrain", "track step"};
char const* const kShapeNames[] = {"balanced", "chain"};

// (operation, shape, frames) -> (ns per frame, walk ns per frame)
std::map<std::tuple<int, int, long>, std::pair<double, double>>& Results() {
    static std::map<std::tuple<int, int, long>, std::pair<double, double>> results;
    return results;
}

void Measure(benchmark::State& state, Operation operation) {
    auto shape = static_cast<Shape>(state.range(0));
    long count = state.range(1);
    Workspace w(shape, count);

    moxcore::ScopedPtr<LayoutManager::Tracker> tracker;
    Point bar;
    if (operation == kTrackStep) {
        auto* root = AsSplitter(w.manager.GetRootSplitter()->GetLeftOrTop());
        Rect drawn = root->GetDrawRect();
        bar = Point(drawn.left + drawn.width / 2, drawn.top + drawn.height / 4);
        w.manager.AcquireTracker(bar.x, bar.y, tracker);
        if (tracker == nullptr) {
            state.SkipWithError("no bar under the point");
            return;
        }
        w.manager.SetUserAdjustingSplitter(true);
        tracker->Begin(bar);
    }

    using Clock = std::chrono::steady_clock;
    Rect wider(0, 0, kWindow.width + 40, kWindow.height + 20);
    bool flip = false;
    auto start = Clock::now();
    for (auto _ : state) {
        flip = !flip;
        switch (operation) {
            case kLayoutPass:
                w.manager.Layout(flip ? wider : kWindow, false, true, false);
                break;
            case kReLayoutConstrain:
                w.manager.ReLayout(true, true, false);
                break;
            case kTrackStep:
                tracker->Track(Point(bar.x + (flip ? 40 : -40), bar.y));
                break;
        }
    }
    std::chrono::duration<double, std::nano> elapsed = Clock::now() - start;
    if (tracker != nullptr) {
        tracker->End();
        w.manager.SetUserAdjustingSplitter(false);
    }

    double perFrame =
        elapsed.count() / static_cast<double>(state.iterations()) / static_cast<double>(count);
    double walkPerFrame = WalkNanosPerFrame(w);
    state.counters["ns_per_frame"] = perFrame;
    state.counters["walk_ns_per_frame"] = walkPerFrame;
    state.counters["ratio_to_walk"] = perFrame / walkPerFrame;
    Results()[{operation, shape, count}] = {perFrame, walkPerFrame};
}

void BM_LayoutPass(benchmark::State& state) {
    Measure(state, kLayoutPass);
}
void BM_ReLayoutConstrain(benchmark::State& state) {
    Measure(state, kReLayoutConstrain);
}
void BM_TrackStep(benchmark::State& state) {
    Measure(state, kTrackStep);
}

void Sizes(benchmark::internal::Benchmark* b) {
    for (long shape : {kBalanced, kChain}) {
        for (long count : {16, 64, 256, 1024, 4096}) {
            b->Args({shape, count});
        }
    }
}

BENCHMARK(BM_LayoutPass)->Apply(Sizes);
BENCHMARK(BM_ReLayoutConstrain)->Apply(Sizes);
BENCHMARK(BM_TrackStep)->Apply(Sizes);

void PrintSummary() {
    std::printf("\nCost per frame as a ratio to the plain walk, and its growth from 64 to 4096\n");
    std::printf("%-20s %-9s %8s %8s %8s %8s %8s %12s %12s\n", "operation", "shape", "16", "64",
                "256", "1024", "4096", "growth", "growth/walk");
    for (int op = 0; op < 3; ++op) {
        for (int shape = 0; shape < 2; ++shape) {
            auto& r = Results();
            if (r.count({op, shape, 64}) == 0 || r.count({op, shape, 4096}) == 0) {
                continue;
            }
            std::printf("%-20s %-9s", kOperationNames[op], kShapeNames[shape]);
            for (long count : {16, 64, 256, 1024, 4096}) {
                auto found = r.find({op, shape, count});
                if (found != r.end()) {
                    std::printf(" %8.2f", found->second.first / found->second.second);
                } else {
                    std::printf(" %8s", "-");
                }
            }
            auto small = r[{op, shape, 64}];
            auto large = r[{op, shape, 4096}];
            std::printf(" %12.2f %12.2f\n", large.first / small.first,
                        (large.first / large.second) / (small.first / small.second));
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    PrintSummary();
    benchmark::Shutdown();
    return 0;
}
