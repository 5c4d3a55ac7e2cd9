/*
 * Picks the monitor that best matches a rectangle or a point and fits rectangles to its work area,
 * using the list in mMonitors. The choice is made on whole monitor bounds, while results and
 * fitting use the work area unless the caller asks otherwise. A rectangle goes to the monitor with
 * the largest overlap and falls back to its centre point, which goes to the nearest monitor. With
 * an empty list the lookups give null, which the public methods turn into an empty rectangle or no
 * change.
 */
#include "platform/moxui/utility/MonitorInfo.h"

#include <algorithm>
#include <limits>

namespace moxui::ui {

namespace {
long Overlap(RectT<long> const& a, RectT<long> const& b) {
    RectT<long> const i = a.Intersect(b);
    return i.IsEmpty() ? 0 : i.width * i.height;
}

// Squared distance from a point to the nearest point of a rectangle.
long long DistanceSquared(RectT<long> const& r, PointT<long> const& p) {
    // Right and bottom edges are exclusive, hence the + 1. For a monitor spanning 0 to 1920, x =
    // 1919 gives 0 and x = 1920 gives 1, so that point goes to a neighbour starting at 1920.
    long const dx =
        p.x < r.left ? r.left - p.x : (p.x >= r.GetRight() ? p.x - r.GetRight() + 1 : 0);
    long const dy =
        p.y < r.top ? r.top - p.y : (p.y >= r.GetBottom() ? p.y - r.GetBottom() + 1 : 0);
    return static_cast<long long>(dx) * dx + static_cast<long long>(dy) * dy;
}

std::vector<long> AsList(RectT<long> const& r) {
    return {r.left, r.top, r.width, r.height};
}
}  // namespace

bool MonitorInfo::GetMonitorRect(unsigned long index, RectT<long>& out) const {
    if (index >= mMonitors.size()) {
        return false;
    }
    out = mMonitors[index].work;
    return true;
}

MonitorInfo::Monitor const* MonitorInfo::MonitorForPoint(PointT<long> const& point) const {
    Monitor const* best = nullptr;
    long long bestDistance = std::numeric_limits<long long>::max();
    for (Monitor const& m : mMonitors) {
        long long const d = DistanceSquared(m.bounds, point);
        // The strict comparison lets the earlier monitor win a tie.
        if (d < bestDistance) {
            bestDistance = d;
            best = &m;
        }
    }
    return best;
}

MonitorInfo::Monitor const* MonitorInfo::MonitorForRect(RectT<long> const& rect) const {
    Monitor const* best = nullptr;
    long bestOverlap = 0;
    for (Monitor const& m : mMonitors) {
        long const o = Overlap(m.bounds, rect);
        // Starting from 0 with a strict comparison means that a rectangle which merely touches a
        // monitor, or is itself empty, selects none here.
        if (o > bestOverlap) {
            bestOverlap = o;
            best = &m;
        }
    }
    if (best != nullptr) {
        return best;
    }
    return MonitorForPoint(PointT<long>(rect.left + rect.width / 2, rect.top + rect.height / 2));
}

RectT<long> MonitorInfo::GetMonitorRectFromRect(RectT<long> const& rect) const {
    Monitor const* m = MonitorForRect(rect);
    return m ? m->work : RectT<long>();
}

RectT<long> MonitorInfo::GetMonitorRectFromPoint(PointT<long> const& point,
                                                 bool wholeMonitor) const {
    Monitor const* m = MonitorForPoint(point);
    if (m == nullptr) {
        return RectT<long>();
    }
    return wholeMonitor ? m->bounds : m->work;
}

void MonitorInfo::EnsureRectIsVisible(RectT<long>& rect, bool allowPastMonitors) const {
    Monitor const* m = MonitorForRect(rect);
    if (m == nullptr) {
        return;
    }
    RectT<long> const w = m->work;
    if (!allowPastMonitors) {
        // The size is limited before the position, because the upper bounds of the clamps below
        // depend on it. Once width is at most w.width, the range for left cannot be reversed.
        rect.width = std::min(std::max(rect.width, 0L), w.width);
        rect.height = std::min(std::max(rect.height, 0L), w.height);
        rect.left = std::clamp(rect.left, w.left, w.GetRight() - rect.width);
        rect.top = std::clamp(rect.top, w.top, w.GetBottom() - rect.height);
        return;
    }
    // A rectangle narrower than kMinVisible needs just its own width visible. With a work area
    // from 0 to 1920 and a width of 400, left may run from -300 to 1820, leaving 100 pixels on
    // either side.
    long const visibleWidth = std::min(kMinVisible, std::max(rect.width, 1L));
    rect.left =
        std::clamp(rect.left, w.left - rect.width + visibleWidth, w.GetRight() - visibleWidth);
    rect.top = std::clamp(rect.top, w.top, std::max(w.top, w.GetBottom() - kMinVisibleHeight));
}

void MonitorInfo::SaveToPropList(moxcore::PropList& list) const {
    list.SetValue("Count", static_cast<long>(mMonitors.size()));
    for (std::size_t i = 0; i < mMonitors.size(); ++i) {
        moxcore::PropList* sub = list.NewSubList("Monitor" + std::to_string(i));
        sub->SetValue("Bounds", AsList(mMonitors[i].bounds));
        sub->SetValue("Work", AsList(mMonitors[i].work));
        sub->SetValue("Primary", mMonitors[i].primary);
    }
}

}  // namespace moxui::ui
