#pragma once

// The toolkit's own images, drawn once on first use and served as PNG resources, so that a
// host that registers none still gets them (a host's registration of the same name wins).
#include <cstdint>
#include <vector>

#include "platform/moxcore/Strings.h"

namespace moxui::ui {

class ToolkitImages {
public:
    // "SelectedToolPopupMenu": the 12 x 12 marker of the selected row of a tool menu, a
    // right-pointing triangle in the theme's text colour on a transparent ground.
    static constexpr char kSelectedToolPopupMenu[] = "SelectedToolPopupMenu";

    // The PNG bytes of a built-in image; false for a name the toolkit does not draw.
    static bool GetPNG(moxcore::UTF8String const& name, std::vector<std::uint8_t>& out);
};

}  // namespace moxui::ui
