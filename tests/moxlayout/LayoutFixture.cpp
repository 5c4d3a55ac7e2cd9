#include "tests/moxlayout/LayoutFixture.h"

#include <algorithm>
#include <set>
#include <sstream>

#include "layout/NodeCast.h"

namespace moxworkspace::workspace::testing {

std::string CheckStructure(LayoutManager const& manager,
                           std::vector<LayoutManagerElement*> const* expectedProxies) {
    std::ostringstream problems;
    Splitter* holder = manager.GetRootSplitter();
    if (holder == nullptr) {
        return "no root holder";
    }
    if (holder->GetRightOrBottom() != nullptr) {
        problems << "the holder has a second child; ";
    }
    if (holder->GetParent() != nullptr) {
        problems << "the holder has a parent; ";
    }
    std::set<LayoutManagerElement*> seen;
    std::vector<LayoutManagerElement*> placeholders;
    std::vector<Splitter*> pending{holder};
    seen.insert(holder);
    while (!pending.empty()) {
        Splitter* splitter = pending.back();
        pending.pop_back();
        for (LayoutManagerElement* child :
             {splitter->GetRightOrBottom(), splitter->GetLeftOrTop()}) {
            if (child == nullptr) {
                continue;
            }
            if (!seen.insert(child).second) {
                problems << "node " << child << " appears twice; ";
                continue;
            }
            if (child->GetParent() != splitter) {
                problems << "node " << child << " has a wrong parent; ";
            }
            if (AsPlaceholder(child) != nullptr) {
                placeholders.push_back(child);
            }
            if (Splitter* childSplitter = AsSplitter(child)) {
                pending.push_back(childSplitter);
            }
        }
    }
    auto const& listed = manager.GetReanimationProxiesForTesting();
    std::vector<LayoutManagerElement*> listedVector(listed.begin(), listed.end());
    std::vector<LayoutManagerElement*> sortedTree = placeholders;
    std::vector<LayoutManagerElement*> sortedListed = listedVector;
    std::sort(sortedTree.begin(), sortedTree.end());
    std::sort(sortedListed.begin(), sortedListed.end());
    if (sortedTree != sortedListed) {
        problems << "placeholders in the tree (" << placeholders.size()
                 << ") differ from the listed ones (" << listed.size() << "); ";
    }
    if (expectedProxies != nullptr && *expectedProxies != listedVector) {
        problems << "placeholders are not listed in the order they were made; ";
    }
    return problems.str();
}

std::string CheckTiling(std::vector<Rect> const& rects, Rect const& area) {
    std::ostringstream problems;
    long long covered = 0;
    for (std::size_t i = 0; i < rects.size(); ++i) {
        Rect const& r = rects[i];
        if (r.width < 0 || r.height < 0) {
            problems << "rect " << i << " has a negative size; ";
            continue;
        }
        if (r.width == 0 || r.height == 0) {
            continue;
        }
        if (r.left < area.left || r.top < area.top || r.GetRight() > area.GetRight() ||
            r.GetBottom() > area.GetBottom()) {
            problems << "rect " << i << " (" << r.left << ", " << r.top << ", " << r.width << ", "
                     << r.height << ") leaves the area; ";
        }
        covered += static_cast<long long>(r.width) * r.height;
        for (std::size_t j = i + 1; j < rects.size(); ++j) {
            if (r.Intersects(rects[j])) {
                problems << "rects " << i << " and " << j << " overlap; ";
            }
        }
    }
    long long expected =
        area.width > 0 && area.height > 0 ? static_cast<long long>(area.width) * area.height : 0;
    if (covered != expected) {
        problems << "covered area " << covered << " instead of " << expected << "; ";
    }
    return problems.str();
}

std::string DumpTree(LayoutManager& manager) {
    std::ostringstream out;
    manager.DumpToGraphvis(out);
    return out.str();
}

}  // namespace moxworkspace::workspace::testing
