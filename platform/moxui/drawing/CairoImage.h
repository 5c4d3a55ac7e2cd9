#pragma once

// A decoded image held as a cairo image surface.
#include <cairo.h>

#include "platform/moxui/drawing/ImageP.h"

namespace moxui::drawbot {

class CairoImage : public ImageInterface {
public:
    // Takes over one reference to `surface`. An `opaque` image has every pixel's alpha at full.
    explicit CairoImage(cairo_surface_t* surface, bool opaque = false)
        : mSurface(surface), mOpaque(opaque) {}
    ~CairoImage() override { cairo_surface_destroy(mSurface); }
    CairoImage(CairoImage const&) = delete;
    CairoImage& operator=(CairoImage const&) = delete;

    long GetWidth() const override { return cairo_image_surface_get_width(mSurface); }
    long GetHeight() const override { return cairo_image_surface_get_height(mSurface); }
    cairo_surface_t* GetCairoSurface() const { return mSurface; }
    bool IsOpaque() const { return mOpaque; }

    // Null when the bytes are not a PNG image.
    static std::shared_ptr<CairoImage const> FromPNG(std::uint8_t const* data, std::size_t size);

private:
    cairo_surface_t* mSurface;
    bool mOpaque;
};

}  // namespace moxui::drawbot
