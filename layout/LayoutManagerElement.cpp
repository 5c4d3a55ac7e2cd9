/*
 * Stores a node's manager and kind, and supplies the default snapping answer: yes, for either
 * direction and any frame.
 */
#include "layout/LayoutManagerElement.h"

namespace moxworkspace::workspace {

LayoutManagerElement::LayoutManagerElement(LayoutManager* manager, Kind kind)
    : mLayoutManager(manager), mKind(kind) {}

LayoutManagerElement::~LayoutManagerElement() = default;

bool LayoutManagerElement::AllowSnapping(bool, Frame*) const {
    return true;
}

}  // namespace moxworkspace::workspace
