// Screenshots composited from the windows, checked pixel by pixel; backing images kept between
// paints and reachable from a device context.
#include <cairo.h>

#include "platform/win32/Automation.h"
#include "platform/win32/Win32Ext.h"
#include "tests/win32/Win32TestFixture.h"

namespace automation = win32::automation;

namespace {

// Puts known colours into windows, composites the desktop into a cairo image with Screenshot, and
// compares pixels with computed values. Colours come from WM_PAINT handlers or from drawing
// straight on a window's device context; handlers need PumpUntilIdle before the shot. The caller
// destroys each surface that Screenshot returns. The caption tests build on the same fixture but
// scan whole strips of the title bar, judging each pixel by where it lies between the fill and the
// text colour.
struct Rgb {
    int r, g, b;
};

// Expects an image surface with 32-bit pixels. The coordinates are not checked, so they must lie
// inside it.
Rgb Pixel(cairo_surface_t* s, int x, int y) {
    // Pending drawing must reach memory before the data is read directly.
    cairo_surface_flush(s);
    unsigned char const* data = cairo_image_surface_get_data(s);
    // The stride is in bytes and may exceed four times the width, so the row is stepped on the
    // byte pointer and only x is counted in pixels.
    auto const* px =
        reinterpret_cast<uint32_t const*>(data + y * cairo_image_surface_get_stride(s)) + x;
    // The top byte is dropped: 0xFFFF8000 reads as (255, 128, 0).
    return Rgb{static_cast<int>((*px >> 16) & 0xFF), static_cast<int>((*px >> 8) & 0xFF),
               static_cast<int>(*px & 0xFF)};
}

::testing::AssertionResult Near(Rgb got, Rgb want, int tolerance = 1) {
    // The tolerance holds for each channel by itself: with 1, (254, 1, 0) is near (255, 0, 0) but
    // (253, 0, 0) is not.
    if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
        std::abs(got.b - want.b) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "got (" << got.r << ", " << got.g << ", " << got.b << ") want (" << want.r << ", "
           << want.g << ", " << want.b << ")";
}

class ScreenshotTest : public Win32Test {
protected:
    // A popup that paints itself in one colour.
    HWND Solid(RECT rect, COLORREF color, DWORD exStyle = 0) {
        HWND h = TopLevel(rect, WS_POPUP | WS_VISIBLE, exStyle);
        HBRUSH brush = CreateSolidBrush(color);
        // The handler keeps using the brush at each paint, so it is not deleted here but in
        // TearDown.
        mBrushes.push_back(brush);
        mWindows->SetHandler(h, [brush](HWND hwnd, UINT m, WPARAM, LPARAM, LRESULT* r) {
            if (m != WM_PAINT) {
                return false;
            }
            PAINTSTRUCT ps;
            // BeginPaint validates the update region; without it WM_PAINT would keep coming.
            HDC dc = BeginPaint(hwnd, &ps);
            RECT client;
            GetClientRect(hwnd, &client);
            FillRect(dc, &client, brush);
            EndPaint(hwnd, &ps);
            *r = 0;
            return true;
        });
        return h;
    }
    void TearDown() override {
        for (HBRUSH b : mBrushes) {
            DeleteObject(b);
        }
        Win32Test::TearDown();
    }
    std::vector<HBRUSH> mBrushes;
};

TEST_F(ScreenshotTest, OverlappingLayeredAndShapedWindowsComposite) {
    // Creation order is stacking order: red at the bottom, the shaped window over it, the veil on
    // top.
    Solid(Rect(100, 100, 300, 200), RGB(255, 0, 0));
    HWND shaped = Solid(Rect(300, 150, 200, 200), RGB(0, 200, 0));
    // An L: the left column and the bottom row of the window.
    HRGN left = CreateRectRgn(0, 0, 50, 200);
    HRGN bottom = CreateRectRgn(0, 150, 200, 200);
    // The union is written back into left, so bottom is no longer needed afterwards.
    CombineRgn(left, left, bottom, RGN_OR);
    DeleteObject(bottom);
    // The system owns the region from here on, which is why left is not deleted.
    SetWindowRgn(shaped, left, TRUE);
    HWND veil = Solid(Rect(150, 120, 300, 100), RGB(0, 0, 255), WS_EX_LAYERED | WS_EX_TRANSPARENT);
    constexpr BYTE kAlpha = 38;  // opacity 0.15
    SetLayeredWindowAttributes(veil, 0, kAlpha, LWA_ALPHA);
    automation::PumpUntilIdle();

    cairo_surface_t* shot = automation::Screenshot(RECT{0, 0, 600, 400});
    ASSERT_EQ(cairo_image_surface_get_width(shot), 600);
    COLORREF desktop = GetSysColor(COLOR_BACKGROUND);
    Rgb background{GetRValue(desktop), GetGValue(desktop), GetBValue(desktop)};
    // Mixes one channel and rounds to nearest: blend(255, 0) is 38 and blend(0, 255) is 217, so
    // the veil over red is (217, 0, 38).
    auto blend = [](int over, int under) {
        return static_cast<int>(over * (kAlpha / 255.0) + under * (1 - kAlpha / 255.0) + 0.5);
    };
    struct Case {
        const char* name;
        POINT p;
        Rgb want;
    };
    // Points are on the screen. (380, 250) is (80, 100) in the shaped window, right of its
    // 50-pixel column and above its bottom row at 150, so the red window shows through. (450, 250)
    // is cut out too, but the red window ends at x 400, leaving the desktop.
    const Case cases[] = {
        {"desktop", {50, 50}, background},
        {"red window alone", {120, 110}, {255, 0, 0}},
        {"veil over red", {200, 150}, {blend(0, 255), 0, blend(255, 0)}},
        {"veil over desktop",
         {440, 130},
         {blend(0, background.r), blend(0, background.g), blend(255, background.b)}},
        {"shaped window, inside its region", {320, 250}, {0, 200, 0}},
        {"shaped window's cut-out shows red", {380, 250}, {255, 0, 0}},
        {"shaped window's cut-out shows desktop", {450, 250}, background},
        {"shaped window's bottom row", {450, 330}, {0, 200, 0}},
        {"veil over the shaped window", {320, 200}, {0, blend(0, 200), blend(255, 0)}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(Near(Pixel(shot, c.p.x, c.p.y), c.want));
    }
    cairo_surface_destroy(shot);
}

TEST_F(ScreenshotTest, ALayeredWindowShowsOnlyOnceItsAttributesAreSet) {
    HWND veil = Solid(Rect(0, 0, 100, 100), RGB(0, 0, 255), WS_EX_LAYERED);
    // The window has painted by now, so what keeps it out of the first shot is the missing
    // attributes and not a missing paint.
    automation::PumpUntilIdle();
    cairo_surface_t* before = automation::Screenshot(RECT{0, 0, 100, 100});
    COLORREF desktop = GetSysColor(COLOR_BACKGROUND);
    EXPECT_TRUE(
        Near(Pixel(before, 50, 50), {GetRValue(desktop), GetGValue(desktop), GetBValue(desktop)}));
    cairo_surface_destroy(before);
    SetLayeredWindowAttributes(veil, 0, 255, LWA_ALPHA);
    // No pump is needed: the earlier paint is still in the window's image, and only its visibility
    // changed.
    cairo_surface_t* after = automation::Screenshot(RECT{0, 0, 100, 100});
    EXPECT_TRUE(Near(Pixel(after, 50, 50), {0, 0, 255}));
    cairo_surface_destroy(after);
    HWND plain = TopLevel(Rect(0, 0, 10, 10));
    // The call fails for a window without WS_EX_LAYERED.
    EXPECT_FALSE(SetLayeredWindowAttributes(plain, 0, 10, LWA_ALPHA));
}

TEST_F(ScreenshotTest, TheBackingImageIsKeptBetweenPaintsAndThroughResizes) {
    HWND h = TopLevel(Rect(10, 10, 100, 80));
    HDC dc = GetDC(h);
    cairo_surface_t* surface = win32ext::GetDCSurface(dc);
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(cairo_image_surface_get_format(surface), CAIRO_FORMAT_ARGB32);
    EXPECT_EQ(cairo_image_surface_get_width(surface), 100);
    cairo_t* cr = win32ext::CreateDCContext(dc);
    cairo_set_source_rgb(cr, 1, 1, 0);
    cairo_rectangle(cr, 0, 0, 20, 20);
    cairo_fill(cr);
    cairo_destroy(cr);
    ReleaseDC(h, dc);
    EXPECT_EQ(win32ext::GetDCSurface(dc), nullptr);  // released

    SetWindowPos(h, nullptr, 0, 0, 200, 160, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    automation::PumpUntilIdle();  // the window does not repaint the old part
    cairo_surface_t* shot = automation::Screenshot(RECT{0, 0, 300, 300});
    // Screen (15, 15) is (5, 5) in the window, inside the 20-pixel yellow square; (150, 150) is
    // (140, 140), in the part the growth added.
    EXPECT_TRUE(Near(Pixel(shot, 15, 15), {255, 255, 0}));
    EXPECT_TRUE(Near(Pixel(shot, 150, 150), {255, 255, 255}));
    cairo_surface_destroy(shot);
    HDC screen = GetDC(nullptr);
    // The screen's device context has no backing image to hand out.
    EXPECT_EQ(win32ext::GetDCSurface(screen), nullptr);
    ReleaseDC(nullptr, screen);
}

// Pixels a shrink hid are not brought back by growing again: what a resize uncovers is white.
// A surface someone still holds across a resize is theirs: what they draw on it later does not
// reach the window's new image.
TEST_F(ScreenshotTest, AResizeUncoversWhiteAndLeavesAHeldSurfaceApart) {
    HWND h = TopLevel(Rect(10, 10, 120, 100));
    // Draws outside WM_PAINT, so no later paint repeats the colour: what a shot shows afterwards
    // is what the image kept.
    auto fill = [&](double r, double g, double b) {
        HDC dc = GetDC(h);
        cairo_t* cr = win32ext::CreateDCContext(dc);
        cairo_set_source_rgb(cr, r, g, b);
        cairo_paint(cr);
        cairo_destroy(cr);
        ReleaseDC(h, dc);
    };
    // Takes screen coordinates; the window's corner is at (10, 10), so (40, 40) is (30, 30) inside
    // it.
    auto pixelAt = [&](int x, int y) {
        cairo_surface_t* shot = automation::Screenshot(RECT{0, 0, 300, 300});
        Rgb p = Pixel(shot, x, y);
        cairo_surface_destroy(shot);
        return p;
    };
    auto resize = [&](int cx, int cy) {
        SetWindowPos(h, nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        automation::PumpUntilIdle();
    };
    fill(1, 0, 0);
    // Leaves screen x 10 to 70 and y 10 to 60; the red beyond that is lost.
    resize(60, 50);
    EXPECT_TRUE(Near(pixelAt(40, 40), {255, 0, 0}));
    resize(120, 100);
    EXPECT_TRUE(Near(pixelAt(40, 40), {255, 0, 0}));       // kept through both
    // This pixel is (90, 20) in the window: red at first, then beyond the width of 60.
    EXPECT_TRUE(Near(pixelAt(100, 30), {255, 255, 255}));  // uncovered to the right
    EXPECT_TRUE(Near(pixelAt(30, 90), {255, 255, 255}));   // and below
    EXPECT_TRUE(Near(pixelAt(100, 90), {255, 255, 255}));

    HDC dc = GetDC(h);
    // The cairo context holds its own reference to the surface, so it stays usable after ReleaseDC
    // and after the resize.
    cairo_t* held = win32ext::CreateDCContext(dc);
    ReleaseDC(h, dc);
    resize(80, 70);
    cairo_set_source_rgb(held, 0, 0, 1);
    cairo_paint(held);
    cairo_destroy(held);
    // Blue here would mean that the held surface is still the window's image.
    EXPECT_TRUE(Near(pixelAt(40, 40), {255, 0, 0}));
    resize(120, 100);
    // Growing back must uncover neither the old red nor the blue drawn on the held surface.
    EXPECT_TRUE(Near(pixelAt(100, 90), {255, 255, 255}));
}

TEST_F(ScreenshotTest, APaintDeviceContextIsClippedToTheUpdateRegion) {
    HWND h = TopLevel(Rect(0, 0, 100, 100));
    // Lets the first full paint finish before the handler is set, so that the update region later
    // holds the invalidated half alone.
    automation::PumpUntilIdle();
    mWindows->SetHandler(h, [](HWND hwnd, UINT m, WPARAM, LPARAM, LRESULT* r) {
        if (m != WM_PAINT) {
            return false;
        }
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        cairo_t* cr = win32ext::CreateDCContext(dc);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);  // only the invalid part changes
        cairo_destroy(cr);
        EndPaint(hwnd, &ps);
        *r = 0;
        return true;
    });
    RECT part{0, 0, 50, 100};
    // Only the left half is invalid, so cairo_paint, which fills everything inside the clip, must
    // stop at x 50.
    InvalidateRect(h, &part, FALSE);
    automation::PumpUntilIdle();
    cairo_surface_t* shot = automation::Screenshot(RECT{0, 0, 100, 100});
    EXPECT_TRUE(Near(Pixel(shot, 25, 50), {0, 0, 0}));
    EXPECT_TRUE(Near(Pixel(shot, 75, 50), {255, 255, 255}));
    cairo_surface_destroy(shot);
    EXPECT_TRUE(automation::SaveMonitorScreenshotPNG(0, testing::TempDir() + "win32_monitor.png"));
    // There is no monitor with index 5, so the call fails.
    EXPECT_FALSE(automation::SaveMonitorScreenshotPNG(5, testing::TempDir() + "none.png"));
}

}  // namespace

// Captions show the window text in the caption-text colour of their state, left-aligned and cut
// off before the caption buttons. Glyph pixels are not compared, only where text shows at all.
class CaptionTextTest : public ScreenshotTest {
protected:
    // What a caption should look like, worked out from system metrics and colours and not from the
    // shot it is compared with.
    struct Caption {
        RECT bar;          // screen rectangle of the caption bar
        LONG buttonsLeft;  // left end of the caption buttons
        Rgb fill;          // the caption's colour
        Rgb text;          // the caption text's colour
    };
    static Rgb SysRgb(int index) {
        COLORREF c = GetSysColor(index);
        return Rgb{GetRValue(c), GetGValue(c), GetBValue(c)};
    }
    // The caption lies between the frame and the client area; its buttons (close, and maximize
    // and minimize when the style has them) are each one caption-button width from the right.
    static Caption CaptionOf(HWND h, bool tool, int buttons, bool active) {
        RECT window;
        GetWindowRect(h, &window);
        POINT client{0, 0};
        ClientToScreen(h, &client);
        // The left frame's width, also used for the right side.
        LONG border = client.x - window.left;
        LONG height = GetSystemMetrics(tool ? SM_CYSMCAPTION : SM_CYCAPTION);
        LONG button = GetSystemMetrics(tool ? SM_CXSMSIZE : SM_CXSIZE);
        // The bar sits directly on the client area, so its top is found by going up one caption
        // height from there.
        RECT bar{window.left + border, client.y - height, window.right - border, client.y};
        // With no buttons this is the bar's right end, and the whole bar is free for text.
        return Caption{bar, bar.right - buttons * button,
                       SysRgb(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION),
                       SysRgb(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT)};
    }
    // Pixels of columns [left, right) of the caption that are a blend of the caption colour
    // and at least half the text colour; fails when any pixel there is neither fill nor a blend
    // of fill and text.
    static ::testing::AssertionResult CountTextPixels(cairo_surface_t* shot, Caption const& c,
                                                      LONG left, LONG right, int* count) {
        *count = 0;
        int const fill[3] = {c.fill.r, c.fill.g, c.fill.b};
        int const text[3] = {c.text.r, c.text.g, c.text.b};
        for (LONG y = c.bar.top; y < c.bar.bottom; ++y) {
            for (LONG x = left; x < right; ++x) {
                Rgb p = Pixel(shot, x, y);
                int const got[3] = {p.r, p.g, p.b};
                double share[3];
                for (int k = 0; k < 3; ++k) {
                    // The share of text colour in this channel: 0 is pure fill, 1 is pure text.
                    // With fill 0 and text 255, a value of 128 gives about 0.5. It divides by the
                    // difference, so fill and text must differ in each channel.
                    share[k] = double(fill[k] - got[k]) / (fill[k] - text[k]);
                }
                // A true blend has the same share in all three channels, give or take rounding; a
                // foreign colour makes them disagree or fall outside 0 to 1.
                bool blend = std::abs(share[0] - share[1]) < 0.05 &&
                             std::abs(share[1] - share[2]) < 0.05 && share[0] > -0.02 &&
                             share[0] < 1.02;
                // Stops at the first foreign pixel, so count is then only partial.
                if (!blend) {
                    return ::testing::AssertionFailure()
                           << "pixel (" << x << ", " << y << ") is (" << p.r << ", " << p.g << ", "
                           << p.b << "), not a blend of caption and text colours";
                }
                *count += share[0] >= 0.5;
            }
        }
        return ::testing::AssertionSuccess();
    }
};

TEST_F(CaptionTextTest, TitlesShowLeftAlignedInTheirStatesColourAndStopBeforeTheButtons) {
    struct Case {
        const char* name;
        DWORD style;
        DWORD exStyle;
        int buttons;
        bool active;
    };
    const Case cases[] = {
        {"active window", WS_OVERLAPPEDWINDOW, 0, 3, true},
        {"inactive window", WS_OVERLAPPEDWINDOW, 0, 3, false},
        {"caption with a close box only", WS_CAPTION | WS_SYSMENU, 0, 1, true},
        {"caption without buttons", WS_CAPTION, 0, 0, true},
        {"tool window", WS_CAPTION | WS_SYSMENU, WS_EX_TOOLWINDOW, 1, true},
    };
    // If text and caption had the same colour, text could not be told from an empty bar.
    ASSERT_NE(GetSysColor(COLOR_CAPTIONTEXT), GetSysColor(COLOR_ACTIVECAPTION));
    ASSERT_NE(GetSysColor(COLOR_INACTIVECAPTIONTEXT), GetSysColor(COLOR_INACTIVECAPTION));
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        bool tool = (c.exStyle & WS_EX_TOOLWINDOW) != 0;
        HWND h = TopLevel(Rect(100, 100, 500, 200), c.style | WS_VISIBLE, c.exStyle);
        // Stands clear of the caption, which ends by x 600, and gives the inactive case a window
        // to take the activation.
        HWND other = TopLevel(Rect(700, 100, 100, 100));
        SetActiveWindow(c.active ? h : other);
        // The expected colours depend on which window is active, so the rest is pointless if this
        // fails.
        ASSERT_EQ(GetActiveWindow(), c.active ? h : other);
        SetWindowTextW(h, W32TEXT("Hello"));
        automation::PumpUntilIdle();
        // Stays valid for all three titles, as changing the text moves neither the frame nor the
        // buttons.
        Caption cap = CaptionOf(h, tool, c.buttons, c.active);
        // Outside the caption buttons the bar is all caption colour or text over it.
        cairo_surface_t* shot = automation::Screenshot(RECT{0, 0, 900, 400});
        int title = 0;
        EXPECT_TRUE(CountTextPixels(shot, cap, cap.bar.left, cap.bar.left + 50, &title));
        EXPECT_GE(title, 10) << "no text at the caption's left end";
        int empty = 0;
        // Starts at 80 because the short title has ended by then; columns 50 to 80 are not
        // examined, as the exact end depends on the font.
        EXPECT_TRUE(CountTextPixels(shot, cap, cap.bar.left + 80, cap.buttonsLeft, &empty));
        EXPECT_EQ(empty, 0) << "text in the empty part of the caption";
        cairo_surface_destroy(shot);

        // A title too long for the caption runs up to the buttons and no further.
        SetWindowTextW(h, W32TEXT("MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM"));
        // Taken without a pump: the new title must show in the very next shot.
        shot = automation::Screenshot(RECT{0, 0, 900, 400});
        int nearButtons = 0;
        EXPECT_TRUE(
            CountTextPixels(shot, cap, cap.buttonsLeft - 40, cap.buttonsLeft - 2, &nearButtons));
        EXPECT_GE(nearButtons, 10) << "a long title stops short of the buttons";
        LONG closeLeft = cap.bar.right - GetSystemMetrics(tool ? SM_CXSMSIZE : SM_CXSIZE);
        int onButtons = 0;
        // Begins two columns before the buttons and leaves out the close box. With three buttons
        // it covers minimize and maximize, with one just those two columns, and with none the last
        // two columns of the bar.
        EXPECT_TRUE(CountTextPixels(shot, cap, cap.buttonsLeft - 2,
                                    c.buttons ? closeLeft : cap.bar.right, &onButtons));
        EXPECT_EQ(onButtons, 0) << "text over the caption buttons";
        cairo_surface_destroy(shot);

        // Without text the caption is empty.
        SetWindowTextW(h, W32TEXT(""));
        shot = automation::Screenshot(RECT{0, 0, 900, 400});
        int none = 0;
        // Also shows that nothing of the long title before it is left behind.
        EXPECT_TRUE(CountTextPixels(shot, cap, cap.bar.left, cap.buttonsLeft, &none));
        EXPECT_EQ(none, 0);
        cairo_surface_destroy(shot);
        // Both windows go before the next case, which puts its own in the same places and needs
        // them uncovered.
        DestroyWindow(h);
        DestroyWindow(other);
    }
}
