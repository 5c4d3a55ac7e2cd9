/*
 * Measures text with a short-lived pango layout and remembers the size, so repeating a font and
 * text costs one map lookup. The context, the sizes and the key buffer belong to one thread's
 * instance, so no lock is taken.
 */
#include "platform/moxui/drawing/TextMeasurer.h"

namespace moxui::drawbot {

TextMeasurer& TextMeasurer::ForThisThread() {
    thread_local TextMeasurer measurer;
    return measurer;
}

TextMeasurer::TextMeasurer()
    : mContext(pango_font_map_create_context(pango_cairo_font_map_get_default())) {}

TextMeasurer::~TextMeasurer() {
    g_object_unref(mContext);
}

moxcore::PointT<float> TextMeasurer::Measure(PangoFontDescription const* description,
                                             std::string const& fontKey,
                                             moxcore::UTF16String const& text) {
    // The key: the font's name, a separator no name holds, then the text.
    mKey.assign(fontKey.begin(), fontKey.end());
    // Without it, font "A1" with text "2" and font "A" with text "12" would share the key "A12".
    mKey.push_back(u'\0');
    mKey.append(text);
    // The description is not in the key, so fontKey must differ wherever the description does.
    auto const found = mSizes.find(mKey);
    if (found != mSizes.end()) {
        return found->second;
    }
    PangoLayout* layout = pango_layout_new(mContext);
    pango_layout_set_font_description(layout, description);
    moxcore::UTF8String const utf8 = moxcore::UTF16to8(text);
    pango_layout_set_text(layout, utf8.c_str(), static_cast<int>(utf8.size()));
    int width = 0;
    int height = 0;
    pango_layout_get_pixel_size(layout, &width, &height);
    g_object_unref(layout);
    moxcore::PointT<float> const size(static_cast<float>(width), static_cast<float>(height));
    if (mSizes.size() >= kLimit) {
        mSizes.clear();
    }
    mSizes.emplace(mKey, size);
    return size;
}

}  // namespace moxui::drawbot
