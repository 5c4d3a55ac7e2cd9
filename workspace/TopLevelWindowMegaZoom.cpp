// MegaZoom: the window fills a monitor, or its single panel's content does, or the panel
// takes its preferred size centred on the monitor. Nothing is remembered between calls: the
// window's rectangle says which step comes next.
#include "frames/TabPanel.h"
#include "frames/WorkspaceFrame.h"
#include "platform/win32/Windows.h"
#include "workspace/TopLevelWindow.h"
#include "workspace/Workspace.h"

namespace moxworkspace::workspace {

namespace {

// Rectangles that merely touch count as disjoint, and an empty result is returned as four zeros.
// For (0, 0, 100, 100) and (50, 60, 100, 100) the result is (50, 60, 50, 40).
RectT<long> Intersection(RectT<long> const& a, RectT<long> const& b) {
    long const left = std::max(a.left, b.left);
    long const top = std::max(a.top, b.top);
    long const right = std::min(a.left + a.width, b.left + b.width);
    long const bottom = std::min(a.top + a.height, b.top + b.height);
    if (right <= left || bottom <= top) {
        return RectT<long>(0, 0, 0, 0);
    }
    return RectT<long>(left, top, right - left, bottom - top);
}

// The size of a frame window converted to the size its panel has, one tab row high.
PointT<long> PanelSizeOf(WorkspaceFrame const& frame) {
    RectT<long> const r = frame.UI_GetLocalRect(true);
    PointT<long> size(r.width, r.height);
    frame.ConvertFrameToTabSizeIgnoreScrollbar(size);
    return size;
}

}  // namespace

// Despite its name it returns the frame, or null. A maximized frame counts as the single one
// however many others the window has.
WorkspaceFrame* TopLevelWindow::HasSingleWorkspaceFrame() const {
    // 1.
    if (mLayoutManager->HasMaximizedFrame()) {
        // The static_cast relies on a leaf's host data having been stored as a WorkspaceFrameBase
        // pointer. If the maximized frame is not a WorkspaceFrame, the search goes on with the
        // frame count.
        auto* base =
            static_cast<WorkspaceFrameBase*>(mLayoutManager->GetMaximizedFrame()->GetHostData());
        if (auto* frame = dynamic_cast<WorkspaceFrame*>(base)) {
            return frame;
        }
    }
    // 2.
    if (GetFrameCount() == 1) {
        WorkspaceFrame* const root = GetRootFrame();
        if (root != nullptr && root->UI_IsShown()) {
            return root;
        }
    }
    // 3.
    return nullptr;
}

// Returns (0, 0) for "no preferred size", which is also the answer for the main window. Otherwise
// the result is a panel size, converted from the frame's greatest snap size.
PointT<long> TopLevelWindow::GetSingleWorkspaceFramePreferredTabSize() const {
    if (mMain) {
        return PointT<long>(0, 0);
    }
    WorkspaceFrame* const frame = HasSingleWorkspaceFrame();
    if (frame == nullptr) {
        return PointT<long>(0, 0);
    }
    PointT<long> s(0, 0);
    frame->GetLMFrame()->GetGreatestSnapSize(s);
    // Both axes must have a snap size; a preference in one direction alone is treated as none.
    if (s.x != 0 && s.y != 0) {
        frame->ConvertFrameToTabSizeIgnoreScrollbar(s);
        return s;
    }
    return PointT<long>(0, 0);
}

bool TopLevelWindow::CanZoomToPreferredPanelSize() const {
    PointT<long> const s = GetSingleWorkspaceFramePreferredTabSize();
    return s.x != 0 || s.y != 0;
}

RectT<long> TopLevelWindow::GetMegaZoomMonitor(bool primaryMonitor) const {
    moxui::ui::MonitorInfo* const monitors = mWorkspace->MOX_GetMonitorInfo();
    // The monitor data is refreshed first, so a changed display setup is taken into account.
    monitors->Update();
    RectT<long> result(0, 0, 0, 0);
    RectT<long> primary;
    if (primaryMonitor && monitors->GetMonitorRect(0, primary)) {
        result = primary;
    }
    // Reached with an empty result when the primary monitor was not asked for, or when entry 0
    // gave no usable rectangle. The monitor at the window's own position is used then.
    if (result.width <= 0 || result.height <= 0) {
        result = monitors->GetMonitorRectFromRect(UI_GetGlobalStructureRect());
    }
    return result;
}

bool TopLevelWindow::IsMegaZoomedToWindow() const {
    RectT<long> const w = UI_GetGlobalStructureRect();
    RectT<long> const m = mWorkspace->MOX_GetMonitorInfo()->GetMonitorRectFromRect(w);
    // A main window that the platform has maximized counts too, because its rectangle need not
    // equal the monitor's exactly.
    return w == m || (mMain && IsZoomed(GetPlatformWindow(false)) != 0);
}

bool TopLevelWindow::IsMegaZoomedToPreferredSize() const {
    PointT<long> const s = GetSingleWorkspaceFramePreferredTabSize();
    WorkspaceFrame* const frame = HasSingleWorkspaceFrame();
    if (s.x == 0 || s.y == 0 || frame == nullptr) {
        return false;
    }
    // Compares sizes and not positions, so the window still counts as preferred-size after it has
    // been moved.
    return PanelSizeOf(*frame) == s;
}

void TopLevelWindow::MegaZoom(MegaZoomType type, bool primaryMonitor) {
    // 1.
    RectT<long> const m = GetMegaZoomMonitor(primaryMonitor);
    RectT<long> const w = UI_GetGlobalStructureRect();
    // Filling the monitor is the default. It serves kMegaZoomWindow, and also a preferred-size
    // request for which there is no single frame or no preferred size.
    RectT<long> n = m;
    if (type == kMegaZoomPreferredSize) {
        // 3.
        WorkspaceFrame* const frame = HasSingleWorkspaceFrame();
        PointT<long> const s = GetSingleWorkspaceFramePreferredTabSize();
        if (frame != nullptr && (s.x != 0 || s.y != 0)) {
            PointT<long> const c = PanelSizeOf(*frame);
            long const dx = s.x - c.x;
            long const dy = s.y - c.y;
            // The window changes by the difference between preferred and current panel size, so
            // what surrounds the panel keeps its room.
            n = RectT<long>(w.left, w.top, w.width + dx, w.height + dy);
            // Both panel sizes leave out the tab scrollbar, so the height it needs at the new tab
            // well width is added separately.
            n.height +=
                frame->GetTabWell()->GetTabScrollbarHeight(frame->GetTabWellRect().width + dx);
            // Centring has to follow the final size. On a monitor from 0 to 1920, a window at left
            // 100 and 800 wide has its centre at 500; the 460 missing to 960 moves it to left 560.
            n.left += (m.left + (m.width >> 1)) - (n.left + (n.width >> 1));
            n.top += (m.top + (m.height >> 1)) - (n.top + (n.height >> 1));
        }
    } else if (type == kMegaZoomContent) {
        // 4.1. The panel rectangle with the trim taken off each edge: what has to cover the
        // monitor.
        RectT<long> c(0, 0, 0, 0);
        WorkspaceFrame* const frame = HasSingleWorkspaceFrame();
        TabPanel* const front = frame != nullptr ? frame->GetFrontTabPanel() : nullptr;
        if (front != nullptr) {
            RectT<long> const panel = frame->GetTabPanelRect();
            TabPanel::MegaZoomContentTrim const t = front->GetMegaZoomContentTrim();
            // The edges stay floating point until they are in screen coordinates, so rounding
            // happens once, at the end.
            float const left = static_cast<float>(panel.left + t.left);
            float const top = static_cast<float>(panel.top + t.top);
            float const right = static_cast<float>(panel.left + panel.width - t.right);
            float const bottom = static_cast<float>(panel.top + panel.height - t.bottom);
            c = moxui::ui::RoundRect(
                frame->UI_LocalToGlobalF(RectT<float>(left, top, right - left, bottom - top)));
        }
        // 4.2. Otherwise the whole client area, with a main window's menu bar.
        if (c.width <= 0 || c.height <= 0) {
            // Also reached when the trims are larger than the panel and leave no width or height.
            c = moxui::ui::RoundRect(UI_LocalToGlobalF(UI_GetLocalRectF(false)));
            if (mMain && GetMenu(GetPlatformWindow(false)) != nullptr) {
                long const menu = GetSystemMetrics(SM_CYMENU);
                // The menu bar lies above the client area. Raising the top and adding the same
                // height leaves the bottom edge in place.
                c.top -= menu;
                c.height += menu;
            }
        }
        // 4.3. The margins around the content stay outside the monitor.
        long const left = m.left + (w.left - c.left);
        // With a monitor of (0, 0, 1920, 1080), a window of (100, 100, 816, 639) and content of
        // (108, 131, 800, 600), the edges become -8, -31, 1928 and 1088. The window is then (-8,
        // -31, 1936, 1119) and the content covers the monitor exactly.
        long const top = m.top + (w.top - c.top);
        long const right = (m.left + m.width) + ((w.left + w.width) - (c.left + c.width));
        long const bottom = (m.top + m.height) + ((w.top + w.height) - (c.top + c.height));
        n = RectT<long>(left, top, right - left, bottom - top);
    }
    // 5. The platform may not size a window past its tracking sizes on its own.
    mMegaZoomSize = PointT<long>(n.width, n.height);
    // WM_GETMINMAXINFO arrives while the rectangle is being set, so size and flag must be in place
    // before the call. Clearing the flag afterwards gives later resizing its usual limits back.
    mMegaZooming = true;
    UI_SetGlobalStructureRect(n);
    mMegaZooming = false;
}

// Repeated calls go from window to content to preferred size and back to window. Without a
// preferred size the calls alternate between window and content.
void TopLevelWindow::MegaZoomToggle(bool primaryMonitor) {
    RectT<long> const m = GetMegaZoomMonitor(primaryMonitor);
    RectT<long> const w = UI_GetGlobalStructureRect();
    if (IsMegaZoomedToWindow()) {
        MegaZoom(kMegaZoomContent, primaryMonitor);
        return;
    }
    // After the content step the window is normally larger than the monitor, so it no longer
    // equals it but still covers it. That is how this step is told from an ordinary window.
    bool const covers = Intersection(w, m) == m;
    if (covers && !IsMegaZoomedToPreferredSize() && CanZoomToPreferredPanelSize()) {
        MegaZoom(kMegaZoomPreferredSize, primaryMonitor);
    } else {
        MegaZoom(kMegaZoomWindow, primaryMonitor);
    }
}

void TopLevelWindow::UI_HandleOSEvent(moxui::ui::OS_Event* event) {
    // The base class goes first, so the limits it may set are the ones adjusted below.
    OS_TopLevelWindow::UI_HandleOSEvent(event);
    if (event->GetMsg() == WM_GETMINMAXINFO && mMegaZooming) {
        auto* info = reinterpret_cast<MINMAXINFO*>(event->GetLParam());
        if (info != nullptr) {
            // Limits are loosened and not tightened: with a maximum width of 1924 and a zoom width
            // of 1936 the maximum becomes 1936, while a minimum of 136 stays.
            info->ptMaxTrackSize.x = std::max<LONG>(info->ptMaxTrackSize.x, mMegaZoomSize.x);
            info->ptMaxTrackSize.y = std::max<LONG>(info->ptMaxTrackSize.y, mMegaZoomSize.y);
            info->ptMinTrackSize.x = std::min<LONG>(info->ptMinTrackSize.x, mMegaZoomSize.x);
            info->ptMinTrackSize.y = std::min<LONG>(info->ptMinTrackSize.y, mMegaZoomSize.y);
        }
    }
}

}  // namespace moxworkspace::workspace
