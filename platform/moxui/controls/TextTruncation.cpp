/*
 * Shortens a line of text until its measured width in the given font fits, by searching for how
 * many UTF-16 units can be kept. Text that fits already comes back unchanged. Otherwise each mode
 * hands its own trial string to one shared binary search and then builds the result from the count
 * found.
 */
#include "platform/moxui/controls/TextTruncation.h"

namespace moxui::controls {

namespace {
constexpr char16_t kEllipsis[] = u"\u2026";

// The largest n in [0, count] for which fits(n) holds; fits is monotonic (true up to a point).
template <typename Fits>
std::size_t LargestFitting(std::size_t count, Fits fits) {
    std::size_t lo = 0;
    std::size_t hi = count;
    while (lo < hi) {
        // Rounding up makes each step progress: with lo 3 and hi 4, rounding down would test 3
        // again and loop forever.
        std::size_t const mid = (lo + hi + 1) / 2;
        if (fits(mid)) {
            lo = mid;
        } else {
            hi = mid - 1;
        }
    }
    return lo;
}
}  // namespace

moxcore::UTF16String TruncateText(moxcore::UTF16String const& text, drawbot::FontP const& font,
                                  float width, int truncation) {
    if (truncation == kTruncateNone || text.empty() || font.GetTextWidth(text) <= width) {
        return text;
    }
    auto fits = [&](moxcore::UTF16String const& s) { return font.GetTextWidth(s) <= width; };
    std::size_t const count = text.size();
    switch (truncation) {
        case kTruncateEnd: {
            std::size_t n =
                LargestFitting(count, [&](std::size_t k) { return fits(text.substr(0, k)); });
            return text.substr(0, n);
        }
        case kTruncatePathEllipsis: {
            // Keep as much of both ends as fits, the end getting the larger half.
            std::size_t n = LargestFitting(count, [&](std::size_t k) {
                // For k = 5 the tail is 3 and the head 2, so "abcdefgh" is tried as "ab…fgh".
                std::size_t const tail = (k + 1) / 2;
                return fits(text.substr(0, k - tail) + kEllipsis + text.substr(count - tail));
            });
            std::size_t const tail = (n + 1) / 2;
            return text.substr(0, n - tail) + kEllipsis + text.substr(count - tail);
        }
        // Unknown modes land here too. If nothing fits beside it, the ellipsis is returned alone.
        case kTruncateEndEllipsis:
        default: {
            std::size_t n = LargestFitting(
                count, [&](std::size_t k) { return fits(text.substr(0, k) + kEllipsis); });
            return text.substr(0, n) + kEllipsis;
        }
    }
}

}  // namespace moxui::controls
