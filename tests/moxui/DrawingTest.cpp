// Drawing on an offscreen surface, checked pixel by pixel.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/moxcore/Error.h"
#include "platform/moxui/drawing/CairoImage.h"
#include "platform/moxui/drawing/CairoSurface.h"
#include "platform/moxui/drawing/Drawbot.h"
#include "platform/moxui/drawing/SurfaceP.h"
#include "platform/moxui/drawing/Theme.h"
#include "platform/moxui/drawing/ThemeColors.h"
#include "tests/moxui/Pixels.h"

using moxcore::PointT;
using moxcore::RectT;
using namespace moxui::drawbot;
using moxui::testing::Near;
using moxui::testing::PixelAt;

namespace {

// The members are built in the order they are declared, each from the ones before it, and
// destroyed in reverse. The supplier must therefore stay first and the wrapper mSurface last, as
// it is given plain pointers to the other two. The 100 by 80 image starts fully transparent, so an
// alpha of 0 in the tests means that nothing was drawn there.
class DrawingTest : public ::testing::Test {
protected:
    DrawingTest()
        : mSupplier(NewOSSupplier()),
          mSurfaceOwner(mSupplier->NewImageSurface(100, 80)),
          mSurface(mSupplier.get(), mSurfaceOwner.get()) {}

    // The cast is unchecked and holds only while the supplier's image surfaces are CairoSurface
    // objects. The result still belongs to mSurfaceOwner.
    cairo_surface_t* Image() {
        return static_cast<CairoSurface*>(mSurfaceOwner.get())->GetTarget();
    }

    std::unique_ptr<SupplierInterface> mSupplier;
    std::unique_ptr<SurfaceInterface> mSurfaceOwner;
    SurfaceP mSurface;
};

ColorRGBA const kRed(1, 0, 0);
ColorRGBA const kBlue(0, 0, 1);
ColorRGBA const kWhite(1, 1, 1);

// A rectangle is left, top, width and height, so this one covers columns 10 to 29 and rows 10 to
// 14. The checks take its first and last pixel, then the neighbours just right of and just below
// the last one.
TEST_F(DrawingTest, FillRectCoversExactlyItsPixels) {
    mSurface.SetAntiAlias(false);
    mSurface.FillRect(RectT<float>(10, 10, 20, 5), kRed);
    EXPECT_TRUE(Near(PixelAt(Image(), 10, 10), 255, 0, 0));
    EXPECT_TRUE(Near(PixelAt(Image(), 29, 14), 255, 0, 0));
    EXPECT_EQ(PixelAt(Image(), 30, 14).a, 0);
    EXPECT_EQ(PixelAt(Image(), 29, 15).a, 0);
}

TEST_F(DrawingTest, EvenOddClipLeavesInnerRectanglesOut) {
    // The background around border frames: a window rectangle with two frames inside it.
    PathP path(mSupplier.get());
    // Under the even-odd rule a point is inside when an odd number of rectangles contains it. (5,
    // 5) lies in one and is painted; (15, 15) lies in two and is left out. (29, 29) is the last
    // pixel of the first frame, whose edge is at 10 + 20 = 30.
    path.AddRect(RectT<float>(0, 0, 100, 80));
    path.AddRect(RectT<float>(10, 10, 20, 20));
    path.AddRect(RectT<float>(60, 40, 30, 30));
    mSurface.PushState();
    mSurface.ClipPath(path);
    mSurface.FillRect(mSurface.GetClipBounds(), kBlue);
    mSurface.PopState();
    EXPECT_TRUE(Near(PixelAt(Image(), 5, 5), 0, 0, 255));
    EXPECT_TRUE(Near(PixelAt(Image(), 45, 35), 0, 0, 255));
    EXPECT_EQ(PixelAt(Image(), 15, 15).a, 0);
    EXPECT_EQ(PixelAt(Image(), 29, 29).a, 0);
    EXPECT_EQ(PixelAt(Image(), 75, 55).a, 0);
    EXPECT_TRUE(Near(PixelAt(Image(), 95, 75), 0, 0, 255));
    // The clip is gone with the restored state.
    mSurface.FillRect(RectT<float>(0, 0, 100, 80), kRed);
    EXPECT_TRUE(Near(PixelAt(Image(), 15, 15), 255, 0, 0));
}

TEST_F(DrawingTest, ClipBoundsFollowClipsAndSubSurfaces) {
    EXPECT_EQ(mSurface.GetClipBounds(), RectT<float>(0, 0, 100, 80));
    mSurface.PushState();
    mSurface.ClipRect(RectT<float>(10, 20, 50, 50));
    // Clips intersect. The first spans x 10 to 60 and y 20 to 70, the second x 30 to 130 and y 0
    // to 40, which leaves x 30 to 60 and y 20 to 40.
    mSurface.ClipRect(RectT<float>(30, 0, 100, 40));
    EXPECT_EQ(mSurface.GetClipBounds(), RectT<float>(30, 20, 30, 20));
    {
        // The 100 by 100 asked for is cut by the parent's clip, which ends at (60, 40). Measured
        // from the new origin that is 60 - 40 = 20 wide and 40 - 25 = 15 high.
        auto sub = mSurface->NewSubSurface(RectT<float>(40, 25, 100, 100));
        // The sub-surface's origin is (40, 25); it keeps the parent's clip.
        EXPECT_EQ(sub->GetClipBounds(), RectT<float>(0, 0, 20, 15));
        // Lands on the parent's columns 40 to 44 and rows 25 to 29.
        sub->FillRect(RectT<float>(0, 0, 5, 5), kRed);
        sub->PushState();  // left unbalanced on purpose: the sub-surface undoes it
        sub->Translate(50, 50);
    }
    EXPECT_TRUE(Near(PixelAt(Image(), 40, 25), 255, 0, 0));
    EXPECT_EQ(PixelAt(Image(), 39, 25).a, 0);
    // The sub-surface ended with its scope, and neither its extra PushState nor its Translate may
    // show in the parent.
    EXPECT_EQ(mSurface.GetClipBounds(), RectT<float>(30, 20, 30, 20));
    mSurface.PopState();
    mSurface.PopState();  // one too many: ignored
    EXPECT_EQ(mSurface.GetClipBounds(), RectT<float>(0, 0, 100, 80));
}

TEST_F(DrawingTest, AntiAliasingOffGivesHardEdges) {
    mSurface.SetAntiAlias(false);
    EXPECT_FALSE(mSurface.GetAntiAlias());
    mSurface.FillRect(RectT<float>(10.5f, 10.5f, 10, 10), kRed);
    // The edges lie at 10.5 and 20.5, so columns 9 to 21 take in both edges and a pixel outside
    // each. Whether a half covered pixel is painted is left open; only a partial alpha fails.
    for (int x = 9; x <= 21; ++x) {
        int const a = PixelAt(Image(), x, 15).a;
        EXPECT_TRUE(a == 0 || a == 255) << "x " << x << " alpha " << a;
    }
    mSurface.SetAntiAlias(true);
    // Rows 40 to 50 are still untouched by the first rectangle. Column 10 is half covered, so its
    // alpha must lie strictly between the two extremes.
    mSurface.FillRect(RectT<float>(10.5f, 40.5f, 10, 10), kRed);
    int const edge = PixelAt(Image(), 10, 45).a;
    EXPECT_GT(edge, 0);
    EXPECT_LT(edge, 255);
}

TEST_F(DrawingTest, StrokeAndFillPathsWithCurves) {
    mSurface.SetAntiAlias(false);
    PathP tab;
    tab.MoveTo({10, 70}).LineTo({50, 70});
    // The curve runs from (50, 70) to (70, 10) and passes (60, 40) halfway. It is near x 65 at
    // height 15, which puts column 62 inside, and near x 55 at height 65, which puts column 68
    // outside.
    tab.CurveTo({60, 70}, {60, 10}, {70, 10});
    tab.LineTo({10, 10}).Close();
    mSurface.FillPath(tab, BrushP(kBlue));
    // A line one unit wide centred on 80.5 covers exactly pixel column 80. Without the half pixel
    // offset it would straddle two columns.
    mSurface.StrokeRect(RectT<float>(80.5f, 10.5f, 10, 10), PenP(kRed, 1.0f));
    EXPECT_TRUE(Near(PixelAt(Image(), 20, 40), 0, 0, 255));
    EXPECT_TRUE(Near(PixelAt(Image(), 62, 15), 0, 0, 255));  // inside the curve's bulge
    EXPECT_EQ(PixelAt(Image(), 68, 65).a, 0);                // outside it
    EXPECT_TRUE(Near(PixelAt(Image(), 80, 15), 255, 0, 0));  // the stroked outline
    EXPECT_EQ(PixelAt(Image(), 85, 15).a, 0);                // not filled
}

TEST_F(DrawingTest, VerticalGradientRunsTopToBottom) {
    RectT<float> const r(0, 0, 10, 80);
    mSurface.FillRect(r, BrushP(LinearShaderP::Vertical(r, kWhite, ColorRGBA(0, 0, 0))));
    auto const top = PixelAt(Image(), 5, 0);
    auto const middle = PixelAt(Image(), 5, 40);
    auto const bottom = PixelAt(Image(), 5, 79);
    EXPECT_GT(top.r, 245);
    // A row takes the colour at its centre: row 40 lies at 40.5 / 80, about 0.506 of the way, and
    // 255 * 0.494 is about 126. In the same way row 0 comes to about 253 and row 79 to about 2.
    EXPECT_NEAR(middle.r, 126, 6);
    EXPECT_LT(bottom.r, 10);
}

TEST(DrawingSurface, SurfaceWithoutGradientsPaintsTheStartColour) {
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 10, 10);
    {
        CairoSurface surface(image, /*supportsLinearShaders=*/false);
        EXPECT_FALSE(surface.SupportsLinearShaders());
        RectT<float> const r(0, 0, 10, 10);
        surface.FillRect(r, BrushP(LinearShaderP::Vertical(r, kRed, kBlue)));
    }
    // Row 9 is the last one, where a working gradient would be almost pure blue, so red here can
    // only be the start colour. The surface object has ended by now, while the image still belongs
    // to the test, which destroys it below.
    EXPECT_TRUE(Near(PixelAt(image, 5, 9), 255, 0, 0));
    cairo_surface_destroy(image);
}

// Sizes measured again come out the same, and belong to their own font and text: the same text
// in another size, family or weight, and another text in the same font, measure apart.
TEST_F(DrawingTest, TextSizesBelongToTheirFontAndText) {
    FontP small(mSupplier.get(), "DejaVu Sans", 11.0f);
    FontP large(mSupplier.get(), "DejaVu Sans", 22.0f);
    FontP bold(mSupplier.get(), "DejaVu Sans Bold", 11.0f);
    FontP mono(mSupplier.get(), "DejaVu Sans Mono", 11.0f);
    auto const first = small.MeasureText(u"Panel");
    EXPECT_EQ(small.MeasureText(u"Panel").x, first.x);
    // A separate font object of the same name and size must agree with the first one.
    EXPECT_EQ(FontP(mSupplier.get(), "DejaVu Sans", 11.0f).MeasureText(u"Panel").y, first.y);
    auto const twice = large.MeasureText(u"Panel");
    // Double the size gives roughly double the extent; the factor 1.6 leaves room for rounding in
    // the font's metrics.
    EXPECT_GT(twice.x, first.x * 1.6f);
    EXPECT_GT(twice.y, first.y * 1.6f);
    EXPECT_GT(bold.MeasureText(u"Panel").x, first.x);
    EXPECT_NE(mono.MeasureText(u"Panel").x, first.x);
    EXPECT_GT(small.MeasureText(u"Panels").x, first.x);
    // Asked once more after the other fonts and texts, so a size remembered under too coarse a key
    // would show up here.
    EXPECT_EQ(small.MeasureText(u"Panel").x, first.x);
}

TEST_F(DrawingTest, TextIsMeasuredAndDrawnWithTheStandardFont) {
    EXPECT_EQ(moxui::ui::GetFontName(0), "DejaVu Sans");
    EXPECT_EQ(moxui::ui::GetFontSize(0), 11.0f);
    FontP font(mSupplier.get(), 0);
    EXPECT_EQ(font.GetName(), "DejaVu Sans");
    auto const one = font.MeasureText(u"W");
    auto const three = font.MeasureText(u"WWW");
    EXPECT_GT(one.x, 4.0f);
    // Three letters may differ from three times one letter by rounding, hence the tolerance of two
    // pixels.
    EXPECT_NEAR(three.x, 3 * one.x, 2.0f);
    EXPECT_GT(one.y, 8.0f);
    EXPECT_LT(one.y, 20.0f);
    EXPECT_EQ(font.MeasureText(u"").x, 0.0f);

    // The white ground is needed for the count below, where the zeroed pixels of a blank image
    // would pass for dark ones.
    mSurface.FillRect(RectT<float>(0, 0, 100, 80), kWhite);
    mSurface.DrawText(u"Hello", font, ColorRGBA(0, 0, 0), RectT<float>(0, 0, 100, 40),
                      TextAlignment::kLeft);
    int dark = 0;
    int darkRightHalf = 0;
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 100; ++x) {
            if (PixelAt(Image(), x, y).r < 128) {
                ++dark;
                EXPECT_LT(y, 40) << "text outside its box at y " << y;
                // The comparison adds 0 or 1, so this counts the dark pixels in columns 50 to 99.
                darkRightHalf += x >= 50;
            }
        }
    }
    // Without this check the test would also pass on an image where no text was drawn at all.
    EXPECT_GT(dark, 20);
    EXPECT_EQ(darkRightHalf, 0);  // "Hello" in 11 px is narrower than 50 px, left aligned
}

// The pixels of "Hello" drawn on a new white image through a transformation scaling by `scale`.
std::vector<std::uint32_t> DrawnHello(SupplierInterface const* supplier, float scale) {
    std::unique_ptr<SurfaceInterface> owner = supplier->NewImageSurface(100, 80);
    // Filled before the transformation is set, so the white covers the whole image at any scale.
    // The text box does scale: at 2.5 its 45 by 38 become 112.5 by 95, more than the image holds,
    // and the image edge cuts it.
    owner->FillRect(RectT<float>(0, 0, 100, 80), kWhite);
    owner->Concat(Matrix(scale, 0, 0, scale, 0, 0));
    FontP font(supplier, 0);
    owner->DrawText(u"Hello", font, ColorRGBA(0, 0, 0), RectT<float>(0, 0, 45, 38),
                    TextAlignment::kCenter);
    cairo_surface_t* image = static_cast<CairoSurface*>(owner.get())->GetTarget();
    // Cairo may still hold back drawing, so the surface is flushed before its memory is read
    // directly.
    cairo_surface_flush(image);
    std::vector<std::uint32_t> pixels(100 * 80);
    for (int y = 0; y < 80; ++y) {
        // Copied row by row because the stride is cairo's choice and may exceed the pixels of a
        // row. The result is packed at 100 pixels per row and outlives the surface.
        std::memcpy(pixels.data() + y * 100,
                    cairo_image_surface_get_data(image) + y * cairo_image_surface_get_stride(image),
                    100 * sizeof(std::uint32_t));
    }
    return pixels;
}

// Text drawn again, after the same text was drawn through another transformation, comes out
// as text drawn the first time on a thread does.
TEST_F(DrawingTest, TextDrawnAgainMatchesTextDrawnAfresh) {
    std::vector<std::uint32_t> fresh[2];
    for (int i = 0; i < 2; ++i) {
        // Each scale is drawn on a thread of its own, which has no earlier text behind it. Joining
        // at once keeps the two from overlapping and makes the result ready to read.
        std::thread([&, i] {
            fresh[i] = DrawnHello(mSupplier.get(), i == 0 ? 1.0f : 2.5f);
        }).join();
    }
    // If both scales gave the same pixels, the comparisons below could not tell a mixed-up result
    // from a right one.
    EXPECT_NE(fresh[0], fresh[1]);
    // On this one thread the order matters: 1, then 2.5, then 1 again checks each change of scale,
    // and the last call checks a plain repeat.
    EXPECT_EQ(DrawnHello(mSupplier.get(), 1.0f), fresh[0]);
    EXPECT_EQ(DrawnHello(mSupplier.get(), 2.5f), fresh[1]);
    EXPECT_EQ(DrawnHello(mSupplier.get(), 1.0f), fresh[0]);
    EXPECT_EQ(DrawnHello(mSupplier.get(), 1.0f), fresh[0]);
}

// Small shapes of every kind a kept picture holds: partly covered pixels, a polygon and a
// diagonal stroke.
void DrawMarks(SurfaceInterface* s) {
    PathP dots;
    // Gives rows at 4, 7, 10 and 13. A dot from 2 to 3.5 fills pixel column 2 and half of column
    // 3, which yields the partly covered pixels.
    for (float y = 4.0f; y < 16.0f; y += 3.0f) {
        dots.AddRect(RectT<float>(2.0f, y, 1.5f, 1.5f));
        dots.AddRect(RectT<float>(5.0f, y, 1.5f, 1.5f));
    }
    s->FillPath(dots, BrushP(ColorRGBA(0.3f, 0.35f, 0.4f)));
    PathP arrow;
    arrow.MoveTo({10.0f, 8.0f}).LineTo({18.0f, 8.0f}).LineTo({14.0f, 13.0f}).Close();
    s->FillPath(arrow, BrushP(ColorRGBA(0.1f, 0.1f, 0.1f)));
    PathP cross;
    cross.MoveTo({20.0f, 3.0f}).LineTo({28.0f, 11.0f});
    cross.MoveTo({28.0f, 3.0f}).LineTo({20.0f, 11.0f});
    s->StrokePath(cross, PenP(ColorRGBA(0.8f, 0.2f, 0.1f), 1.5f));
}

// A drawing through a kept picture gives the pixels of the drawing itself, wherever it falls
// (whole and part pixels), however it is clipped, and under transformations a picture cannot
// follow (which draw directly); the second drawing uses the picture the first one kept.
TEST(DrawingPictures, APictureGivesThePixelsOfTheDrawing) {
    struct Case {
        char const* name;
        float dx, dy;
        float scale;
        RectT<float> clip;  // in the target's pixels
    };
    RectT<float> const all(0, 0, 60, 40);
    // The second and third places share the fractions 0.25 and 0.5 and differ by whole pixels
    // only, so one picture can fit both. The clips start at column 10 or 10.5 and so cut through
    // the marks placed at 7.25.
    Case const cases[] = {
        {"whole pixels", 7, 5, 1, all},
        {"part pixels", 7.25f, 3.5f, 1, all},
        {"another place, same fraction", 20.25f, 11.5f, 1, all},
        {"clip of whole pixels across it", 7.25f, 3.5f, 1, RectT<float>(10, 0, 15, 40)},
        {"clip of part pixels across it", 7.25f, 3.5f, 1, RectT<float>(10.5f, 0, 15.25f, 40)},
        {"scaled", 3, 2, 1.5f, all},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        auto drawn = [&c, &all](bool throughPicture) {
            cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 60, 40);
            {
                CairoSurface s(image);
                s.FillRect(all, ColorRGBA(0.85f, 0.87f, 0.9f));
                // Set before Translate and Concat, since the clip is given in the target's pixels
                // and would otherwise move and scale with the drawing.
                s.ClipRect(c.clip);
                s.Translate(c.dx, c.dy);
                s.Concat(Matrix::Scale(c.scale, c.scale));
                if (throughPicture) {
                    // The name is the same in all cases and the surface is new each time, so a
                    // picture kept for one placement must not be taken for another it does not
                    // fit.
                    s.DrawPicture("marks", RectT<float>(0, 0, 30, 17), &DrawMarks);
                } else {
                    DrawMarks(&s);
                }
            }
            cairo_surface_flush(image);
            unsigned char const* data = cairo_image_surface_get_data(image);
            std::vector<unsigned char> bytes(data,
                                             data + 40 * cairo_image_surface_get_stride(image));
            cairo_surface_destroy(image);
            return bytes;
        };
        std::vector<unsigned char> const direct = drawn(false);
        // Comparing inside EXPECT_TRUE keeps a failure short: it reports the case's name and not
        // the thousands of bytes on each side.
        EXPECT_TRUE(drawn(true) == direct);
        EXPECT_TRUE(drawn(true) == direct);  // through the picture the first one kept
    }
}

TEST(DrawingImages, PNGBytesDecodeAndBadBytesRaise) {
    cairo_surface_t* source = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 3, 2);
    cairo_t* cr = cairo_create(source);
    cairo_set_source_rgb(cr, 0, 1, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    std::vector<std::uint8_t> bytes;
    // Cairo hands over the encoded file in pieces, and the callback appends each to the vector
    // passed as closure. The lambda captures nothing, as it must convert to a plain function
    // pointer. A status other than success would end the writing.
    cairo_surface_write_to_png_stream(
        source,
        [](void* closure, unsigned char const* data, unsigned int length) {
            auto* out = static_cast<std::vector<std::uint8_t>*>(closure);
            out->insert(out->end(), data, data + length);
            return CAIRO_STATUS_SUCCESS;
        },
        &bytes);
    cairo_surface_destroy(source);

    auto supplier = NewOSSupplier();
    FileImageP image(supplier.get(), bytes);
    EXPECT_EQ(image.GetWidth(), 3);
    EXPECT_EQ(image.GetHeight(), 2);

    auto target = supplier->NewImageSurface(6, 4);
    // Scales the 3 by 2 image to twice its size, so (5, 3) is the last pixel of the target.
    target->DrawImage(image, RectT<float>(0, 0, 6, 4), 1.0f);
    EXPECT_TRUE(
        Near(PixelAt(static_cast<CairoSurface*>(target.get())->GetTarget(), 5, 3), 0, 255, 0));

    // No bytes at all, bytes that are not a PNG, and a real PNG cut after 20 bytes, which ends
    // inside its header just after the width.
    std::vector<std::vector<std::uint8_t>> const bad = {
        {}, {1, 2, 3}, std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 20)};
    for (auto const& b : bad) {
        EXPECT_THROW(FileImageP(supplier.get(), b), moxcore::Error) << b.size() << " bytes";
    }
    // The bytes are good here, so it is the null supplier alone that raises.
    EXPECT_THROW(FileImageP(nullptr, bytes), moxcore::Error);
}

// The pixels of an image surface.
std::vector<std::uint32_t> PixelsOf(cairo_surface_t* image) {
    cairo_surface_flush(image);
    int const width = cairo_image_surface_get_width(image);
    int const height = cairo_image_surface_get_height(image);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        std::memcpy(pixels.data() + static_cast<std::size_t>(y) * width,
                    cairo_image_surface_get_data(image) + y * cairo_image_surface_get_stride(image),
                    static_cast<std::size_t>(width) * sizeof(std::uint32_t));
    }
    return pixels;
}

// A kept opaque picture: what its drawing leaves uncovered or translucent lies on black, and
// drawing it anywhere, at any scale and opacity, gives the pixels an image of the same pixels
// that is not known to be opaque gives.
TEST(DrawingImages, AnOpaquePictureDrawsAsAnyImageOfItsPixels) {
    auto supplier = NewOSSupplier();
    // Columns 0 to 9 are solid red, 10 to 14 half transparent blue, and 15 to 19 stay uncovered.
    // The white diagonal adds partly covered pixels along its edges.
    ImageP const picture(supplier->NewOpaquePicture(20, 10, [&](SurfaceInterface* s) {
        s->FillRect(RectT<float>(0, 0, 10, 10), kRed);
        s->FillRect(RectT<float>(10, 0, 5, 10), ColorRGBA(0, 0, 1, 0.5f));
        PathP slant(supplier.get());
        slant.MoveTo(PointT<float>(0, 0));
        slant.LineTo(PointT<float>(20, 10));
        s->StrokePath(slant, PenP(supplier.get(), kWhite, 1.0f));
    }));
    ASSERT_TRUE(picture.IsValid());
    ASSERT_EQ(picture.GetWidth(), 20);
    auto const* kept = static_cast<CairoImage const*>(picture.GetInterface());
    ASSERT_TRUE(kept->IsOpaque());
    cairo_surface_t* const own = kept->GetCairoSurface();
    // The three points lie clear of the diagonal, one in each band. Blue at half opacity over
    // black comes to about 128, and the uncovered band is plain black.
    EXPECT_TRUE(Near(PixelAt(own, 2, 8), 255, 0, 0));
    EXPECT_TRUE(Near(PixelAt(own, 12, 2), 0, 0, 128));
    EXPECT_TRUE(Near(PixelAt(own, 18, 2), 0, 0, 0));
    // In cairo's ARGB32 format the alpha is the top byte of the 32-bit pixel.
    for (std::uint32_t const p : PixelsOf(own)) {
        ASSERT_EQ(p >> 24, 0xffu);
    }
    // The same pixels in an image of no known opacity.
    cairo_surface_t* const copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 20, 10);
    cairo_t* const cr = cairo_create(copy);
    // Painting opaque pixels onto a transparent image reproduces them exactly, so the two images
    // differ only in what is known about their opacity.
    cairo_set_source_surface(cr, own, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    ImageP const plain(std::make_shared<CairoImage>(copy));

    struct Placing {
        RectT<float> dest;
        float opacity;
        RectT<float> clip;
    };
    // In order: whole pixels, a clip on whole pixels, a clip on half pixels, a place between
    // pixels, a scale of 1.5 (20 by 10 becomes 30 by 15), and a reduced opacity.
    Placing const placings[] = {
        {RectT<float>(3, 4, 20, 10), 1.0f, RectT<float>(0, 0, 40, 30)},
        {RectT<float>(3, 4, 20, 10), 1.0f, RectT<float>(8, 6, 9, 5)},
        {RectT<float>(3, 4, 20, 10), 1.0f, RectT<float>(8.5f, 6, 9, 5.5f)},
        {RectT<float>(3.5f, 4.25f, 20, 10), 1.0f, RectT<float>(0, 0, 40, 30)},
        {RectT<float>(1, 2, 30, 15), 1.0f, RectT<float>(0, 0, 40, 30)},
        {RectT<float>(3, 4, 20, 10), 0.4f, RectT<float>(0, 0, 40, 30)},
    };
    for (Placing const& placing : placings) {
        std::vector<std::uint32_t> drawn[2];
        ImageP const* const images[2] = {&picture, &plain};
        for (int i = 0; i < 2; ++i) {
            auto target = supplier->NewImageSurface(40, 30);
            // The ground is itself half transparent, so a wrong blend shows in alpha as well as in
            // colour. It is filled before the clip is set and covers the whole target.
            target->FillRect(RectT<float>(0, 0, 40, 30), ColorRGBA(0, 1, 0, 0.5f));
            target->ClipRect(placing.clip);
            target->DrawImage(*images[i], placing.dest, placing.opacity);
            drawn[i] = PixelsOf(static_cast<CairoSurface*>(target.get())->GetTarget());
        }
        EXPECT_EQ(drawn[0], drawn[1])
            << placing.dest.left << "," << placing.dest.top << " " << placing.dest.width << " at "
            << placing.opacity << " clipped to " << placing.clip.left;
    }
}

TEST(DrawingTheme, NumberedColoursFollowBrightnessAndChangeFunctionsAreWeak) {
    using moxui::ui::GetColor;
    using moxui::ui::Theme;
    // The theme is reached through static functions and is shared by all tests in the process,
    // hence the call both before and after. The test relies on a light theme at this point.
    Theme::Terminate();
    EXPECT_GE(Theme::GetBrightness(), 0.5f);
    ColorRGBA const light = GetColor(moxui::ui::kColorPanelBackground);
    for (int n : {0, 1, 14, 36, 55, 56, 57, 58}) {
        EXPECT_EQ(GetColor(n).alpha, 1.0f) << n;
    }
    EXPECT_NE(GetColor(moxui::ui::kColorWindowBackground),
              GetColor(moxui::ui::kColorPanelBackground));
    EXPECT_NE(GetColor(moxui::ui::kColorToolGroupTop), GetColor(moxui::ui::kColorToolGroupBottom));
    // A number without a colour of its own gets the panel background.
    EXPECT_EQ(GetColor(999), GetColor(moxui::ui::kColorPanelBackground));

    int calls = 0;
    // The test holds the owning pointer, and installing the function does not keep it alive. It
    // writes to the local calls, so it must not outlive this scope.
    auto f = boost::make_shared<Theme::ChangedFunction>([&calls] { ++calls; });
    Theme::InstallThemeChangedFunction(f);
    Theme::SetBrightness(0.2f);
    EXPECT_EQ(calls, 1);
    EXPECT_NE(GetColor(moxui::ui::kColorPanelBackground), light);
    Theme::SetBrightness(0.2f);  // no change, no call
    EXPECT_EQ(calls, 1);
    f.reset();
    // This is a real change from 0.2, so the count stays at 1 only because the function is gone.
    Theme::SetBrightness(0.9f);  // the function's owner let it go
    EXPECT_EQ(calls, 1);
    Theme::Terminate();
}

}  // namespace
