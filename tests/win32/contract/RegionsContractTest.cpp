// Region arithmetic: combinations of many rectangles hold exactly the pixels a pixel map of the
// same operations holds, report their type and box, and equal every other region with the same
// pixels however it was built.
#include <algorithm>
#include <array>
#include <random>

#include "tests/win32/Win32TestFixture.h"

namespace {

constexpr int kSide = 40;

// The pixels of a region in a kSide x kSide square, as the operations should leave them.
using PixelMap = std::array<std::array<bool, kSide>, kSide>;

void Apply(PixelMap& map, RECT const& r, int mode) {
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            bool in = x >= r.left && x < r.right && y >= r.top && y < r.bottom;
            switch (mode) {
                case RGN_AND:
                    map[y][x] = map[y][x] && in;
                    break;
                case RGN_OR:
                    map[y][x] = map[y][x] || in;
                    break;
                case RGN_XOR:
                    map[y][x] = map[y][x] != in;
                    break;
                case RGN_DIFF:
                    map[y][x] = map[y][x] && !in;
                    break;
                default:
                    break;
            }
        }
    }
}

// NULLREGION, SIMPLEREGION or COMPLEXREGION for the pixels, and their bounding box.
int ExpectedType(PixelMap const& map, RECT* box) {
    RECT b{kSide, kSide, 0, 0};
    int count = 0;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            if (map[y][x]) {
                ++count;
                b.left = std::min<LONG>(b.left, x);
                b.top = std::min<LONG>(b.top, y);
                b.right = std::max<LONG>(b.right, x + 1);
                b.bottom = std::max<LONG>(b.bottom, y + 1);
            }
        }
    }
    if (count == 0) {
        *box = RECT{0, 0, 0, 0};
        return NULLREGION;
    }
    *box = b;
    return count == (b.right - b.left) * (b.bottom - b.top) ? SIMPLEREGION : COMPLEXREGION;
}

bool SameRect(RECT const& a, RECT const& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(RegionsContractTest, CombinationsHoldExactlyTheirPixels) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> coord(0, kSide);
    std::uniform_int_distribution<int> pick(0, 3);
    int const modes[4] = {RGN_AND, RGN_OR, RGN_XOR, RGN_DIFF};
    for (int trial = 0; trial < 60; ++trial) {
        PixelMap map{};
        HRGN region = CreateRectRgn(0, 0, 0, 0);
        HRGN piece = CreateRectRgn(0, 0, 0, 0);
        for (int step = 0; step < 25; ++step) {
            int x1 = coord(rng), x2 = coord(rng), y1 = coord(rng), y2 = coord(rng);
            RECT r{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
            // Mostly unions early on, so that there is something for the other operations.
            int mode = step < 4 ? RGN_OR : modes[pick(rng)];
            SetRectRgn(piece, r.left, r.top, r.right, r.bottom);
            int type = CombineRgn(region, region, piece, mode);
            Apply(map, r, mode);
            RECT expectedBox;
            ASSERT_EQ(type, ExpectedType(map, &expectedBox))
                << "trial " << trial << " step " << step;
            RECT box;
            ASSERT_EQ(GetRgnBox(region, &box), type);
            if (type != NULLREGION) {
                ASSERT_TRUE(SameRect(box, expectedBox)) << "trial " << trial << " step " << step;
            }
        }
        for (int y = -1; y <= kSide; ++y) {
            for (int x = -1; x <= kSide; ++x) {
                bool want = x >= 0 && y >= 0 && x < kSide && y < kSide && map[y][x];
                ASSERT_EQ(PtInRegion(region, x, y) != FALSE, want)
                    << "trial " << trial << " at " << x << "," << y;
            }
        }
        // The same pixels built again row by row, from single-pixel-high strips.
        HRGN rows = CreateRectRgn(0, 0, 0, 0);
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                if (map[y][x]) {
                    SetRectRgn(piece, x, y, x + 1, y + 1);
                    CombineRgn(rows, rows, piece, RGN_OR);
                }
            }
        }
        EXPECT_TRUE(EqualRgn(region, rows)) << "trial " << trial;
        DeleteObject(rows);
        DeleteObject(piece);
        DeleteObject(region);
    }
}

TEST(RegionsContractTest, OperandsAreLeftAsTheyWere) {
    HRGN a = CreateRectRgn(0, 0, 30, 30);
    HRGN hole = CreateRectRgn(10, 10, 20, 20);
    CombineRgn(a, a, hole, RGN_DIFF);
    HRGN b = CreateRectRgn(15, 0, 40, 15);
    HRGN out = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(CombineRgn(out, a, b, RGN_XOR), COMPLEXREGION);
    EXPECT_TRUE(PtInRegion(a, 5, 5));
    EXPECT_FALSE(PtInRegion(a, 15, 15));
    EXPECT_TRUE(PtInRegion(b, 35, 5));
    EXPECT_FALSE(PtInRegion(out, 20, 5));   // in both
    EXPECT_TRUE(PtInRegion(out, 35, 5));    // in b only
    EXPECT_TRUE(PtInRegion(out, 5, 25));    // in a only
    EXPECT_FALSE(PtInRegion(out, 15, 15));  // in neither
    for (HRGN r : {a, hole, b, out}) {
        DeleteObject(r);
    }
}

}  // namespace
