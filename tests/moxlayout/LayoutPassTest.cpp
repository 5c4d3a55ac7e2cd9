// The layout pass: proportional placement, constraint-preserving resizes, static border
// strips, the maximized frame and the order in which hosts are laid out.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/moxlayout/LayoutFixture.h"

namespace moxworkspace::workspace::testing {
namespace {

using LayoutPassTest = LayoutFixture;

// Drives a LayoutManager over recording hosts and compares the rectangles they received with
// values worked out by hand. A test builds a small tree with SetRootFrame and AddFrame, or with
// SplitTwo, then starts a pass and reads the last rectangle, the number received, or the order
// stamps. The first flag of Layout and ReLayout is constrain and the second is refresh, so the
// flags decide which rule a test exercises. The table tests that use the fixture empty its manager
// before each row, because tree and strips hold pointers into the frames; the saved-state test
// builds a new manager for each row.
TEST_F(LayoutPassTest, SingleFrameRootTakesTheWholeRectangle) {
    TestFrame& a = NewFrame();
    manager.SetRootFrame(&a.frame, Rect(10, 20, 400, 300));
    ASSERT_EQ(a.host.received.size(), 1u);
    FrameZones const& zones = a.host.received.back();
    EXPECT_EQ(zones[5], Rect(10, 20, 400, 300));
    // Without a bar next to it, an edge is 2 thick. The following test finds 3 on the edges that
    // face a bar.
    for (unsigned long i = 0; i < 4; ++i) {
        EXPECT_EQ(zones.EdgeSize(i), 2);
    }
    EXPECT_EQ(manager.GetContainingRect(), Rect(10, 20, 400, 300));
}

TEST_F(LayoutPassTest, VerticalSplitterDividesAtItsPixelPlacement) {
    TestFrame& a = NewFrame();
    TestFrame& b = NewFrame();
    // 0.25 of 400 puts the bar at pixel 100. The first frame ends where the second begins, so the
    // bar takes no width of its own: 100 + 300 is the whole window.
    SplitTwo(a, b, true, 0.25f);
    EXPECT_EQ(a.rect(), Rect(0, 0, 100, 300));
    EXPECT_EQ(b.rect(), Rect(100, 0, 300, 300));
    // The first child's right edge faces the bar, the second's left edge too.
    EXPECT_EQ(a.host.received.back().EdgeSize(2), 3);
    EXPECT_EQ(b.host.received.back().EdgeSize(0), 3);
}

// One row of the resize table. An empty snap list makes a side stretchy, and a snap such as {200,
// 0} gives it a preferred width of 200. The starting widths are placement * 400 and the rest, and
// widthA + widthB must equal newWidth, or the tiling check fails.
struct ResizeCase {
    const char* what;
    std::vector<Point> snapsA;  // a is the first (left) child
    std::vector<Point> snapsB;
    float placement;  // on the 400-pixel window
    long newWidth;
    long widthA;
    long widthB;
};

// A window resize passes constrain: preferred sizes are kept, or approached only by as much as
// the window changed and only in the direction it changed.
TEST_F(LayoutPassTest, ConstrainedResizeKeepsPreferredSizes) {
    // With placement 0.375 the left side starts at 150, which is 50 short of its 200. Widening by
    // 100 covers the gap and gives 200, while widening by 30 gives only 150 + 30 = 180. When the
    // right side starts at 250 and prefers 250 or 200, it stays at 250 and the left takes the
    // whole 100, ending at 250.
    ResizeCase const cases[] = {
        {"left prefers its width, widened", {{200, 0}}, {}, 0.5f, 500, 200, 300},
        {"left prefers its width, narrowed", {{200, 0}}, {}, 0.5f, 300, 200, 100},
        {"squeezed left recovers fully", {{200, 0}}, {}, 0.375f, 500, 200, 300},
        {"squeezed left recovers by the change", {{200, 0}}, {}, 0.375f, 430, 180, 250},
        {"both stretchy scale", {}, {}, 0.25f, 800, 200, 600},
        {"both short, the first is stepped", {{200, 0}}, {{300, 0}}, 0.375f, 500, 200, 300},
        {"second at its size: it is kept", {{200, 0}}, {{250, 0}}, 0.375f, 500, 250, 250},
        {"second would grow from its size: kept", {{200, 0}}, {{200, 0}}, 0.375f, 500, 250, 250},
        {"right prefers its width, widened", {}, {{200, 0}}, 0.5f, 500, 300, 200},
    };
    for (ResizeCase const& c : cases) {
        // The tree points at the Frame inside each TestFrame, so it has to be emptied before the
        // frames are destroyed.
        manager.SwapRoot(nullptr);
        frames.clear();
        // The smallest width expected in the table is 100, so a minimum of 50 does not decide a
        // result.
        TestFrame& a = NewFrame({50, 50}, c.snapsA);
        TestFrame& b = NewFrame({50, 50}, c.snapsB);
        // SplitTwo ends with a refresh at 400 pixels. That saves the sizes from which the
        // constrained layout below measures how far the window changed.
        SplitTwo(a, b, true, c.placement);
        manager.Layout(Rect(0, 0, c.newWidth, 300), true, true, false);
        EXPECT_EQ(a.rect().width, c.widthA) << c.what;
        EXPECT_EQ(b.rect().width, c.widthB) << c.what;
        EXPECT_EQ(CheckTiling({a.rect(), b.rect()}, Rect(0, 0, c.newWidth, 300)), "") << c.what;
    }
}

TEST_F(LayoutPassTest, EmptyRectangleChangesNothing) {
    TestFrame& a = NewFrame();
    manager.SetRootFrame(&a.frame, kWindow);
    // SetRootFrame has already laid the frame out once, so the test compares with this count and
    // not with zero.
    std::size_t before = a.host.received.size();
    // Zero width, zero height and a negative width are tried one by one. For each, the host must
    // receive nothing and the manager must keep its former rectangle.
    manager.Layout(Rect(0, 0, 0, 300), false, true, false);
    manager.Layout(Rect(0, 0, 300, 0), false, true, false);
    manager.Layout(Rect(0, 0, -5, 300), false, true, false);
    EXPECT_EQ(a.host.received.size(), before);
    EXPECT_EQ(manager.GetContainingRect(), kWindow);
    // A disabled host makes layout a no-op too.
    host.layoutEnabled = false;
    // This rectangle is valid, so only the disabled host can be what stops the pass.
    manager.Layout(Rect(0, 0, 500, 500), false, true, false);
    EXPECT_EQ(a.host.received.size(), before);
    EXPECT_EQ(manager.GetContainingRect(), kWindow);
}

TEST_F(LayoutPassTest, OnlyTheMaximizedFrameAndBorderFramesAreLaidOut) {
    TestFrame& a = NewFrame();
    TestFrame& b = NewFrame();
    TestFrame& c = NewFrame();
    TestFrame& top = NewFrame({0, 30});
    manager.SetRootFrame(&a.frame, kWindow);
    manager.AddFrame(&a.frame, LayoutManager::kInsertRight, &b.frame);
    manager.AddFrame(&b.frame, LayoutManager::kInsertBottom, &c.frame);
    manager.SetStaticBorderFrame(&top.frame, kWindow, LayoutManager::kInsertTop, true);
    manager.SetMaximizedFrame(&b.frame);
    // The top strip takes its minimum height of 30, and the maximized frame gets all that remains:
    // 300 - 30 = 270.
    EXPECT_EQ(b.rect(), Rect(0, 30, 400, 270));
    EXPECT_FALSE(a.host.shown);
    EXPECT_FALSE(c.host.shown);

    // The hidden frames have rectangles from before the maximizing, so their counts show whether
    // the next pass reaches them.
    std::size_t countA = a.host.received.size();
    std::size_t countC = c.host.received.size();
    manager.Layout(Rect(0, 0, 600, 500), false, true, false);
    EXPECT_EQ(b.rect(), Rect(0, 30, 600, 470));
    EXPECT_EQ(top.rect(), Rect(0, 0, 600, 30));
    EXPECT_EQ(a.host.received.size(), countA);
    EXPECT_EQ(c.host.received.size(), countC);
    // No bar can be hit while a frame is maximized.
    EXPECT_EQ(manager.HitCheckCursor(300, 100), LayoutManager::kCursorNone);
}

// The expected strips and the rectangle left for the tree, on the 400 x 300 window. In the first
// row top and bottom take 30 and 20 of the height, leaving 250, then left and right take 40 and 50
// of the width, leaving 310. In the second row the left frame takes 25 of the height instead, so
// the tree gets 300 - 30 - 25 - 20 = 225 by 400 - 50 = 350.
struct BorderCase {
    bool leftAsSecondTop;
    Rect top;
    Rect left;
    Rect bottom;
    Rect right;
    Rect tree;
};

TEST_F(LayoutPassTest, StaticBorderFramesTakeStripsInOrder) {
    BorderCase const cases[] = {
        {false,
         {0, 0, 400, 30},
         {0, 30, 40, 250},
         {0, 280, 400, 20},
         {350, 30, 50, 250},
         {40, 30, 310, 250}},
        // The left frame becomes a full-width strip below the top one.
        {true,
         {0, 0, 400, 30},
         {0, 30, 400, 25},
         {0, 280, 400, 20},
         {350, 55, 50, 225},
         {0, 55, 350, 225}},
    };
    for (BorderCase const& c : cases) {
        manager.SwapRoot(nullptr);
        frames.clear();
        // The hosts of all frames stamp from this one counter, which is what makes their
        // receivedAt values comparable with each other.
        sequence = 0;
        TestFrame& a = NewFrame();
        // Only one coordinate of a minimum sets a strip's thickness: the height for top and
        // bottom, the width for left and right. The left frame uses its height of 25 when it is
        // the second top strip.
        TestFrame& top = NewFrame({10, 30});
        TestFrame& left = NewFrame({40, 25});
        TestFrame& bottom = NewFrame({10, 20});
        TestFrame& right = NewFrame({50, 10});
        // Set in every row, since the manager is shared and would otherwise carry the choice over
        // from the row before.
        manager.EnableLeftStaticBorderAsSecondTopFrame(c.leftAsSecondTop);
        manager.SetStaticBorderFrame(&top.frame, kWindow, LayoutManager::kInsertTop, false);
        manager.SetStaticBorderFrame(&left.frame, kWindow, LayoutManager::kInsertLeft, false);
        manager.SetStaticBorderFrame(&bottom.frame, kWindow, LayoutManager::kInsertBottom, false);
        manager.SetStaticBorderFrame(&right.frame, kWindow, LayoutManager::kInsertRight, false);
        // Setting the root last lays out strips and tree in one pass. Left was set before bottom,
        // yet the first row expects bottom to be stamped earlier, so the order follows the sides
        // and not the calls.
        manager.SetRootFrame(&a.frame, kWindow);
        EXPECT_EQ(top.rect(), c.top);
        EXPECT_EQ(left.rect(), c.left);
        EXPECT_EQ(bottom.rect(), c.bottom);
        EXPECT_EQ(right.rect(), c.right);
        EXPECT_EQ(a.rect(), c.tree);
        EXPECT_EQ(
            CheckTiling({top.rect(), left.rect(), bottom.rect(), right.rect(), a.rect()}, kWindow),
            "");
        // Strips first, in their order, then the tree.
        EXPECT_LT(top.host.receivedAt.back(), left.host.receivedAt.back());
        if (c.leftAsSecondTop) {
            EXPECT_LT(left.host.receivedAt.back(), bottom.host.receivedAt.back());
        } else {
            EXPECT_LT(bottom.host.receivedAt.back(), left.host.receivedAt.back());
        }
        EXPECT_LT(left.host.receivedAt.back(), right.host.receivedAt.back());
        EXPECT_LT(right.host.receivedAt.back(), a.host.receivedAt.back());
        manager.SetStaticBorderFrame(nullptr, kWindow, LayoutManager::kInsertTop, false);
        EXPECT_FALSE(manager.HasStaticBorderFrame(LayoutManager::kInsertTop));
        EXPECT_TRUE(manager.HasStaticBorderFrame(LayoutManager::kInsertRight));
        // The other strips are detached too, because the next row destroys the frames they point
        // at.
        for (auto side : {LayoutManager::kInsertLeft, LayoutManager::kInsertBottom,
                          LayoutManager::kInsertRight}) {
            manager.SetStaticBorderFrame(nullptr, kWindow, side, false);
        }
    }
}

TEST_F(LayoutPassTest, HostsAreLaidOutDepthFirstFirstChildFirst) {
    // [[a / b] | [c / d]]
    TestFrame& a = NewFrame();
    TestFrame& b = NewFrame();
    TestFrame& c = NewFrame();
    TestFrame& d = NewFrame();
    // The root is split first and each half afterwards, so the frames enter the tree in the order
    // a, c, b, d. The expected order a, b, c, d can therefore come only from walking the tree.
    manager.SetRootFrame(&a.frame, kWindow);
    manager.AddFrame(&a.frame, LayoutManager::kInsertRight, &c.frame);
    manager.AddFrame(&a.frame, LayoutManager::kInsertBottom, &b.frame);
    manager.AddFrame(&c.frame, LayoutManager::kInsertBottom, &d.frame);
    manager.ReLayout(false, true, false);
    long last = -1;
    for (TestFrame* f : {&a, &b, &c, &d}) {
        EXPECT_GT(f->host.receivedAt.back(), last);
        last = f->host.receivedAt.back();
    }
    EXPECT_EQ(a.rect(), Rect(0, 0, 200, 150));
    EXPECT_EQ(b.rect(), Rect(0, 150, 200, 150));
    EXPECT_EQ(c.rect(), Rect(200, 0, 200, 150));
    EXPECT_EQ(d.rect(), Rect(200, 150, 200, 150));
    EXPECT_EQ(manager.GetFrames(), (std::vector<Frame*>{&a.frame, &b.frame, &c.frame, &d.frame}));
    // Four leaves need three bars, and the outermost one is listed first.
    ASSERT_EQ(manager.GetSplitters().size(), 3u);
    EXPECT_EQ(manager.GetSplitters()[0], RootSplitter());
}

TEST_F(LayoutPassTest, DuringASplitterDragBarsWithStretchyNeighboursKeepTheirPixels) {
    TestFrame& a = NewFrame();
    TestFrame& b = NewFrame();
    SplitTwo(a, b, true, 0.5f);
    // The calls are counted: after two starts and one end the drag is still on, and only the
    // second end finishes it.
    manager.SetUserAdjustingSplitter(true);
    manager.SetUserAdjustingSplitter(true);
    manager.SetUserAdjustingSplitter(false);
    EXPECT_TRUE(manager.GetUserAdjustingSplitter());
    // During the drag the bar stays at pixel 200 although the window grows from 400 to 600. Its
    // placement becomes 200 / 600, which is why the layout after the drag gives a third of 800.
    manager.Layout(Rect(0, 0, 600, 300), false, true, false);
    EXPECT_EQ(a.rect(), Rect(0, 0, 200, 300));
    EXPECT_EQ(b.rect(), Rect(200, 0, 400, 300));
    manager.SetUserAdjustingSplitter(false);
    EXPECT_FALSE(manager.GetUserAdjustingSplitter());
    manager.Layout(Rect(0, 0, 800, 300), false, true, false);
    EXPECT_EQ(a.rect(), Rect(0, 0, 267, 300));  // 1/3 of 800, rounded
}

TEST_F(LayoutPassTest, TooSmallRectanglesAreLaidOutAnyway) {
    TestFrame& a = NewFrame({300, 10});
    TestFrame& b = NewFrame({300, 10});
    // 0.2 asks for pixel 80, but the layout does not use it when the two minimum widths cannot
    // both fit.
    SplitTwo(a, b, true, 0.2f);
    // 600 needed, 400 given: the bar sits in the middle.
    EXPECT_EQ(a.rect(), Rect(0, 0, 200, 300));
    EXPECT_EQ(b.rect(), Rect(200, 0, 200, 300));
}

// Expected saved values, measured on the 400-pixel rectangle. The rectangle starts at 0, so
// prevPixel equals prevFirst, and prevFirst + prevSecond is 400.
struct SavedStateCase {
    const char* what;
    bool secondShown;  // at the last two refreshes
    float prevPlacement;
    long prevPixel;
    long prevFirst;
    long prevSecond;
};

// Every refresh saves each bar's placement as it was then, corrected for the minimum sizes of
// the sides visible before it (the constraint adjustment and the keep rule read it back).
// Moving the bar or its rectangle afterwards does not change what was saved.
TEST(LayoutPassSavedStateTest, RefreshSavesThePlacementAsItWas) {
    SavedStateCase const cases[] = {
        // Stored 0.9 of 400 leaves the second side 40 of its 50: saved as 350 / 400.
        {"both sides shown", true, 0.875f, 350, 350, 50},
        // The second side was hidden before the last refresh: nothing to correct for.
        {"second side hidden", false, 0.9f, 360, 360, 40},
    };
    for (SavedStateCase const& c : cases) {
        // The frames outlive the manager, as frame windows outlive their layout.
        RecordingManagerHost host;
        std::vector<std::unique_ptr<TestFrame>> frames;
        LayoutManager manager(&host);
        frames.push_back(std::make_unique<TestFrame>(&manager));
        frames.push_back(std::make_unique<TestFrame>(&manager));
        TestFrame& a = *frames[0];
        TestFrame& b = *frames[1];
        a.host.minimum = Point(200, 10);
        b.host.minimum = Point(50, 10);
        manager.SetRootFrame(&a.frame, Rect(0, 0, 400, 300));
        manager.AddFrame(&a.frame, LayoutManager::kInsertRight, &b.frame);
        auto* bar = dynamic_cast<Splitter*>(manager.GetRootSplitter()->GetLeftOrTop());
        ASSERT_NE(bar, nullptr);
        bar->SetPlacement(0.9f);
        b.host.shown = c.secondShown;
        // Two refreshes are needed because the correction looks at which sides were visible before
        // the refresh. Only at the second one does a hidden b count as hidden, so that 0.9 * 400 =
        // 360 is saved uncorrected.
        manager.ReLayout(false, true, false);
        manager.ReLayout(false, true, false);

        // The bar moves and the rectangle grows, but this layout runs with refresh off, so the
        // saved values must still be those of the 400-pixel window.
        bar->SetPlacement(0.2f);
        manager.Layout(Rect(0, 0, 600, 300), false, false, false);
        std::string what = c.what;
        EXPECT_FLOAT_EQ(bar->GetPrevPlacement(), c.prevPlacement) << what;
        EXPECT_EQ(bar->GetPrevPixelPlacement(), c.prevPixel) << what;
        long first = 0;
        long second = 0;
        bar->GetPrevPlacementSizes(first, second);
        EXPECT_EQ(first, c.prevFirst) << what;
        EXPECT_EQ(second, c.prevSecond) << what;
        EXPECT_EQ(CheckStructure(manager), "") << what;
    }
}

}  // namespace
}  // namespace moxworkspace::workspace::testing
