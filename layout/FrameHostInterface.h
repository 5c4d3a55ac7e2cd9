#pragma once

// What the layout engine asks of a frame window (and of the stand-in a preview uses).
#include <vector>

#include "layout/FrameZones.h"
#include "layout/LayoutTypes.h"

namespace moxworkspace::workspace {

class FrameHostInterface {
public:
    virtual ~FrameHostInterface() = default;

    // Zone 5 is the frame's new rectangle; the content goes inside the edge sizes.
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
