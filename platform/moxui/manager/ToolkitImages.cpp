/*
 * Draws the built-in marker with cairo, encodes it as PNG in memory and serves copies of the
 * bytes. The drawing happens once per process, at the first request for the known name.
 */
#include "platform/moxui/manager/ToolkitImages.h"

#include <cairo.h>

#include <mutex>

namespace moxui::ui {

namespace {

// Write callback for cairo's PNG encoder, which may deliver the data in several chunks; `closure`
// is the vector they are appended to.
cairo_status_t AppendBytes(void* closure, unsigned char const* data, unsigned int length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

std::vector<std::uint8_t> DrawSelectedMarker() {
    constexpr int kSize = 12;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSize, kSize);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgba(cr, 0, 0, 0, 0);
    // SOURCE overwrites the pixels, so painting with zero alpha clears the surface; with OVER the
    // same paint would change nothing.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_move_to(cr, 3, 2);
    cairo_line_to(cr, 10, 6);
    cairo_line_to(cr, 3, 10);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    cairo_fill(cr);
    cairo_destroy(cr);
    std::vector<std::uint8_t> png;
    cairo_surface_write_to_png_stream(surface, AppendBytes, &png);
    cairo_surface_destroy(surface);
    return png;
}

}  // namespace

bool ToolkitImages::GetPNG(moxcore::UTF8String const& name, std::vector<std::uint8_t>& out) {
    if (name != kSelectedToolPopupMenu) {
        return false;
    }
    static std::once_flag once;
    static std::vector<std::uint8_t> marker;
    // Concurrent first callers wait here until the marker is filled. After that it is only read,
    // so the copy below needs no lock.
    std::call_once(once, [] { marker = DrawSelectedMarker(); });
    if (marker.empty()) {
        return false;
    }
    out = marker;
    return true;
}

}  // namespace moxui::ui
