// Replays seeded scenarios of edits, layouts, drags, previews and zones against hosts that write
// down everything the engine tells them (every rectangle with its edge sizes, every show and
// repaint) and every result the engine hands back, and compares the log byte for byte with the
// one kept beside this file. A change of the engine that moves one pixel, reorders two hosts'
// rectangles or changes one saved placement shows here with the line where the logs part.
//
// MOX_WRITE_CALL_LOGS=1 writes the logs instead of comparing: only for a change of behaviour
// that is meant, and the new logs are reviewed like code.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <map>
#include <random>
#include <sstream>

#include "layout/FrameDataProxy.h"
#include "tests/moxlayout/LayoutFixture.h"

namespace moxworkspace::workspace::testing {
namespace {

// The kept logs depend on both numbers. More steps lengthen every log, and another frame limit
// changes which adds are skipped and with that the random draws that follow.
constexpr int kSteps = 300;
constexpr std::size_t kMaxFrames = 24;

// This text is part of the kept logs, so a change of format changes every one of them.
std::ostream& operator<<(std::ostream& out, Rect const& r) {
    return out << r.left << "," << r.top << "," << r.width << "," << r.height;
}

// A frame window that logs what it is told, named by the order of its creation.
class LoggingFrameHost : public RecordingFrameHost {
public:
    // Holds the log by reference, so the stream must outlive the host.
    LoggingFrameHost(std::ostream& log, int id) : mLog(log), mId(id) {}
    void SetSizeAndPos(FrameZones const& zones) override {
        // The zones are written as the rectangle and the edge sizes they are made of; zones
        // made otherwise are written out whole.
        long edges[FrameZones::kEdgeCount];
        // Zone 5 is the whole rectangle, the same value the FrameZones constructor takes first in
        // the check below.
        mLog << "F" << mId << " size " << zones[5] << " edges";
        for (unsigned long i = 0; i < FrameZones::kEdgeCount; ++i) {
            edges[i] = zones.EdgeSize(i);
            mLog << " " << edges[i];
        }
        // Rebuilds the zones from the five values just written. If the result is equal, the short
        // form loses nothing. If not, all the zones are added so that no difference goes unseen.
        if (zones != FrameZones(zones[5], edges[0], edges[1], edges[2], edges[3])) {
            for (unsigned long i = 0; i < FrameZones::kZoneCount; ++i) {
                mLog << " " << zones[i];
            }
        }
        mLog << "\n";
        // The override only adds the log line and still hands the call on, so the host behaves
        // like the plain recording one.
        RecordingFrameHost::SetSizeAndPos(zones);
    }
    void ShowFrame(bool show) override {
        mLog << "F" << mId << " show " << show << "\n";
        RecordingFrameHost::ShowFrame(show);
    }
    int Id() const { return mId; }

private:
    std::ostream& mLog;
    int mId;
};

// Writes to the same stream as the frame hosts, so the order of suspends and updates among the
// frames' calls is compared too.
class LoggingManagerHost : public RecordingManagerHost {
public:
    explicit LoggingManagerHost(std::ostream& log) : mLog(log) {}
    void SuspendRedraws(bool suspend) override { mLog << "M suspend " << suspend << "\n"; }
    void UpdateNow() override { mLog << "M update\n"; }

private:
    std::ostream& mLog;
};

// The host is declared before the frame, because the frame is given its address. It is built first
// and destroyed last. The frame keeps a tie to that address, so scenarios hold these objects
// through unique_ptr and never move them.
struct LoggedFrame {
    LoggedFrame(LayoutManager* manager, std::ostream& log, int id)
        : host(log, id), frame(manager, &host) {}
    LoggingFrameHost host;
    Frame frame;
};

// Plays one seeded run: each step makes a random call on the manager, the hosts log what they hear
// of it, and LogState then adds the resulting state. One generator feeds every choice, so a draw
// added, dropped or moved changes all that follows in the log. Frames are owned by mFrames, while
// mStatic, mKept and mProxies only point at objects.
class Scenario {
public:
    // Nine significant digits instead of the stream's default six, so smaller shifts in a
    // fractional placement still show.
    explicit Scenario(unsigned seed) : mRandom(seed) { mLog << std::setprecision(9); }

    std::string Run() {
        for (int step = 0; step < kSteps; ++step) {
            // The header is written before the step, so the hosts' lines appear below the step
            // that caused them.
            mLog << "step " << step << ": ";
            Step();
            LogState();
        }
        return mLog.str();
    }

private:
    // Both ends are included. The standard fixes the numbers of mt19937 but not how this
    // distribution maps them, so a kept log belongs to the standard library it was written with.
    long Uniform(long lo, long hi) { return std::uniform_int_distribution<long>(lo, hi)(mRandom); }
    // Chance(20) is true for draws 1 to 20 out of 1 to 100. It always uses one draw.
    bool Chance(int percent) { return Uniform(1, 100) <= percent; }
    // Needs a vector that isn't empty, since the range would otherwise be 0 to -1. Callers check
    // this before they pick.
    template <typename T>
    T Pick(std::vector<T> const& from) {
        return from[static_cast<std::size_t>(Uniform(0, static_cast<long>(from.size()) - 1))];
    }

    // The new frame belongs to mFrames but is not yet known to the layout. Ids count up and are
    // not reused, so a number in the log means the same frame throughout.
    LoggedFrame* NewFrame() {
        mFrames.push_back(std::make_unique<LoggedFrame>(&mManager, mLog, mNextId++));
        LoggedFrame* f = mFrames.back().get();
        f->host.minimum = Point(Uniform(0, 60), Uniform(0, 60));
        if (Chance(50)) {
            f->host.snapSizes.push_back(Point(Uniform(0, 300), Uniform(0, 200)));
        }
        if (Chance(20)) {
            // A zero width sets no snap width, so this size snaps the height only.
            f->host.snapSizes.push_back(Point(0, Uniform(0, 200)));
        }
        // Only six names are possible, so different frames often share a tab name.
        f->host.shownTabs = {{"tab" + std::to_string(Uniform(0, 5)), "s"}};
        f->host.removedTabs = {{"tab" + std::to_string(Uniform(0, 5)), "r"}};
        f->host.hiddenTabs = {{"tab" + std::to_string(Uniform(0, 5)), "h"}};
        return f;
    }
    // Frees the frame together with its host. The frame must be in mFrames, because erasing at
    // end() is undefined, and callers detach it from the manager first.
    void Destroy(Frame* frame) {
        mFrames.erase(std::find_if(mFrames.begin(), mFrames.end(),
                                   [&](auto const& owned) { return &owned->frame == frame; }));
    }
    // Logs name frames by id because addresses differ from run to run. Null and frames not in
    // mFrames give -1, so "F-1" in a log stands for no frame.
    int IdOf(Frame const* frame) const {
        for (auto const& owned : mFrames) {
            if (&owned->frame == frame) {
                return owned->host.Id();
            }
        }
        return -1;
    }
    Rect RandomRect() {
        return Rect(Uniform(0, 40), Uniform(0, 40), Uniform(120, 1100), Uniform(120, 800));
    }
    // Keeps the manager's own order, so the same draw picks the same frame in every run.
    std::vector<Frame*> Shown() {
        std::vector<Frame*> shown;
        for (Frame* f : mManager.GetFrames()) {
            if (f->IsFrameShown()) {
                shown.push_back(f);
            }
        }
        return shown;
    }

    void Step() {
        std::vector<Frame*> inTree = mManager.GetFrames();
        bool maximized = mManager.HasMaximizedFrame();
        // Fourteen equally likely draws. Adding and plain layouts take two each, so they come up
        // twice as often as any other action.
        switch (Uniform(0, 13)) {
            case 0:
            case 1: {
                // Kept frames count as well, because a later reanimation can bring them back into
                // the tree.
                if (inTree.size() + mKept.size() >= kMaxFrames) {
                    mLog << "add skipped\n";
                    return;
                }
                LoggedFrame* f = NewFrame();
                // An empty tree, or one with every frame hidden, gets a root frame instead of an
                // insertion. Past this point inTree has a frame to pick.
                if (mManager.GetRootSplitter()->GetLeftOrTop() == nullptr || Shown().empty()) {
                    Rect rect = RandomRect();
                    mLog << "root F" << f->host.Id() << " " << rect << "\n";
                    mManager.SetRootFrame(&f->frame, rect);
                    // No parent means the frame did not end up in the tree, so it is dropped
                    // instead of lingering in mFrames.
                    if (f->frame.GetParent() == nullptr) {
                        Destroy(&f->frame);
                    }
                    return;
                }
                // One add in five names no target, which the log shows as F-1.
                Frame* target = Chance(20) ? nullptr : Pick(inTree);
                auto where = static_cast<LayoutManager::InsertionType>(Uniform(0, 3));
                mLog << "add F" << f->host.Id() << " at F" << IdOf(target) << " side " << where
                     << "\n";
                mManager.AddFrame(target, where, &f->frame);
                return;
            }
            case 2: {
                if (inTree.empty()) {
                    mLog << "remove skipped\n";
                    return;
                }
                Frame* victim = Pick(inTree);
                bool leaveProxy = Chance(60);
                // A frame is kept only if a proxy is left to bring it back: half of 60 percent, so
                // about 30 percent of removals. Without a proxy the second draw isn't made.
                // "remove F7 10" reads as proxy left, frame not kept.
                bool keepsFrame = leaveProxy && Chance(50);
                mLog << "remove F" << IdOf(victim) << " " << leaveProxy << keepsFrame << "\n";
                mManager.RemoveFrame(victim, leaveProxy, keepsFrame);
                if (leaveProxy) {
                    // The newest placeholder is the last in the manager's list. Appending it here
                    // keeps mProxies in the same order, which LogState checks.
                    mProxies.push_back(mManager.GetReanimationProxiesForTesting().back());
                }
                if (keepsFrame) {
                    // A kept frame stays alive in mFrames but hidden until its proxy is
                    // reanimated.
                    victim->ShowFrame(false);
                    mKept.push_back(victim);
                } else {
                    Destroy(victim);
                }
                return;
            }
            case 3: {
                if (mProxies.empty()) {
                    mLog << "reanimate skipped\n";
                    return;
                }
                LayoutManagerElement* element = Pick(mProxies);
                // mProxies is filled only from the manager's list of reanimation proxies, which
                // the cast relies on.
                auto* proxy = static_cast<FrameDataProxy*>(element);
                Frame* frame = nullptr;
                // A proxy made from a frame gives back that same frame, which then leaves mKept.
                // Any other proxy gets a newly made frame.
                if (proxy->IsMadeFromFrame()) {
                    frame = proxy->GetProxiedFrame();
                    mKept.erase(std::find(mKept.begin(), mKept.end(), frame));
                } else {
                    frame = &NewFrame()->frame;
                }
                mLog << "reanimate F" << IdOf(frame) << "\n";
                // Undoes the hiding done when a kept frame was removed, before the layout sees the
                // frame again.
                frame->ShowFrame(true);
                mManager.ReanimateFrame(proxy, frame);
                // The element is compared only as a pointer here, so this does not depend on the
                // proxy outliving the reanimation.
                mProxies.erase(std::find(mProxies.begin(), mProxies.end(), element));
                mLog << "= " << mManager.LayoutNewFrame(frame) << "\n";
                return;
            }
            case 4: {
                std::vector<Splitter*> splitters = mManager.GetSplitters();
                if (splitters.empty() || maximized) {
                    mLog << "majorize skipped\n";
                    return;
                }
                std::size_t index =
                    static_cast<std::size_t>(Uniform(0, static_cast<long>(splitters.size()) - 1));
                mLog << "majorize S" << index << "\n";
                mManager.MajorizeSplitter(splitters[index]);
                return;
            }
            case 5: {
                // In the other 40 percent the step goes on to maximize a shown frame while one is
                // already maximized, possibly the same one.
                if (maximized && Chance(60)) {
                    mLog << "restore\n";
                    mManager.SetMaximizedFrame(nullptr);
                    return;
                }
                std::vector<Frame*> shown = Shown();
                if (shown.empty()) {
                    mLog << "maximize skipped\n";
                    return;
                }
                Frame* f = Pick(shown);
                mLog << "maximize F" << IdOf(f) << "\n";
                mManager.SetMaximizedFrame(f);
                return;
            }
            case 6: {
                auto side = static_cast<LayoutManager::InsertionType>(Uniform(0, 3));
                // A reference into the map, created as null on first use. Assigning to it below
                // records or clears the frame for that side.
                Frame*& slot = mStatic[side];
                // Uses the current area once there is one. Before the first layout its width is 0
                // and a random rectangle stands in.
                Rect rect = mManager.GetContainingRect().width > 0 ? mManager.GetContainingRect()
                                                                   : RandomRect();
                if (slot != nullptr) {
                    mLog << "static clear " << side << "\n";
                    // The manager gives up the frame before it is destroyed, so it never holds a
                    // pointer to a dead one.
                    mManager.SetStaticBorderFrame(nullptr, rect, side, true);
                    Destroy(slot);
                    slot = nullptr;
                    return;
                }
                LoggedFrame* f = NewFrame();
                // Replaces the minimum NewFrame drew, so a border is at least 5 and at most 30 in
                // each direction.
                f->host.minimum = Point(Uniform(5, 30), Uniform(5, 30));
                slot = &f->frame;
                if (Chance(30)) {
                    mManager.EnableLeftStaticBorderAsSecondTopFrame(Chance(50));
                }
                // The mode is read back from the manager, so the log shows it even when this step
                // did not draw a new one.
                mLog << "static set " << side << " F" << f->host.Id() << " "
                     << mManager.GetEnableLeftStaticBorderAsSecondTopFrame() << "\n";
                mManager.SetStaticBorderFrame(slot, rect, side, Chance(80));
                return;
            }
            case 7: {
                if (inTree.empty() || maximized) {
                    mLog << "show/hide skipped\n";
                    return;
                }
                Frame* f = Pick(inTree);
                bool show = !f->IsFrameShown();
                mLog << "show F" << IdOf(f) << " " << show << "\n";
                // Sets the host's flag directly instead of calling ShowFrame, so no "show" line is
                // logged by the host, and the layout learns of the change only through ReLayout.
                static_cast<LoggingFrameHost*>(f->GetHostInterface())->shown = show;
                mManager.ReLayout(false, true, false);
                return;
            }
            case 8:
            case 9: {
                // About a third of the layouts repeat the current rectangle, which covers a layout
                // without a change of size.
                Rect rect = Chance(30) ? mManager.GetContainingRect() : RandomRect();
                bool constrain = Chance(50);
                bool refresh = Chance(70);
                bool keepPixels = Chance(20);
                mLog << "layout " << rect << " " << constrain << refresh << keepPixels << "\n";
                mManager.Layout(rect, constrain, refresh, keepPixels);
                return;
            }
            case 10: {
                Drag();
                return;
            }
            case 11: {
                Previews(inTree);
                return;
            }
            case 12: {
                Zones(inTree);
                return;
            }
            default: {
                Rect area = mManager.GetContainingRect();
                for (int i = 0; i < 4; ++i) {
                    // The offset may equal the width, so with left 10 and width 200 x runs from 10
                    // to 210. The max keeps the range valid when the area is empty.
                    long x = area.left + Uniform(0, std::max(1L, area.width));
                    long y = area.top + Uniform(0, std::max(1L, area.height));
                    mLog << "cursor " << x << "," << y << " = " << mManager.HitCheckCursor(x, y)
                         << "; ";
                }
                mLog << "\n";
                return;
            }
        }
    }

    // Plays a whole mouse drag on a random splitter bar: acquire a tracker at a point on the bar,
    // begin, track some moves, end.
    void Drag() {
        std::vector<Splitter*> splitters = mManager.GetSplitters();
        if (splitters.empty()) {
            mLog << "drag skipped\n";
            return;
        }
        Rect bar = Pick(splitters)->GetDrawRect();
        // The last pixel of the bar is included: left 50 and width 4 give 50 to 53.
        Point from(bar.left + Uniform(0, bar.width - 1), bar.top + Uniform(0, bar.height - 1));
        // Stays set on the host until the next drag draws it again.
        mHost.snappingEnabled = Chance(60);
        mLog << "drag " << from.x << "," << from.y << " snap " << mHost.snappingEnabled << "\n";
        moxcore::ScopedPtr<LayoutManager::Tracker> tracker;
        mManager.AcquireTracker(from.x, from.y, tracker);
        if (tracker == nullptr) {
            mLog << "no tracker\n";
            return;
        }
        // The flag is raised before Begin and lowered after End, so every tracker call falls
        // inside it.
        mManager.SetUserAdjustingSplitter(true);
        tracker->Begin(from);
        Point p = from;
        // The number of moves is drawn once, 1 to 6. Each starts from the point before and shifts
        // by up to 90 each way, so a drag can run far beyond the bar.
        for (long i = Uniform(1, 6); i > 0; --i) {
            p = Point(p.x + Uniform(-90, 90), p.y + Uniform(-90, 90));
            mLog << "track " << p.x << "," << p.y << "\n";
            tracker->Track(p);
        }
        tracker->End();
        mManager.SetUserAdjustingSplitter(false);
    }

    void Previews(std::vector<Frame*> const& inTree) {
        if (inTree.empty()) {
            mLog << "previews skipped\n";
            return;
        }
        // A frame for the question only. It isn't in mFrames and takes no number from mNextId, so
        // later ids don't shift. A host call made during the preview would show as F-1. It dies on
        // return, so the manager must not hold on to it.
        LoggedFrame probe(&mManager, mLog, -1);
        probe.host.minimum = Point(Uniform(0, 60), Uniform(0, 60));
        Frame* target = Chance(20) ? nullptr : Pick(inTree);
        auto where = static_cast<LayoutManager::InsertionType>(Uniform(0, 3));
        mLog << "preview add at F" << IdOf(target) << " side " << where << " = "
             << mManager.PreviewAddFrame(target, where, &probe.frame) << "\n";
        Frame* removed = Pick(inTree);
        // Half the time there is no other frame. Otherwise it may even be the removed frame
        // itself.
        Frame* other = Chance(50) ? nullptr : Pick(inTree);
        mLog << "preview remove F" << IdOf(removed) << " other F" << IdOf(other) << " = "
             << mManager.PreviewRemoveFrame(removed, other) << "\n";
    }

    void Zones(std::vector<Frame*> const& inTree) {
        if (inTree.empty()) {
            mLog << "zones skipped\n";
            return;
        }
        Frame* f = Pick(inTree);
        std::vector<long> exclusions;
        // Up to five numbers, and the same one may come twice.
        for (long i = Uniform(0, 5); i > 0; --i) {
            exclusions.push_back(Uniform(0, 20));
        }
        Rect rect = static_cast<LoggingFrameHost*>(f->GetHostInterface())->LastRect();
        mLog << "zones F" << IdOf(f) << " " << rect << " excl " << exclusions.size() << ":";
        // Zones and the points of each area are written as they come, so a changed order counts as
        // a difference.
        for (DropZone const& zone : mManager.GetDropZones(f, rect, exclusions)) {
            mLog << " " << zone.GetType() << "[";
            for (Point const& p : zone.GetArea()) {
                mLog << p.x << "," << p.y << ";";
            }
            mLog << "]";
        }
        mLog << "\n";
    }

    // Every bar's stored, effective and saved placement and its location, the maximized frame
    // and the placeholders, after the step.
    void LogState() {
        // "max F-1" means that no frame is maximized.
        mLog << "state max F" << IdOf(mManager.GetMaximizedFrame()) << " proxies "
             << mManager.GetReanimationProxiesForTesting().size() << " frames";
        for (Frame* f : mManager.GetFrames()) {
            mLog << " F" << IdOf(f);
        }
        mLog << "\n";
        for (Splitter* s : mManager.GetSplitters()) {
            long first = 0;
            long second = 0;
            s->GetPrevPlacementSizes(first, second);
            mLog << "  " << (s->IsVertical() ? "V " : "H ") << s->GetStoredPlacementForTesting()
                 << " " << s->GetPlacement() << " " << s->GetPixelPlacement() << " prev "
                 << s->GetPrevPlacement() << " " << s->GetPrevPixelPlacement() << " " << first
                 << "/" << second << " at " << s->GetLocation() << " c" << s->GetConstrained()
                 << "\n";
        }
        // Runs after every step and does not rely on the kept log, so a broken tree is reported at
        // once. An EXPECT lets the scenario carry on to a complete log.
        EXPECT_EQ(CheckStructure(mManager, &mProxies), "");
    }

    std::mt19937 mRandom;
    std::ostringstream mLog;
    int mNextId = 0;
    // Declared after mLog, whose reference it takes.
    LoggingManagerHost mHost{mLog};
    std::vector<std::unique_ptr<LoggedFrame>> mFrames;
    std::map<LayoutManager::InsertionType, Frame*> mStatic;
    std::vector<LayoutManagerElement*> mProxies;
    std::vector<Frame*> mKept;
    // Declared last, so it is destroyed first, while the frames, the hosts and the log it may
    // still reach exist.
    LayoutManager mManager{&mHost};
};

// Binary mode keeps line endings as they are, which a byte comparison needs. A file that can't be
// opened gives an empty string.
std::string ReadFile(std::string const& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// The first line where two logs part, with its number.
std::string FirstDifference(std::string const& expected, std::string const& actual) {
    std::istringstream a(expected);
    std::istringstream b(actual);
    std::string lineA;
    std::string lineB;
    for (int number = 1;; ++number) {
        bool moreA = static_cast<bool>(std::getline(a, lineA));
        bool moreB = static_cast<bool>(std::getline(b, lineB));
        if (!moreA && !moreB) {
            return "";
        }
        if (!moreA || !moreB || lineA != lineB) {
            return "line " + std::to_string(number) + "\n  kept:   " + (moreA ? lineA : "<end>") +
                   "\n  now:    " + (moreB ? lineB : "<end>");
        }
    }
}

TEST(CallLogTest, EngineTellsHostsExactlyWhatItToldThemBefore) {
    // Only the presence of the variable counts, so any value, even 0, turns writing on.
    bool write = std::getenv("MOX_WRITE_CALL_LOGS") != nullptr;
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        std::string path = std::string(MOX_CALL_LOG_DIR) + "/seed" + std::to_string(seed) + ".log";
        // A new scenario for each seed, so nothing carries over and the seeds can be compared on
        // their own.
        std::string log = Scenario(seed).Run();
        if (write) {
            std::ofstream(path, std::ios::binary) << log;
            continue;
        }
        std::string kept = ReadFile(path);
        ASSERT_FALSE(kept.empty()) << "no kept log " << path;
        EXPECT_EQ(FirstDifference(kept, log), "") << "seed " << seed;
        // getline drops line ends, so FirstDifference can't see whether the last line has one.
        // This comparison covers that too.
        EXPECT_TRUE(kept == log) << "seed " << seed;
    }
}

}  // namespace
}  // namespace moxworkspace::workspace::testing
