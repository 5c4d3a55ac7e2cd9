// Bars under the pointer, the cursor, and dragging bars with limits and snapping.
#include <gtest/gtest.h>

#include "layout/SplitterTrackerMark2.h"
#include "tests/moxlayout/LayoutFixture.h"

namespace moxworkspace::workspace::testing {
namespace {

class TrackerTest : public LayoutFixture {
protected:
    // The splitter dragger's sequence: acquire, begin, track each point, end.
    void Drag(Point from, std::vector<Point> const& to) {
        moxcore::ScopedPtr<LayoutManager::Tracker> tracker;
        manager.AcquireTracker(from.x, from.y, tracker);
        ASSERT_TRUE(tracker != nullptr);
        manager.SetUserAdjustingSplitter(true);
        tracker->Begin(from);
        for (Point const& p : to) {
            tracker->Track(p);
        }
        tracker->End();
        manager.SetUserAdjustingSplitter(false);
    }
};

TEST_F(TrackerTest, HitRectangleIsHalfOpen) {
    TestFrame& a = NewFrame();
    TestFrame& b = NewFrame();
    SplitTwo(a, b, true, 0.5f);
    struct {
        long x;
        long y;
        LayoutManager::CursorType cursor;
    } const cases[] = {
        {200, 100, LayoutManager::kCursorVerticalSplitter},
        {197, 100, LayoutManager::kCursorVerticalSplitter},  // bar - 3
        {202, 299, LayoutManager::kCursorVerticalSplitter},
        {203, 100, LayoutManager::kCursorNone},  // bar + half width is outside
        {196, 100, LayoutManager::kCursorNone},
        {50, 50, LayoutManager::kCursorNone},
    };
    for (auto const& c : cases) {
        EXPECT_EQ(manager.HitCheckCursor(c.x, c.y), c.cursor) << c.x << "," << c.y;
    }
    moxcore::ScopedPtr<LayoutManager::Tracker> tracker;
    manager.AcquireTracker(50, 50, tracker);
    EXPECT_EQ(tracker, nullptr);
}

TEST_F(TrackerTest, AJunctionMovesBothBarsEachAlongItsAxis) {
    // [[a | b] / c]
    TestFrame& a = NewFrame();
    TestFrame& b = NewFrame();
    TestFrame& c = NewFrame();
    host.snappingEnabled = false;
    manager.SetRootFrame(&a.frame, kWindow);
    manager.AddFrame(&a.frame, LayoutManager::kInsertBottom, &c.frame);
    manager.AddFrame(&a.frame, LayoutManager::kInsertRight, &b.frame);
    EXPECT_EQ(manager.HitCheckCursor(200, 150), LayoutManager::kCursorSplitterCross);
    EXPECT_EQ(manager.HitCheckCursor(200, 100), LayoutManager::kCursorVerticalSplitter);
    EXPECT_EQ(manager.HitCheckCursor(100, 150), LayoutManager::kCursorHorizontalSplitter);

    Drag({200, 150}, {{240, 170}});
    EXPECT_EQ(a.rect(), Rect(0, 0, 240, 170));
    EXPECT_EQ(b.rect(), Rect(240, 0, 160, 170));
    EXPECT_EQ(c.rect(), Rect(0, 170, 400, 130));
    EXPECT_EQ(CheckTiling({a.rect(), b.rect(), c.rect()}, kWindow), "");
}

struct LimitCase {
    long to;
    long bar;
};

TEST_F(TrackerTest, DragsStopAtTheTabMinimumOfEveryFrameOnEachSide) {
    // [a | [b | c]] with bars at 200 and 300 once the first bar has been acquired.
    TestFrame& a = NewFrame();
    TestFrame& b = NewFrame();
    TestFrame& c = NewFrame();
    host.snappingEnabled = false;
    manager.SetRootFrame(&a.frame, kWindow);
    manager.AddFrame(&a.frame, LayoutManager::kInsertRight, &b.frame);
    manager.AddFrame(&b.frame, LayoutManager::kInsertRight, &c.frame);
    EXPECT_EQ(b.rect(), Rect(200, 0, 100, 300));

    moxcore::ScopedPtr<LayoutManager::Tracker> tracker;
    manager.AcquireTracker(200, 100, tracker);
    ASSERT_NE(tracker, nullptr);
    // Majorizing moved nothing.
    EXPECT_EQ(a.rect(), Rect(0, 0, 200, 300));
    EXPECT_EQ(c.rect(), Rect(300, 0, 100, 300));
    tracker->Begin({200, 100});
    auto* mark2 = dynamic_cast<SplitterTrackerMark2*>(tracker.get());
    ASSERT_NE(mark2, nullptr);
    ASSERT_EQ(mark2->GetRecordsForTesting().size(), 1u);
    TrackedSplitter const& record = mark2->GetRecordsForTesting()[0];
    EXPECT_EQ(record.lowerLimit, 35);   // origin + (0 + 1) * 35
    EXPECT_EQ(record.upperLimit, 330);  // end - (1 + 1) * 35
    EXPECT_EQ(record.secondCount, 1);
    EXPECT_EQ(record.firstFrame, &a.frame);
    // The second side is a stretchy row: it is counted but not searched for frames.
    EXPECT_EQ(record.secondFrame, nullptr);

    manager.SetUserAdjustingSplitter(true);
    tracker->Track({250, 100});
    EXPECT_EQ(a.rect().width, 250);
    // Snapping off: the inner bar stays where it is on screen.
    EXPECT_EQ(c.rect(), Rect(300, 0, 100, 300));
    LimitCase const cases[] = {{390, 330}, {5, 35}, {330, 330}, {36, 36}};
    for (LimitCase const& l : cases) {
        tracker->Track({l.to, 100});
        EXPECT_EQ(a.rect().width, l.bar) << l.to;
    }
    tracker->End();
    manager.SetUserAdjustingSplitter(false);
}

struct SnapCase {
    bool snapping;
    long to;
    long width;
};

TEST_F(TrackerTest, BarsSnapStrictlyWithinTwentyPixels) {
    SnapCase const cases[] = {
        {true, 169, 150},  // 19 from where a gets its snap width
        {true, 170, 170},  // 20: no snap
        {true, 131, 150}, {true, 130, 130}, {false, 169, 169},  // snapping off: no point is tried
    };
    for (SnapCase const& c : cases) {
        manager.SwapRoot(nullptr);
        frames.clear();
        TestFrame& a = NewFrame({50, 50}, {{150, 0}});
        TestFrame& b = NewFrame({50, 50});
        SplitTwo(a, b, true, 0.5f);
        host.snappingEnabled = c.snapping;
        Drag({200, 100}, {{c.to, 100}});
        EXPECT_EQ(a.rect().width, c.width) << c.to << (c.snapping ? " on" : " off");
        EXPECT_EQ(b.rect().left, c.width);
    }
}

TEST_F(TrackerTest, ReturningToTheLastPointDoesNothing) {
    TestFrame& a = NewFrame();
    TestFrame& b = NewFrame();
    SplitTwo(a, b, true, 0.5f);
    moxcore::ScopedPtr<LayoutManager::Tracker> tracker;
    manager.AcquireTracker(200, 10, tracker);
    manager.SetUserAdjustingSplitter(true);
    tracker->Begin({200, 10});
    tracker->Track({260, 10});
    std::size_t received = a.host.received.size();
    int updates = host.updateNowCount;
    tracker->Track({260, 10});
    EXPECT_EQ(a.host.received.size(), received);
    EXPECT_EQ(host.updateNowCount, updates);
    tracker->Track({260, 50});  // a move across the bar's axis lays out but moves nothing
    EXPECT_EQ(a.rect(), Rect(0, 0, 260, 300));
    manager.SetUserAdjustingSplitter(false);
}

TEST_F(TrackerTest, BarsSnappedByAnEarlierRecordShareTheCoordinate) {
    // [[a / b] | [c / d]]: both horizontal bars meet the vertical one at (200, 150).
    TestFrame& a = NewFrame({20, 20}, {{0, 130}});
    TestFrame& b = NewFrame({20, 20});
    TestFrame& c = NewFrame({20, 20});
    TestFrame& d = NewFrame({20, 20});
    manager.SetRootFrame(&a.frame, kWindow);
    manager.AddFrame(&a.frame, LayoutManager::kInsertRight, &c.frame);
    manager.AddFrame(&a.frame, LayoutManager::kInsertBottom, &b.frame);
    manager.AddFrame(&c.frame, LayoutManager::kInsertBottom, &d.frame);
    // Put the left bar back at 150 (a's snap height pulled it up when b was added).
    Splitter* left = dynamic_cast<Splitter*>(RootSplitter()->GetLeftOrTop());
    ASSERT_NE(left, nullptr);
    left->SetPlacement(0.5f);
    manager.ReLayout(false, true, false);
    ASSERT_EQ(a.rect(), Rect(0, 0, 200, 150));
    ASSERT_EQ(c.rect(), Rect(200, 0, 200, 150));
    EXPECT_EQ(manager.HitCheckCursor(200, 150), LayoutManager::kCursorSplitterCross);

    Drag({200, 150}, {{200, 140}});
    EXPECT_EQ(a.rect(), Rect(0, 0, 200, 130));
    EXPECT_EQ(c.rect(), Rect(200, 0, 200, 130));
    EXPECT_EQ(d.rect(), Rect(200, 130, 200, 170));
}

TEST_F(TrackerTest, SplittersInTheSameRowShareTheirSpan) {
    // [[a / b] | [c / d]]: the two horizontal bars span the same top and bottom as the root.
    TestFrame& a = NewFrame();
    TestFrame& b = NewFrame();
    TestFrame& c = NewFrame();
    TestFrame& d = NewFrame();
    manager.SetRootFrame(&a.frame, kWindow);
    manager.AddFrame(&a.frame, LayoutManager::kInsertRight, &c.frame);
    manager.AddFrame(&a.frame, LayoutManager::kInsertBottom, &b.frame);
    manager.AddFrame(&c.frame, LayoutManager::kInsertBottom, &d.frame);
    std::vector<Splitter*> splitters = manager.GetSplitters();
    ASSERT_EQ(splitters.size(), 3u);
    // Vertical root: same top and bottom.
    EXPECT_EQ(manager.FindAllSplittersInSameRowCol(splitters[0]),
              (std::vector<Splitter*>{splitters[1], splitters[2]}));
    // Horizontal bars: same left and right; the two columns differ.
    EXPECT_TRUE(manager.FindAllSplittersInSameRowCol(splitters[1]).empty());
}

}  // namespace
}  // namespace moxworkspace::workspace::testing
