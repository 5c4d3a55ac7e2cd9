#pragma once

// Visits a split tree without recursion (chains can be deep).
#include <vector>

#include "layout/NodeCast.h"

namespace moxworkspace::workspace {

// Every node below and including `root`, pre-order, first subtree before second.
template <typename Visit>
void WalkPreOrder(LayoutManagerElement* root, Visit const& visit) {
    std::vector<LayoutManagerElement*> pending;
    if (root != nullptr) {
        pending.push_back(root);
    }
    while (!pending.empty()) {
        LayoutManagerElement* node = pending.back();
        pending.pop_back();
        visit(node);
        if (Splitter* splitter = AsSplitter(node)) {
            if (splitter->GetRightOrBottom() != nullptr) {
                pending.push_back(splitter->GetRightOrBottom());
            }
            if (splitter->GetLeftOrTop() != nullptr) {
                pending.push_back(splitter->GetLeftOrTop());
            }
        }
    }
}

// The splitters among them, in the same order.
template <typename Visit>
void VisitSplitters(LayoutManagerElement* root, Visit const& visit) {
    WalkPreOrder(root, [&](LayoutManagerElement* node) {
        if (Splitter* splitter = AsSplitter(node)) {
            visit(splitter);
        }
    });
}

}  // namespace moxworkspace::workspace
