/*
 * Turns a stored definition into a plan by walking its nested lists from the windows down to the
 * single tabs. ReadWorkspace checks the version, then reads the windows and the reanimation
 * records; ReadWindow reads one window and descends through ReadSplitter and ReadChild, which call
 * each other until a frame or placeholder ends the branch. A depth travels along and is checked at
 * each list of the tree, which bounds the recursion. Errors leave as exceptions, so a caller gets
 * a complete plan or none.
 */
#include "persistence/DefinitionValidator.h"

#include <cmath>

#include "persistence/DefinitionKeys.h"
#include "platform/moxcore/PropListXML.h"

namespace moxworkspace::workspace {

namespace {

using moxcore::PropList;
using moxcore::UTF8String;
using namespace definition;

// Past this many nested lists a definition could not have been stored or read back.
void CheckDepth(int depth) {
    if (depth > moxcore::proplist::utils::kMaxNesting) {
        ThrowInvalidWorkspace();
    }
}

// A tab with the state text stored under `key`, parsed when it is there and, with
// `emptyMeansNone`, not empty.
TabPlan MakeTab(PropList const& list, UTF8String type, UTF8String const& key, bool emptyMeansNone) {
    // hasState records that the key was there, even if its text is empty, so an empty state stays
    // distinct from a missing one. A text that does not parse ends the whole read through the
    // parser's exception.
    TabPlan tab;
    tab.type = std::move(type);
    tab.hasState = list.GetValue(key, tab.text);
    if (tab.hasState && !(emptyMeansNone && tab.text.empty())) {
        moxcore::proplist::utils::ReadPropList(tab.text, tab.state);
    }
    return tab;
}

}  // namespace

WorkspacePlan DefinitionValidator::ReadWorkspace(PropList const& list) {
    WorkspacePlan plan;
    UTF8String version;
    if (!list.GetValue(kVersionKey, version)) {
        ThrowInvalidWorkspace();
    }
    // Tested before anything else is read, so a definition of another version is reported as
    // incompatible and not as malformed because its contents differ.
    if (version != kVersion) {
        ThrowIncompatibleVersion();
    }
    // The stored count is only trusted as far as the window lists are there.
    long count = 0;
    list.GetValue(kWindowCountKey, count);
    for (long n = 0; n < count; ++n) {
        // Reading stops at the first gap: with a count of 5 and lists 0, 1 and 3 stored, windows 0
        // and 1 are read. An oversized count therefore costs one failed lookup.
        PropList const* window = list.GetSubList(NumberedKey(kWindowPrefix, n));
        if (window == nullptr) {
            break;
        }
        // The definition itself is level 1, so a window list inside it is level 2.
        plan.windows.push_back(ReadWindow(*window, 2));
    }
    if (PropList const* data = list.GetSubList(kInstanceDataKey)) {
        plan.hasInstanceData = true;
        ReadRecords(*data, plan);
    }
    return plan;
}

void DefinitionValidator::ReadRecords(PropList const& data, WorkspacePlan& out) {
    long count = 0;
    data.GetValue(kRecordCountKey, count);
    for (long i = 0; i < count; ++i) {
        PropList const* stored = data.GetSubList(NumberedKey(kRecordPrefix, i));
        if (stored == nullptr) {
            break;
        }
        RecordPlan record;
        stored->GetValue(kRecordRemovedTabsKey, record.removedTabs);
        stored->GetValue(kRecordHiddenTabsKey, record.hiddenTabs);
        // A record without a window definition cannot bring its window back, but it is kept;
        // a definition it has must be one.
        stored->GetValue(kRecordWindowKey, record.windowDefinition);
        if (!record.windowDefinition.empty()) {
            PropList window;
            moxcore::proplist::utils::ReadPropList(record.windowDefinition, window);
            // Called just for its checks; the plan it returns is dropped and the record keeps the
            // text. The depth starts at 1 again because this list was parsed from a text of its
            // own.
            ReadWindow(window);
        }
        out.records.push_back(std::move(record));
    }
}

WindowPlan DefinitionValidator::ReadWindow(PropList const& list, int depth) {
    CheckDepth(depth);
    WindowPlan plan;
    std::vector<long> rect;
    // The size is tested before the elements are read, so a short list cannot be indexed past its
    // end.
    if (!list.GetValue(kRectKey, rect) || rect.size() != 4 || rect[2] <= 0 || rect[3] <= 0) {
        ThrowInvalidWorkspace();
    }
    plan.rect = moxcore::RectT<long>(rect[0], rect[1], rect[2], rect[3]);
    if (PropList const* state = list.GetSubList(kWinStateKey)) {
        CheckDepth(depth + 1);
        plan.hasWinState = true;
        plan.winState = *state;
    }
    plan.hasMaxFramePath = list.GetValue(kMaxFramePathKey, plan.maxFramePath);
    plan.holder.kind = NodePlan::Kind::kSplitter;
    // A window without this list is accepted; its holder then stays a splitter with two empty
    // sides.
    if (PropList const* holder = list.GetSubList(kSplitterKey)) {
        ReadSplitter(*holder, depth + 1, true, plan.holder);
    }
    for (std::size_t i = 0; i < 4; ++i) {
        StaticElementPlan& element = plan.staticElements[i];
        element.present = list.HasKey(kStaticElements[i].hasKey) &&
                          list.GetValue(kStaticElements[i].tabTypeKey, element.tabType);
    }
    return plan;
}

void DefinitionValidator::ReadSplitter(PropList const& splitter, int depth, bool isHolder,
                                       NodePlan& out) {
    CheckDepth(depth);
    out.kind = NodePlan::Kind::kSplitter;
    splitter.GetValue(kOrientKey, out.vertical);
    // A stored NaN or infinity becomes 0.5. When no value can be read, this replacement does not
    // apply.
    if (splitter.GetValue(kPlaceKey, out.placement) && !std::isfinite(out.placement)) {
        out.placement = 0.5f;
    }
    splitter.GetValue(kFirstVisibleKey, out.firstVisible);
    splitter.GetValue(kSecondVisibleKey, out.secondVisible);
    if (PropList const* first = splitter.GetSubList(kFirstKey)) {
        auto child = std::make_unique<NodePlan>();
        // A side that holds no known kind is dropped and its pointer stays null, so users of the
        // plan must expect empty sides.
        if (ReadChild(*first, depth + 1, *child)) {
            out.first = std::move(child);
        }
    }
    // The holder's second side is always empty.
    if (PropList const* second = splitter.GetSubList(kSecondKey); second != nullptr && !isHolder) {
        auto child = std::make_unique<NodePlan>();
        if (ReadChild(*second, depth + 1, *child)) {
            out.second = std::move(child);
        }
    }
}

bool DefinitionValidator::ReadChild(PropList const& child, int depth, NodePlan& out) {
    CheckDepth(depth);
    // The first kind found wins: a list with both a splitter and a frame is read as a splitter.
    if (PropList const* splitter = child.GetSubList(kSplitterKey)) {
        // Each nested splitter uses two levels, one for the side's list and one for the splitter
        // in it. In a stored workspace the window is level 2, its holder 3, "Sub1" 4 and a
        // splitter in that 5.
        ReadSplitter(*splitter, depth + 1, false, out);
        return true;
    }
    if (PropList const* frame = child.GetSubList(kFrameKey)) {
        CheckDepth(depth + 1);
        ReadFrame(*frame, out);
        return true;
    }
    if (PropList const* placeholder = child.GetSubList(kPlaceholderKey)) {
        CheckDepth(depth + 1);
        ReadPlaceholder(*placeholder, out);
        return true;
    }
    return false;
}

void DefinitionValidator::ReadFrame(PropList const& frame, NodePlan& out) {
    out.kind = NodePlan::Kind::kFrame;
    std::vector<UTF8String> types;
    frame.GetValue(kTabIDsKey, types);
    out.tabs.reserve(types.size());
    for (std::size_t i = 0; i < types.size(); ++i) {
        // Passing false hands even an empty stored text to the parser; the hidden tabs below pass
        // true and skip it.
        out.tabs.push_back(
            MakeTab(frame, std::move(types[i]), NumberedKey(kVisibleStatePrefix, i), false));
    }
    frame.GetValue(kFrontTabKey, out.frontTab);
    // Only the lower end is limited here, so the index may still lie beyond the last tab.
    if (out.frontTab < 0) {
        out.frontTab = 0;
    }
    std::vector<UTF8String> reanimatable;
    frame.GetValue(kReanimTabsKey, reanimatable);
    for (std::size_t j = 0; j < reanimatable.size(); ++j) {
        UTF8String const key = NumberedKey(kHiddenStatePrefix, j);
        // A type without a state key is left out, yet the numbers follow the stored list: with
        // three types and states 0 and 2, the plan gets two entries, the second from key 2.
        if (frame.HasKey(key)) {
            out.reanimTabs.push_back(MakeTab(frame, std::move(reanimatable[j]), key, true));
        }
    }
}

void DefinitionValidator::ReadPlaceholder(PropList const& placeholder, NodePlan& out) {
    out.kind = NodePlan::Kind::kPlaceholder;
    std::vector<UTF8String> types;
    placeholder.GetValue(kTabIDsKey, types);
    out.reanimTabs.reserve(types.size());
    for (std::size_t j = 0; j < types.size(); ++j) {
        // Unlike in a frame, a type without a state key is kept here, with hasState false.
        out.reanimTabs.push_back(
            MakeTab(placeholder, std::move(types[j]), NumberedKey(kHiddenStatePrefix, j), true));
    }
}

}  // namespace moxworkspace::workspace
