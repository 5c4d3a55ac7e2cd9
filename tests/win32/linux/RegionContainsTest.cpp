// A region holds a rectangle when it holds each of its pixels: checked against the pixels one
// by one, for rectangles all over regions with bands, gaps and side-by-side pieces.
#include <gtest/gtest.h>

#include <vector>

#include "platform/win32/Region.h"

namespace {

using win32::Region;

bool HoldsEachPixel(Region const& region, RECT const& rect) {
    for (LONG y = rect.top; y < rect.bottom; ++y) {
        for (LONG x = rect.left; x < rect.right; ++x) {
            if (!region.Contains(x, y)) {
                return false;
            }
        }
    }
    return true;
}

TEST(RegionContainsTest, ARectangleIsHeldWhenEachOfItsPixelsIs) {
    struct Case {
        char const* what;
        std::vector<RECT> pieces;
    };
    const Case cases[] = {
        {"empty", {}},
        {"one rectangle", {{2, 2, 10, 8}}},
        {"bands of different widths", {{2, 0, 10, 3}, {0, 3, 12, 6}, {4, 6, 8, 12}}},
        {"a gap between two bands", {{0, 0, 12, 4}, {0, 6, 12, 12}}},
        {"two pieces side by side, merged", {{0, 0, 6, 12}, {6, 0, 12, 12}}},
        {"two pieces apart in each band", {{0, 0, 4, 12}, {7, 0, 12, 12}}},
        {"a hole", {{0, 0, 12, 4}, {0, 4, 4, 8}, {8, 4, 12, 8}, {0, 8, 12, 12}}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        Region const region = Region::Union(c.pieces);
        // Every rectangle within (-1, -1)-(13, 13), empty ones too.
        for (LONG top = -1; top <= 13; ++top) {
            for (LONG bottom = top; bottom <= 13; ++bottom) {
                for (LONG left = -1; left <= 13; left += 2) {
                    for (LONG right = left; right <= 13; right += 3) {
                        RECT const rect{left, top, right, bottom};
                        ASSERT_EQ(region.Contains(rect), HoldsEachPixel(region, rect))
                            << rect.left << "," << rect.top << "-" << rect.right << ","
                            << rect.bottom;
                    }
                }
            }
        }
    }
}

}  // namespace
