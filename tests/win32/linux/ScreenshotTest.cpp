// Screenshots composited from the windows, checked pixel by pixel; backing images kept between
// paints and reachable from a device context.
#include <cairo.h>

#include "platform/win32/Automation.h"
#include "platform/win32/Win32Ext.h"
#include "tests/win32/Win32TestFixture.h"

namespace automation = win32::automation;

namespace {

struct Rgb {
    int r, g, b;
};

Rgb Pixel(cairo_surface_t* s, int x, int y) {
    cairo_surface_flush(s);
    unsigned char const* data = cairo_image_surface_get_data(s);
    auto const* px =
        reinterpret_cast<uint32_t const*>(data + y * cairo_image_surface_get_stride(s)) + x;
    return Rgb{static_cast<int>((*px >> 16) & 0xFF), static_cast<int>((*px >> 8) & 0xFF),
               static_cast<int>(*px & 0xFF)};
}

::testing::AssertionResult Near(Rgb got, Rgb want, int tolerance = 1) {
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
        mBrushes.push_back(brush);
        mWindows->SetHandler(h, [brush](HWND hwnd, UINT m, WPARAM, LPARAM, LRESULT* r) {
            if (m != WM_PAINT) {
                return false;
            }
            PAINTSTRUCT ps;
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
    Solid(Rect(100, 100, 300, 200), RGB(255, 0, 0));
    HWND shaped = Solid(Rect(300, 150, 200, 200), RGB(0, 200, 0));
    // An L: the left column and the bottom row of the window.
    HRGN left = CreateRectRgn(0, 0, 50, 200);
    HRGN bottom = CreateRectRgn(0, 150, 200, 200);
    CombineRgn(left, left, bottom, RGN_OR);
    DeleteObject(bottom);
    SetWindowRgn(shaped, left, TRUE);
    HWND veil = Solid(Rect(150, 120, 300, 100), RGB(0, 0, 255), WS_EX_LAYERED | WS_EX_TRANSPARENT);
    constexpr BYTE kAlpha = 38;  // opacity 0.15
    SetLayeredWindowAttributes(veil, 0, kAlpha, LWA_ALPHA);
    automation::PumpUntilIdle();

    cairo_surface_t* shot = automation::Screenshot(RECT{0, 0, 600, 400});
    ASSERT_EQ(cairo_image_surface_get_width(shot), 600);
    COLORREF desktop = GetSysColor(COLOR_BACKGROUND);
    Rgb background{GetRValue(desktop), GetGValue(desktop), GetBValue(desktop)};
    auto blend = [](int over, int under) {
        return static_cast<int>(over * (kAlpha / 255.0) + under * (1 - kAlpha / 255.0) + 0.5);
    };
    struct Case {
        const char* name;
        POINT p;
        Rgb want;
    };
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
    automation::PumpUntilIdle();
    cairo_surface_t* before = automation::Screenshot(RECT{0, 0, 100, 100});
    COLORREF desktop = GetSysColor(COLOR_BACKGROUND);
    EXPECT_TRUE(
        Near(Pixel(before, 50, 50), {GetRValue(desktop), GetGValue(desktop), GetBValue(desktop)}));
    cairo_surface_destroy(before);
    SetLayeredWindowAttributes(veil, 0, 255, LWA_ALPHA);
    cairo_surface_t* after = automation::Screenshot(RECT{0, 0, 100, 100});
    EXPECT_TRUE(Near(Pixel(after, 50, 50), {0, 0, 255}));
    cairo_surface_destroy(after);
    HWND plain = TopLevel(Rect(0, 0, 10, 10));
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
    EXPECT_TRUE(Near(Pixel(shot, 15, 15), {255, 255, 0}));
    EXPECT_TRUE(Near(Pixel(shot, 150, 150), {255, 255, 255}));
    cairo_surface_destroy(shot);
    HDC screen = GetDC(nullptr);
    EXPECT_EQ(win32ext::GetDCSurface(screen), nullptr);
    ReleaseDC(nullptr, screen);
}

TEST_F(ScreenshotTest, APaintDeviceContextIsClippedToTheUpdateRegion) {
    HWND h = TopLevel(Rect(0, 0, 100, 100));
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
    InvalidateRect(h, &part, FALSE);
    automation::PumpUntilIdle();
    cairo_surface_t* shot = automation::Screenshot(RECT{0, 0, 100, 100});
    EXPECT_TRUE(Near(Pixel(shot, 25, 50), {0, 0, 0}));
    EXPECT_TRUE(Near(Pixel(shot, 75, 50), {255, 255, 255}));
    cairo_surface_destroy(shot);
    EXPECT_TRUE(automation::SaveMonitorScreenshotPNG(0, testing::TempDir() + "win32_monitor.png"));
    EXPECT_FALSE(automation::SaveMonitorScreenshotPNG(5, testing::TempDir() + "none.png"));
}

}  // namespace
