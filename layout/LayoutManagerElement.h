/*
 * Lets layout passes ask any node about its sizes, snapping and stretching without knowing its
 * concrete type. Public non-virtual calls forward to private hooks that subclasses implement.
 * Parent and manager are plain pointers, not owned here.
 */
#pragma once

// Abstract node of a split tree: a splitter, a frame or a placeholder.
#include <vector>

#include "layout/LayoutTypes.h"

namespace moxworkspace::workspace {

class Frame;
class LayoutManager;

class LayoutManagerElement {
public:
    virtual ~LayoutManagerElement();

    virtual bool AllowSnapping(bool vertical, Frame* frame) const;

    PointT<long> GetMinimumSize() { return DoGetMinimumSize(); }
    // Appends to `sizes`.
    void GetSnapSizes(std::vector<PointT<long>>& sizes) const { DoGetSnapSizes(sizes); }
    void GetConstraintSize(PointT<long>& out) const {
        // ConstrainSplitter reuses one variable for both children; without this reset, a hook that
        // writes nothing would leave the first child's size standing for the second.
        out = PointT<long>();
        DoGetConstraintSize(out);
    }
    bool IsStretchy(bool vertical) const { return DoGetIsStretchy(vertical); }

    LayoutManager* GetLayoutManager() const { return mLayoutManager; }
    void SetLayoutManager(LayoutManager* manager) { mLayoutManager = manager; }
    LayoutManagerElement* GetParent() const { return mParent; }
    // Sets one end of the link only; the parent's child slot is set separately, as ReanimateFrame
    // does.
    void SetParent(LayoutManagerElement* parent) { mParent = parent; }

    // The node's kind, asked for every node a pass visits; NodeCast.h turns it into a pointer.
    bool IsSplitterNode() const { return mKind == Kind::kSplitter; }
    bool IsFrameNode() const { return mKind == Kind::kFrame; }
    bool IsPlaceholderNode() const { return mKind == Kind::kPlaceholder; }

protected:
    enum class Kind { kSplitter, kFrame, kPlaceholder };

    LayoutManagerElement(LayoutManager* manager, Kind kind);
    // A copy keeps the source's parent and manager pointers until they are set anew.
    LayoutManagerElement(LayoutManagerElement const&) = default;
    LayoutManagerElement& operator=(LayoutManagerElement const&) = default;

private:
    virtual PointT<long> DoGetMinimumSize() = 0;
    virtual void DoGetSnapSizes(std::vector<PointT<long>>& sizes) const = 0;
    virtual void DoGetConstraintSize(PointT<long>& out) const = 0;
    virtual bool DoGetIsStretchy(bool vertical) const = 0;

    // May be null: FitFrame then uses the manager running the pass.
    LayoutManager* mLayoutManager;
    LayoutManagerElement* mParent = nullptr;
    // Must match the concrete subclass, because FitNode does an unchecked static_cast on its word.
    Kind mKind;
};

}  // namespace moxworkspace::workspace
