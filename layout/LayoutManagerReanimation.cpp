// Placeholders left by removed frames, and a frame taking a placeholder's place again.
#include <algorithm>

#include "layout/LayoutManager.h"
#include "layout/NodeCast.h"

namespace moxworkspace::workspace {

FrameDataProxy* LayoutManager::FindFrameForReanimation(moxcore::UTF8String const& tabType) const {
    for (LayoutManagerElement* element : mReanimationProxies) {
        FrameDataProxy* proxy = AsPlaceholder(element);
        if (proxy != nullptr && proxy->HoldsTabType(tabType)) {
            return proxy;
        }
    }
    return nullptr;
}

FrameDataProxy* LayoutManager::FindFrameForReanimation(Frame const* frame) const {
    for (LayoutManagerElement* element : mReanimationProxies) {
        FrameDataProxy* proxy = AsPlaceholder(element);
        if (proxy != nullptr && proxy->IsMadeFromFrame() && proxy->GetProxiedFrame() == frame) {
            return proxy;
        }
    }
    return nullptr;
}

void LayoutManager::ReanimateFrame(LayoutManagerElement* proxy, Frame* frame) {
    // Only a placeholder of this tree can be replaced, and only by a frame not yet in it.
    auto listed = std::find(mReanimationProxies.begin(), mReanimationProxies.end(), proxy);
    if (proxy == nullptr || frame == nullptr || listed == mReanimationProxies.end() ||
        AsSplitter(proxy->GetParent()) == nullptr || ContainsNode(frame)) {
        return;
    }
    if (mMaximizedFrame != nullptr) {
        SetMaximizedFrame(nullptr);
    }
    Splitter* parent = AsSplitter(proxy->GetParent());
    frame->SetParent(parent);
    if (parent->GetLeftOrTop() == proxy) {
        parent->SetLeftOrTop(frame);
        parent->SetLeftOrTopVisible(true);
    } else {
        parent->SetRightOrBottom(frame);
        parent->SetRightOrBottomVisible(true);
    }

    // Make the path up to the frame visible again, up to the first ancestor showing both sides.
    Splitter* child = parent;
    Splitter* ancestor = AsSplitter(parent->GetParent());
    while (!child->IsVisible() && ancestor != nullptr) {
        if (ancestor->GetLeftOrTop() == child && !ancestor->IsLeftOrTopSubtreeVisible()) {
            ancestor->SetLeftOrTopVisible(true);
        } else if (ancestor->GetRightOrBottom() == child &&
                   !ancestor->IsRightOrBottomSubtreeVisible()) {
            ancestor->SetRightOrBottomVisible(true);
        }
        if (ancestor->IsVisible()) {
            break;
        }
        child = ancestor;
        ancestor = AsSplitter(ancestor->GetParent());
    }

    mReanimationProxies.erase(listed);
    delete proxy;
}

}  // namespace moxworkspace::workspace
