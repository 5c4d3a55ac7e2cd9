// Random edits, layouts and drags from a seed, checking the tree's invariants after every step.
// Some frames have a tab well that wraps, so that their minimum height follows their width:
// they ask for a new layout when it changes, as the contract of the frame host says.
// A failure names its seed and step; MOX_LAYOUT_SEED=<seed> replays that seed alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <sstream>

#include "layout/FrameDataProxy.h"
#include "tests/moxlayout/LayoutFixture.h"

namespace moxworkspace::workspace::testing {
namespace {

// Runs a long random sequence of edits on one LayoutManager and compares it after every step with
// separate bookkeeping. RunStep lets Step choose and perform one action, repeats the layout while
// wrapping frames ask for it, then has Check collect the broken invariants. The workspace owns the
// frames and keeps its own lists of placeholders, kept frames and border strips, so an action that
// changes the manager must update these lists in the same step. All choices draw from one seeded
// generator, so adding or removing a draw changes everything that follows for a given seed.
constexpr int kSteps = 3000;
constexpr std::size_t kMaxFrames = 64;

class RandomWorkspace {
public:
    explicit RandomWorkspace(unsigned seed) : mRandom(seed) {}

    // One random step; returns the failure it left, or an empty string.
    std::string RunStep(int step) {
        std::string action = Step();
        // What the top-level window does when a frame asks: a layout with a refresh. Widths
        // do not depend on minimum heights, so the heights settle at the second one.
        for (int again = 0; mLayoutWanted && again < 3; ++again) {
            mLayoutWanted = false;
            mManager.ReLayout(false, true, false);
        }
        std::string problem = Check();
        if (mLayoutWanted) {
            problem += "the minimum heights did not settle; ";
        }
        if (problem.empty()) {
            return "";
        }
        std::ostringstream out;
        out << "step " << step << " (" << action << "): " << problem << "\n" << DumpTree(mManager);
        return out.str();
    }

private:
    // Both ends are included. The standard leaves the mapping from generator to range, and the
    // order in which arguments are evaluated, to the implementation, so a seed is sure to replay
    // the same steps only with the same build.
    long Uniform(long lo, long hi) { return std::uniform_int_distribution<long>(lo, hi)(mRandom); }
    bool Chance(int percent) { return Uniform(1, 100) <= percent; }
    // The list must not be empty: the range would then be 0 to -1, which the distribution does not
    // allow.
    template <typename T>
    T Pick(std::vector<T> const& from) {
        return from[static_cast<std::size_t>(Uniform(0, static_cast<long>(from.size()) - 1))];
    }

    // Makes a frame with random properties that is owned here but not yet in the tree. The caller
    // has to attach it or pass it to Destroy. The two snap draws are independent, so a frame has
    // zero, one or two preferred sizes.
    TestFrame* NewFrame() {
        mFrames.push_back(std::make_unique<TestFrame>(&mManager));
        TestFrame* f = mFrames.back().get();
        f->host.minimum = Point(Uniform(0, 60), Uniform(0, 60));
        if (Chance(40)) {
            f->host.snapSizes.push_back(Point(Uniform(0, 300), Uniform(0, 200)));
        }
        if (Chance(15)) {
            f->host.snapSizes.push_back(Point(Uniform(0, 300), 0));
        }
        if (Chance(30)) {
            // The random minimum height becomes the base for the tab rows. The host gets a pointer
            // to the workspace's flag, through which its request reaches the loop in RunStep.
            f->host.wrapTabsWidth = Uniform(50, 600);
            f->host.wrapRowHeight = Uniform(10, 25);
            f->host.wrapBaseHeight = f->host.minimum.y;
            f->host.layoutWanted = &mLayoutWanted;
        }
        // Names come from only six values, so different frames often share a tab name.
        f->host.shownTabs = {{"tab" + std::to_string(Uniform(0, 5)), ""}};
        f->host.removedTabs = {{"tab" + std::to_string(Uniform(0, 5)), ""}};
        return f;
    }

    // The frame must be in mFrames, since erasing the end iterator is undefined, and the manager
    // must have let go of it before this call.
    void Destroy(TestFrame* f) {
        mFrames.erase(std::find_if(mFrames.begin(), mFrames.end(),
                                   [&](auto const& owned) { return owned.get() == f; }));
    }

    // Finds the TestFrame around a layout leaf by address. Callers use the result unchecked, which
    // holds as long as every frame put into the tree comes from NewFrame.
    TestFrame* Owner(Frame* frame) {
        for (auto const& owned : mFrames) {
            if (&owned->frame == frame) {
                return owned.get();
            }
        }
        return nullptr;
    }

    std::vector<Frame*> ShownTreeFrames() {
        std::vector<Frame*> shown;
        for (Frame* f : mManager.GetFrames()) {
            if (f->IsFrameShown()) {
                shown.push_back(f);
            }
        }
        return shown;
    }

    // At least 150 in each direction, so no layout is skipped for an empty rectangle, yet small
    // enough that a few frames with minimums of up to 60 may not fit.
    Rect RandomRect() {
        // Client coordinates are never negative (the bar rounding truncates toward zero).
        return Rect(Uniform(0, 50), Uniform(0, 50), Uniform(150, 1200), Uniform(150, 900));
    }

    // Performs one action and returns its name for the failure text. Adding and laying out have
    // two of the twelve numbers each, the other actions one. The frame list and the maximized
    // state are read before the action and are not updated by it.
    std::string Step() {
        std::vector<Frame*> inTree = mManager.GetFrames();
        bool maximized = mManager.HasMaximizedFrame();
        switch (Uniform(0, 11)) {
            case 0:
            case 1: {
                // The limit counts frames in the tree and frames kept by placeholders. Border
                // strips and new frames made for reanimation are not held back by it.
                if (inTree.size() + mKept.size() >= kMaxFrames) {
                    return "add skipped";
                }
                TestFrame* f = NewFrame();
                if (mManager.GetRootSplitter()->GetLeftOrTop() == nullptr ||
                    ShownTreeFrames().empty()) {
                    mManager.SetRootFrame(&f->frame, RandomRect());
                    // A missing parent means the manager did not take the frame, so it is
                    // destroyed here and does not linger outside the tree.
                    if (f->frame.GetParent() == nullptr) {
                        Destroy(f);
                        return "root refused";
                    }
                    return "root frame";
                }
                Frame* target = Chance(20) || inTree.empty() ? nullptr : Pick(inTree);
                // Relies on the four insertion types having the values 0 to 3, as do the other
                // casts from Uniform.
                auto where = static_cast<LayoutManager::InsertionType>(Uniform(0, 3));
                mManager.AddFrame(target, where, &f->frame);
                return "add";
            }
            case 2: {
                if (inTree.empty()) {
                    return "remove skipped";
                }
                Frame* victim = Pick(inTree);
                bool leaveProxy = Chance(60);
                // A frame can be kept only if a placeholder is left: 60% of removals leave one,
                // and half of those, 30% of all, keep the frame as well.
                bool keepsFrame = leaveProxy && Chance(50);
                mManager.RemoveFrame(victim, leaveProxy, keepsFrame);
                if (leaveProxy) {
                    // The manager's newest placeholder is the last in its list. Appending it here
                    // keeps both lists in the same order, which CheckStructure compares.
                    mProxies.push_back(mManager.GetReanimationProxiesForTesting().back());
                }
                if (keepsFrame) {
                    // A kept frame stays in mFrames but must be hidden, as Check demands for
                    // everything in mKept. The other removed frames are destroyed, which may
                    // happen only after RemoveFrame has taken them out of the tree.
                    victim->ShowFrame(false);
                    mKept.push_back(victim);
                } else {
                    Destroy(Owner(victim));
                }
                return leaveProxy ? (keepsFrame ? "remove, proxy keeps frame" : "remove, proxy")
                                  : "remove";
            }
            case 3: {
                if (mProxies.empty()) {
                    return "reanimate skipped";
                }
                LayoutManagerElement* element = Pick(mProxies);
                auto* proxy = static_cast<FrameDataProxy*>(element);
                Frame* frame = nullptr;
                // A placeholder made from a frame gets that same frame back, so it leaves mKept.
                // Any other placeholder gets a new frame.
                if (proxy->IsMadeFromFrame()) {
                    frame = proxy->GetProxiedFrame();
                    mKept.erase(std::find(mKept.begin(), mKept.end(), frame));
                } else {
                    frame = &NewFrame()->frame;
                }
                frame->ShowFrame(true);
                mManager.ReanimateFrame(proxy, frame);
                // The element is used only as a pointer value here, so this does not depend on the
                // placeholder still existing after it was reanimated.
                mProxies.erase(std::find(mProxies.begin(), mProxies.end(), element));
                mManager.LayoutNewFrame(frame);
                return "reanimate";
            }
            case 4: {
                std::vector<Splitter*> splitters = mManager.GetSplitters();
                if (splitters.empty() || maximized) {
                    return "majorize skipped";
                }
                mManager.MajorizeSplitter(Pick(splitters));
                return "majorize";
            }
            case 5: {
                // In the remaining 40% a frame is maximized while another, or the same one,
                // already is.
                if (maximized && Chance(60)) {
                    mManager.SetMaximizedFrame(nullptr);
                    return "restore";
                }
                std::vector<Frame*> shown = ShownTreeFrames();
                if (shown.empty()) {
                    return "maximize skipped";
                }
                mManager.SetMaximizedFrame(Pick(shown));
                return "maximize";
            }
            case 6: {
                auto side = static_cast<LayoutManager::InsertionType>(Uniform(0, 3));
                // A reference into the map: a side used for the first time starts as null, and the
                // assignments below update the stored entry.
                TestFrame*& slot = mStatic[side];
                // Before the first layout the manager has no rectangle yet, so a random one is
                // used.
                Rect rect = mManager.GetContainingRect().width > 0 ? mManager.GetContainingRect()
                                                                   : RandomRect();
                if (slot != nullptr) {
                    // The manager drops the strip before its frame is destroyed, and the slot is
                    // then nulled so that Check skips it.
                    mManager.SetStaticBorderFrame(nullptr, rect, side, true);
                    Destroy(slot);
                    slot = nullptr;
                    return "static border cleared";
                }
                slot = NewFrame();
                // Replaces the minimum drawn by NewFrame, which may be 0, with one from 5 to 30 in
                // both directions, because either can become the thickness.
                slot->host.minimum = Point(Uniform(5, 30), Uniform(5, 30));
                if (Chance(30)) {
                    mManager.EnableLeftStaticBorderAsSecondTopFrame(Chance(50));
                }
                mManager.SetStaticBorderFrame(&slot->frame, rect, side, true);
                return "static border set";
            }
            case 7: {
                if (inTree.empty() || maximized) {
                    return "show/hide skipped";
                }
                Frame* f = Pick(inTree);
                // Writes the host's flag directly, so the tree takes notice only at the layout
                // that follows.
                Owner(f)->host.shown = !f->IsFrameShown();
                mManager.ReLayout(false, true, false);
                return "show/hide";
            }
            case 8:
            case 9: {
                // Constrain is on in half of the layouts and refresh in 80% of them, so some
                // passes work from values saved at an earlier size.
                mManager.Layout(RandomRect(), Chance(50), Chance(80), Chance(20));
                return "layout";
            }
            case 10: {
                std::vector<Splitter*> splitters = mManager.GetSplitters();
                if (splitters.empty()) {
                    return "drag skipped";
                }
                Splitter* s = Pick(splitters);
                Rect bar = s->GetDrawRect();
                // The drag starts at the middle of the bar as drawn, where a hit is expected.
                Point from(bar.left + bar.width / 2, bar.top + bar.height / 2);
                moxcore::ScopedPtr<LayoutManager::Tracker> tracker;
                mHost.snappingEnabled = Chance(50);
                mManager.AcquireTracker(from.x, from.y, tracker);
                // This case also runs while a frame is maximized, when no bar can be hit, so
                // finding no tracker is an accepted outcome.
                if (tracker == nullptr) {
                    return "drag found no bar";
                }
                // The drag state is counted by the manager, so each start needs its end. It is on
                // before Begin and goes off after End.
                mManager.SetUserAdjustingSplitter(true);
                tracker->Begin(from);
                Point p = from;
                for (long i = Uniform(1, 6); i > 0; --i) {
                    // The moves add up: six steps of 80 can take the pointer 480 pixels away, well
                    // outside the window. Both coordinates change whatever the direction of the
                    // bar.
                    p = Point(p.x + Uniform(-80, 80), p.y + Uniform(-80, 80));
                    tracker->Track(p);
                }
                tracker->End();
                mManager.SetUserAdjustingSplitter(false);
                return "drag";
            }
            default: {
                return Preview(inTree);
            }
        }
    }

    // Both previews must leave every host and splitter as it was.
    std::string Preview(std::vector<Frame*> const& inTree) {
        if (inTree.empty()) {
            return "preview skipped";
        }
        // Describes everything a preview could disturb as text: how many rectangles each host
        // received, the last one, whether it is shown, the tree, and the number of placeholders.
        auto snapshot = [&] {
            std::ostringstream s;
            for (auto const& owned : mFrames) {
                Rect r = owned->rect();
                s << owned->host.received.size() << ":" << r.left << "," << r.top << "," << r.width
                  << "," << r.height << ":" << owned->host.shown << " ";
            }
            s << DumpTree(mManager) << mManager.GetReanimationProxiesForTesting().size();
            return s.str();
        };
        std::string before = snapshot();
        // The probe is not in mFrames, so the snapshot does not cover it. It is tested separately
        // for having received no rectangle and having no parent.
        TestFrame probe(&mManager);
        mManager.PreviewAddFrame(Chance(20) ? nullptr : Pick(inTree),
                                 static_cast<LayoutManager::InsertionType>(Uniform(0, 3)),
                                 &probe.frame);
        mManager.PreviewRemoveFrame(Pick(inTree), Chance(50) ? nullptr : Pick(inTree));
        // Step returns only the action's name, so the result is stored for Check, which reports it
        // and clears it again.
        mPreviewChangedSomething = snapshot() != before || !probe.host.received.empty() ||
                                   probe.frame.GetParent() != nullptr;
        return "previews";
    }

    // Collects all problems of a step instead of stopping at the first, and returns an empty
    // string when there are none.
    std::string Check() {
        std::ostringstream problems;
        if (mPreviewChangedSomething) {
            problems << "a preview changed the real tree or its hosts; ";
            mPreviewChangedSomething = false;
        }
        problems << CheckStructure(mManager, &mProxies);
        problems << CheckMinimumSizesHonoured();
        for (Frame* f : mManager.GetFrames()) {
            if (f->GetLayoutManager() != &mManager) {
                problems << "a frame names another manager; ";
            }
        }
        // Frames removed with their placeholder stay alive, hidden, outside the tree.
        for (Frame* kept : mKept) {
            if (kept->IsFrameShown() || mManager.FindFrameForReanimation(kept) == nullptr) {
                problems << "a frame kept by its placeholder is lost; ";
            }
        }
        std::vector<Frame*> shown = ShownTreeFrames();
        Rect area = mManager.GetContainingRect();
        // With no shown frame or no rectangle yet there is nothing to tile. While a frame is
        // maximized the others are hidden, so the same test then expects that frame and the strips
        // to fill the area.
        if (!shown.empty() && area.width > 0) {
            std::vector<Rect> rects;
            for (Frame* f : shown) {
                rects.push_back(Owner(f)->rect());
            }
            for (auto const& side : mStatic) {
                // A strip that has not been laid out yet has no rectangle to add.
                if (side.second != nullptr && side.second->host.received.size() > 0) {
                    rects.push_back(side.second->rect());
                }
            }
            std::string tiling = CheckTiling(rects, area);
            if (!tiling.empty()) {
                problems << "shown frames and border strips do not tile " << area.left << ","
                         << area.top << "," << area.width << "," << area.height << ": " << tiling;
            }
        }
        return problems.str();
    }

    // The subtree's minimum size from the hosts, as the splitters should have it.
    Point HostMinimum(LayoutManagerElement* node) {
        if (Frame* frame = dynamic_cast<Frame*>(node)) {
            return Owner(frame)->host.minimum;
        }
        // A node that is neither frame nor splitter, null included, needs no room.
        auto* s = dynamic_cast<Splitter*>(node);
        if (s == nullptr) {
            return Point();
        }
        // A hidden side counts as zero. The sizes are read from the hosts on each call, so a
        // minimum the splitters failed to update would show up as a bar in the wrong place.
        Point first = s->IsLeftOrTopSubtreeVisible() ? HostMinimum(s->GetLeftOrTop()) : Point();
        Point second =
            s->IsRightOrBottomSubtreeVisible() ? HostMinimum(s->GetRightOrBottom()) : Point();
        return s->Combine(first, second);
    }

    // Every bar leaves each side at least its minimum size where the two fit. (While a frame
    // is maximized the tree is not laid out at all.)
    std::string CheckMinimumSizesHonoured() {
        std::ostringstream problems;
        if (mManager.HasMaximizedFrame()) {
            return "";
        }
        for (Splitter* s : mManager.GetSplitters()) {
            bool vertical = s->IsVertical();
            Point first = HostMinimum(s->GetLeftOrTop());
            Point second = HostMinimum(s->GetRightOrBottom());
            long min1 = vertical ? first.x : first.y;
            long min2 = vertical ? second.x : second.y;
            Rect l = s->GetLocation();
            long origin = vertical ? l.left : l.top;
            long extent = vertical ? l.width : l.height;
            long pixel = s->GetPixelPlacement();
            // The pixel is absolute, so the origin is taken off first. With origin 50, extent 200
            // and minimums 60 and 100, a bar at 130 leaves 80 and 120 and passes, while one at 160
            // leaves 110 and 90 and is reported. Where the minimums exceed the extent no position
            // could satisfy both, so nothing is checked.
            if (extent >= min1 + min2 &&
                (pixel - origin < min1 || origin + extent - pixel < min2)) {
                problems << "a bar at " << pixel << " in " << origin << "+" << extent
                         << " leaves a side less than its minimum " << min1 << "/" << min2 << "; ";
            }
        }
        return problems.str();
    }

    // Hosts of wrapping frames hold a pointer to this flag. It is declared before mFrames and so
    // outlives them.
    bool mLayoutWanted = false;
    std::mt19937 mRandom;
    RecordingManagerHost mHost;
    // The only owner of the frames. The tree, mStatic and mKept hold plain pointers into it, so
    // entries there must go before the frame does.
    std::vector<std::unique_ptr<TestFrame>> mFrames;
    std::map<LayoutManager::InsertionType, TestFrame*> mStatic;
    // Kept in the manager's own order, oldest first.
    std::vector<LayoutManagerElement*> mProxies;
    std::vector<Frame*> mKept;
    bool mPreviewChangedSomething = false;
    // Declared last so that it is destroyed first, while the host and the frames it points at
    // still exist.
    LayoutManager mManager{&mHost};
};

TEST(RandomizedLayoutTest, InvariantsHoldAfterEveryStep) {
    std::vector<unsigned> seeds = {1, 2, 3, 20240611};
    // The variable replaces the whole list with one seed. Text that does not start with a number
    // gives seed 0.
    if (char const* replay = std::getenv("MOX_LAYOUT_SEED")) {
        seeds = {static_cast<unsigned>(std::strtoul(replay, nullptr, 10))};
    }
    for (unsigned seed : seeds) {
        RandomWorkspace workspace(seed);
        for (int step = 0; step < kSteps; ++step) {
            // The first failure ends the test, since later steps on a damaged tree would only hide
            // the cause. The remaining seeds are then not run.
            ASSERT_EQ(workspace.RunStep(step), "")
                << "seed " << seed << " (replay with MOX_LAYOUT_SEED=" << seed << ")";
        }
    }
}

}  // namespace
}  // namespace moxworkspace::workspace::testing
