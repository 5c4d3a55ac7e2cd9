#pragma once

// What a frame window receives from every layout: its rectangle cut into four edge strips and
// an interior, with the width of each edge.
#include "layout/LayoutTypes.h"

namespace moxworkspace::workspace {

class FrameZones {
public:
    // Zone indices: 0 left, 1 top, 2 right, 3 bottom edge strip, 4 interior, 5 whole frame.
    static constexpr unsigned long kZoneCount = 6;
    static constexpr unsigned long kEdgeCount = 4;

    FrameZones() = default;
    // The six zones in index order and the four edge sizes, stored as given.
    FrameZones(RectT<long> const& left, RectT<long> const& top, RectT<long> const& right,
               RectT<long> const& bottom, RectT<long> const& interior, RectT<long> const& whole,
               long leftSize, long topSize, long rightSize, long bottomSize)
        : mZones{left, top, right, bottom, interior, whole},
          mEdgeSizes{leftSize, topSize, rightSize, bottomSize} {}
    // The zones of `rect` with the edge sizes given, each zone built in place. An edge strip is
    // the whole rectangle when its size exceeds the rectangle; the interior is empty when
    // nothing is left inside the edges.
    FrameZones(RectT<long> const& rect, long left, long top, long right, long bottom)
        : mZones{left > rect.width ? rect : RectT<long>(rect.left, rect.top, left, rect.height),
                 top > rect.height ? rect : RectT<long>(rect.left, rect.top, rect.width, top),
                 right > rect.width
                     ? rect
                     : RectT<long>(rect.left + rect.width - right, rect.top, right, rect.height),
                 bottom > rect.height
                     ? rect
                     : RectT<long>(rect.left, rect.top + rect.height - bottom, rect.width, bottom),
                 rect.width - left - right > 0 && rect.height - top - bottom > 0
                     ? RectT<long>(rect.left + left, rect.top + top, rect.width - left - right,
                                   rect.height - top - bottom)
                     : RectT<long>(),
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
    RectT<long> mZones[kZoneCount];
    long mEdgeSizes[kEdgeCount] = {0, 0, 0, 0};
};

}  // namespace moxworkspace::workspace
