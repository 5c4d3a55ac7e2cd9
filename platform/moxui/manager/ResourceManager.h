#pragma once

// Resources by name and type: binary data (PNG images, node archives) and the numbered
// resource cursors.
//
// Resource cursors (SetCursor):
//   0  kCursorArrow        the standard arrow
//   1  kCursorText         the text beam
//   2  kCursorWait         busy
//   10 kCursorSplitterH    a vertical splitter bar: drag left and right
//   11 kCursorSplitterV    a horizontal splitter bar: drag up and down
//   12 kCursorSplitterAll  crossing splitter bars: drag in both directions
//   19 kCursorDragTab      dragging one tab (a grabbing hand)
//   20 kCursorDragFrame    dragging a whole frame (move in all directions)
// Any other number shows the arrow.
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "platform/moxcore/Strings.h"

namespace moxui::ui {

constexpr long kCursorArrow = 0;
constexpr long kCursorText = 1;
constexpr long kCursorWait = 2;
constexpr long kCursorSplitterH = 10;
constexpr long kCursorSplitterV = 11;
constexpr long kCursorSplitterAll = 12;
constexpr long kCursorDragTab = 19;
constexpr long kCursorDragFrame = 20;

class ResourceManager {
public:
    virtual ~ResourceManager() = default;

    // Copies the resource `name` of `type` (such as "png" or "xml") into `out`; false, with
    // `out` left alone, when there is none.
    virtual bool GetBinary(moxcore::UTF8String const& name, moxcore::UTF8String const& type,
                           std::vector<std::uint8_t>& out) const;
    // Shows a resource cursor (numbers above) and records its number.
    virtual void SetCursor(long cursorID) const = 0;
    long GetLastCursorID() const { return mLastCursorID; }

    // Resources of the process: the toolkit's and the library's own, and those a host adds.
    // Registering a name and type again replaces the data.
    static void RegisterBinary(moxcore::UTF8String const& name, moxcore::UTF8String const& type,
                               std::vector<std::uint8_t> data);
    static bool UnregisterBinary(moxcore::UTF8String const& name, moxcore::UTF8String const& type);

protected:
    mutable long mLastCursorID = kCursorArrow;
};

}  // namespace moxui::ui
