#include "platform/moxui/drawing/CairoSupplier.h"

#include "platform/moxui/drawing/CairoFont.h"
#include "platform/moxui/drawing/CairoImage.h"
#include "platform/moxui/drawing/CairoSurface.h"

namespace moxui::drawbot {

std::shared_ptr<FontInterface const> CairoSupplier::NewFont(moxcore::UTF8String const& name,
                                                            float size) const {
    return std::make_shared<CairoFont const>(name, size);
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

std::unique_ptr<SupplierInterface> NewOSSupplier() {
    return std::make_unique<CairoSupplier>();
}

}  // namespace moxui::drawbot
