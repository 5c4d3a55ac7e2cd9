#pragma once

// Checked downcasts of UI nodes and containers: a pointer that is not of the wanted class
// raises the core error "Invalid type conversion." (group 105, code 21) instead of going on
// with a wrong object. A null pointer stays null.
#include "platform/moxcore/Error.h"

namespace moxworkspace::workspace {

constexpr long kUtilityErrorGroup = 105;
constexpr long kInvalidTypeConversion = 21;
inline constexpr char kInvalidTypeConversionKey[] =
    "$$$/mox/utility/Error/InvalidTypeConversion=Invalid type conversion.";

template <typename To, typename From>
To* CheckedCast(From* from) {
    if (from == nullptr) {
        return nullptr;
    }
    To* const to = dynamic_cast<To*>(from);
    if (to == nullptr) {
        moxcore::ThrowError(1, kInvalidTypeConversionKey, kUtilityErrorGroup,
                            kInvalidTypeConversion);
    }
    return to;
}

}  // namespace moxworkspace::workspace
