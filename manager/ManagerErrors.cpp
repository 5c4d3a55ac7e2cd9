/*
 * Gives the manager's error throws one fixed level and group, and judges which workspace names
 * count as blank.
 */
#include "manager/ManagerErrors.h"

#include "platform/moxcore/Error.h"

namespace moxworkspace::workspace::managererrors {

void Raise(char const* key, long code) {
    moxcore::ThrowError(kLevel, key, kGroup, code);
}

bool IsBlankName(moxcore::UTF16String const& name) {
    // The first character that isn't white space settles it; the empty name skips the loop and
    // counts as blank.
    for (char16_t c : name) {
        bool const space = c == u' ' || (c >= u'\t' && c <= u'\r') || c == u'\u00A0' ||
                           c == u'\u1680' || (c >= u'\u2000' && c <= u'\u200A') || c == u'\u2028' ||
                           c == u'\u2029' || c == u'\u202F' || c == u'\u205F' || c == u'\u3000' ||
                           c == u'\uFEFF';
        if (!space) {
            return false;
        }
    }
    return true;
}

}  // namespace moxworkspace::workspace::managererrors
