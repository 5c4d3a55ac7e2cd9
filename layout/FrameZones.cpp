#include "layout/FrameZones.h"

namespace moxworkspace::workspace {

long FrameZones::EdgeSize(unsigned long index) const {
    return index < kEdgeCount ? mEdgeSizes[index] : 0;
}

void FrameZones::SetEdgeSize(unsigned long index, long size) {
    if (index < kEdgeCount) {
        mEdgeSizes[index] = size;
    }
}

bool FrameZones::operator==(FrameZones const& other) const {
    for (unsigned long i = 0; i < kZoneCount; ++i) {
        if (mZones[i] != other.mZones[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace moxworkspace::workspace
