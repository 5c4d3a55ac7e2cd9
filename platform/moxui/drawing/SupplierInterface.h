#pragma once

// The factory of the drawing objects that depend on the drawing system underneath (fonts,
// decoded images, offscreen surfaces). NewOSSupplier gives the toolkit's own (cairo and pango).
#include <cstddef>
#include <cstdint>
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
};

std::unique_ptr<SupplierInterface> NewOSSupplier();

}  // namespace moxui::drawbot
