// Placement arithmetic of a splitter and what it reports for its subtree.
#include <gtest/gtest.h>

#include "tests/moxlayout/LayoutFixture.h"

namespace moxworkspace::workspace::testing {
namespace {

// Each splitter here is a local object outside the manager's tree, so a test sets location,
// placement and children by hand and no layout pass changes them.
class SplitterTest : public LayoutFixture {
protected:
    // A detached splitter over two frames with the given minimum sizes.
    void Attach(Splitter& s, TestFrame& a, TestFrame& b) {
        s.SetLeftOrTop(&a.frame);
        s.SetRightOrBottom(&b.frame);
        a.frame.SetParent(&s);
        b.frame.SetParent(&s);
    }
};

// The pixel is a coordinate, while the two sizes are lengths that add up to the extent: a bar at
// 250 in a span from 100 to 400 leaves 150 on each side.
struct PixelCase {
    bool vertical;
    Rect location;
    float placement;
    long pixel;
    long firstSize;
    long secondSize;
};

// The bar is origin + extent * placement + 0.5, cut to a whole number; only the axis the splitter
// divides counts. For the horizontal case at top 50, 50 + 300 * 0.25 = 125.
TEST_F(SplitterTest, PixelPlacementRoundsHalfUpOnTheSplitterAxis) {
    PixelCase const cases[] = {
        {true, {100, 0, 300, 200}, 0.5f, 250, 150, 150},
        {true, {0, 0, 3, 10}, 0.5f, 2, 2, 1},  // 1.5 + 0.5 truncated
        {true, {0, 0, 400, 300}, 0.25f, 100, 100, 300},
        {false, {0, 50, 400, 300}, 0.25f, 125, 75, 225},
        {false, {0, 0, 10, 7}, 1.0f / 3.0f, 2, 2, 5},  // 2.33 rounds down
        {true, {-10, 0, 5, 1}, 0.5f, -7, 3, 2},        // -7.5 + 0.5 truncated toward zero
    };
    for (PixelCase const& c : cases) {
        Splitter s(&manager, c.vertical);
        s.SetLocation(c.location);
        s.SetPlacement(c.placement);
        EXPECT_EQ(s.GetPixelPlacement(), c.pixel) << c.location.width;
        long first = 0;
        long second = 0;
        s.GetPlacementSizes(first, second);
        EXPECT_EQ(first, c.firstSize);
        EXPECT_EQ(second, c.secondSize);
    }
}

TEST_F(SplitterTest, PlacementsAreClampedAndZeroExtentRefusesPixels) {
    Splitter s(&manager, true);
    s.SetPlacement(-0.2f);
    EXPECT_EQ(s.GetStoredPlacementForTesting(), 0.0f);
    s.SetPlacementNormalize(1.7f);
    EXPECT_EQ(s.GetStoredPlacementForTesting(), 1.0f);

    // No extent on the axis: no placement can be computed and the stored one stays.
    s.SetPlacement(0.3f);
    s.SetLocation(Rect(10, 0, 0, 100));
    float out = 0.9f;
    // With width 0 there is nothing to divide by, so the call fails and leaves the output
    // untouched; the height of 100 does not help a vertical splitter.
    EXPECT_FALSE(s.CalcPlacement(50, out));
    EXPECT_EQ(out, 0.9f);
    s.SetPixelPlacement(5);
    EXPECT_EQ(s.GetStoredPlacementForTesting(), 0.3f);

    s.SetLocation(Rect(100, 0, 300, 200));
    s.SetPixelPlacement(-1000);
    EXPECT_EQ(s.GetStoredPlacementForTesting(), 0.0f);
    s.SetPixelPlacement(5000);
    EXPECT_EQ(s.GetStoredPlacementForTesting(), 1.0f);
    s.SetPixelPlacement(175);
    EXPECT_EQ(s.GetStoredPlacementForTesting(), 0.25f);
}

struct EffectiveCase {
    long min1;
    long min2;
    float placement;
    float effective;
    long pixel;
};

// Minimums limit the placement as it is read. For 200 and 50 at 0.5, the wanted 150 is raised to
// 200, giving 2/3 and pixel 300; for 50 and 200, the second side leaves only 100, giving 1/3 and
// pixel 200.
TEST_F(SplitterTest, EffectivePlacementHonoursMinimumSizes) {
    EffectiveCase const cases[] = {
        {0, 0, 0.5f, 0.5f, 250},
        {200, 200, 0.1f, 0.5f, 250},  // extent 300 below 400: exactly the middle
        {200, 50, 0.5f, 2.0f / 3.0f, 300},
        {50, 200, 0.5f, 1.0f / 3.0f, 200},
        {100, 100, 0.9f, 2.0f / 3.0f, 300},
    };
    for (EffectiveCase const& c : cases) {
        TestFrame& a = NewFrame({c.min1, 10});
        TestFrame& b = NewFrame({c.min2, 10});
        Splitter s(&manager, true);
        Attach(s, a, b);
        s.SetLocation(Rect(100, 0, 300, 200));
        s.SetPlacement(c.placement);
        EXPECT_FLOAT_EQ(s.GetPlacement(), c.effective) << c.min1 << " " << c.min2;
        EXPECT_EQ(s.GetPixelPlacement(), c.pixel);
        // The stored placement is not corrected.
        EXPECT_EQ(s.GetStoredPlacementForTesting(), c.placement);
    }
}

// Along the axis the sizes add up, across it the larger wins: split vertically, 120 + 60 = 180
// wide and max(80, 90) = 90 high. A zero in a snap size sets nothing on that axis, so a's
// constraint is 300 by its minimum height 80.
TEST_F(SplitterTest, SubtreeSizesCombineAlongAndAcrossTheAxis) {
    TestFrame& a = NewFrame({120, 80}, {{300, 0}});
    TestFrame& b = NewFrame({60, 90});
    a.frame.SetConstraintSize(false);
    b.frame.SetConstraintSize(false);
    for (bool vertical : {true, false}) {
        Splitter s(&manager, vertical);
        Attach(s, a, b);
        EXPECT_EQ(s.GetMinimumSize(), vertical ? Point(180, 90) : Point(120, 170));
        Point constraint;
        s.GetConstraintSize(constraint);
        EXPECT_EQ(constraint, vertical ? Point(360, 90) : Point(300, 170));
        EXPECT_TRUE(s.IsStretchy(false));  // b is stretchy horizontally
        EXPECT_TRUE(s.IsStretchy(true));

        // A hidden side contributes nothing: the other side's figures come through unchanged.
        s.SetLeftOrTopVisible(false);
        EXPECT_EQ(s.GetMinimumSize(), Point(60, 90));
        s.GetConstraintSize(constraint);
        EXPECT_EQ(constraint, Point(60, 90));
        s.SetLeftOrTopVisible(true);
        s.SetRightOrBottomVisible(false);
        EXPECT_EQ(s.GetMinimumSize(), Point(120, 80));
        s.GetConstraintSize(constraint);
        EXPECT_EQ(constraint, Point(300, 80));
        EXPECT_FALSE(s.IsStretchy(false));
        EXPECT_TRUE(s.IsStretchy(true));
    }
}

// The second side's widths are moved by the bar's coordinate, 100 + 150 = 250, so 70 becomes 320
// and 0 becomes 250. Heights pass through unchanged.
TEST_F(SplitterTest, SnapSizesOfTheSecondSideAreOffsetByTheBar) {
    TestFrame& a = NewFrame({}, {{50, 60}});
    TestFrame& b = NewFrame({}, {{70, 0}, {0, 20}});
    Splitter s(&manager, true);
    Attach(s, a, b);
    s.SetLocation(Rect(100, 0, 300, 200));
    std::vector<Point> sizes;
    s.GetSnapSizes(sizes);
    EXPECT_EQ(sizes, (std::vector<Point>{{50, 60}, {320, 0}, {250, 20}}));
}

TEST_F(SplitterTest, DrawRectIsTheBarGrownByTheHalfWidth) {
    TestFrame& a = NewFrame();
    TestFrame& b = NewFrame();
    Splitter s(&manager, true);
    s.SetLocation(Rect(0, 0, 400, 300));
    // Without a first child the bar is not grown.
    EXPECT_EQ(s.GetDrawRect(), Rect(200, 0, 0, 300));
    Attach(s, a, b);
    // The bar at 200 has no width of its own and grows by 3 on every side, so it also reaches from
    // -3 to 303 along its length.
    EXPECT_EQ(s.GetDrawRect(), Rect(197, -3, 6, 306));
    EXPECT_TRUE(s.ContainsPoint(197, 0));
    EXPECT_TRUE(s.ContainsPoint(202, 302));
    EXPECT_FALSE(s.ContainsPoint(203, 100));  // bar + half width lies outside
    EXPECT_FALSE(s.ContainsPoint(196, 100));
    EXPECT_TRUE(s.SameOrientation(&a.frame));
    // Only a splitter of the other direction differs; a frame or null counts as the same.
    EXPECT_TRUE(s.SameOrientation(nullptr));
    Splitter horizontal(&manager, false);
    EXPECT_FALSE(s.SameOrientation(&horizontal));
    a.frame.SetParent(nullptr);
    b.frame.SetParent(nullptr);
}

}  // namespace
}  // namespace moxworkspace::workspace::testing
