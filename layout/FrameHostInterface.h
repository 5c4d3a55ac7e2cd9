#pragma once

// What the layout engine asks of a frame window (and of the stand-in a preview uses).
//
// The contract. Every call comes from inside an operation of the frame's LayoutManager, on the
// UI thread, and the host may not call that manager back (no edit, no layout) before it
// returns. The queries (IsFrameShown, GetMinimumSize, GetSnapSizes and the rectangles) change
// nothing, and a host answers them alike until it hears SetSizeAndPos or ShowFrame.
//
// When the engine reads what: the refresh of a pass (a layout with `refresh`, every tree edit,
// every drag step) asks each frame of the subtree it refreshes whether it is shown and, if so,
// for its minimum size, current rectangle and snap sizes, and keeps what it found on the
// splitters above. The fit that follows lays the frames out from those kept sizes, and so does
// a pass without a refresh; only a subtree changed since (a frame added or moved, a side shown
// or hidden, a constraint changed) is asked for its minimum sizes again.
//
// So a host may change its minimum size, its snap sizes or whether it is shown at any time,
// including inside SetSizeAndPos (a tab well that wraps into more rows when the frame gets
// narrower needs more height), but the engine sees the change only at the next refresh: a host
// whose minimum size or shown state changed asks its top-level window for a new layout with a
// refresh (LayoutManager::ReLayout(false, true, false)) once the current operation has returned.
// Widths do not depend on minimum heights, so a minimum height that follows the width settles
// with that one layout.
#include <vector>

#include "layout/FrameZones.h"
#include "layout/LayoutTypes.h"

namespace moxworkspace::workspace {

class FrameHostInterface {
public:
    virtual ~FrameHostInterface() = default;

    // Zone FrameZones::kWholeFrameZone is the frame's new rectangle; the content goes inside
    // the edge sizes. The frame takes the rectangle at once: the engine may read it back
    // (GetFrameLocalRect) in the same pass.
    virtual void SetSizeAndPos(FrameZones const& zones) = 0;
    virtual void ShowFrame(bool show) = 0;
    // Hidden frames make their side of a splitter invisible.
    virtual bool IsFrameShown() const = 0;
    // Smallest acceptable size of the whole frame rectangle.
    virtual PointT<long> GetMinimumSize() = 0;
    // Appends preferred sizes; a zero component means no preference on that axis.
    virtual void GetSnapSizes(std::vector<PointT<long>>& sizes) const = 0;
    virtual RectT<long> FrameRectToTabPanelRect(RectT<long> const& frameRect) = 0;
    virtual RectT<long> FrameRectToTabWellRect(RectT<long> const& frameRect) = 0;
    // Screen coordinates.
    virtual RectT<long> GetTabPanelFrameGlobalRect() = 0;
    // The top-level window's client coordinates.
    virtual RectT<long> GetFrameLocalRect() = 0;
    // Screen coordinates.
    virtual RectT<long> GetTabWellGlobalRect() = 0;
    // Opaque pointer back to the frame window object.
    virtual void* GetHostData() = 0;
    // Appends the shown, removed and hidden tabs of the frame.
    virtual void DoGetTabData(TabDataList& shown, TabDataList& removed,
                              TabDataList& hidden) const = 0;
};

}  // namespace moxworkspace::workspace
