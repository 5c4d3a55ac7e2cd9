#pragma once

// Fitting one line of text into a width:
//   0 kTruncateNone          the text as it is (clipped where it runs out)
//   1 kTruncateEnd           cut at the end
//   2 kTruncateEndEllipsis   cut at the end, with "…" standing for what was cut
//   3 kTruncatePathEllipsis  "…" in the middle, keeping the end (the file name of a path)
#include "platform/moxcore/Strings.h"
#include "platform/moxui/drawing/FontP.h"

namespace moxui::controls {

enum TextTruncation {
    kTruncateNone = 0,
    kTruncateEnd = 1,
    kTruncateEndEllipsis = 2,
    kTruncatePathEllipsis = 3
};

moxcore::UTF16String TruncateText(moxcore::UTF16String const& text, drawbot::FontP const& font,
                                  float width, int truncation);

}  // namespace moxui::controls
