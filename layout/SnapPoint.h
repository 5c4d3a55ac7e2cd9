#pragma once

// A candidate bar position offered while a splitter is dragged: where a neighbouring subtree
// or frame gets its preferred size, or (value 0) where another bar of the same orientation is.
namespace moxworkspace::workspace {

class Frame;
class Splitter;

struct SnapPoint {
    // The tracked splitter; the point lies on its axis.
    Splitter* owner = nullptr;
    // A size, or 0 for an alignment point.
    long value = 0;
    Splitter* adjacent = nullptr;
    Frame* frame = nullptr;
    // The point concerns the owner's first side (false: its second side).
    bool fromStart = false;
};

}  // namespace moxworkspace::workspace
