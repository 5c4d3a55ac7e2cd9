#include "layout/Frame.h"

#include <cstdlib>

#include "layout/Axis.h"
#include "layout/Splitter.h"

namespace moxworkspace::workspace {

namespace {

// Snap sizes are read for every frame of every refresh; one buffer serves them all.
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

// The snap size nearest to the frame's current size on each axis (0 on an axis without one).
// Every frame of every refresh asks: kept here so that it inlines.
inline PointT<long> NearestSnapSize(FrameHostInterface* host) {
    RectT<long> current = host->GetFrameLocalRect();
    std::vector<PointT<long>>& sizes = SnapSizeBuffer();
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

inline void Frame::StoreConstraint(PointT<long> const& size, bool stretchyWidth,
                                   bool stretchyHeight) {
    if (size == mConstraintSize && stretchyWidth == mStretchyWidth &&
        stretchyHeight == mStretchyHeight) {
        return;
    }
    mConstraintSize = size;
    mStretchyWidth = stretchyWidth;
    mStretchyHeight = stretchyHeight;
    if (GetParent() != nullptr && GetParent()->IsSplitterNode()) {
        static_cast<Splitter*>(GetParent())->ForgetSubtreeSizes();
    }
}

void Frame::ClearConstraintSize() {
    StoreConstraint(PointT<long>(), /*stretchyWidth=*/true, /*stretchyHeight=*/true);
}

bool Frame::SetConstraintSize(bool nearest, PointT<long>* minimumOut) {
    PointT<long> size;
    bool stretchyWidth = true;
    bool stretchyHeight = true;
    bool shown = IsFrameShown();
    if (shown) {
        // The host's answer goes straight to where it is kept: a copy would be read back
        // whole from its halves as they are being written, which stalls.
        PointT<long> local;
        PointT<long>& minimum = minimumOut != nullptr ? *minimumOut : local;
        minimum = mHostInterface->GetMinimumSize();
        if (nearest) {
            size = NearestSnapSize(mHostInterface);
        } else {
            GetGreatestSnapSize(size);
        }
        FallBackToMinimum(size, minimum, stretchyWidth, stretchyHeight);
    }
    StoreConstraint(size, stretchyWidth, stretchyHeight);
    return shown;
}

void Frame::GetGreatestSnapSize(PointT<long>& out) const {
    out = PointT<long>();
    std::vector<PointT<long>>& sizes = SnapSizeBuffer();
    mHostInterface->GetSnapSizes(sizes);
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
    out = NearestSnapSize(mHostInterface);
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
