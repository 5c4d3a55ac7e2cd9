// A Graphviz description of the tree, and a structure check that works in every build.
#include <algorithm>
#include <cassert>
#include <cstdint>
#include <set>
#include <sstream>
#include <string>

#include "layout/LayoutManager.h"
#include "layout/NodeCast.h"

namespace moxworkspace::workspace {

namespace {

// The address serves as a name, so two live nodes never share one and an edge can refer to a node
// whose own line comes later.
std::uintptr_t NodeId(LayoutManagerElement const* node) {
    return reinterpret_cast<std::uintptr_t>(node);
}

// Writes the node's own line first, then, for a splitter, its two edges and both subtrees by
// recursion. The recursion ends at frames, placeholders and empty slots, so the links must form a
// tree without loops.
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

// Starting below the holder leaves it out of the drawing; an empty tree gives a graph with no
// nodes.
void LayoutManager::DumpToGraphvis(std::basic_ostream<char>& out) {
    out << "digraph MOXLayoutManager {\n";
    DumpNode(out, GetRoot());
    out << "}";
}

// Walks the tree with an explicit stack and appends each fault to one string, going on afterwards
// so a single call can report several. Links and kept sizes are checked splitter by splitter; the
// reanimation list is compared at the end, once the whole tree has been seen. A null holder ends
// the check at once, as there is nothing to walk.
std::string LayoutManager::CheckStructure() const {
    std::ostringstream problems;
    if (mRootHolder == nullptr) {
        return "the manager has no root holder";
    }
    if (mRootHolder->GetParent() != nullptr) {
        problems << "root holder: has a parent; ";
    }
    if (mRootHolder->GetRightOrBottom() != nullptr) {
        problems << "root holder: has a second child; ";
    }
    struct Pending {
        Splitter* splitter;
        std::string path;
    };
    // The holder counts as seen from the start, so a link leading back to it is reported like any
    // other repeated node.
    std::set<LayoutManagerElement const*> seen{mRootHolder};
    std::vector<LayoutManagerElement const*> placeholders;
    std::vector<Pending> pending{{mRootHolder, ""}};
    while (!pending.empty()) {
        Pending at = pending.back();
        pending.pop_back();
        Splitter* splitter = at.splitter;
        std::string name = at.path.empty() ? "root holder" : "splitter " + at.path;
        float placement = splitter->GetStoredPlacementForTesting();
        // Written as a negated range test so that a NaN placement, for which both comparisons are
        // false, is reported too.
        if (!(placement >= 0.0f && placement <= 1.0f)) {
            problems << name << ": stored placement " << placement << " outside [0, 1]; ";
        }
        LayoutManagerElement* children[2] = {splitter->GetLeftOrTop(),
                                             splitter->GetRightOrBottom()};
        bool visible[2] = {splitter->IsLeftOrTopSubtreeVisible(),
                           splitter->IsRightOrBottomSubtreeVisible()};
        for (int side = 0; side < 2; ++side) {
            LayoutManagerElement* child = children[side];
            if (child == nullptr) {
                continue;
            }
            // Sides count from 1 in paths: index 1 under the splitter at root.1 becomes root.1.2.
            // The holder's own path is empty, which is why its child starts the path as root.
            std::string path = at.path.empty() ? "root" : at.path + "." + std::to_string(side + 1);
            Splitter* childSplitter = AsSplitter(child);
            std::string childName =
                (childSplitter != nullptr
                     ? "splitter "
                     : (AsFrame(child) != nullptr ? "frame " : "placeholder ")) +
                path;
            // A repeated node is not queued again, so the walk ends even when the links form a
            // loop.
            if (!seen.insert(child).second) {
                problems << childName << ": already in the tree elsewhere; ";
                continue;
            }
            if (child->GetParent() != splitter) {
                problems << childName << ": its parent is not the splitter holding it; ";
            }
            if (AsPlaceholder(child) != nullptr) {
                placeholders.push_back(child);
                if (std::find(mReanimationProxies.begin(), mReanimationProxies.end(), child) ==
                    mReanimationProxies.end()) {
                    problems << childName << ": not listed for reanimation; ";
                }
            }
            if (childSplitter != nullptr) {
                // A splitter's kept sizes count its visible children, so they can't stay valid
                // once a visible child splitter has dropped its own. A hidden side is skipped
                // because it doesn't count towards them.
                if (splitter->AreSubtreeSizesKnown() && visible[side] &&
                    !childSplitter->AreSubtreeSizesKnown()) {
                    problems << name << ": keeps sizes counting " << childName
                             << ", whose own are to be worked out again; ";
                }
                if (splitter->IsSubtreeConstraintKnown() && visible[side] &&
                    !childSplitter->IsSubtreeConstraintKnown()) {
                    problems << name << ": keeps a constraint size counting " << childName
                             << ", whose own is to be worked out again; ";
                }
                pending.push_back({childSplitter, path});
            }
        }
        if (splitter->IsSubtreeConstraintKnown() && !splitter->AreSubtreeSizesKnown()) {
            problems << name << ": keeps a constraint size without its minimum sizes; ";
        }
        if (splitter->AreSubtreeSizesKnown()) {
            // What the kept sizes say of the children, against what the children say now
            // (the frames' minimum sizes are the hosts' and are not asked for here).
            SubtreeSizes const& kept = splitter->GetMinimumSizes();
            bool constraintKnown = splitter->IsSubtreeConstraintKnown();
            PointT<long> constraints[2];
            bool stretchy[2][2] = {{false, false}, {false, false}};
            for (int side = 0; side < 2; ++side) {
                // Visible sides are dereferenced below without a null test, so an empty slot has
                // to report itself as not visible.
                if (!visible[side]) {
                    continue;
                }
                if (constraintKnown) {
                    children[side]->GetConstraintSize(constraints[side]);
                    stretchy[side][0] = children[side]->IsStretchy(false);
                    stretchy[side][1] = children[side]->IsStretchy(true);
                }
                Splitter* childSplitter = AsSplitter(children[side]);
                // Only the extent along the splitter's axis is compared for each side. If 120 was
                // kept for side 1 and the child splitter now says 150 along that axis, both
                // numbers are reported.
                long keptMinimum = side == 0 ? kept.firstMinimum : kept.secondMinimum;
                if (childSplitter != nullptr && childSplitter->AreSubtreeSizesKnown() &&
                    keptMinimum !=
                        Component(childSplitter->GetMinimumSizes().minimum, splitter->GetAxis())) {
                    problems << name << ": keeps the minimum size " << keptMinimum << " of side "
                             << side + 1 << ", which is now "
                             << Component(childSplitter->GetMinimumSizes().minimum,
                                          splitter->GetAxis())
                             << "; ";
                }
            }
            // The constraint is combined again from both sides as they are now, and a splitter
            // counts as stretchy in a direction when either side is; one mismatch among the three
            // is enough for a report.
            if (constraintKnown &&
                (!(kept.constraint == splitter->Combine(constraints[0], constraints[1])) ||
                 kept.stretchyWidth != (stretchy[0][0] || stretchy[1][0]) ||
                 kept.stretchyHeight != (stretchy[0][1] || stretchy[1][1]))) {
                problems << name
                         << ": keeps a constraint size or stretchiness its children no longer "
                            "have; ";
            }
        }
    }
    // Catches the reverse of the earlier test: a listed placeholder that the tree doesn't hold has
    // a tree count of 0. One listed twice has a list count of 2 and is reported on both visits.
    // The tree count can't pass 1, as repeated nodes were skipped before being collected.
    for (LayoutManagerElement const* listed : mReanimationProxies) {
        long inTree = std::count(placeholders.begin(), placeholders.end(), listed);
        long times = std::count(mReanimationProxies.begin(), mReanimationProxies.end(), listed);
        if (inTree != 1 || times != 1) {
            problems << "placeholder " << NodeId(listed) << ": listed for reanimation " << times
                     << " times, in the tree " << inTree << " times; ";
        }
    }
    return problems.str();
}

// The check itself runs in every build; with NDEBUG defined only the assert disappears, so a call
// still costs a full walk.
void LayoutManager::AssertStructureOK() const {
    std::string problems = CheckStructure();
    assert(problems.empty() && "the split tree is malformed (see CheckStructure)");
    (void)problems;
}

}  // namespace moxworkspace::workspace
