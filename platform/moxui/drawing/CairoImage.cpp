/*
 * Turns PNG bytes held in memory into an image object, feeding them to cairo's PNG reader through
 * a callback that walks the buffer.
 */
#include "platform/moxui/drawing/CairoImage.h"

#include <cstring>

namespace moxui::drawbot {

namespace {
struct ByteReader {
    std::uint8_t const* data;
    std::size_t size;
    std::size_t offset;
};

cairo_status_t ReadBytes(void* closure, unsigned char* out, unsigned int length) {
    auto* reader = static_cast<ByteReader*>(closure);
    // The offset never passes the size, so the subtraction cannot wrap. With 5 bytes left, a
    // request for 8 fails and copies nothing.
    if (reader->size - reader->offset < length) {
        return CAIRO_STATUS_READ_ERROR;
    }
    std::memcpy(out, reader->data + reader->offset, length);
    reader->offset += length;
    return CAIRO_STATUS_SUCCESS;
}

constexpr std::uint8_t kPNGSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
}  // namespace

std::shared_ptr<CairoImage const> CairoImage::FromPNG(std::uint8_t const* data, std::size_t size) {
    if (data == nullptr || size < sizeof(kPNGSignature) ||
        std::memcmp(data, kPNGSignature, sizeof(kPNGSignature)) != 0) {
        return nullptr;
    }
    ByteReader reader{data, size, 0};
    cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(&ReadBytes, &reader);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        // On failure cairo returns a surface in an error state, not null, and it still has to be
        // destroyed.
        cairo_surface_destroy(surface);
        return nullptr;
    }
    return std::make_shared<CairoImage const>(surface);
}

}  // namespace moxui::drawbot
