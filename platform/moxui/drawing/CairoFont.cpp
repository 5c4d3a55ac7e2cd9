#include "platform/moxui/drawing/CairoFont.h"

namespace moxui::drawbot {

CairoFont::CairoFont(moxcore::UTF8String name, float size)
    : mName(std::move(name)), mSize(size > 0.0f ? size : 1.0f) {
    mDescription = pango_font_description_from_string(mName.c_str());
    pango_font_description_set_absolute_size(mDescription, mSize * PANGO_SCALE);
    mContext = pango_font_map_create_context(pango_cairo_font_map_get_default());
}

CairoFont::~CairoFont() {
    g_object_unref(mContext);
    pango_font_description_free(mDescription);
}

moxcore::PointT<float> CairoFont::MeasureText(moxcore::UTF16String const& text) const {
    PangoLayout* layout = pango_layout_new(mContext);
    pango_layout_set_font_description(layout, mDescription);
    moxcore::UTF8String const utf8 = moxcore::UTF16to8(text);
    pango_layout_set_text(layout, utf8.c_str(), static_cast<int>(utf8.size()));
    int width = 0;
    int height = 0;
    pango_layout_get_pixel_size(layout, &width, &height);
    g_object_unref(layout);
    return moxcore::PointT<float>(static_cast<float>(width), static_cast<float>(height));
}

}  // namespace moxui::drawbot
