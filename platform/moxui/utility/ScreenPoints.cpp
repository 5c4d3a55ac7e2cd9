/*
 * Asks Win32 for the pointer position and for client-to-screen conversion, returning both as
 * toolkit points.
 */
#include "platform/moxui/utility/ScreenPoints.h"

#include "platform/win32/Windows.h"

namespace moxui::ui {

moxcore::PointT<long> GetGlobalMousePosition() {
    POINT p{0, 0};
    GetCursorPos(&p);
    return moxcore::PointT<long>(p.x, p.y);
}

namespace utility {

moxcore::PointT<long> LocalToGlobal(HWND hwnd, moxcore::PointT<long> const& point) {
    POINT p{static_cast<LONG>(point.x), static_cast<LONG>(point.y)};
    // ClientToScreen reports failure for an invalid handle, and the input is then returned
    // unconverted.
    if (hwnd == nullptr || !ClientToScreen(hwnd, &p)) {
        return point;
    }
    return moxcore::PointT<long>(p.x, p.y);
}

}  // namespace utility

}  // namespace moxui::ui
