/*
 * Builds a pango font description once per font and keeps its text form as the key under which the
 * thread's text measurer is asked for sizes.
 */
#include "platform/moxui/drawing/CairoFont.h"

#include "platform/moxui/drawing/TextMeasurer.h"

namespace moxui::drawbot {

CairoFont::CairoFont(moxcore::UTF8String name, float size)
    : mName(std::move(name)), mSize(size > 0.0f ? size : 1.0f) {
    mDescription = pango_font_description_from_string(mName.c_str());
    // An absolute size is in device units, not points: size 12 is passed as 12288.
    pango_font_description_set_absolute_size(mDescription, mSize * PANGO_SCALE);
    // The description says all the font is; its text form tells fonts apart.
    char* described = pango_font_description_to_string(mDescription);
    mKey = described;
    g_free(described);
}

CairoFont::~CairoFont() {
    pango_font_description_free(mDescription);
}

moxcore::PointT<float> CairoFont::MeasureText(moxcore::UTF16String const& text) const {
    return TextMeasurer::ForThisThread().Measure(mDescription, mKey, text);
}

}  // namespace moxui::drawbot
