#pragma once

// What a builder hands down the tree it builds: the pool of panels to reuse, where the element
// goes (the parent splitter and its side) and the frame windows made so far, which the window
// takes when the tree is installed.
#include <vector>

#include <boost/intrusive_ptr.hpp>

#include "persistence/PanelPool.h"

namespace moxworkspace::workspace {

class Splitter;
class WorkspaceFrame;

struct BuildContext {
    PanelPool::Panels* pool = nullptr;
    // The pooled panels that were hidden tabs.
    PanelPool::HiddenSet const* hidden = nullptr;
    Splitter* parent = nullptr;
    // True for the parent's left/top side, false for its right/bottom side.
    bool first = true;
    std::vector<boost::intrusive_ptr<WorkspaceFrame>>* frames = nullptr;

    // The same pool and frames, for a child of `splitter` on side `side`.
    BuildContext ForChild(Splitter* splitter, bool side) const {
        BuildContext child = *this;
        child.parent = splitter;
        child.first = side;
        return child;
    }
};

}  // namespace moxworkspace::workspace
