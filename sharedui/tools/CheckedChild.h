#pragma once

// Children of the tool palette's views reached by index and class: a missing child or one of
// another class raises the checked-cast error ("Invalid type conversion.", group 105, code 21).
#include "platform/moxui/nodes/UI_Container.h"
#include "workspace/CheckedCast.h"

namespace moxworkspace::sharedui {

template <typename To>
To* CheckedChild(moxui::ui::UI_Container const& container, unsigned long index) {
    moxui::ui::UI_Node* const child = container.GetChild(index);
    if (child == nullptr) {
        moxcore::ThrowError(1, workspace::kInvalidTypeConversionKey, workspace::kUtilityErrorGroup,
                            workspace::kInvalidTypeConversion);
    }
    return workspace::CheckedCast<To>(child);
}

// The nearest ancestor of `node` of class `To`; none raises the same error.
template <typename To>
To* CheckedAncestor(moxui::ui::UI_Node const* node) {
    for (moxui::ui::UI_Node* n = node->UI_GetParentNode(); n != nullptr;
         n = n->UI_GetParentNode()) {
        if (To* const found = dynamic_cast<To*>(n)) {
            return found;
        }
    }
    moxcore::ThrowError(1, workspace::kInvalidTypeConversionKey, workspace::kUtilityErrorGroup,
                        workspace::kInvalidTypeConversion);
}

}  // namespace moxworkspace::sharedui
