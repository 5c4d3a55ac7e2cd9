// A node paints through its window; the pixels are read from a screenshot of the desktop.
#include "platform/moxui/drawing/Drawbot.h"
#include "platform/moxui/drawing/SurfaceP.h"
#include "platform/moxui/drawing/ThemeColors.h"
#include "tests/moxui/DesktopFixture.h"
#include "tests/moxui/Pixels.h"

namespace moxui::testing {
namespace {

using drawbot::BrushP;
using drawbot::ColorRGBA;
using drawbot::LinearShaderP;
using drawbot::PathP;
using drawbot::PenP;
using drawbot::SurfaceP;

ColorRGBA const kRed(1, 0, 0);
ColorRGBA const kGreen(0, 1, 0);
ColorRGBA const kBlue(0, 0, 1);
ColorRGBA const kWhite(1, 1, 1);
ColorRGBA const kBlack(0, 0, 0);

// A background around two "border frames", a stroked outline, a gradient and a label.
class PaintingView : public UI_SubView {
public:
    PaintingView() {
        UI_SetLocalRectF(RectT<float>(20, 10, 300, 200));
        UI_Show(true);
    }
    bool UI_SupportsDrawbot() const override { return true; }
    void UI_Draw(Drawbot* drawbot) const override {
        SurfaceP s(drawbot->GetSupplier(), drawbot->GetSurface());
        s.FillRect(RectT<float>(0, 0, 300, 200), kWhite);
        {
            SurfaceP::StateSaver saved(s.GetSurface());
            PathP around;
            around.AddRect(RectT<float>(0, 0, 100, 100));
            around.AddRect(RectT<float>(10, 10, 30, 30));
            around.AddRect(RectT<float>(50, 50, 40, 40));
            s.ClipPath(around);
            s.FillRect(s.GetClipBounds(), ui::GetColor(ui::kColorWindowBackground));
        }
        s.SetAntiAlias(false);
        s.StrokeRect(RectT<float>(110.5f, 10.5f, 40, 40), PenP(kRed, 1.0f));
        RectT<float> const g(200, 0, 20, 100);
        s.FillRect(g, BrushP(LinearShaderP::Vertical(g, kBlue, kGreen)));
        drawbot::FontP const font(drawbot->GetSupplier(), 0);
        s.DrawText(u"Workspace", font, kBlack, RectT<float>(110, 120, 180, 40));
        UI_Node::UI_Draw(drawbot);
    }
};

class Filler : public UI_SubView {
public:
    Filler(RectT<float> r, ColorRGBA c) : mColor(c) {
        UI_SetLocalRectF(r);
        UI_Show(true);
    }
    bool UI_SupportsDrawbot() const override { return true; }
    void UI_Draw(Drawbot* drawbot) const override {
        // Wider than the node: the toolkit clips a child to its rectangle.
        drawbot->GetSurface()->FillRect(RectT<float>(-50, -50, 500, 500), mColor);
    }

private:
    ColorRGBA mColor;
};

TEST_F(DesktopTest, NodePaintsFillsStrokesClippedPathsGradientsAndText) {
    auto window = MakeWindow(RectT<long>(100, 100, 400, 300));
    auto view = Add<PaintingView>(window.get());
    Add<Filler>(view.get(), RectT<float>(240, 10, 20, 20), kRed);
    window->UI_Invalidate(nullptr);
    window->UI_UpdateNow();

    // The view's top-left corner is at (120, 110) on the screen.
    cairo_surface_t* shot = win32::automation::Screenshot(RECT{120, 110, 420, 310});
    ASSERT_NE(shot, nullptr);
    ColorRGBA const frame = ui::GetColor(ui::kColorWindowBackground);
    auto isFrame = [&](int x, int y) {
        return Near(PixelAt(shot, x, y), To255(frame.red), To255(frame.green), To255(frame.blue));
    };
    // Even-odd clip: the background fills around the two inner rectangles, not inside them.
    EXPECT_TRUE(isFrame(5, 5));
    EXPECT_TRUE(isFrame(45, 45));
    EXPECT_TRUE(Near(PixelAt(shot, 20, 20), 255, 255, 255));
    EXPECT_TRUE(Near(PixelAt(shot, 70, 70), 255, 255, 255));
    EXPECT_TRUE(Near(PixelAt(shot, 105, 50), 255, 255, 255));  // outside the clip path
    // A 1-pixel outline, nothing inside it.
    EXPECT_TRUE(Near(PixelAt(shot, 110, 30), 255, 0, 0));
    EXPECT_TRUE(Near(PixelAt(shot, 150, 30), 255, 0, 0));
    EXPECT_TRUE(Near(PixelAt(shot, 130, 30), 255, 255, 255));
    // Vertical gradient: blue at the top, green at the bottom.
    auto const top = PixelAt(shot, 210, 0);
    auto const bottom = PixelAt(shot, 210, 99);
    EXPECT_GT(top.b, 240);
    EXPECT_LT(top.g, 15);
    EXPECT_GT(bottom.g, 240);
    EXPECT_LT(bottom.b, 15);
    // Text: dark pixels inside its box only.
    int dark = 0;
    for (int y = 110; y < 170; ++y) {
        for (int x = 105; x < 300; ++x) {
            if (PixelAt(shot, x, y).r < 100) {
                ++dark;
                EXPECT_TRUE(y >= 120 && y < 160) << x << "," << y;
            }
        }
    }
    EXPECT_GT(dark, 30);
    // The child is clipped to its own rectangle.
    EXPECT_TRUE(Near(PixelAt(shot, 250, 20), 255, 0, 0));
    EXPECT_TRUE(Near(PixelAt(shot, 265, 20), 255, 255, 255));
    cairo_surface_destroy(shot);
}

TEST_F(DesktopTest, HiddenNodesAreNotDrawnAndInvalidateRepaints) {
    auto window = MakeWindow(RectT<long>(100, 100, 100, 100));
    auto red = Add<Filler>(window.get(), RectT<float>(0, 0, 50, 50), kRed);
    window->UI_UpdateNow();
    auto pixel = [](LONG x, LONG y) {
        cairo_surface_t* shot = win32::automation::Screenshot(RECT{x, y, x + 1, y + 1});
        RGB const c = PixelAt(shot, 0, 0);
        cairo_surface_destroy(shot);
        return c;
    };
    EXPECT_TRUE(Near(pixel(110, 110), 255, 0, 0));
    red->UI_Show(false);
    Add<Filler>(window.get(), RectT<float>(0, 0, 100, 100), kBlue)->UI_Show(true);
    win32::automation::PumpUntilIdle();
    EXPECT_TRUE(Near(pixel(110, 110), 0, 0, 255));
}

}  // namespace
}  // namespace moxui::testing
