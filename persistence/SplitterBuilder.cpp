/*
 * Builds a splitter and its children into a layout tree from a description. Children are handed
 * over beforehand by the constructor or AddElement, and Build then works from the parent down,
 * giving each child a context that names the new splitter and the side to fill.
 */
#include "persistence/SplitterBuilder.h"

#include "layout/Splitter.h"

namespace moxworkspace::workspace {

SplitterBuilder::SplitterBuilder(bool vertical) : mVertical(vertical) {}

SplitterBuilder::SplitterBuilder(bool vertical, std::unique_ptr<BuilderBase>& first,
                                 std::unique_ptr<BuilderBase>& second)
    : mVertical(vertical), mFirst(std::move(first)), mSecond(std::move(second)) {}

// The child moved in destroys the one held before, and an empty pointer clears the side.
void SplitterBuilder::AddElement(std::unique_ptr<BuilderBase>& element, bool first) {
    (first ? mFirst : mSecond) = std::move(element);
}

void SplitterBuilder::SetSplitVal(float value) {
    mSplitValue = value;
    mSplitSet = true;
}

void SplitterBuilder::Build(Workspace* workspace, TopLevelWindow* window, BuildContext& context) {
    // 1.
    auto* const splitter = new Splitter(context.parent->GetLayoutManager(), mVertical);
    // Both directions of the link are set before the children are built, so they attach to a
    // splitter already in the tree.
    splitter->SetParent(context.parent);
    if (context.first) {
        context.parent->SetLeftOrTop(splitter);
    } else {
        context.parent->SetRightOrBottom(splitter);
    }
    // 2.
    if (mFirst) {
        BuildContext child = context.ForChild(splitter, true);
        mFirst->Build(workspace, window, child);
    }
    if (mSecond) {
        BuildContext child = context.ForChild(splitter, false);
        mSecond->Build(workspace, window, child);
    }
    // 3.
    if (mSplitSet) {
        // Skipped unless SetSplitVal was called, so the initial 0.5 in the member is not itself
        // applied.
        splitter->SetPlacement(mSplitValue);
    }
}

}  // namespace moxworkspace::workspace
