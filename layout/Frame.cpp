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

// The non-zero value nearest to `extent`, the earliest on a tie; 0 when there is none.
template <long PointT<long>::*kComponent>
long NearestValue(std::vector<PointT<long>> const& sizes, long extent) {
    long held = 0;
    for (PointT<long> const& size : sizes) {
        long value = size.*kComponent;
        if (value == 0) {
            continue;
        }
        // A later size wins only when strictly nearer: ties keep the earlier one.
        if (held == 0 || std::labs(value - extent) < std::labs(held - extent)) {
            held = value;
        }
    }
    return held;
}

// The snap size nearest to the frame's current size on each axis, the snap sizes read into
// `sizes` (emptied first). Every frame of every refresh asks: kept here so that it inlines.
inline PointT<long> NearestSnapSize(FrameHostInterface* host, std::vector<PointT<long>>& sizes) {
    RectT<long> current = host->GetFrameLocalRect();
    sizes.clear();
    host->GetSnapSizes(sizes);
    if (sizes.empty()) {
        return PointT<long>();
    }
    return PointT<long>(NearestValue<&PointT<long>::x>(sizes, current.width),
                        NearestValue<&PointT<long>::y>(sizes, current.height));
}

// An axis without a snap size takes the minimum; an axis at its minimum is stretchy.
void FallBackToMinimum(PointT<long>& size, PointT<long> const& minimum, bool& stretchyWidth,
                       bool& stretchyHeight) {
    if (size.x == 0) {
        size.x = minimum.x;
    }
    if (size.y == 0) {
        size.y = minimum.y;
    }
    stretchyWidth = size.x == minimum.x;
    stretchyHeight = size.y == minimum.y;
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

bool Frame::SetConstraintSize(bool nearest, PointT<long>* minimumOut,
                              std::vector<PointT<long>>* scratch) {
    ClearConstraintSize();
    if (!IsFrameShown()) {
        return false;
    }
    // Bound statically: the frame's own answers, without a second dispatch.
    PointT<long> minimum = Frame::DoGetMinimumSize();
    if (minimumOut != nullptr) {
        *minimumOut = minimum;
    }
    std::vector<PointT<long>>& sizes = scratch != nullptr ? *scratch : SnapSizeBuffer();
    if (nearest) {
        GetNearestSnapSize(mConstraintSize, sizes);
    } else {
        GetGreatestSnapSize(mConstraintSize, sizes);
    }
    FallBackToMinimum(mConstraintSize, minimum, mStretchyWidth, mStretchyHeight);
    return true;
}

bool Frame::RefreshConstraintSize(PointT<long>& minimum, std::vector<PointT<long>>& sizes) {
    PointT<long> size;
    bool stretchyWidth = true;
    bool stretchyHeight = true;
    bool shown = mHostInterface->IsFrameShown();
    if (shown) {
        minimum = mHostInterface->GetMinimumSize();
        size = NearestSnapSize(mHostInterface, sizes);
        FallBackToMinimum(size, minimum, stretchyWidth, stretchyHeight);
    }
    // Invalidation is held back in a refresh; this tells a refresh keeping the epoch that
    // answers depending on this frame changed.
    if (!(size == mConstraintSize) || stretchyWidth != mStretchyWidth ||
        stretchyHeight != mStretchyHeight) {
        SubtreeSizeCache::Invalidate();
    }
    mConstraintSize = size;
    mStretchyWidth = stretchyWidth;
    mStretchyHeight = stretchyHeight;
    return shown;
}

void Frame::GetGreatestSnapSize(PointT<long>& out) const {
    GetGreatestSnapSize(out, SnapSizeBuffer());
}

void Frame::GetGreatestSnapSize(PointT<long>& out, std::vector<PointT<long>>& sizes) const {
    out = PointT<long>();
    sizes.clear();
    Frame::DoGetSnapSizes(sizes);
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
    GetNearestSnapSize(out, SnapSizeBuffer());
}

void Frame::GetNearestSnapSize(PointT<long>& out, std::vector<PointT<long>>& sizes) const {
    out = NearestSnapSize(mHostInterface, sizes);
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
