/*
 * Draws shapes, text and images through a cairo context. Shape calls start a fresh path, append to
 * it, set the source, then fill or stroke. The matrix, clip and antialiasing live in the context,
 * and a sub-surface shares its parent's context, so it must be destroyed before the parent draws
 * again or pops its state. DrawPicture renders a drawing into an image held by the thread's
 * picture cache and paints from there on later calls, as long as the context's state allows it.
 */
#include "platform/moxui/drawing/CairoSurface.h"

#include <pango/pangocairo.h>

#include <cmath>

#include "platform/moxui/drawing/CairoFont.h"
#include "platform/moxui/drawing/CairoImage.h"
#include "platform/moxui/drawing/PictureCache.h"
#include "platform/moxui/drawing/TextLayouts.h"

namespace moxui::drawbot {

namespace {
void SetColor(cairo_t* cr, ColorRGBA const& c) {
    cairo_set_source_rgba(cr, c.red, c.green, c.blue, c.alpha);
}

// Whether the context's transformation maps image pixels one to one onto whole target pixels.
bool OnWholePixels(cairo_t* context) {
    cairo_matrix_t m;
    cairo_get_matrix(context, &m);
    // An offset of (10, 4) at scale 1 passes; an offset of 10.5 or a scale of 2 does not, as
    // pixels would then have to be resampled.
    return m.xx == 1.0 && m.yy == 1.0 && m.xy == 0.0 && m.yx == 0.0 && m.x0 == std::floor(m.x0) &&
           m.y0 == std::floor(m.y0);
}
}  // namespace

// The new context holds its own reference to `target`, so the caller still releases the one it
// has.
CairoSurface::CairoSurface(cairo_surface_t* target, bool supportsLinearShaders)
    : mContext(cairo_create(target)),
      mOwnsContext(true),
      mSupportsLinearShaders(supportsLinearShaders) {
    cairo_set_fill_rule(mContext, CAIRO_FILL_RULE_EVEN_ODD);
}

// Takes over the caller's reference to `context`, which the destructor drops. The transformation
// and clip already set on it stay in force.
CairoSurface::CairoSurface(cairo_t* context, bool supportsLinearShaders)
    : mContext(context), mOwnsContext(true), mSupportsLinearShaders(supportsLinearShaders) {
    cairo_set_fill_rule(mContext, CAIRO_FILL_RULE_EVEN_ODD);
}

// The save is paired with the restore in the destructor. The clip comes before the translation
// because `rect` is in the parent's coordinates; after it, (0, 0) is the corner of `rect`.
CairoSurface::CairoSurface(SubTag, CairoSurface& parent, moxcore::RectT<float> const& rect)
    : mContext(cairo_reference(parent.mContext)),
      mOwnsContext(false),
      mSupportsLinearShaders(parent.mSupportsLinearShaders) {
    cairo_save(mContext);
    cairo_rectangle(mContext, rect.left, rect.top, rect.width, rect.height);
    cairo_clip(mContext);
    cairo_translate(mContext, rect.left, rect.top);
}

CairoSurface::~CairoSurface() {
    // Unbalanced pushes are undone so the shared context is left as it was found.
    while (mDepth > 0) {
        PopState();
    }
    // Only a sub-surface saved the state when it was made, so only it restores here. The reference
    // is dropped in both cases.
    if (!mOwnsContext) {
        cairo_restore(mContext);
    }
    cairo_destroy(mContext);
}

// Saves the matrix, clip, antialiasing, source and fill rule together. The current path is not
// part of the saved state, which is why the drawing methods begin with cairo_new_path.
void CairoSurface::PushState() {
    cairo_save(mContext);
    ++mDepth;
}

void CairoSurface::PopState() {
    // A pop without a matching push would restore the parent's state; it is ignored.
    if (mDepth == 0) {
        return;
    }
    cairo_restore(mContext);
    --mDepth;
}

// The new clip is the overlap with the current one, so it only shrinks until PopState brings an
// earlier one back. A negative width or height counts as zero, which leaves an empty clip where
// nothing is drawn.
void CairoSurface::ClipRect(moxcore::RectT<float> const& rect) {
    cairo_new_path(mContext);
    cairo_rectangle(mContext, rect.left, rect.top, rect.width > 0 ? rect.width : 0,
                    rect.height > 0 ? rect.height : 0);
    cairo_clip(mContext);
}

// With the even-odd rule, a rectangle inside another in the same path leaves a hole in the clip.
void CairoSurface::ClipPath(PathP const& path) {
    cairo_new_path(mContext);
    AppendPath(path);
    cairo_set_fill_rule(mContext, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(mContext);
}

// The result is in current coordinates: a clip starting at x = 10 is reported at 0 after
// Translate(10, 0). For a clip of another shape it is the enclosing rectangle.
moxcore::RectT<float> CairoSurface::GetClipBounds() const {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    cairo_clip_extents(mContext, &x1, &y1, &x2, &y2);
    return moxcore::RectT<float>(static_cast<float>(x1), static_cast<float>(y1),
                                 static_cast<float>(x2 - x1), static_cast<float>(y2 - y1));
}

// Applies to shapes, not to text. Turning it off also makes DrawPicture draw directly, since its
// pictures are made with the default setting.
void CairoSurface::SetAntiAlias(bool on) {
    cairo_set_antialias(mContext, on ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
}

bool CairoSurface::GetAntiAlias() const {
    return cairo_get_antialias(mContext) != CAIRO_ANTIALIAS_NONE;
}

void CairoSurface::Translate(float dx, float dy) {
    cairo_translate(mContext, dx, dy);
}

// `m` applies to coordinates first and the matrix already in place after it, so calls nest from
// outer to inner.
void CairoSurface::Concat(Matrix const& m) {
    cairo_matrix_t const cm{m.a, m.b, m.c, m.d, m.tx, m.ty};
    cairo_transform(mContext, &cm);
}

Matrix CairoSurface::GetMatrix() const {
    cairo_matrix_t cm;
    cairo_get_matrix(mContext, &cm);
    // The order matches the one Concat uses (a, b, c, d, tx, ty), so a matrix read here can be
    // handed back unchanged in meaning.
    return Matrix(static_cast<float>(cm.xx), static_cast<float>(cm.yx), static_cast<float>(cm.xy),
                  static_cast<float>(cm.yy), static_cast<float>(cm.x0), static_cast<float>(cm.y0));
}

void CairoSurface::FillRect(moxcore::RectT<float> const& rect, ColorRGBA const& color) {
    FillRect(rect, BrushP(color));
}

void CairoSurface::FillRect(moxcore::RectT<float> const& rect, BrushP const& brush) {
    if (rect.IsEmpty()) {
        return;
    }
    cairo_new_path(mContext);
    cairo_rectangle(mContext, rect.left, rect.top, rect.width, rect.height);
    SetSource(brush);
    cairo_fill(mContext);
}

void CairoSurface::FillPath(PathP const& path, BrushP const& brush) {
    cairo_new_path(mContext);
    AppendPath(path);
    cairo_set_fill_rule(mContext, CAIRO_FILL_RULE_EVEN_ODD);
    SetSource(brush);
    cairo_fill(mContext);
}

void CairoSurface::StrokePath(PathP const& path, PenP const& pen) {
    cairo_new_path(mContext);
    AppendPath(path);
    SetColor(mContext, pen.GetColor());
    // The width is measured under the current matrix, so a scale of 2 doubles the line. The stroke
    // is centred on the path: a width of 2 covers 1 on each side.
    cairo_set_line_width(mContext, pen.GetWidth());
    cairo_stroke(mContext);
}

void CairoSurface::StrokeRect(moxcore::RectT<float> const& rect, PenP const& pen) {
    StrokePath(PathP().AddRect(rect), pen);
}

void CairoSurface::DrawText(moxcore::UTF16String const& text, FontP const& font,
                            ColorRGBA const& color, moxcore::RectT<float> const& box,
                            TextAlignment alignment) {
    auto const* cairoFont = dynamic_cast<CairoFont const*>(font.GetInterface());
    if (cairoFont == nullptr || text.empty()) {
        return;
    }
    cairo_save(mContext);
    // A path left over from earlier would otherwise be joined to the clip rectangle added below.
    cairo_new_path(mContext);
    PangoLayout* layout = TextLayouts::ForThisThread().For(mContext, cairoFont->GetDescription(),
                                                           cairoFont->GetKey(), text);
    int width = 0;
    int height = 0;
    pango_layout_get_pixel_size(layout, &width, &height);
    // With a box at left 10, width 100, and text 40 wide, x is 10 for left, 40 for centre and 70
    // for right alignment. Text wider than the box starts left of it when centred or
    // right-aligned, and the clip cuts off the excess.
    float x = box.left;
    if (alignment == TextAlignment::kCenter) {
        x = box.left + (box.width - width) / 2.0f;
    } else if (alignment == TextAlignment::kRight) {
        x = box.GetRight() - width;
    }
    float const y = box.top + (box.height - height) / 2.0f;
    cairo_rectangle(mContext, box.left, box.top, box.width, box.height);
    cairo_clip(mContext);
    SetColor(mContext, color);
    cairo_move_to(mContext, x, y);
    pango_cairo_show_layout(mContext, layout);
    cairo_restore(mContext);
}

void CairoSurface::DrawImage(ImageP const& image, moxcore::RectT<float> const& dest,
                             float opacity) {
    auto const* cairoImage = dynamic_cast<CairoImage const*>(image.GetInterface());
    if (cairoImage == nullptr || dest.IsEmpty() || image.GetWidth() <= 0 ||
        image.GetHeight() <= 0) {
        return;
    }
    cairo_save(mContext);
    cairo_new_path(mContext);
    cairo_rectangle(mContext, dest.left, dest.top, dest.width, dest.height);
    cairo_clip(mContext);
    cairo_translate(mContext, dest.left, dest.top);
    // Scaling after the translation keeps the image's origin on the corner of `dest`. An image 20
    // wide drawn 40 wide gets a factor of 2.
    cairo_scale(mContext, dest.width / image.GetWidth(), dest.height / image.GetHeight());
    cairo_set_source_surface(mContext, cairoImage->GetCairoSurface(), 0, 0);
    // This has to be tested after the translation and scale are set, so that it sees the final
    // mapping of image pixels to the target.
    if (cairoImage->IsOpaque() && opacity >= 1.0f && OnWholePixels(mContext)) {
        // An opaque image laid pixel for pixel on the target covers what lies under it as
        // blending would, and is copied row by row.
        cairo_set_operator(mContext, CAIRO_OPERATOR_SOURCE);
        cairo_paint(mContext);
    } else {
        cairo_paint_with_alpha(mContext, opacity);
    }
    cairo_restore(mContext);
}

// A cached picture is drawn on a fresh context with no scale, default antialiasing and the OVER
// operator. It matches direct drawing only if this context has the same settings, with nothing but
// an offset in its matrix.
bool CairoSurface::CanPaintPictures() const {
    cairo_matrix_t m;
    cairo_get_matrix(mContext, &m);
    if (m.xx != 1.0 || m.yy != 1.0 || m.xy != 0.0 || m.yx != 0.0 ||
        cairo_get_antialias(mContext) != CAIRO_ANTIALIAS_DEFAULT ||
        cairo_get_operator(mContext) != CAIRO_OPERATOR_OVER) {
        return false;
    }
    // A clip of whole pixels cuts a picture as it cuts the drawing; one with partly covered
    // pixels (which cannot be listed as rectangles) would blend its edges differently.
    cairo_rectangle_list_t* clip = cairo_copy_clip_rectangle_list(mContext);
    bool const wholePixels = clip->status == CAIRO_STATUS_SUCCESS;
    // The list has to be destroyed even when its status reports an error.
    cairo_rectangle_list_destroy(clip);
    return wholePixels;
}

// A cache hit skips `draw`, so `key` must cover everything the drawing depends on except its
// position. Whatever `draw` puts outside the picture's pixels is lost.
void CairoSurface::DrawPicture(std::string const& key, moxcore::RectT<float> const& bounds,
                               std::function<void(SurfaceInterface*)> const& draw) {
    if (bounds.IsEmpty() || !CanPaintPictures()) {
        draw(this);
        return;
    }
    // Where the bounds' corner falls on the target: whole pixels and the fraction left over,
    // at which the picture is drawn.
    cairo_matrix_t m;
    cairo_get_matrix(mContext, &m);
    // Left 2.25 with a matrix offset of 10.5 gives x = 12.75, so px = 12 and fx = 0.75. A width of
    // 20 then needs ceil(20.75) = 21 pixels.
    double const x = bounds.left + m.x0;
    double const y = bounds.top + m.y0;
    double const px = std::floor(x);
    double const py = std::floor(y);
    double const fx = x - px;
    double const fy = y - py;
    int const width = static_cast<int>(std::ceil(fx + bounds.width));
    int const height = static_cast<int>(std::ceil(fy + bounds.height));
    std::string pictureKey = key;
    // The fraction is part of the key because the same drawing at another subpixel offset has
    // differently blended edges.
    PictureCache::AppendToKey(pictureKey, fx, fy, width, height);
    PictureCache& cache = PictureCache::ForThisThread();
    cairo_surface_t* picture = cache.Find(pictureKey);
    if (picture == nullptr) {
        picture = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        {
            CairoSurface on(picture, mSupportsLinearShaders);
            // Moves the corner of the bounds to (fx, fy) in the picture: with left 2.25 and fx
            // 0.75 the shift is -1.5.
            on.Translate(static_cast<float>(fx - bounds.left), static_cast<float>(fy - bounds.top));
            draw(&on);
        }
        cairo_surface_flush(picture);
        cache.Keep(pictureKey, picture);
    }
    cairo_save(mContext);
    // px and py are already target pixels, so the matrix is reset; the picture then lands on whole
    // pixels without resampling.
    cairo_identity_matrix(mContext);
    cairo_new_path(mContext);
    cairo_rectangle(mContext, px, py, width, height);
    cairo_set_source_surface(mContext, picture, px, py);
    cairo_fill(mContext);
    cairo_restore(mContext);
}

std::unique_ptr<SurfaceInterface> CairoSurface::NewSubSurface(moxcore::RectT<float> const& rect) {
    return std::unique_ptr<SurfaceInterface>(new CairoSurface(SubTag{}, *this, rect));
}

// Adds to the context's current path without clearing it, so callers start a new path first.
void CairoSurface::AppendPath(PathP const& path) {
    for (PathP::Segment const& s : path.GetSegments()) {
        switch (s.type) {
            case PathP::SegmentType::kMoveTo:
                cairo_move_to(mContext, s.points[0].x, s.points[0].y);
                break;
            case PathP::SegmentType::kLineTo:
                cairo_line_to(mContext, s.points[0].x, s.points[0].y);
                break;
            case PathP::SegmentType::kCurveTo:
                cairo_curve_to(mContext, s.points[0].x, s.points[0].y, s.points[1].x, s.points[1].y,
                               s.points[2].x, s.points[2].y);
                break;
            case PathP::SegmentType::kClose:
                cairo_close_path(mContext);
                break;
        }
    }
}

void CairoSurface::SetSource(BrushP const& brush) {
    LinearShaderP const* shader = brush.GetShader();
    // Where gradients are not supported, a gradient brush falls back to its start colour.
    if (shader == nullptr || !mSupportsLinearShaders) {
        SetColor(mContext, brush.GetColor());
        return;
    }
    cairo_pattern_t* pattern = cairo_pattern_create_linear(
        shader->GetStart().x, shader->GetStart().y, shader->GetEnd().x, shader->GetEnd().y);
    ColorRGBA const& a = shader->GetStartColor();
    ColorRGBA const& b = shader->GetEndColor();
    cairo_pattern_add_color_stop_rgba(pattern, 0.0, a.red, a.green, a.blue, a.alpha);
    cairo_pattern_add_color_stop_rgba(pattern, 1.0, b.red, b.green, b.blue, b.alpha);
    // The gradient's points are fixed under the matrix in force at this call. The context takes
    // its own reference, so the local one can be released right after.
    cairo_set_source(mContext, pattern);
    cairo_pattern_destroy(pattern);
}

}  // namespace moxui::drawbot
