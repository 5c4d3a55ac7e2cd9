#pragma once

// What the layout engine asks of the top-level window that hosts a split tree.
//
// The contract. The engine calls these from inside its own operations, on the UI thread; the
// window may not call the manager back before a call returns. GetLayoutEnabled is asked at the
// start of every operation and again before each frame is laid out, so a window that turns
// layout off stops the pass at the next frame; the other answers are read where the rule needs
// them and may change between operations. A window that hears from a frame that its minimum
// size or shown state changed (see FrameHostInterface) lays the tree out again with a refresh
// once the engine's operation has returned: ReLayout(false, true, false).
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
