// A frame's preferred size, stretchiness and willingness to snap.
#include <gtest/gtest.h>

#include "tests/moxlayout/LayoutFixture.h"

namespace moxworkspace::workspace::testing {
namespace {

using FrameTest = LayoutFixture;

// One row: the frame's setup, the mode passed to SetConstraintSize, and the expected constraint
// and stretchiness. A current width of 0 means the frame is never placed.
struct ConstraintCase {
    const char* what;
    bool shown;
    Point minimum;
    std::vector<Point> snaps;
    Rect current;
    bool nearest;
    Point constraint;
    bool stretchyWidth;
    bool stretchyHeight;
};

TEST_F(FrameTest, ConstraintSizeComesFromSnapSizesOrTheMinimum) {
    // At width 310, 400 is 90 away and 200 is 110 away, so 400 wins. At 300 both are 100 away and
    // the first stays. Without nearest, each axis takes its greatest value, so {200, 50} and {100,
    // 90} give 200 by 90. An axis without a snap size uses the minimum and stays stretchy.
    ConstraintCase const cases[] = {
        {"no snap sizes", true, {120, 80}, {}, {}, true, {120, 80}, true, true},
        {"a width only", true, {120, 80}, {{300, 0}}, {}, true, {300, 80}, false, true},
        {"hidden", false, {120, 80}, {{300, 0}}, {}, true, {0, 0}, true, true},
        {"nearest to 310",
         true,
         {10, 10},
         {{200, 0}, {400, 0}},
         {0, 0, 310, 50},
         true,
         {400, 10},
         false,
         true},
        {"tie at 300 keeps the first",
         true,
         {10, 10},
         {{200, 0}, {400, 0}},
         {0, 0, 300, 50},
         true,
         {200, 10},
         false,
         true},
        {"greatest per axis",
         true,
         {10, 10},
         {{200, 50}, {100, 90}},
         {0, 0, 100, 50},
         false,
         {200, 90},
         false,
         false},
        {"snap equal to the minimum", true, {120, 80}, {{120, 0}}, {}, true, {120, 80}, true, true},
    };
    for (ConstraintCase const& c : cases) {
        // Each row gets a new frame, so no constraint or position is left from the row before.
        TestFrame& f = NewFrame(c.minimum, c.snaps);
        f.host.shown = c.shown;
        if (c.current.width != 0) {
            FrameZones zones;
            zones[5] = c.current;
            f.host.SetSizeAndPos(zones);
        }
        f.frame.SetConstraintSize(c.nearest);
        EXPECT_EQ(f.frame.GetConstraintSize(), c.constraint) << c.what;
        // The argument names the axis: false is the width, true the height.
        EXPECT_EQ(f.frame.IsStretchy(false), c.stretchyWidth) << c.what;
        EXPECT_EQ(f.frame.IsStretchy(true), c.stretchyHeight) << c.what;

        // Clearing must bring back a zero constraint and stretching on both axes, whatever the row
        // had set.
        f.frame.ClearConstraintSize();
        EXPECT_EQ(f.frame.GetConstraintSize(), Point());
        EXPECT_TRUE(f.frame.IsStretchy(false) && f.frame.IsStretchy(true)) << c.what;
    }
}

TEST_F(FrameTest, AllowsSnappingOnlyAtItsMinimumOrConstraint) {
    TestFrame& self = NewFrame({50, 50}, {{200, 0}});
    TestFrame& other = NewFrame({50, 50}, {{200, 0}});
    // Moves the host only. The constraint set below is not computed again, so later widths are
    // compared with the same 200.
    auto placeAt = [](TestFrame& f, long width) {
        FrameZones zones;
        zones[5] = Rect(0, 0, width, 100);
        f.host.SetSizeAndPos(zones);
    };
    placeAt(other, 210);
    other.frame.SetConstraintSize(false);  // constraint (200, 50)
    // The frame being snapped always agrees.
    EXPECT_TRUE(other.frame.AllowSnapping(false, &other.frame));
    // Not at its minimum (50) nor its constraint (200).
    EXPECT_FALSE(other.frame.AllowSnapping(false, &self.frame));
    // Now the width equals the constraint, and in the next step it equals the minimum of 50.
    // Either one is enough.
    placeAt(other, 200);
    EXPECT_TRUE(other.frame.AllowSnapping(false, &self.frame));
    placeAt(other, 50);
    EXPECT_TRUE(other.frame.AllowSnapping(false, &self.frame));
    // Stretchy vertically: it refuses on that axis.
    EXPECT_FALSE(other.frame.AllowSnapping(true, &self.frame));
}

TEST_F(FrameTest, ForwardsToItsHost) {
    TestFrame& f = NewFrame();
    // The three lists differ, so handing one back in another's place would fail.
    f.host.shownTabs = {{"A", "a"}};
    f.host.removedTabs = {{"B", "b"}};
    f.host.hiddenTabs = {{"C", "c"}};
    TabDataList shown;
    TabDataList removed;
    TabDataList hidden;
    f.frame.GetTabData(shown, removed, hidden);
    EXPECT_EQ(shown, f.host.shownTabs);
    EXPECT_EQ(removed, f.host.removedTabs);
    EXPECT_EQ(hidden, f.host.hiddenTabs);
    EXPECT_EQ(f.frame.GetHostData(), &f.host);
    f.frame.ShowFrame(false);
    EXPECT_FALSE(f.frame.IsFrameShown());
    // The tab well keeps the frame's position and full width but only its top 20 of 100 rows.
    EXPECT_EQ(f.frame.FrameRectToTabWellRect(Rect(10, 20, 100, 100)), Rect(10, 20, 100, 20));
}

}  // namespace
}  // namespace moxworkspace::workspace::testing
