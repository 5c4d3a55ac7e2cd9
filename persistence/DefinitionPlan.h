#pragma once

// A workspace definition read and checked in full, before anything of the workspace changes:
// every window with its rectangle, placement state, tree, maximized-frame path and static
// elements, every panel state text already parsed, and the reanimation records. Restoring
// applies a plan; a definition that does not make a plan changes nothing.
#include <array>
#include <memory>
#include <vector>

#include "platform/moxcore/Geometry.h"
#include "platform/moxcore/PropList.h"
#include "platform/moxcore/Strings.h"

namespace moxworkspace::workspace {

// One tab of a stored frame or placeholder: its type and its state, as stored and parsed.
struct TabPlan {
    moxcore::UTF8String type;
    // Whether a state key was stored for the tab.
    bool hasState = false;
    // The stored text ("" when none) and the list it parses into (empty for "").
    moxcore::UTF8String text;
    moxcore::PropList state;
};

// One node of a stored split tree.
struct NodePlan {
    enum class Kind { kSplitter, kFrame, kPlaceholder };
    Kind kind = Kind::kSplitter;

    // Splitter.
    bool vertical = false;
    float placement = 0.0f;
    bool firstVisible = true;
    bool secondVisible = true;
    std::unique_ptr<NodePlan> first;
    std::unique_ptr<NodePlan> second;

    // Frame: the visible tabs in tab order, the front index, the reanimatable entries.
    std::vector<TabPlan> tabs;
    long frontTab = 0;
    // Frame: "ReanimTabs" entries; placeholder: its entries.
    std::vector<TabPlan> reanimTabs;
};

// A static element of the main window.
struct StaticElementPlan {
    bool present = false;
    moxcore::UTF8String tabType;
};

struct WindowPlan {
    moxcore::RectT<long> rect;
    bool hasWinState = false;
    moxcore::PropList winState;
    bool hasMaxFramePath = false;
    moxcore::UTF8String maxFramePath;
    // The root holder; its second side is always empty.
    NodePlan holder;
    // Top, left, right, bottom: the order in which they are stored and restored.
    std::array<StaticElementPlan, 4> staticElements;
};

// One window reanimation record as stored.
struct RecordPlan {
    std::vector<moxcore::UTF8String> removedTabs;
    moxcore::UTF8String windowDefinition;
    std::vector<moxcore::UTF8String> hiddenTabs;
};

struct WorkspacePlan {
    std::vector<WindowPlan> windows;
    bool hasInstanceData = false;
    std::vector<RecordPlan> records;
};

}  // namespace moxworkspace::workspace
