/*
 * Helpers that turn a layout into text a test can compare. Both checks gather all problems into
 * one string instead of stopping at the first, and an empty string means none were found.
 */
#include "tests/moxlayout/LayoutFixture.h"

#include <algorithm>
#include <sstream>

namespace moxworkspace::workspace::testing {

std::string CheckStructure(LayoutManager const& manager,
                           std::vector<LayoutManagerElement*> const* expectedProxies) {
    std::string problems = manager.CheckStructure();
    auto const& listed = manager.GetReanimationProxiesForTesting();
    // Passing null skips this check. Otherwise the same pointers must come in the same order.
    if (expectedProxies != nullptr &&
        *expectedProxies != std::vector<LayoutManagerElement*>(listed.begin(), listed.end())) {
        problems += "placeholders are not listed in the order they were made; ";
    }
    return problems;
}

std::string CheckTiling(std::vector<Rect> const& rects, Rect const& area) {
    std::ostringstream problems;
    // Summed as long long, since a product of two longs can overflow where long has 32 bits.
    long long covered = 0;
    for (std::size_t i = 0; i < rects.size(); ++i) {
        Rect const& r = rects[i];
        if (r.width < 0 || r.height < 0) {
            problems << "rect " << i << " has a negative size; ";
            continue;
        }
        // An empty rectangle covers nothing, so it may lie anywhere.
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
    // Rectangles that stay inside, don't overlap and add up to the whole area leave no gap. Two of
    // 50 by 100 fill 100 by 100, while 50 and 49 wide cover 9900 instead of 10000.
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
