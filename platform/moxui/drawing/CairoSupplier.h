/*
 * Hands out fonts, images and surfaces through their interface types, so callers need not handle
 * pango or cairo objects themselves.
 */
#pragma once

// The toolkit's drawing supplier: pango fonts, PNG images decoded by cairo, cairo surfaces.
#include "platform/moxui/drawing/SupplierInterface.h"

namespace moxui::drawbot {

class CairoSupplier : public SupplierInterface {
public:
    // Within a thread, equal name and size give the same shared font until the table is cleared.
    std::shared_ptr<FontInterface const> NewFont(moxcore::UTF8String const& name,
                                                 float size) const override;
    std::shared_ptr<ImageInterface const> NewImageFromPNG(std::uint8_t const* data,
                                                          std::size_t size) const override;
    std::unique_ptr<SurfaceInterface> NewImageSurface(long width, long height) const override;
    // `draw` runs before this returns, so it may refer to the caller's locals.
    std::shared_ptr<ImageInterface const> NewOpaquePicture(
        long width, long height, std::function<void(SurfaceInterface*)> const& draw) const override;
};

}  // namespace moxui::drawbot
