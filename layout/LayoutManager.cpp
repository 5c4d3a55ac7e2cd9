/*
 * Sets up and tears down a split tree and answers read-only questions about it. Everything hangs
 * from one holder splitter, and the listings start at the holder's first child, so the holder is
 * left out of their results. Each question walks the tree afresh or climbs parent links, so
 * answers follow the current links and nothing is cached. Teardown deletes splitters and
 * placeholders but no frame directly.
 */
#include "layout/LayoutManager.h"

#include "layout/NodeCast.h"
#include "layout/TreeWalk.h"

namespace moxworkspace::workspace {

LayoutManager::Tracker::~Tracker() = default;

LayoutManager::LayoutManager(LayoutManagerHostInterface* host)
    : mHost(host), mRootHolder(new Splitter(this, /*vertical=*/false)) {}

LayoutManager::LayoutManager(LayoutManager const& source, LayoutManagerHostInterface* host,
                             Splitter* rootHolder, RectT<long> const& rect)
    : mHost(host),
      mRootHolder(rootHolder),
      mContainingRect(rect),
      mBorderSize(source.mBorderSize),
      mSplitterHalfWidth(source.mSplitterHalfWidth) {
    // A holder that reports no manager is left that way; only one already attached to a manager is
    // redirected to this one.
    if (mRootHolder != nullptr && mRootHolder->GetLayoutManager() != nullptr) {
        mRootHolder->SetLayoutManager(this);
    }
}

LayoutManager::~LayoutManager() {
    DestroyTree();
}

void LayoutManager::DestroyTree() {
    // Collect first: a preview splitter deletes the clone frames it owns.
    std::vector<Splitter*> splitters;
    VisitSplitters(mRootHolder, [&](Splitter* splitter) { splitters.push_back(splitter); });
    for (Splitter* splitter : splitters) {
        delete splitter;
    }
    // Placeholders are freed through this list, not through the splitter walk above, so each one
    // must be listed exactly once.
    for (LayoutManagerElement* proxy : mReanimationProxies) {
        delete proxy;
    }
    for (Splitter* splitter : mUnlinkedPreviewSplitters) {
        delete splitter;
    }
    mRootHolder = nullptr;
    mReanimationProxies.clear();
    mUnlinkedPreviewSplitters.clear();
}

LayoutManagerElement* LayoutManager::GetRoot() const {
    return mRootHolder != nullptr ? mRootHolder->GetLeftOrTop() : nullptr;
}

std::vector<Frame*> LayoutManager::GetFrames() const {
    std::vector<Frame*> frames;
    WalkPreOrder(GetRoot(), [&](LayoutManagerElement* node) {
        if (Frame* frame = AsFrame(node)) {
            frames.push_back(frame);
        }
    });
    return frames;
}

std::vector<Splitter*> LayoutManager::GetSplitters() const {
    std::vector<Splitter*> splitters;
    WalkPreOrder(GetRoot(), [&](LayoutManagerElement* node) {
        Splitter* splitter = AsSplitter(node);
        if (splitter != nullptr && splitter->IsVisible()) {
            splitters.push_back(splitter);
        }
    });
    return splitters;
}

bool LayoutManager::ContainsNode(LayoutManagerElement const* node) const {
    if (node == nullptr) {
        return false;
    }
    bool found = false;
    WalkPreOrder(GetRoot(), [&](LayoutManagerElement* visited) {
        if (visited == node) {
            found = true;
        }
    });
    return found;
}

// Climbs while remembering the branch it came from, so the side reported is that of the branch,
// not of the node itself. A frame that is second in a half-hidden splitter, itself first in a
// visible one, yields the visible one with isFirst true. The node must not be null.
LayoutManager::VisibleParent LayoutManager::FindVisibleParent(LayoutManagerElement* node) const {
    LayoutManagerElement* child = node;
    for (Splitter* parent = AsSplitter(node->GetParent()); parent != nullptr;
         parent = AsSplitter(parent->GetParent())) {
        if (parent->IsVisible()) {
            return VisibleParent{parent, parent->GetLeftOrTop() == child};
        }
        child = parent;
    }
    return VisibleParent{};
}

}  // namespace moxworkspace::workspace
