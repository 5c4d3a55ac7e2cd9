#pragma once

// The player: the content it plays and how it is told apart.
//   ".png"  a PNG image, shown whole, scaled to fit the view (up or down) and centred
//   ".txt"  plain UTF-8 text, shown from the top left in the fixed-width text style, lines
//           wrapped at the view's width
// Extensions are compared exactly, with their dot, as File::GetExtension(true) gives them.
#include <vector>

#include "platform/moxcore/Strings.h"

namespace moxui::zephyl {

enum class ContentKind { kNone, kImage, kText };

class ZephylPlayerInstance {
public:
    // The extensions the player accepts, with their dot (".png", ".txt").
    static std::vector<moxcore::UTF16String> GetExtensions();
    // The kind of content of a file with `extension` (with its dot); kNone when not accepted.
    static ContentKind KindForExtension(moxcore::UTF16String const& extension);
};

}  // namespace moxui::zephyl
