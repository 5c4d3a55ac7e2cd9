// A Graphviz description of the tree, and a structure check for debug builds.
#include <algorithm>
#include <cassert>
#include <cstdint>

#include "layout/LayoutManager.h"
#include "layout/NodeCast.h"
#include "layout/SubtreeSizeCache.h"

namespace moxworkspace::workspace {

namespace {

std::uintptr_t NodeId(LayoutManagerElement const* node) {
    return reinterpret_cast<std::uintptr_t>(node);
}

void DumpNode(std::basic_ostream<char>& out, LayoutManagerElement* node) {
    if (node == nullptr) {
        return;
    }
    out << NodeId(node) << ' ';
    Splitter* splitter = AsSplitter(node);
    if (AsFrame(node) != nullptr) {
        out << "[shape=box,label=\"Frame\"]";
    } else if (splitter != nullptr) {
        RectT<long> location = splitter->GetLocation();
        out << (splitter->IsVertical() ? "[label=\"V Split s:" : "[label=\"--H Split-- s:")
            << splitter->GetPixelPlacement() << " l:" << location.left << " t:" << location.top
            << " b:" << location.GetBottom() << " r:" << location.GetRight() << "\"]";
    } else {
        out << "[shape=box,style=dashed,label=\"Placeholder\"]";
    }
    out << ";" << std::endl;
    if (splitter != nullptr) {
        // An empty slot is named 0.
        out << NodeId(splitter) << " -> " << NodeId(splitter->GetLeftOrTop()) << ";\n";
        out << NodeId(splitter) << " -> " << NodeId(splitter->GetRightOrBottom()) << ";\n";
        DumpNode(out, splitter->GetLeftOrTop());
        DumpNode(out, splitter->GetRightOrBottom());
    }
}

}  // namespace

void LayoutManager::DumpToGraphvis(std::basic_ostream<char>& out) {
    SubtreeSizeCache::QueryScope scope;
    out << "digraph MOXLayoutManager {\n";
    DumpNode(out, GetRoot());
    out << "}";
}

void LayoutManager::AssertStructureOK() const {
    SubtreeSizeCache::QueryScope scope;
    assert(mRootHolder != nullptr);
    assert(mRootHolder->GetRightOrBottom() == nullptr);
    std::vector<Splitter*> pending{mRootHolder};
    while (!pending.empty()) {
        Splitter* splitter = pending.back();
        pending.pop_back();
        float placement = splitter->GetPlacement();
        assert(placement >= 0.0f && placement <= 1.0f);
        (void)placement;
        for (LayoutManagerElement* child :
             {splitter->GetLeftOrTop(), splitter->GetRightOrBottom()}) {
            if (child == nullptr) {
                continue;
            }
            assert(child->GetParent() == splitter);
            assert(AsPlaceholder(child) == nullptr ||
                   std::find(mReanimationProxies.begin(), mReanimationProxies.end(), child) !=
                       mReanimationProxies.end());
            if (Splitter* childSplitter = AsSplitter(child)) {
                pending.push_back(childSplitter);
            }
        }
    }
}

}  // namespace moxworkspace::workspace
