#pragma once

// One target area over a frame while a tab or frame is dragged: a polygon in screen
// coordinates and what dropping there means.
#include <vector>

#include "layout/LayoutTypes.h"

namespace moxworkspace::workspace {

class Frame;
class LayoutManager;

class DropZone {
public:
    enum DropType {
        kDropNone = 0,
        kDropTop = 1,
        kDropLeft = 2,
        kDropBottom = 3,
        kDropRight = 4,
        kDropCenter = 5,
        kDropTabWell = 6
    };

    DropZone() = default;
    DropZone(LayoutManager* manager, std::vector<PointT<long>> const& area, DropType type,
             Frame* frame);
    DropZone(DropZone const&) = default;
    DropZone& operator=(DropZone const&) = default;
    ~DropZone() = default;

    std::vector<PointT<long>> GetArea() const { return mArea; }
    Frame* GetFrame() const { return mFrame; }
    DropType GetType() const { return mType; }
    LayoutManager* GetLayoutManager() const { return mLayoutManager; }
    // Nothing computes it here: the rectangle a drop would give is PreviewAddFrame's.
    RectT<long> GetPositionOfFrameIfDropped(Frame const* frame) const;

private:
    LayoutManager* mLayoutManager = nullptr;
    std::vector<PointT<long>> mArea;
    Frame* mFrame = nullptr;
    DropType mType = kDropNone;
};

}  // namespace moxworkspace::workspace
