/*
 * Fills the monitor list from Win32: Update enumerates into a local vector through the AddMonitor
 * callback, puts the primary monitor first and then replaces the old list in one step.
 */
#include "platform/moxui/utility/OS_MonitorInfo.h"

#include <algorithm>

#include "platform/moxcore/WinGeometry.h"
#include "platform/win32/Windows.h"

namespace moxui::ui {

namespace {
BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
    auto* monitors = reinterpret_cast<std::vector<MonitorInfo::Monitor>*>(data);
    MONITORINFO info{};
    // GetMonitorInfoW fails unless cbSize is set beforehand.
    info.cbSize = sizeof(info);
    if (GetMonitorInfoW(monitor, &info)) {
        MonitorInfo::Monitor m;
        m.bounds = moxcore::utility::WINtoMOX(info.rcMonitor);
        m.work = moxcore::utility::WINtoMOX(info.rcWork);
        m.primary = (info.dwFlags & MONITORINFOF_PRIMARY) != 0;
        monitors->push_back(m);
    }
    // Returning TRUE continues the enumeration, even after a monitor whose details could not be
    // read.
    return TRUE;
}
}  // namespace

void OS_MonitorInfo::Update() {
    std::vector<Monitor> monitors;
    EnumDisplayMonitors(nullptr, nullptr, &AddMonitor, reinterpret_cast<LPARAM>(&monitors));
    std::stable_partition(monitors.begin(), monitors.end(),
                          [](Monitor const& m) { return m.primary; });
    mMonitors = std::move(monitors);
}

}  // namespace moxui::ui
