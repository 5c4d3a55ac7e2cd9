/*
 * Copies a splitter subtree recursively: nested splitters copy their own children, and each copy
 * holds only the frames and hosts cloned directly below it.
 */
#include "layout/PreviewSplitter.h"

#include "layout/FrameHostProxy.h"
#include "layout/NodeCast.h"

namespace moxworkspace::workspace {

PreviewSplitter::PreviewSplitter(Splitter* source)
    : Splitter(source->GetLayoutManager(), source->IsVertical()) {
    SetPlacement(source->GetPlacement());
    LayoutManagerElement* first = CloneChild(source->GetLeftOrTop());
    LayoutManagerElement* second = CloneChild(source->GetRightOrBottom());
    SetLeftOrTop(first);
    SetRightOrBottom(second);
}

PreviewSplitter::~PreviewSplitter() {
    // The frames go before the member hosts are destroyed, so no frame outlives the host it was
    // given.
    for (Frame* frame : mCloneFrames) {
        delete frame;
    }
}

LayoutManagerElement* PreviewSplitter::CloneChild(LayoutManagerElement* source) {
    LayoutManagerElement* clone = nullptr;
    if (Splitter* splitter = AsSplitter(source)) {
        clone = new PreviewSplitter(splitter);
    } else if (Frame* frame = AsFrame(source)) {
        // Held by pointer so that its address stays valid when the vector grows.
        mCloneHosts.push_back(std::make_unique<FrameHostProxy>(frame->GetHostInterface()));
        Frame* cloneFrame = new Frame(frame->GetLayoutManager(), mCloneHosts.back().get());
        mCloneFrames.push_back(cloneFrame);
        clone = cloneFrame;
    }
    if (clone != nullptr) {
        clone->SetParent(this);
    }
    return clone;
}

}  // namespace moxworkspace::workspace
