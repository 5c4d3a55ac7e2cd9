#include "platform/moxui/drawing/TextLayouts.h"

#include <utility>

namespace moxui::drawbot {

TextLayouts& TextLayouts::ForThisThread() {
    thread_local TextLayouts layouts;
    return layouts;
}

TextLayouts::TextLayouts()
    : mContext(pango_font_map_create_context(pango_cairo_font_map_get_default())),
      mOptions(cairo_font_options_create()),
      mTargetOptions(cairo_font_options_create()) {}

TextLayouts::~TextLayouts() {
    Clear();
    cairo_font_options_destroy(mTargetOptions);
    cairo_font_options_destroy(mOptions);
    g_object_unref(mContext);
}

// The pango context marks itself changed at every update, even to the same state, and then
// every layout would be laid out again: it is updated only when what it takes from a cairo
// context differs, the linear part of the transformation (the translation does not shape text)
// and the target surface's font options.
void TextLayouts::UpdateContext(cairo_t* cr) {
    cairo_matrix_t matrix;
    cairo_get_matrix(cr, &matrix);
    matrix.x0 = 0;
    matrix.y0 = 0;
    cairo_surface_get_font_options(cairo_get_target(cr), mTargetOptions);
    if (mUpdated && matrix.xx == mMatrix.xx && matrix.yx == mMatrix.yx && matrix.xy == mMatrix.xy &&
        matrix.yy == mMatrix.yy && cairo_font_options_equal(mTargetOptions, mOptions)) {
        return;
    }
    pango_cairo_update_context(cr, mContext);
    mMatrix = matrix;
    std::swap(mOptions, mTargetOptions);
    mUpdated = true;
}

void TextLayouts::Clear() {
    for (auto& [key, entry] : mLayouts) {
        g_object_unref(entry.mLayout);
    }
    mLayouts.clear();
}

PangoLayout* TextLayouts::For(cairo_t* cr, PangoFontDescription const* description,
                              std::string const& fontKey, moxcore::UTF16String const& text) {
    UpdateContext(cr);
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
