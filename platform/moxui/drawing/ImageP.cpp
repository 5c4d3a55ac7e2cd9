/*
 * Builds an image from PNG bytes through the supplier, raising a toolkit error instead of leaving
 * an empty image behind.
 */
#include "platform/moxui/drawing/ImageP.h"

#include "platform/moxcore/Error.h"
#include "platform/moxui/drawing/SupplierInterface.h"
#include "platform/moxui/utility/ToolkitErrors.h"

namespace moxui::drawbot {

FileImageP::FileImageP(SupplierInterface const* supplier, std::uint8_t const* data,
                       std::size_t size) {
    if (supplier == nullptr) {
        moxcore::ThrowError(moxcore::errors::kLevel,
                            "$$$/moxui/Error/NoSupplier=No drawing supplier was given.",
                            ui::errors::kToolkitGroup, ui::errors::kBadArgument);
    }
    mImage = supplier->NewImageFromPNG(data, size);
    // The supplier reports undecodable bytes as null. Raising here means that a FileImageP whose
    // constructor has finished holds an image, unlike a default ImageP.
    if (!mImage) {
        moxcore::ThrowError(moxcore::errors::kLevel,
                            "$$$/moxui/Error/BadImage=The image data is not a readable PNG image.",
                            ui::errors::kToolkitGroup, ui::errors::kBadImageData);
    }
}

}  // namespace moxui::drawbot
