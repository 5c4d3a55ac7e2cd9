#pragma once

// What a frame window receives from every layout: its rectangle cut into four edge strips and
// an interior, with the width of each edge.
#include "layout/LayoutTypes.h"

namespace moxworkspace::workspace {

class FrameZones {
public:
    // Zone indices: 0 left, 1 top, 2 right, 3 bottom edge strip, 4 interior, 5 whole frame.
    static constexpr unsigned long kZoneCount = 6;
    // The frame's new rectangle, which a host takes as its own.
    static constexpr unsigned long kWholeFrameZone = 5;
    static constexpr unsigned long kEdgeCount = 4;

    FrameZones() = default;
    // The six zones in index order and the four edge sizes, stored as given.
    FrameZones(RectT<long> const& left, RectT<long> const& top, RectT<long> const& right,
               RectT<long> const& bottom, RectT<long> const& interior, RectT<long> const& whole,
               long leftSize, long topSize, long rightSize, long bottomSize)
        : mZones{left, top, right, bottom, interior, whole},
          mEdgeSizes{leftSize, topSize, rightSize, bottomSize} {}
    // The zones of `rect` with the edge sizes given, each zone built in place. An edge strip is
    // clipped to the rectangle (the whole rectangle when its size exceeds it); the interior is
    // empty when nothing is left inside the edges.
    FrameZones(RectT<long> const& rect, long left, long top, long right, long bottom)
        : mZones{RectT<long>(rect.left, rect.top, Clipped(left, rect.width), rect.height),
                 RectT<long>(rect.left, rect.top, rect.width, Clipped(top, rect.height)),
                 RectT<long>(rect.left + rect.width - Clipped(right, rect.width), rect.top,
                             Clipped(right, rect.width), rect.height),
                 RectT<long>(rect.left, rect.top + rect.height - Clipped(bottom, rect.height),
                             rect.width, Clipped(bottom, rect.height)),
                 Interior(rect, left, top, right, bottom),
                 rect},
          mEdgeSizes{left, top, right, bottom} {}

    RectT<long>& operator[](unsigned long index) { return mZones[index]; }
    RectT<long> const& operator[](unsigned long index) const { return mZones[index]; }

    // Edge sizes: 0 left, 1 top, 2 right, 3 bottom; other indices read 0 and are not stored.
    long EdgeSize(unsigned long index) const { return index < kEdgeCount ? mEdgeSizes[index] : 0; }
    void SetEdgeSize(unsigned long index, long size) {
        if (index < kEdgeCount) {
            mEdgeSizes[index] = size;
        }
    }

    static bool IsBorder(unsigned long index) { return index < kEdgeCount; }

    // Compares the zones only; the edge sizes are ignored.
    bool operator==(FrameZones const& other) const;
    bool operator!=(FrameZones const& other) const { return !(*this == other); }

private:
    static long Clipped(long size, long extent) { return size < extent ? size : extent; }
    static RectT<long> Interior(RectT<long> const& rect, long left, long top, long right,
                                long bottom) {
        long width = rect.width - left - right;
        long height = rect.height - top - bottom;
        if (width <= 0 || height <= 0) {
            return RectT<long>();
        }
        return RectT<long>(rect.left + left, rect.top + top, width, height);
    }

    RectT<long> mZones[kZoneCount];
    long mEdgeSizes[kEdgeCount] = {0, 0, 0, 0};
};

}  // namespace moxworkspace::workspace
