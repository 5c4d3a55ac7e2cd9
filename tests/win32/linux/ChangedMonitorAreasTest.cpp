// What changed on a monitor since the last look: the first look is the whole monitor, an
// unchanged desktop gives nothing, paints, moves, hiding and restacking mark where they happen,
// and a picture kept up to date from the changed areas alone stays equal to the screen.
#include <cairo.h>

#include <cstdint>
#include <random>
#include <string>

#include "platform/win32/Automation.h"
#include "tests/win32/Win32TestFixture.h"

namespace automation = win32::automation;

namespace {

// Exercises ChangedMonitorAreas on one small monitor by changing windows, pumping until idle and
// checking the rectangles reported. A look uses up what it reports, so tests call Settle before an
// action to start from nothing pending. Exact cases come first; then a random run applies many
// kinds of change and redraws a kept picture from the reported areas, comparing it with a full
// screenshot after every step, so an area that was missed shows up as a wrong pixel.
constexpr RECT kMonitor{0, 0, 640, 480};

// Right and bottom edges are exclusive, as in every RECT: an area from 0 to 32 holds x = 31 but
// not x = 32.
bool Inside(std::vector<RECT> const& areas, LONG x, LONG y) {
    for (RECT const& r : areas) {
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) {
            return true;
        }
    }
    return false;
}

// Every pixel of `r` lies in one of the areas.
::testing::AssertionResult Covers(std::vector<RECT> const& areas, RECT r) {
    // Going pixel by pixel lets several areas cover the rectangle together, with no single one
    // having to contain it.
    for (LONG y = r.top; y < r.bottom; ++y) {
        for (LONG x = r.left; x < r.right; ++x) {
            if (!Inside(areas, x, y)) {
                return ::testing::AssertionFailure() << "(" << x << ", " << y << ") not marked";
            }
        }
    }
    return ::testing::AssertionSuccess();
}

// An L-shaped window region: a bar across the top and a column down the left.
HRGN LShape(int width, int height) {
    // For 90 by 60 the bar is 90 by 20 and the column 30 by 60. The column is only needed for the
    // union and is deleted; the combined region passes to the caller.
    HRGN const shape = CreateRectRgn(0, 0, width, height / 3);
    HRGN const column = CreateRectRgn(0, 0, width / 3, height);
    CombineRgn(shape, shape, column, RGN_OR);
    DeleteObject(column);
    return shape;
}

// Overlapping areas are counted once each, so the sum is an upper bound on the pixels marked.
long Area(std::vector<RECT> const& areas) {
    long sum = 0;
    for (RECT const& r : areas) {
        sum += (r.right - r.left) * (r.bottom - r.top);
    }
    return sum;
}

// A picture of the monitor updated only where the desktop says it changed.
class KeptPicture {
public:
    KeptPicture()
        : mSurface(
              cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kMonitor.right, kMonitor.bottom)) {}
    ~KeptPicture() { cairo_surface_destroy(mSurface); }
    KeptPicture(KeptPicture const&) = delete;
    KeptPicture& operator=(KeptPicture const&) = delete;

    // Asking for the areas also clears them, so each one returned has to be drawn here; one
    // skipped would stay stale until something changes there again.
    std::vector<RECT> Update() {
        std::vector<RECT> const areas = automation::ChangedMonitorAreas(0);
        cairo_t* cr = cairo_create(mSurface);
        for (RECT const& r : areas) {
            cairo_surface_t* part = automation::Screenshot(r);
            // SOURCE overwrites the old pixels. The default operator would blend by alpha and let
            // stale content show through.
            cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
            // The partial screenshot has its own 0, 0 at the area's corner, so it is placed at
            // r.left, r.top to land where it was taken.
            cairo_set_source_surface(cr, part, r.left, r.top);
            cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
            cairo_fill(cr);
            cairo_surface_destroy(part);
        }
        cairo_destroy(cr);
        return areas;
    }

    // The first pixel where the kept picture and the screen differ.
    ::testing::AssertionResult MatchesScreen() const {
        cairo_surface_t* screen = automation::ScreenshotMonitor(0);
        // Cairo may hold back drawing, so the surface is flushed before its memory is read
        // directly.
        cairo_surface_flush(mSurface);
        auto const* a = cairo_image_surface_get_data(mSurface);
        auto const* b = cairo_image_surface_get_data(screen);
        int const sa = cairo_image_surface_get_stride(mSurface);
        int const sb = cairo_image_surface_get_stride(screen);
        ::testing::AssertionResult result = ::testing::AssertionSuccess();
        // The break below leaves only the row; testing `result` here ends the outer loop too, so
        // the first difference is the one reported.
        for (int y = 0; y < kMonitor.bottom && result; ++y) {
            for (int x = 0; x < kMonitor.right; ++x) {
                std::uint32_t const pa = reinterpret_cast<std::uint32_t const*>(a + y * sa)[x];
                std::uint32_t const pb = reinterpret_cast<std::uint32_t const*>(b + y * sb)[x];
                // Only the colour bytes are compared; the top byte, alpha, is masked off.
                if ((pa & 0xFFFFFF) != (pb & 0xFFFFFF)) {
                    result = ::testing::AssertionFailure()
                             << "differs at (" << x << ", " << y << "): kept " << std::hex << pa
                             << ", screen " << pb;
                    break;
                }
            }
        }
        cairo_surface_destroy(screen);
        return result;
    }

private:
    cairo_surface_t* mSurface;
};

class ChangedMonitorAreasTest : public Win32Test {
protected:
    void SetUp() override {
        Win32Test::SetUp();
        // One monitor with its corner at 0, 0 makes screen, monitor and picture coordinates the
        // same, so the tests can compare them without converting.
        ASSERT_TRUE(automation::SetMonitors({automation::MonitorWithTaskbar(kMonitor, 0, true)}));
        automation::PumpUntilIdle();
    }
    void TearDown() override {
        // Brushes are released before the base class tears down, in one place for all the paints
        // of a test.
        for (HBRUSH b : mBrushes) {
            DeleteObject(b);
        }
        Win32Test::TearDown();
    }

    // Paints `rect` of the window's client area in one colour, outside WM_PAINT.
    void Paint(HWND hwnd, RECT rect, COLORREF colour) {
        HBRUSH const brush = CreateSolidBrush(colour);
        mBrushes.push_back(brush);
        HDC const dc = GetDC(hwnd);
        FillRect(dc, &rect, brush);
        ReleaseDC(hwnd, dc);
    }

    // Looks until nothing is left to report, so that the next look sees only what follows.
    static void Settle() {
        automation::PumpUntilIdle();
        // The result is dropped on purpose: the call is made to use up whatever is pending.
        automation::ChangedMonitorAreas(0);
    }

    std::vector<HBRUSH> mBrushes;
};

TEST_F(ChangedMonitorAreasTest, TheFirstLookIsTheWholeMonitorAndAQuietDesktopGivesNothing) {
    TopLevel(Rect(50, 50, 200, 150));
    automation::PumpUntilIdle();
    std::vector<RECT> const first = automation::ChangedMonitorAreas(0);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].left, 0);
    EXPECT_EQ(first[0].top, 0);
    EXPECT_EQ(first[0].right, kMonitor.right);
    EXPECT_EQ(first[0].bottom, kMonitor.bottom);
    automation::PumpUntilIdle();
    EXPECT_TRUE(automation::ChangedMonitorAreas(0).empty());
    EXPECT_TRUE(automation::ChangedMonitorAreas(1).empty()) << "no such monitor";
}

TEST_F(ChangedMonitorAreasTest, APaintMarksTheTilesItTouchedAndNothingElse) {
    HWND const top = TopLevel(Rect(100, 100, 400, 300));
    HWND const child = Child(top, Rect(200, 20, 150, 100));
    Settle();
    // The client area starts at 100, 100 on the screen, so 10 to 40 becomes 110 to 140.
    Paint(top, RECT{10, 10, 40, 40}, RGB(200, 30, 30));
    std::vector<RECT> areas = automation::ChangedMonitorAreas(0);
    EXPECT_TRUE(Covers(areas, RECT{110, 110, 140, 140}));
    // With 32-pixel tiles, pixels 110 to 139 touch the tiles starting at 96 and at 128, on both
    // axes. That makes 2 by 2 tiles, the limit used here.
    EXPECT_LE(Area(areas), 4 * 32 * 32) << "only the touched tiles";
    EXPECT_FALSE(Inside(areas, 400, 350));

    // A paint in the child is reported at the child's place on the screen.
    Paint(child, RECT{0, 0, 10, 10}, RGB(30, 200, 30));
    areas = automation::ChangedMonitorAreas(0);
    EXPECT_TRUE(Covers(areas, RECT{300, 120, 310, 130}));
    // The earlier paint was already reported by the previous look and must not appear again.
    EXPECT_FALSE(Inside(areas, 110, 110));

    // Painting the same pixels again changes nothing.
    Paint(child, RECT{0, 0, 10, 10}, RGB(30, 200, 30));
    EXPECT_TRUE(automation::ChangedMonitorAreas(0).empty());
}

TEST_F(ChangedMonitorAreasTest, MovingHidingAndRestackingMarkTheOldAndNewPlaces) {
    HWND const a = TopLevel(Rect(50, 50, 120, 100));
    HWND const b = TopLevel(Rect(120, 100, 120, 100));
    Settle();

    // The move leaves a hole at the old place and covers a new one, so both rectangles must be
    // marked, while a far corner stays unmarked.
    SetWindowPos(a, nullptr, 300, 250, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    automation::PumpUntilIdle();
    std::vector<RECT> areas = automation::ChangedMonitorAreas(0);
    EXPECT_TRUE(Covers(areas, Rect(50, 50, 120, 100)));
    EXPECT_TRUE(Covers(areas, Rect(300, 250, 120, 100)));
    EXPECT_FALSE(Inside(areas, 600, 20));

    // Puts `a` at 150 to 270 by 150 to 250, partly under `b` at 120 to 240 by 100 to 200. They
    // share 150 to 240 by 150 to 200, the rectangle expected after the restack.
    SetWindowPos(a, nullptr, 150, 150, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Settle();
    // Bringing the lower window up changes where the two overlap.
    SetWindowPos(a, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    automation::PumpUntilIdle();
    areas = automation::ChangedMonitorAreas(0);
    EXPECT_TRUE(Covers(areas, RECT{150, 150, 240, 200}));

    ShowWindow(b, SW_HIDE);
    automation::PumpUntilIdle();
    areas = automation::ChangedMonitorAreas(0);
    // All of the hidden window's rectangle has to be marked, including the corner that `a` now
    // covers.
    EXPECT_TRUE(Covers(areas, Rect(120, 100, 120, 100)));
    // Destroying a visible window uncovers what was behind it, so its last place is marked just as
    // for hiding.
    DestroyWindow(a);
    automation::PumpUntilIdle();
    EXPECT_TRUE(Covers(automation::ChangedMonitorAreas(0), Rect(150, 150, 120, 100)));
}

TEST_F(ChangedMonitorAreasTest, APictureKeptFromTheChangedAreasAloneStaysEqualToTheScreen) {
    // Windows of every kind the compositor draws: captioned, layered, with a region, children.
    std::vector<HWND> windows = {
        TopLevel(Rect(40, 40, 300, 220), WS_OVERLAPPEDWINDOW | WS_VISIBLE),
        TopLevel(Rect(200, 120, 260, 200), WS_POPUP | WS_VISIBLE),
        TopLevel(Rect(320, 60, 200, 160), WS_POPUP | WS_VISIBLE, WS_EX_LAYERED),
    };
    // A partly transparent window makes its pixels depend on what lies beneath, so a change below
    // it must be redrawn through it.
    SetLayeredWindowAttributes(windows[2], 0, 160, LWA_ALPHA);
    windows.push_back(Child(windows[0], Rect(20, 20, 120, 90)));
    windows.push_back(Child(windows[1], Rect(30, 40, 100, 80)));
    // The surface starts blank. No look has been taken since the monitor was set, so the first
    // Update receives the whole monitor; calling Settle before it would leave the untouched parts
    // blank.
    KeptPicture kept;
    // The fixed seed gives the same numbers in every run, so a failing step can be reached again.
    std::mt19937 random(20261226);
    // Gives 0 to n - 1; n must be greater than zero.
    auto pick = [&random](int n) { return static_cast<int>(random() % n); };
    for (int step = 0; step < 150; ++step) {
        // Children are in the list too, and for them the positions below are relative to their
        // parent.
        HWND const w = windows[pick(static_cast<int>(windows.size()))];
        switch (pick(7)) {
            case 0:
                SetWindowPos(w, nullptr, pick(400), pick(300), 0, 0,
                             SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
                break;
            case 1:
                SetWindowPos(w, nullptr, 0, 0, 60 + pick(250), 50 + pick(200),
                             SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
                break;
            case 2:
                ShowWindow(w, IsWindowVisible(w) ? SW_HIDE : SW_SHOWNA);
                break;
            case 3:
                SetWindowPos(w, pick(2) ? HWND_TOP : HWND_BOTTOM, 0, 0, 0, 0,
                             SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
                break;
            case 4:
                // SetWindowRgn takes over the region it is given, so it is not deleted here. Null
                // takes the region away and restores the full rectangle.
                SetWindowRgn(w, pick(2) ? LShape(40 + pick(100), 30 + pick(100)) : nullptr, TRUE);
                break;
            case 5:
                if (pick(2)) {
                    SetWindowTextW(w, pick(2) ? u"Tools" : u"Another title");
                } else {
                    // The captioned window's frame shows whether it is active.
                    SetForegroundWindow(windows[pick(2)]);
                }
                break;
            default:
                LONG const x = pick(200);
                LONG const y = pick(150);
                // The added 1 keeps the rectangle from being empty: widths run from 1 to 90 and
                // heights from 1 to 70.
                Paint(w, RECT{x, y, x + 1 + pick(90), y + 1 + pick(70)},
                      RGB(pick(256), pick(256), pick(256)));
                break;
        }
        automation::PumpUntilIdle();
        kept.Update();
        // Checked after each step and stopped at the first mismatch, so the number printed names
        // the change that was not fully reported.
        ASSERT_TRUE(kept.MatchesScreen()) << "after step " << step;
    }
}

}  // namespace
