#pragma once

// The factory of the drawing objects that depend on the drawing system underneath (fonts,
// decoded images, offscreen surfaces). NewOSSupplier gives the toolkit's own (cairo and pango).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/moxcore/Strings.h"

namespace moxui::drawbot {

class FontInterface;
class ImageInterface;
class SurfaceInterface;

class SupplierInterface {
public:
    virtual ~SupplierInterface() = default;

    virtual std::shared_ptr<FontInterface const> NewFont(moxcore::UTF8String const& name,
                                                         float size) const = 0;
    // Null when the bytes are not a PNG image.
    virtual std::shared_ptr<ImageInterface const> NewImageFromPNG(std::uint8_t const* data,
                                                                  std::size_t size) const = 0;
    // A cleared (transparent) offscreen surface of the given pixel size.
    virtual std::unique_ptr<SurfaceInterface> NewImageSurface(long width, long height) const = 0;
    // A picture of the given pixel size drawn once by `draw` and kept, to be drawn as an image
    // again and again. It has no alpha channel: `draw` covers every pixel (the surface starts
    // black), and drawing the picture copies its pixels instead of blending them. Null when the
    // supplier keeps no such pictures (the base keeps none).
    virtual std::shared_ptr<ImageInterface const> NewOpaquePicture(
        long width, long height, std::function<void(SurfaceInterface*)> const& draw) const {
        (void)width;
        (void)height;
        (void)draw;
        return nullptr;
    }
};

std::unique_ptr<SupplierInterface> NewOSSupplier();

}  // namespace moxui::drawbot
