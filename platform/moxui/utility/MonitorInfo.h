#pragma once

// The monitors of the desktop, as read at the last Update. Monitor 0 is the primary monitor.
// A monitor's rectangle is its work area (the monitor without the taskbar) unless a call asks
// for the whole monitor.
#include <vector>

#include "platform/moxcore/Geometry.h"
#include "platform/moxcore/PropList.h"

namespace moxui::ui {

using moxcore::PointT;
using moxcore::RectT;

class MonitorInfo {
public:
    struct Monitor {
        RectT<long> bounds;  // the whole monitor
        RectT<long> work;    // the work area
        bool primary = false;
    };

    virtual ~MonitorInfo() = default;

    // Reads the monitors again (after a display change).
    virtual void Update() = 0;

    unsigned long GetMonitorCount() const { return static_cast<unsigned long>(mMonitors.size()); }
    std::vector<Monitor> const& GetMonitors() const { return mMonitors; }
    // The work area of monitor `index`; false, with `out` left alone, past the last monitor.
    bool GetMonitorRect(unsigned long index, RectT<long>& out) const;
    // The work area of the monitor that holds most of `rect` (the nearest one when it is on
    // none).
    RectT<long> GetMonitorRectFromRect(RectT<long> const& rect) const;
    // The work area (or with `wholeMonitor` the whole rectangle) of the monitor that contains
    // `point`, or the nearest one.
    RectT<long> GetMonitorRectFromPoint(PointT<long> const& point, bool wholeMonitor) const;
    // Moves `rect` onto the monitor that holds most of it (the nearest one when it is on
    // none). Without `allowPastMonitors` it is made no larger than that work area and lies
    // wholly inside it. With it, it keeps its size and may extend past the monitor, but its top
    // edge stays on the work area and at least kMinVisible pixels of its width stay on it, so
    // it can still be grabbed.
    void EnsureRectIsVisible(RectT<long>& rect, bool allowPastMonitors) const;
    static constexpr long kMinVisible = 100;
    static constexpr long kMinVisibleHeight = 30;

    // Writes the configuration: "Count" and, per monitor, a sub-list "Monitor0", "Monitor1", …
    // with "Bounds" and "Work" (left, top, width, height) and "Primary".
    void SaveToPropList(moxcore::PropList& list) const;

protected:
    std::vector<Monitor> mMonitors;

private:
    Monitor const* MonitorForRect(RectT<long> const& rect) const;
    Monitor const* MonitorForPoint(PointT<long> const& point) const;
};

}  // namespace moxui::ui
