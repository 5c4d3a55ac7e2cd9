#pragma once

// Conversions between the Win32 RECT (left, top, right, bottom) and RectT (left, top, width,
// height).
#include "platform/moxcore/Geometry.h"
#include "platform/win32/WinTypes.h"

namespace moxcore::utility {

inline RectT<long> WINtoMOX(RECT const& r) {
    return RectT<long>(r.left, r.top, static_cast<long>(r.right) - r.left,
                       static_cast<long>(r.bottom) - r.top);
}

inline RECT MOXtoWIN(RectT<long> const& r) {
    return RECT{static_cast<LONG>(r.left), static_cast<LONG>(r.top),
                static_cast<LONG>(r.left + r.width), static_cast<LONG>(r.top + r.height)};
}

}  // namespace moxcore::utility
