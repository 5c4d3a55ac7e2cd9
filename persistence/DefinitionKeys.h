/*
 * Holds the vocabulary of a stored workspace definition: its key texts, the accepted version, the
 * table of static elements and the errors for an unusable definition. The validator looks entries
 * up by these exact texts, so changing one makes existing definitions read as if that entry were
 * absent. Repeated entries use a prefix with a number that the validator counts from 0.
 */
#pragma once

// The keys and values of the stored workspace definition, and its two errors.
#include "layout/LayoutManager.h"
#include "platform/moxcore/Strings.h"

namespace moxworkspace::workspace::definition {

inline constexpr char kVersionKey[] = "MOX_Wrkspce";
// Compared as text for equality, so "1.20" is refused just as "2.0" is.
inline constexpr char kVersion[] = "1.2";
inline constexpr char kUserNameKey[] = "UserName";
inline constexpr char kMonitorInfoKey[] = "MonitorInfo";
inline constexpr char kWindowPrefix[] = "TopLevelFrame-";
inline constexpr char kWindowCountKey[] = "SerCfgMax";
inline constexpr char kInstanceDataKey[] = "WSInstanceData";

// Four numbers, of which the last two must be above zero.
inline constexpr char kRectKey[] = "SzPos";
inline constexpr char kWinStateKey[] = "WinState";
inline constexpr char kMaxFramePathKey[] = "MaxFramePath";
inline constexpr char kSplitterKey[] = "Splitter";

inline constexpr char kOrientKey[] = "Orient";
inline constexpr char kPlaceKey[] = "Place";
inline constexpr char kFirstKey[] = "Sub1";
inline constexpr char kSecondKey[] = "Sub2";
inline constexpr char kFirstVisibleKey[] = "Sub1Vis";
inline constexpr char kSecondVisibleKey[] = "Sub2Vis";

inline constexpr char kFrameKey[] = "Frame";
inline constexpr char kPlaceholderKey[] = "FrameProxy";
inline constexpr char kVisibleKey[] = "Vis";
inline constexpr char kFrontTabKey[] = "CurrTab";
inline constexpr char kTabIDsKey[] = "TabIDs";
inline constexpr char kVisibleStatePrefix[] = "VisTabState-";
// The number is the position in the list of types: "ReanimTabs" for a frame, "TabIDs" for a
// placeholder.
inline constexpr char kHiddenStatePrefix[] = "HidTabState-";
inline constexpr char kReanimTabsKey[] = "ReanimTabs";

inline constexpr char kRecordCountKey[] = "FrameReanimMax";
inline constexpr char kRecordPrefix[] = "FrameReanim-";
inline constexpr char kRecordRemovedTabsKey[] = "RemovedTabs";
inline constexpr char kRecordWindowKey[] = "WinSerData";
inline constexpr char kRecordHiddenTabsKey[] = "HiddenTabs";

// A static element's keys and its side, in the order the elements are stored and restored.
struct StaticElementKeys {
    // The element counts as present if this key exists and a tab type can be read under
    // tabTypeKey; the value under this key is not looked at.
    char const* hasKey;
    char const* tabTypeKey;
    LayoutManager::InsertionType side;
};
// The index here is also the index into WindowPlan::staticElements, so the two must keep the same
// order and length.
inline constexpr StaticElementKeys kStaticElements[4] = {
    {"HasToolBar", "ToolBarTabType", LayoutManager::kInsertTop},
    {"HasLeftBar", "LeftBarTabType", LayoutManager::kInsertLeft},
    {"HasRightBar", "RightBarTabType", LayoutManager::kInsertRight},
    {"HasStatBar", "StatBarTabType", LayoutManager::kInsertBottom},
};

// Error group and codes of workspace definitions.
inline constexpr long kErrorGroup = 102;
inline constexpr long kInvalidWorkspaceCode = 22;
inline constexpr long kIncompatibleVersionCode = 23;
inline constexpr char kInvalidWorkspaceText[] =
    "$$$/moxworkspace/workspace/Error/InvalidWorkspace=Not a valid workspace definition.";
inline constexpr char kIncompatibleVersionText[] =
    "$$$/moxworkspace/workspace/Error/UnableToLoadWorkspace=Unable to load workspace; "
    "Incompatible workspace definition version.";

// A numbered key: the prefix and the number in decimal.
inline moxcore::UTF8String NumberedKey(char const* prefix, unsigned long n) {
    // The number is not padded: "FrameReanim-" and 10 give "FrameReanim-10".
    return moxcore::UTF8String(prefix) + std::to_string(n);
}

[[noreturn]] void ThrowInvalidWorkspace();
[[noreturn]] void ThrowIncompatibleVersion();

}  // namespace moxworkspace::workspace::definition
