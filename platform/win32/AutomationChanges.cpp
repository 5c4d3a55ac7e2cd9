// The automation API's reading of what changed on a monitor: one change tracker per monitor,
// kept for the process and used under the desktop's lock. Monitors get new handles whenever
// they are set (Reset, SetMonitors), so a tracker lives as long as its monitor and the first
// look at a new one is the whole monitor.
#include <map>

#include "platform/win32/Automation.h"
#include "platform/win32/ScreenChangeTracker.h"
#include "platform/win32/VirtualDesktop.h"

namespace win32::automation {

std::vector<RECT> ChangedMonitorAreas(size_t index) {
    static std::map<HMONITOR, ScreenChangeTracker> trackers;
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    for (auto it = trackers.begin(); it != trackers.end();) {
        it = d.FindMonitor(it->first) == nullptr ? trackers.erase(it) : std::next(it);
    }
    if (index >= d.mMonitors.size()) {
        return {};
    }
    MonitorRecord const& monitor = d.mMonitors[index];
    return trackers[monitor.mHandle].Look(d, monitor.mMonitor).Rects();
}

}  // namespace win32::automation
