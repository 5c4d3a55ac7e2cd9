#include "platform/moxui/drawing/TextLayouts.h"

namespace moxui::drawbot {

TextLayouts& TextLayouts::ForThisThread() {
    thread_local TextLayouts layouts;
    return layouts;
}

TextLayouts::TextLayouts()
    : mContext(pango_font_map_create_context(pango_cairo_font_map_get_default())) {}

TextLayouts::~TextLayouts() {
    Clear();
    g_object_unref(mContext);
}

void TextLayouts::Clear() {
    for (auto& [key, entry] : mLayouts) {
        g_object_unref(entry.mLayout);
    }
    mLayouts.clear();
}

PangoLayout* TextLayouts::For(cairo_t* cr, PangoFontDescription const* description,
                              std::string const& fontKey, moxcore::UTF16String const& text) {
    pango_cairo_update_context(cr, mContext);
    guint const serial = pango_context_get_serial(mContext);
    mKey.assign(fontKey.begin(), fontKey.end());
    mKey.push_back(u'\0');
    mKey.append(text);
    auto found = mLayouts.find(mKey);
    if (found != mLayouts.end()) {
        Entry& entry = found->second;
        if (entry.mSerial != serial) {
            pango_layout_context_changed(entry.mLayout);
            entry.mSerial = serial;
        }
        return entry.mLayout;
    }
    if (mLayouts.size() >= kLimit) {
        Clear();
    }
    PangoLayout* layout = pango_layout_new(mContext);
    pango_layout_set_font_description(layout, description);
    moxcore::UTF8String const utf8 = moxcore::UTF16to8(text);
    pango_layout_set_text(layout, utf8.c_str(), static_cast<int>(utf8.size()));
    mLayouts.emplace(mKey, Entry{layout, serial});
    return layout;
}

}  // namespace moxui::drawbot
