/*
 * Keeps one flag per command id in a map shared by the whole process; setting an id again replaces
 * its flag.
 */
#include "manager/CommandCheckStyle.h"

#include <map>

namespace moxworkspace::workspace {

namespace {
std::map<unsigned long, bool>& Styles() {
    static std::map<unsigned long, bool> styles;
    return styles;
}
}  // namespace

void SetCommandCheckStyle(unsigned long commandId, bool radio) {
    Styles()[commandId] = radio;
}

bool IsCommandCheckStyleRadio(unsigned long commandId) {
    // Looked up with find() because operator[] would add an entry for an unknown id.
    auto const it = Styles().find(commandId);
    return it != Styles().end() && it->second;
}

}  // namespace moxworkspace::workspace
