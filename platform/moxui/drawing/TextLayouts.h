#pragma once

// Laid-out text for drawing, kept per thread by font and text: shaping a label is the dear part
// of drawing it, and the same labels are drawn again at each repaint. Each layout is brought up
// to date with the cairo context it is drawn through (its transformation and surface options)
// before use, so it draws as a layout made afresh for that context would.
#include <pango/pangocairo.h>

#include <string>
#include <unordered_map>

#include "platform/moxcore/Strings.h"

namespace moxui::drawbot {

class TextLayouts {
public:
    static TextLayouts& ForThisThread();
    ~TextLayouts();
    TextLayouts(TextLayouts const&) = delete;
    TextLayouts& operator=(TextLayouts const&) = delete;

    // The layout of `text` in the font `description` describes (`fontKey` naming it), ready to
    // be drawn through `cr`. Borrowed: valid until the next call.
    PangoLayout* For(cairo_t* cr, PangoFontDescription const* description,
                     std::string const& fontKey, moxcore::UTF16String const& text);

private:
    TextLayouts();

    struct Entry {
        PangoLayout* mLayout = nullptr;
        guint mSerial = 0;  // of the context when the layout was last brought up to date
    };
    // Layouts kept before the store starts afresh.
    static constexpr std::size_t kLimit = 4096;
    void Clear();
    // Brings the pango context up to date with `cr` where it differs.
    void UpdateContext(cairo_t* cr);

    PangoContext* mContext;
    // What the context was last brought up to date with.
    bool mUpdated = false;
    cairo_matrix_t mMatrix{};
    cairo_font_options_t* mOptions;
    cairo_font_options_t* mTargetOptions;  // the options of the surface drawn on now
    std::unordered_map<std::u16string, Entry> mLayouts;
    std::u16string mKey;  // reused for lookups
};

}  // namespace moxui::drawbot
