#pragma once

// Checked downcasts of tree nodes by their kind; null for null or another kind.
#include "layout/Frame.h"
#include "layout/FrameDataProxy.h"
#include "layout/Splitter.h"

namespace moxworkspace::workspace {

inline Splitter* AsSplitter(LayoutManagerElement* e) {
    return e != nullptr && e->IsSplitterNode() ? static_cast<Splitter*>(e) : nullptr;
}
inline Frame* AsFrame(LayoutManagerElement* e) {
    return e != nullptr && e->IsFrameNode() ? static_cast<Frame*>(e) : nullptr;
}
inline FrameDataProxy* AsPlaceholder(LayoutManagerElement* e) {
    return e != nullptr && e->IsPlaceholderNode() ? static_cast<FrameDataProxy*>(e) : nullptr;
}

}  // namespace moxworkspace::workspace
