#include "platform/moxui/drawing/CairoSupplier.h"

#include "platform/moxui/drawing/CairoFont.h"
#include "platform/moxui/drawing/CairoImage.h"
#include "platform/moxui/drawing/CairoSurface.h"

#include <map>
#include <utility>

namespace moxui::drawbot {

// Fonts cannot change once made, so a font asked for again by name and size is the one made
// before: windows ask for their fonts at every layout and repaint, and making one parses its
// description. Kept per thread, as the text measurer is; a full table starts over.
std::shared_ptr<FontInterface const> CairoSupplier::NewFont(moxcore::UTF8String const& name,
                                                            float size) const {
    constexpr std::size_t kLimit = 256;
    thread_local std::map<std::pair<moxcore::UTF8String, float>,
                          std::shared_ptr<FontInterface const>>
        made;
    auto key = std::make_pair(name, size);
    auto const found = made.find(key);
    if (found != made.end()) {
        return found->second;
    }
    auto font = std::make_shared<CairoFont const>(name, size);
    if (made.size() >= kLimit) {
        made.clear();
    }
    made.emplace(std::move(key), font);
    return font;
}

std::shared_ptr<ImageInterface const> CairoSupplier::NewImageFromPNG(std::uint8_t const* data,
                                                                     std::size_t size) const {
    return CairoImage::FromPNG(data, size);
}

std::unique_ptr<SurfaceInterface> CairoSupplier::NewImageSurface(long width, long height) const {
    cairo_surface_t* image =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(width > 0 ? width : 0),
                                   static_cast<int>(height > 0 ? height : 0));
    auto surface = std::make_unique<CairoSurface>(image);
    cairo_surface_destroy(image);  // the surface's context keeps it alive
    return surface;
}

std::shared_ptr<ImageInterface const> CairoSupplier::NewOpaquePicture(
    long width, long height, std::function<void(SurfaceInterface*)> const& draw) const {
    // Kept in the windows' own pixel format with full alpha everywhere, so that drawing it
    // unscaled is a copy of its rows.
    auto picture = std::make_shared<CairoImage>(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(width > 0 ? width : 0),
                                   static_cast<int>(height > 0 ? height : 0)),
        true);
    {
        CairoSurface target(picture->GetCairoSurface());
        draw(&target);
    }
    // What the drawing left uncovered or translucent lies on black.
    cairo_t* const cr = cairo_create(picture->GetCairoSurface());
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OVER);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(picture->GetCairoSurface());
    return picture;
}

std::unique_ptr<SupplierInterface> NewOSSupplier() {
    return std::make_unique<CairoSupplier>();
}

}  // namespace moxui::drawbot
