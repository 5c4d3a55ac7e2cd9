/*
 * Equality of two zone sets, settled at the first of the six rectangles that differs.
 */
#include "layout/FrameZones.h"

namespace moxworkspace::workspace {

bool FrameZones::operator==(FrameZones const& other) const {
    for (unsigned long i = 0; i < kZoneCount; ++i) {
        if (mZones[i] != other.mZones[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace moxworkspace::workspace
