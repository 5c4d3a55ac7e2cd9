// Frame zones of every layout and the drop zones of a frame under a drag.
#include <gtest/gtest.h>

#include "tests/moxlayout/LayoutFixture.h"

namespace moxworkspace::workspace::testing {
namespace {

using ZonesTest = LayoutFixture;

// Checks two ways the manager cuts up a frame's rectangle. ConstructFrameZones gives four edge
// strips, the interior and the whole rectangle, with edge sizes that depend on whether an edge
// lies on the containing window. GetDropZones gives six polygons for a drag: four trapezoids
// around a centre, plus the tab well above the content. Both are compared with pixel values worked
// out by hand, most of them in tables that a single loop runs through.
struct FrameZonesCase {
    const char* what;
    Rect rect;
    // Left, top, right, bottom, the same order as the first four zones.
    long edges[4];
    // The four edge strips, then the interior in slot 4. Slot 5 is not listed because it must
    // equal the input rectangle.
    Rect zones[5];
};

TEST_F(ZonesTest, EdgesOnTheWindowGetTheBorderAndInnerEdgesHalfASplitter) {
    // Must come first: an edge is 2 wide where it meets this rectangle and 3 elsewhere.
    manager.SetContainingRect(kWindow);
    // In the second case the right strip starts at 200 - 3 = 197 and the interior is 200 - 2 - 3 =
    // 195 wide. A frame 4 wide can't hold two edges of 3, so its strips overlap and the interior
    // is the empty rectangle, not one of negative width. At a width of 2 the strips are cut to the
    // frame.
    FrameZonesCase const cases[] = {
        {"fills the window",
         {0, 0, 400, 300},
         {2, 2, 2, 2},
         {{0, 0, 2, 300}, {0, 0, 400, 2}, {398, 0, 2, 300}, {0, 298, 400, 2}, {2, 2, 396, 296}}},
        {"left of a vertical bar",
         {0, 0, 200, 300},
         {2, 2, 3, 2},
         {{0, 0, 2, 300}, {0, 0, 200, 2}, {197, 0, 3, 300}, {0, 298, 200, 2}, {2, 2, 195, 296}}},
        {"inside, narrower than its edges",
         {10, 10, 4, 100},
         {3, 3, 3, 3},
         {{10, 10, 3, 100}, {10, 10, 4, 3}, {11, 10, 3, 100}, {10, 107, 4, 3}, {0, 0, 0, 0}}},
        {"edges wider than the frame",
         {10, 10, 2, 100},
         {3, 3, 3, 3},
         {{10, 10, 2, 100}, {10, 10, 2, 3}, {10, 10, 2, 100}, {10, 107, 2, 3}, {0, 0, 0, 0}}},
    };
    for (FrameZonesCase const& c : cases) {
        FrameZones zones = manager.ConstructFrameZones(c.rect);
        for (unsigned long i = 0; i < 4; ++i) {
            EXPECT_EQ(zones.EdgeSize(i), c.edges[i]) << c.what << " edge " << i;
        }
        for (unsigned long i = 0; i < 5; ++i) {
            EXPECT_EQ(zones[i], c.zones[i]) << c.what << " zone " << i;
        }
        EXPECT_EQ(zones[5], c.rect) << c.what;
    }
}

TEST_F(ZonesTest, ZonesCompareWithoutEdgeSizes) {
    FrameZones a;
    FrameZones b;
    a[4] = Rect(1, 2, 3, 4);
    b[4] = Rect(1, 2, 3, 4);
    a.SetEdgeSize(0, 2);
    b.SetEdgeSize(0, 3);
    EXPECT_TRUE(a == b);
    b[5] = Rect(0, 0, 1, 1);
    EXPECT_TRUE(a != b);
    a = b;
    // Assignment copies the edge sizes even though comparison ignores them. Index 7 is out of
    // range: reading gives 0 and writing does nothing.
    EXPECT_EQ(a.EdgeSize(0), 3);
    EXPECT_EQ(a.EdgeSize(7), 0);
    a.SetEdgeSize(7, 5);
    EXPECT_EQ(a.EdgeSize(7), 0);
    EXPECT_TRUE(FrameZones::IsBorder(3));
    EXPECT_FALSE(FrameZones::IsBorder(4));
}

struct DepthCase {
    long panelWidth;
    long panelHeight;
    long depth;
};

TEST_F(ZonesTest, DropZoneDepthIsAFifthOfTheContentCappedAt50) {
    // The shorter side counts, rounded down: 123 / 5 = 24.6 gives 24 whichever way the panel is
    // turned, and 800 / 5 = 160 is cut to 50.
    DepthCase const cases[] = {{300, 120, 24}, {1000, 800, 50}, {123, 400, 24}, {400, 123, 24}};
    for (DepthCase const& c : cases) {
        TestFrame& f = NewFrame();
        // The fixture's tab well takes 20 pixels above the content.
        Rect rect(0, 0, c.panelWidth, c.panelHeight + 20);
        std::vector<DropZone> zones = manager.GetDropZones(&f.frame, rect, {0, 0, 0, 0});
        ASSERT_EQ(zones.size(), 6u);
        std::vector<Point> top = zones[0].GetArea();
        // The second point of the top trapezoid is its inner left corner, one depth in from the
        // left and one depth below the tab well.
        EXPECT_EQ(top[1], Point(c.depth, 20 + c.depth)) << c.panelWidth << "x" << c.panelHeight;
    }
}

TEST_F(ZonesTest, DropZonesAreTrapezoidsACentreAndTheTabWell) {
    TestFrame& f = NewFrame();
    using Polygon = std::vector<Point>;
    // Content (10, 40, 300, 120): depth 24.
    std::vector<DropZone> zones =
        manager.GetDropZones(&f.frame, Rect(10, 20, 300, 140), {0, 0, 0, 0});
    ASSERT_EQ(zones.size(), 6u);
    DropZone::DropType const types[] = {DropZone::kDropTop,    DropZone::kDropLeft,
                                        DropZone::kDropBottom, DropZone::kDropRight,
                                        DropZone::kDropCenter, DropZone::kDropTabWell};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(zones[i].GetType(), types[i]);
        EXPECT_EQ(zones[i].GetFrame(), &f.frame);
        EXPECT_EQ(zones[i].GetLayoutManager(), &manager);
    }
    EXPECT_EQ(zones[0].GetArea(), (Polygon{{10, 40}, {34, 64}, {286, 64}, {310, 40}}));
    EXPECT_EQ(zones[1].GetArea(), (Polygon{{10, 40}, {34, 64}, {34, 136}, {10, 160}}));
    EXPECT_EQ(zones[2].GetArea(), (Polygon{{10, 160}, {34, 136}, {286, 136}, {310, 160}}));
    EXPECT_EQ(zones[3].GetArea(), (Polygon{{310, 160}, {286, 136}, {286, 64}, {310, 40}}));
    // The centre repeats its first point at the end, unlike the other five polygons, which are
    // left open with four points.
    EXPECT_EQ(zones[4].GetArea(), (Polygon{{34, 64}, {286, 64}, {286, 136}, {34, 136}, {34, 64}}));
    EXPECT_EQ(zones[5].GetArea(), (Polygon{{10, 20}, {310, 20}, {310, 40}, {10, 40}}));

    // Exclusions (top 5, left 0, bottom 10, right 30): the depth stays 24.
    zones = manager.GetDropZones(&f.frame, Rect(10, 20, 300, 140), {5, 0, 10, 30});
    // What is left of the content is 270 by 110, and a fifth of 110 would be 22, so the depth
    // comes from the size before exclusions. The top exclusion cuts the tab well, which now starts
    // at 25, and leaves the content's top at 40.
    EXPECT_EQ(zones[0].GetArea(), (Polygon{{10, 40}, {34, 64}, {256, 64}, {280, 40}}));
    EXPECT_EQ(zones[2].GetArea(), (Polygon{{10, 150}, {34, 126}, {256, 126}, {280, 150}}));
    EXPECT_EQ(zones[4].GetArea(), (Polygon{{34, 64}, {256, 64}, {256, 126}, {34, 126}, {34, 64}}));
    EXPECT_EQ(zones[5].GetArea(), (Polygon{{10, 25}, {280, 25}, {280, 40}, {10, 40}}));

    DropZone empty;
    EXPECT_EQ(empty.GetType(), DropZone::kDropNone);
    EXPECT_EQ(empty.GetFrame(), nullptr);
    EXPECT_TRUE(empty.GetArea().empty());
    // Asked about its own frame, which is in no tree here, the centre zone answers with the empty
    // rectangle.
    EXPECT_EQ(zones[4].GetPositionOfFrameIfDropped(&f.frame), Rect());
}

}  // namespace
}  // namespace moxworkspace::workspace::testing
