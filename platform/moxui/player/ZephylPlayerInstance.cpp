/*
 * Lists the playable extensions and maps each to its content kind; a new type has to go into both
 * methods, or they disagree.
 */
#include "platform/moxui/player/ZephylPlayerInstance.h"

namespace moxui::zephyl {

std::vector<moxcore::UTF16String> ZephylPlayerInstance::GetExtensions() {
    return {u".png", u".txt"};
}

ContentKind ZephylPlayerInstance::KindForExtension(moxcore::UTF16String const& extension) {
    if (extension == u".png") {
        return ContentKind::kImage;
    }
    if (extension == u".txt") {
        return ContentKind::kText;
    }
    return ContentKind::kNone;
}

}  // namespace moxui::zephyl
