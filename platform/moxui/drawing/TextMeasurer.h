#pragma once

// Measures text through pango for the fonts of this thread, remembering each size by font and
// text: the same labels are measured over and over as windows lay out, and a measurement
// depends on nothing else. One per thread, as pango's objects are.
#include <pango/pangocairo.h>

#include <string>
#include <unordered_map>

#include "platform/moxcore/Geometry.h"
#include "platform/moxcore/Strings.h"

namespace moxui::drawbot {

class TextMeasurer {
public:
    static TextMeasurer& ForThisThread();
    ~TextMeasurer();
    TextMeasurer(TextMeasurer const&) = delete;
    TextMeasurer& operator=(TextMeasurer const&) = delete;

    // The pixel size of `text` in the font `description` describes, `fontKey` naming that font.
    moxcore::PointT<float> Measure(PangoFontDescription const* description,
                                   std::string const& fontKey, moxcore::UTF16String const& text);

private:
    TextMeasurer();

    // Sizes kept before the store starts afresh.
    static constexpr std::size_t kLimit = 8192;
    PangoContext* mContext;
    std::unordered_map<std::u16string, moxcore::PointT<float>> mSizes;
    std::u16string mKey;  // reused for lookups
};

}  // namespace moxui::drawbot
