#pragma once

// What the layout engine asks of the top-level window that hosts a split tree.
namespace moxworkspace::workspace {

class LayoutManagerHostInterface {
public:
    virtual ~LayoutManagerHostInterface() = default;

    virtual void SuspendRedraws(bool suspend) = 0;
    // Repaint what was invalidated, now.
    virtual void UpdateNow() = 0;
    virtual bool GetSplitterSnappingEnabled() = 0;
    // False makes every layout operation return at once without effect.
    virtual bool GetLayoutEnabled() = 0;
    // The smallest height and width a frame may be dragged to.
    virtual long GetTabMinHeight() = 0;
    virtual long GetTabMinWidth() = 0;
};

}  // namespace moxworkspace::workspace
