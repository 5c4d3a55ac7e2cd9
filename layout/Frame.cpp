#include "layout/Frame.h"

#include <cstdlib>

#include "layout/Axis.h"
#include "layout/SubtreeSizeCache.h"

namespace moxworkspace::workspace {

namespace {

// Snap sizes are read for every frame of every refresh; reuse one buffer instead of
// allocating each time.
std::vector<PointT<long>>& SnapSizeBuffer() {
    thread_local std::vector<PointT<long>> buffer;
    buffer.clear();
    return buffer;
}

}  // namespace

Frame::Frame(LayoutManager* manager, FrameHostInterface* host)
    : LayoutManagerElement(manager, Kind::kFrame), mHostInterface(host) {}

void Frame::ClearConstraintSize() {
    mConstraintSize = PointT<long>();
    mStretchyWidth = true;
    mStretchyHeight = true;
    SubtreeSizeCache::Invalidate();
}

void Frame::SetConstraintSize(bool nearest) {
    ClearConstraintSize();
    if (!IsFrameShown()) {
        return;
    }
    PointT<long> minimum = DoGetMinimumSize();
    if (nearest) {
        GetNearestSnapSize(mConstraintSize);
    } else {
        GetGreatestSnapSize(mConstraintSize);
    }
    if (mConstraintSize.x == 0) {
        mConstraintSize.x = minimum.x;
    }
    if (mConstraintSize.y == 0) {
        mConstraintSize.y = minimum.y;
    }
    mStretchyWidth = mConstraintSize.x == minimum.x;
    mStretchyHeight = mConstraintSize.y == minimum.y;
}

void Frame::GetGreatestSnapSize(PointT<long>& out) const {
    out = PointT<long>();
    std::vector<PointT<long>>& sizes = SnapSizeBuffer();
    DoGetSnapSizes(sizes);
    for (PointT<long> const& size : sizes) {
        if (size.x > out.x) {
            out.x = size.x;
        }
        if (size.y > out.y) {
            out.y = size.y;
        }
    }
}

void Frame::GetNearestSnapSize(PointT<long>& out) const {
    out = PointT<long>();
    RectT<long> current = GetFrameLocalRect();
    std::vector<PointT<long>>& sizes = SnapSizeBuffer();
    DoGetSnapSizes(sizes);
    for (Axis axis : {Axis::kX, Axis::kY}) {
        long extent = Extent(current, axis);
        bool found = false;
        for (PointT<long> const& size : sizes) {
            long value = Component(size, axis);
            if (value == 0) {
                continue;
            }
            // A later size wins only when strictly nearer: ties keep the earlier one.
            if (!found || std::labs(value - extent) < std::labs(Component(out, axis) - extent)) {
                Component(out, axis) = value;
                found = true;
            }
        }
    }
}

bool Frame::AllowSnapping(bool vertical, Frame* frame) const {
    if (frame == this) {
        return true;
    }
    if (DoGetIsStretchy(vertical)) {
        return false;
    }
    Axis axis = AxisOfVerticalFlag(vertical);
    long current = Extent(GetFrameLocalRect(), axis);
    return current == Component(mHostInterface->GetMinimumSize(), axis) ||
           current == Component(mConstraintSize, axis);
}

PointT<long> Frame::DoGetMinimumSize() {
    return mHostInterface->GetMinimumSize();
}

void Frame::DoGetSnapSizes(std::vector<PointT<long>>& sizes) const {
    mHostInterface->GetSnapSizes(sizes);
}

void Frame::DoGetConstraintSize(PointT<long>& out) const {
    out = mConstraintSize;
}

bool Frame::DoGetIsStretchy(bool vertical) const {
    return vertical ? mStretchyHeight : mStretchyWidth;
}

}  // namespace moxworkspace::workspace
