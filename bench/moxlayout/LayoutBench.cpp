// Cost per frame of a layout pass, a constrained re-layout and one splitter drag step, on
// balanced and chain-shaped trees of 64 to 4096 frames, for the current engine and, when the
// build has it, the engine of the reference commit, measured in the same run. The summary shows
// the nanoseconds per frame, how they grow from 64 to 4096 frames, the ratio of the current
// engine to the reference, and the time of one drag step at 4096 frames.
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
#ifdef MOX_LAYOUT_BASELINE
// The previous engine, copied from history into the build folder when it is configured.
#include <baseline/layout/Frame.h>
#include <baseline/layout/LayoutManager.h>
#include <baseline/layout/NodeCast.h>
#include <baseline/layout/Splitter.h>
#endif

namespace {

using Rect = moxcore::RectT<long>;
using Point = moxcore::PointT<long>;

// The types of one engine.
template <typename Namespace>
struct Engine;

// An empty tag: it only picks the specialisation of Engine below. The templates further down take
// that specialisation as E and name each engine type through it, so one body of code serves either
// engine.
struct Current {};
template <>
struct Engine<Current> {
    using Frame = moxworkspace::workspace::Frame;
    using FrameHostInterface = moxworkspace::workspace::FrameHostInterface;
    using FrameZones = moxworkspace::workspace::FrameZones;
    using LayoutManager = moxworkspace::workspace::LayoutManager;
    using LayoutManagerHostInterface = moxworkspace::workspace::LayoutManagerHostInterface;
    using Splitter = moxworkspace::workspace::Splitter;
    using TabDataList = moxworkspace::workspace::TabDataList;
    // Overload sets differ by namespace, so the call is wrapped here and Measure can write
    // E::AsSplitter for either engine.
    static Splitter* AsSplitter(moxworkspace::workspace::LayoutManagerElement* e) {
        return moxworkspace::workspace::AsSplitter(e);
    }
};

#ifdef MOX_LAYOUT_BASELINE
// Exists only in a build with MOX_LAYOUT_BASELINE. Its Engine must offer the same names as the one
// for Current, because Workspace and Measure are instantiated with both.
struct Reference {};
template <>
struct Engine<Reference> {
    using Frame = moxworkspace::baseline::Frame;
    using FrameHostInterface = moxworkspace::baseline::FrameHostInterface;
    using FrameZones = moxworkspace::baseline::FrameZones;
    using LayoutManager = moxworkspace::baseline::LayoutManager;
    using LayoutManagerHostInterface = moxworkspace::baseline::LayoutManagerHostInterface;
    using Splitter = moxworkspace::baseline::Splitter;
    using TabDataList = moxworkspace::baseline::TabDataList;
    static Splitter* AsSplitter(moxworkspace::baseline::LayoutManagerElement* e) {
        return moxworkspace::baseline::AsSplitter(e);
    }
};
#endif

// As cheap as a host can be, as the engine asks of real ones.
template <typename E>
class BenchFrameHost : public E::FrameHostInterface {
public:
    explicit BenchFrameHost(bool withSnapSize) : mWithSnapSize(withSnapSize) {}
    void SetSizeAndPos(typename E::FrameZones const& zones) override {
        // Of all the zones only the last is kept. The three rectangle getters below hand it back
        // unchanged, so the host adds no geometry of its own to the timing.
        mRect = zones[E::FrameZones::kZoneCount - 1];
    }
    void ShowFrame(bool) override {}
    bool IsFrameShown() const override { return true; }
    Point GetMinimumSize() override { return Point(10, 10); }
    void GetSnapSizes(std::vector<Point>& sizes) const override {
        // Appends to the caller's vector rather than replacing it, and leaves it untouched for
        // hosts made without a snap size.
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
    void DoGetTabData(typename E::TabDataList&, typename E::TabDataList&,
                      typename E::TabDataList&) const override {}

private:
    bool mWithSnapSize;
    Rect mRect;
};

template <typename E>
class BenchManagerHost : public E::LayoutManagerHostInterface {
public:
    // Switched off by Workspace while it adds frames and on again before its one layout. It is
    // read through GetLayoutEnabled, so a change takes effect at the manager's next query.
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

template <typename E>
struct Workspace {
    using LayoutManager = typename E::LayoutManager;
    // The order of the members matters. The manager is given the address of host, so host comes
    // first; destruction runs backwards, so the manager goes before the frames, and the frames
    // before the hosts they were given.
    BenchManagerHost<E> host;
    std::vector<std::unique_ptr<BenchFrameHost<E>>> frameHosts;
    std::vector<std::unique_ptr<typename E::Frame>> frames;
    LayoutManager manager{&host};

    // The size is read before the new frame is stored, so it equals that frame's index: frames 1,
    // 5, 9 and so on get a host with a snap size, 16 of them in a tree of 64. The returned pointer
    // survives growth of the vectors, since they hold owning pointers and not the frames
    // themselves.
    typename E::Frame* NewFrame() {
        frameHosts.push_back(std::make_unique<BenchFrameHost<E>>(frames.size() % 4 == 1));
        frames.push_back(std::make_unique<typename E::Frame>(&manager, frameHosts.back().get()));
        return frames.back().get();
    }

    Workspace(Shape shape, long count) {
        manager.SetRootFrame(NewFrame(), kWindow);
        // Built without layout, then laid out once.
        host.layoutEnabled = false;
        if (shape == kChain) {
            // Each frame added on the same side of the last one.
            for (long i = 1; i < count; ++i) {
                // Fetched in its own statement because NewFrame appends to frames. Inside the
                // call, where the order of evaluating arguments is unspecified, back() could
                // already be the new frame.
                typename E::Frame* last = frames.back().get();
                manager.AddFrame(last, LayoutManager::kInsertRight, NewFrame());
            }
        } else {
            // Split every frame of a level in turn, alternating the direction per level.
            std::deque<std::pair<typename E::Frame*, int>> queue{{frames.back().get(), 0}};
            // Each step takes one entry and puts back two, so the queue is never empty. For four
            // frames: A gets B on its right, then A gets C below it at depth 1, then B gets D
            // below it, which makes two by two. The counts in kCounts are powers of two, so the
            // last level is always filled: 6 levels for 64 frames, 12 for 4096.
            for (long i = 1; i < count; ++i) {
                auto [target, depth] = queue.front();
                queue.pop_front();
                typename E::Frame* added = NewFrame();
                manager.AddFrame(
                    target,
                    depth % 2 == 0 ? LayoutManager::kInsertRight : LayoutManager::kInsertBottom,
                    added);
                queue.emplace_back(target, depth + 1);
                queue.emplace_back(added, depth + 1);
            }
        }
        host.layoutEnabled = true;
        // Gives every measurement a tree that has already been laid out once, at kWindow.
        manager.Layout(kWindow, false, true, false);
    }
};

// The values index kOperationNames, are part of the key in Results and are the numbers Register
// loops over, so the three must change together. Shape and kShapeNames are tied in the same way.
enum Operation { kLayoutPass = 0, kReLayoutConstrain = 1, kTrackStep = 2 };
char const* const kOperationNames[] = {"layout pass", "relayout constrain", "track step"};
char const* const kShapeNames[] = {"balanced", "chain"};
// PrintSummary looks up 64 and 4096 by number for the growth column, so these two have to stay in
// the list.
constexpr long kCounts[] = {64, 256, 1024, 4096};

// (operation, shape, frames, reference engine) -> ns per frame
std::map<std::tuple<int, int, long, bool>, double>& Results() {
    static std::map<std::tuple<int, int, long, bool>, double> results;
    return results;
}

template <typename E>
void Measure(benchmark::State& state, Operation operation, bool reference) {
    auto shape = static_cast<Shape>(state.range(0));
    long count = state.range(1);
    Workspace<E> w(shape, count);

    // Declared after the workspace, so that it is destroyed before the manager it came from, on
    // the early return too.
    moxcore::ScopedPtr<typename E::LayoutManager::Tracker> tracker;
    Point bar;
    if (operation == kTrackStep) {
        auto* root = E::AsSplitter(w.manager.GetRootSplitter()->GetLeftOrTop());
        Rect drawn = root->GetDrawRect();
        // Half way across and a quarter of the way down: a drawn rectangle of 1920 by 1080 at the
        // origin gives (960, 270).
        bar = Point(drawn.left + drawn.width / 2, drawn.top + drawn.height / 4);
        w.manager.AcquireTracker(bar.x, bar.y, tracker);
        // Returning here leaves no entry in Results, and the summary copes with that by skipping
        // rows whose end sizes are missing.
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
        // Turns true on the first round, so that round lays out at 1960 by 1100 after the
        // constructor's 1920 by 1080. From then on the sizes alternate and no layout pass gets the
        // size of the one before.
        flip = !flip;
        switch (operation) {
            case kLayoutPass:
                w.manager.Layout(flip ? wider : kWindow, false, true, false);
                break;
            case kReLayoutConstrain:
                w.manager.ReLayout(true, true, false);
                break;
            case kTrackStep:
                // Positions are taken from the starting point, not the last one, so the drag does
                // not wander: the first step moves 40, each later one 80 back or forth.
                tracker->Track(Point(bar.x + (flip ? 40 : -40), bar.y));
                break;
        }
    }
    // Taken before the drag is ended, so End is not counted. One pair of clock readings spans the
    // whole loop, which keeps the clock's own cost out of the short operations.
    std::chrono::duration<double, std::nano> elapsed = Clock::now() - start;
    if (tracker != nullptr) {
        tracker->End();
        w.manager.SetUserAdjustingSplitter(false);
    }
    // For example, 6.4 ms for 1000 rounds over 64 frames is 6400 ns a round and 100 ns per frame.
    double perFrame =
        elapsed.count() / static_cast<double>(state.iterations()) / static_cast<double>(count);
    state.counters["ns_per_frame"] = perFrame;
    // The library may call this function several times while it settles on an iteration count;
    // each call overwrites the entry, so the last one stands.
    Results()[{operation, shape, count, reference}] = perFrame;
}

void Sizes(benchmark::internal::Benchmark* b) {
    for (long shape : {kBalanced, kChain}) {
        for (long count : kCounts) {
            // The order is what Measure reads back: range(0) is the shape, range(1) the number of
            // frames.
            b->Args({shape, count});
        }
    }
}

void Register() {
    for (int op = 0; op < 3; ++op) {
        std::string name = std::string("BM_") + kOperationNames[op];
        // The operation is captured by value, because the lambda runs long after this loop has
        // ended.
        benchmark::RegisterBenchmark((name + "/current").c_str(), [op](benchmark::State& s) {
            Measure<Engine<Current>>(s, static_cast<Operation>(op), false);
        })->Apply(Sizes);
#ifdef MOX_LAYOUT_BASELINE
        benchmark::RegisterBenchmark((name + "/reference").c_str(), [op](benchmark::State& s) {
            Measure<Engine<Reference>>(s, static_cast<Operation>(op), true);
        })->Apply(Sizes);
#endif
    }
}

void PrintSummary() {
    auto& r = Results();
#ifdef MOX_LAYOUT_BASELINE
    std::printf("\nReference engine: commit %s\n", MOX_LAYOUT_BASELINE);
#endif
    std::printf("ns per frame (current / reference), growth 64 -> 4096, current / reference\n");
    std::printf("%-19s %-9s", "operation", "shape");
    for (long count : kCounts) {
        std::printf(" %15ld", count);
    }
    std::printf(" %8s %8s %9s\n", "growth", "ref.gr.", "worst c/r");
    for (int op = 0; op < 3; ++op) {
        for (int shape = 0; shape < 2; ++shape) {
            // Growth needs both end sizes, and a benchmark filter on the command line may have
            // left them out.
            if (r.count({op, shape, 64, false}) == 0 || r.count({op, shape, 4096, false}) == 0) {
                continue;
            }
            std::printf("%-19s %-9s", kOperationNames[op], kShapeNames[shape]);
            double worst = 0.0;
            for (long count : kCounts) {
                double current = r[{op, shape, count, false}];
                auto found = r.find({op, shape, count, true});
                if (found != r.end()) {
                    std::printf(" %7.2f/%7.2f", current, found->second);
                    // The largest ratio over the sizes: above 1 the current engine was slower
                    // somewhere. It stays 0 when there are no reference figures.
                    worst = std::max(worst, current / found->second);
                } else {
                    std::printf(" %7.2f/%7s", current, "-");
                }
            }
            // These are times per frame, so 1.00 means that the whole pass grows in step with the
            // number of frames, while a quadratic pass would show about 64.
            double growth = r[{op, shape, 4096, false}] / r[{op, shape, 64, false}];
            auto ref64 = r.find({op, shape, 64, true});
            auto ref4096 = r.find({op, shape, 4096, true});
            double refGrowth =
                ref64 != r.end() && ref4096 != r.end() ? ref4096->second / ref64->second : 0.0;
            std::printf(" %8.2f %8.2f %9.2f\n", growth, refGrowth, worst);
        }
    }
    for (int shape = 0; shape < 2; ++shape) {
        auto found = r.find({kTrackStep, shape, 4096, false});
        if (found != r.end()) {
            // Back from one frame to the whole step, and from nanoseconds to microseconds: 2.5 ns
            // per frame is printed as 10.2 us.
            std::printf("track step at 4096 frames, %s: %.1f us\n", kShapeNames[shape],
                        found->second * 4096.0 / 1000.0);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    // Has to come before the run, which only sees what is registered by then; the summary has to
    // follow it, since the runs fill Results.
    Register();
    benchmark::RunSpecifiedBenchmarks();
    PrintSummary();
    benchmark::Shutdown();
    return 0;
}
