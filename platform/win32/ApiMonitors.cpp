// Monitors and system metrics.
#include <algorithm>

#include "platform/win32/VirtualDesktop.h"
#include "platform/win32/WinBase.h"
#include "platform/win32/WinMonitor.h"

using win32::Lock;
using win32::MonitorRecord;
using win32::VirtualDesktop;

// Answers questions about the monitors held by VirtualDesktop, reading them under its lock. The
// MonitorFrom calls turn a point, rectangle or window into a rectangle for MonitorFromRectImpl and
// return a handle, or null if no monitor is found. That handle is what GetMonitorInfoW takes to
// look the record up again.
HMONITOR WINAPI MonitorFromRect(LPCRECT rect, DWORD flags) {
    if (!rect) {
        return nullptr;
    }
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    MonitorRecord const* m = d.MonitorFromRectImpl(*rect, flags);
    return m ? m->mHandle : nullptr;
}

HMONITOR WINAPI MonitorFromPoint(POINT point, DWORD flags) {
    // Right and bottom are exclusive, so the point (10, 20) becomes {10, 20, 11, 21}, which covers
    // one pixel; with equal edges the rectangle would be empty.
    RECT r{point.x, point.y, point.x + 1, point.y + 1};
    return MonitorFromRect(&r, flags);
}

HMONITOR WINAPI MonitorFromWindow(HWND hwnd, DWORD flags) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    win32::WindowRecord* w = d.Window(hwnd);
    if (!w) {
        // An unknown window has no place on the screen, so each flag other than
        // MONITOR_DEFAULTTONULL gives the primary monitor.
        MonitorRecord const* m = flags == MONITOR_DEFAULTTONULL ? nullptr : d.PrimaryMonitor();
        return m ? m->mHandle : nullptr;
    }
    // A minimised window belongs to the monitor it comes back to.
    RECT r =
        (w->mStyle & WS_MINIMIZE) && d.IsTopLevel(*w) ? w->mNormalRect : d.ScreenWindowRect(*w);
    MonitorRecord const* m = d.MonitorFromRectImpl(r, flags);
    return m ? m->mHandle : nullptr;
}

BOOL WINAPI GetMonitorInfoW(HMONITOR monitor, LPMONITORINFO info) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    MonitorRecord const* m = d.FindMonitor(monitor);
    // The caller must set cbSize first: it tells which of the two structures was passed, and a
    // different size is refused before anything is written.
    if (!m || !info ||
        (info->cbSize != sizeof(MONITORINFO) && info->cbSize != sizeof(MONITORINFOEXW))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    info->rcMonitor = m->mMonitor;
    info->rcWork = m->mWork;
    info->dwFlags = m->mPrimary ? MONITORINFOF_PRIMARY : 0;
    if (info->cbSize == sizeof(MONITORINFOEXW)) {
        auto* ex = reinterpret_cast<MONITORINFOEXW*>(info);
        // One place is kept for the terminator. With CCHDEVICENAME at 32, a name of 40 characters
        // is cut to 31 and the zero goes to index 31.
        size_t n = std::min<size_t>(m->mDevice.size(), CCHDEVICENAME - 1);
        std::copy_n(m->mDevice.data(), n, ex->szDevice);
        ex->szDevice[n] = 0;
    }
    return TRUE;
}

BOOL WINAPI EnumDisplayMonitors(HDC, LPCRECT clip, MONITORENUMPROC proc, LPARAM data) {
    if (!proc) {
        return FALSE;
    }
    std::vector<MonitorRecord> monitors;
    {
        VirtualDesktop& d = VirtualDesktop::Instance();
        Lock lock = d.Acquire();
        // The callback works from a copy, so it runs without the lock, and a change of the monitor
        // list meanwhile does not disturb the loop.
        monitors = d.mMonitors;
    }
    for (MonitorRecord const& m : monitors) {
        RECT r = m.mMonitor;
        // IntersectRect also stores the shared part in r, so the callback gets the clipped
        // rectangle; monitors outside the clip are skipped.
        if (clip && !IntersectRect(&r, &m.mMonitor, clip)) {
            continue;
        }
        // A callback that returns FALSE ends the enumeration, and the whole call then returns
        // FALSE.
        if (!proc(m.mHandle, nullptr, &r, data)) {
            return FALSE;
        }
    }
    return TRUE;
}

int WINAPI GetSystemMetrics(int index) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    return d.Metric(index);
}
