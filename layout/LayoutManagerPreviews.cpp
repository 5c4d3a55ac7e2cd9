// Previews: the rectangle a frame would get from an addition or a removal, computed on a
// throw-away copy of the tree under a preview manager. Real frames and hosts are only asked
// for rectangle conversions and sizes; nothing real changes.
#include <memory>

#include "layout/FrameHostProxy.h"
#include "layout/LayoutManager.h"
#include "layout/NodeCast.h"
#include "layout/PreviewSplitter.h"
#include "layout/ProxyMgrHostInterface.h"

namespace moxworkspace::workspace {

namespace {

FrameHostProxy* ProxyOf(Frame* clone) {
    return static_cast<FrameHostProxy*>(clone->GetHostInterface());
}

// The clone frame standing for `host`, first subtree before second.
Frame* FindClone(LayoutManagerElement* node, FrameHostInterface* host) {
    if (Frame* frame = AsFrame(node)) {
        return ProxyOf(frame)->GetProxiedHost() == host ? frame : nullptr;
    }
    if (Splitter* splitter = AsSplitter(node)) {
        if (Frame* found = FindClone(splitter->GetLeftOrTop(), host)) {
            return found;
        }
        return FindClone(splitter->GetRightOrBottom(), host);
    }
    return nullptr;
}

}  // namespace

RectT<long> LayoutManager::PreviewAddFrame(Frame* target, InsertionType where, Frame* frame) {
    if (frame == nullptr || mRootHolder == nullptr) {
        return RectT<long>();
    }
    // The preview lays its tree out where the real pass would: inside the static border
    // strips, which the copy does not hold.
    RectT<long> area = PlanStaticBorders(mContainingRect).inner;
    FrameHostProxy tempHost(frame->GetHostInterface());
    Frame temp(this, &tempHost);
    ProxyMgrHostInterface previewHost;
    PreviewSplitter* holder = new PreviewSplitter(mRootHolder);
    LayoutManager preview(*this, &previewHost, holder, area);

    Frame* cloneTarget = nullptr;
    if (target != nullptr) {
        cloneTarget = FindClone(holder, target->GetHostInterface());
        if (cloneTarget == nullptr) {
            return RectT<long>();
        }
    }
    preview.AddFrame(cloneTarget, where, &temp);
    return tempHost.GetContainingRect();
}

RectT<long> LayoutManager::PreviewRemoveFrame(Frame* frame, Frame* other) {
    if (frame == nullptr || mRootHolder == nullptr) {
        return RectT<long>();
    }
    RectT<long> area = PlanStaticBorders(mContainingRect).inner;
    ProxyMgrHostInterface previewHost;
    PreviewSplitter* holder = new PreviewSplitter(mRootHolder);
    LayoutManager preview(*this, &previewHost, holder, area);

    Frame* cloneFrame = FindClone(holder, frame->GetHostInterface());
    if (cloneFrame == nullptr) {
        return RectT<long>();
    }
    Frame* cloneOther = nullptr;
    if (other != nullptr) {
        cloneOther = FindClone(holder, other->GetHostInterface());
    } else if (Splitter* parent = AsSplitter(cloneFrame->GetParent())) {
        LayoutManagerElement* sibling = parent->GetLeftOrTop() == cloneFrame
                                            ? parent->GetRightOrBottom()
                                            : parent->GetLeftOrTop();
        cloneOther = AsFrame(sibling);
    }
    preview.RemoveFrame(cloneFrame, /*leaveProxy=*/false, /*proxyKeepsFrame=*/false);
    return cloneOther != nullptr ? ProxyOf(cloneOther)->GetContainingRect() : RectT<long>();
}

}  // namespace moxworkspace::workspace
