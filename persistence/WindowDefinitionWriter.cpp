/*
 * Turns a window's live layout into nested property lists. WriteWindow records the window's own
 * values and starts at the root splitter; WriteSplitter and WriteChild then call each other down
 * the tree until they reach frames and placeholders. Tab types go out as one list and tab states
 * under numbered keys, so both must follow the same order. The chosen frame form is passed down
 * unchanged and decides at each frame whether it is written as a frame or as a placeholder.
 */
#include "persistence/WindowDefinitionWriter.h"

#include <algorithm>

#include "frames/TabPanel.h"
#include "frames/WorkspaceFrame.h"
#include "layout/Frame.h"
#include "layout/FrameDataProxy.h"
#include "layout/NodeCast.h"
#include "layout/Splitter.h"
#include "persistence/DefinitionKeys.h"
#include "workspace/TopLevelWindow.h"

namespace moxworkspace::workspace {

namespace {

using moxcore::PropList;
using moxcore::UTF8String;
using namespace definition;

std::vector<UTF8String> Types(TabDataList const& entries) {
    std::vector<UTF8String> types;
    types.reserve(entries.size());
    for (auto const& entry : entries) {
        types.push_back(entry.first);
    }
    return types;
}

}  // namespace

void WindowDefinitionWriter::WriteWindow(TopLevelWindow const& window, PropList& list,
                                         FrameForm form) {
    // 1.
    RectT<long> const r = window.UI_GetGlobalStructureRect();
    // The last two numbers are width and height, not the right and bottom edges.
    list.SetValue(kRectKey, std::vector<long>{r.left, r.top, r.width, r.height});
    // 2.
    if (window.IsMain()) {
        window.SaveWindowStateData(*list.NewSubList(kWinStateKey));
    }
    // 3.
    LayoutManager const* const manager = window.GetLayoutManager();
    if (Frame const* maximized = manager->GetMaximizedFrame()) {
        list.SetValue(kMaxFramePathKey, PathToNode(maximized));
    }
    // 4.
    WriteSplitter(*manager->GetRootSplitter(), list, form);
    // 5.
    for (StaticElementKeys const& element : kStaticElements) {
        TabPanel const* const panel = window.GetStaticElement(element.side);
        // The presence flag is written for an empty side too, but the type key exists only when
        // there is a panel.
        list.SetValue(element.hasKey, panel != nullptr);
        if (panel != nullptr) {
            list.SetValue(element.tabTypeKey, panel->GetTabType());
        }
    }
}

// Climbs from the leaf to the root, so the steps come out backwards and are reversed at the end.
// For the right child of the root's left child it collects "1", then "0", and returns "01". The
// root itself gives an empty path, and `leaf` must not be null.
UTF8String WindowDefinitionWriter::PathToNode(LayoutManagerElement const* leaf) {
    UTF8String path;
    for (LayoutManagerElement const* node = leaf; node->GetParent() != nullptr;
         node = node->GetParent()) {
        auto const* parent = static_cast<Splitter const*>(node->GetParent());
        path.push_back(parent->GetLeftOrTop() == node ? '0' : '1');
    }
    std::reverse(path.begin(), path.end());
    return path;
}

void WindowDefinitionWriter::WriteSplitter(Splitter const& splitter, PropList& list,
                                           FrameForm form) {
    PropList* const out = list.NewSubList(kSplitterKey);
    out->SetValue(kOrientKey, splitter.IsVertical());
    out->SetValue(kPlaceKey, splitter.GetPlacement());
    out->SetValue(kFirstVisibleKey, splitter.IsLeftOrTopSubtreeVisible());
    out->SetValue(kSecondVisibleKey, splitter.IsRightOrBottomSubtreeVisible());
    // An empty side gets no sublist, which keeps it apart from a side that holds a placeholder
    // without tabs.
    if (LayoutManagerElement const* first = splitter.GetLeftOrTop()) {
        WriteChild(*first, *out->NewSubList(kFirstKey), form);
    }
    if (LayoutManagerElement const* second = splitter.GetRightOrBottom()) {
        WriteChild(*second, *out->NewSubList(kSecondKey), form);
    }
}

void WindowDefinitionWriter::WriteChild(LayoutManagerElement const& child, PropList& list,
                                        FrameForm form) {
    if (child.IsSplitterNode()) {
        WriteSplitter(static_cast<Splitter const&>(child), list, form);
    } else if (child.IsFrameNode()) {
        WriteFrame(static_cast<Frame const&>(child), list, form);
    } else if (child.IsPlaceholderNode()) {
        WritePlaceholder(PlaceholderEntries(static_cast<FrameDataProxy const&>(child)), list);
    }
}

void WindowDefinitionWriter::WriteFrame(Frame const& frame, PropList& list, FrameForm form) {
    TabDataList visible;
    TabDataList removed;
    TabDataList hidden;
    frame.GetTabData(visible, removed, hidden);
    if (form == FrameForm::kPlaceholders) {
        // Hidden tabs are placed ahead of removed ones, the same order the frame form uses for its
        // tabs kept for reanimation.
        visible.insert(visible.end(), hidden.begin(), hidden.end());
        visible.insert(visible.end(), removed.begin(), removed.end());
        WritePlaceholder(visible, list);
        return;
    }
    PropList* const out = list.NewSubList(kFrameKey);
    out->SetValue(kVisibleKey, frame.IsFrameShown());
    auto const* const window = dynamic_cast<WorkspaceFrame const*>(frame.GetHostInterface());
    unsigned long const front = window != nullptr ? window->GetFrontTabIndex() : 0;
    // A front index outside the visible tabs is stored as 0: with 2 tabs, an index of 3 becomes 0
    // while 1 stays 1.
    out->SetValue(kFrontTabKey, front < visible.size() ? static_cast<long>(front) : 0L);
    out->SetValue(kTabIDsKey, Types(visible));
    for (std::size_t i = 0; i < visible.size(); ++i) {
        out->SetValue(NumberedKey(kVisibleStatePrefix, i), std::move(visible[i].second));
    }
    // Joining both lists gives them one run of numbers. With 2 hidden and 1 removed tab the states
    // are numbered 0 to 2, and the type list below has the same three places.
    hidden.insert(hidden.end(), removed.begin(), removed.end());
    for (std::size_t j = 0; j < hidden.size(); ++j) {
        out->SetValue(NumberedKey(kHiddenStatePrefix, j), hidden[j].second);
    }
    if (!hidden.empty()) {
        out->SetValue(kReanimTabsKey, Types(hidden));
    }
}

TabDataList WindowDefinitionWriter::PlaceholderEntries(FrameDataProxy const& proxy) {
    TabDataList entries = proxy.GetAllTabData();
    if (!proxy.IsMadeFromFrame() || proxy.GetProxiedFrame() == nullptr) {
        return entries;
    }
    // A placeholder of a hidden frame holds a copy of the frame's removed tabs, which the frame
    // reports again: each is written once.
    TabDataList visible;
    TabDataList removed;
    TabDataList hidden;
    proxy.GetProxiedFrame()->GetTabData(visible, removed, hidden);
    // The frame's own tabs are taken to stand at the end of the list, so what is left in front are
    // the held pairs. With 6 entries and a frame reporting 1 visible, 2 removed and 1 hidden tab,
    // the first 2 are held. The subtraction is unsigned, so the list must contain at least as many
    // entries as the frame reports.
    std::size_t const heldCount = entries.size() - visible.size() - removed.size() - hidden.size();
    TabDataList const held(entries.begin(), entries.begin() + static_cast<long>(heldCount));
    TabDataList result = held;
    result.insert(result.end(), visible.begin(), visible.end());
    // Each held pair can cancel one removed entry. With X held once and removed twice, the first
    // removed X is dropped and the second is kept, so real repeats are not lost.
    std::vector<bool> used(held.size(), false);
    for (auto const& entry : removed) {
        bool duplicate = false;
        for (std::size_t i = 0; i < held.size() && !duplicate; ++i) {
            // Type and state must both match; two tabs of one type with different states remain
            // separate entries.
            if (!used[i] && held[i] == entry) {
                used[i] = true;
                duplicate = true;
            }
        }
        if (!duplicate) {
            result.push_back(entry);
        }
    }
    result.insert(result.end(), hidden.begin(), hidden.end());
    return result;
}

void WindowDefinitionWriter::WritePlaceholder(TabDataList const& entries, PropList& list) {
    PropList* const out = list.NewSubList(kPlaceholderKey);
    for (std::size_t j = 0; j < entries.size(); ++j) {
        // The number is the entry's place in the list, which ties this state to the type at the
        // same place in the list of types below.
        out->SetValue(NumberedKey(kHiddenStatePrefix, j), entries[j].second);
    }
    out->SetValue(kTabIDsKey, Types(entries));
}

}  // namespace moxworkspace::workspace
