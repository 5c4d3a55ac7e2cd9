/*
 * Sets one fixed cairo font on a context and measures text with that same font, so widths computed
 * for layout match what is drawn later.
 */
#include "platform/win32/MenuFont.h"

#include "platform/win32/Utf8.h"

namespace win32 {

namespace {
constexpr double kMenuFontSize = 12.0;
}  // namespace

void SelectMenuFont(cairo_t* cr) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, kMenuFontSize);
}

double MenuTextWidth(std::u16string const& text) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(s);
    SelectMenuFont(cr);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, Utf8(text).c_str(), &ext);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    // The advance also counts trailing spaces, which the ink width leaves out.
    return ext.x_advance;
}

}  // namespace win32
