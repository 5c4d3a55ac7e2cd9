// The drop-zone overlays of a top-level window during a tab or frame drag: the strips along
// its edges, how far they reach into a frame, making and destroying the one overlay the
// window shows, and placing a drag-source window under the pointer.
#include "frames/TabPanel.h"
#include "frames/TablessWorkspaceFrame.h"
#include "frames/WorkspaceFrame.h"
#include "platform/moxui/controls/UI_TabItem.h"
#include "platform/moxui/controls/UI_TabWell.h"
#include "platform/moxui/controls/UI_TabWellFlyout.h"
#include "workspace/EdgeDropZoneOverlayWindow.h"
#include "workspace/FrameDropZoneOverlayWindow.h"
#include "workspace/TabDragger.h"
#include "workspace/TopLevelWindow.h"
#include "workspace/Workspace.h"

namespace moxworkspace::workspace {

namespace {

// Depth of the left, bottom and right strips; height of the top strip.
constexpr long kHitStripDepth = 10;
// The hit sizes decide whether the pointer is on an edge; the larger shown sizes give the area
// reported for the overlay. An edge thus reacts in a narrow band but is displayed wider.
constexpr long kShownStripDepth = 20;
constexpr long kHitTopHeight = 7;
constexpr long kShownTopHeight = 12;

// The left and top edges belong to the rectangle, the right and bottom ones do not, so a point on
// the border of two adjoining rectangles is in just one of them.
bool HalfOpenContains(RectT<long> const& r, PointT<long> const& p) {
    return r.left <= p.x && p.x < r.left + r.width && r.top <= p.y && p.y < r.top + r.height;
}

}  // namespace

// Works in screen coordinates. For a type that is not one of the four edges, out is left as it
// was.
void TopLevelWindow::GetEdgeDropZoneRect(DropZone::DropType type, RectT<long>& out,
                                         bool small) const {
    // 1.
    RectT<long> r = UI_LocalToGlobal(UI_GetLocalRect(false));
    long const depth = small ? kHitStripDepth : kShownStripDepth;
    // 2. The static elements take their room off the client area.
    if (TablessWorkspaceFrame* top = GetBorderFrame(LayoutManager::kInsertTop)) {
        long const h = top->UI_GetLocalRect(true).height;
        // Top and height change together so that the bottom edge stays put. A client area of (0,
        // 0, 800, 600) with a top element of 30 and a bottom one of 20 leaves (0, 30, 800, 550).
        r.top += h;
        r.height -= h;
    }
    if (TablessWorkspaceFrame* left = GetBorderFrame(LayoutManager::kInsertLeft)) {
        RectT<long> const e = left->UI_GetLocalRect(true);
        // In this mode the left element lies as a second row under the top one, so it costs height
        // instead of width.
        if (mLayoutManager->GetEnableLeftStaticBorderAsSecondTopFrame()) {
            r.top += e.height;
            r.height -= e.height;
        } else {
            r.left += e.width;
            r.width -= e.width;
        }
    }
    if (TablessWorkspaceFrame* bottom = GetBorderFrame(LayoutManager::kInsertBottom)) {
        r.height -= bottom->UI_GetLocalRect(true).height;
    }
    if (TablessWorkspaceFrame* right = GetBorderFrame(LayoutManager::kInsertRight)) {
        r.width -= right->UI_GetLocalRect(true).width;
    }
    // 3.
    switch (type) {
        case DropZone::kDropTop:
            out = RectT<long>(r.left, r.top, r.width, small ? kHitTopHeight : kShownTopHeight);
            break;
        case DropZone::kDropLeft:
            // Left, bottom and right strips reach one pixel beyond the area, while their inner
            // edge stays at the plain depth. With left 0 and depth 10, this strip covers x from -1
            // to 9. The top strip has no such extra pixel.
            out = RectT<long>(r.left - 1, r.top, depth + 1, r.height);
            break;
        case DropZone::kDropBottom:
            out = RectT<long>(r.left, r.top + r.height - depth, r.width, depth + 1);
            break;
        case DropZone::kDropRight:
            out = RectT<long>(r.left + r.width - depth, r.top, depth + 1, r.height);
            break;
        default:
            break;
    }
}

DropZone::DropType TopLevelWindow::GetEdgeDropZone(PointT<long> const& point, RectT<long>& out,
                                                   std::vector<PointT<long>>& polygon) const {
    // 1.
    DropZone::DropType t = DropZone::kDropNone;
    // The order settles the corners, since the first strip that contains the point wins: left
    // before top, top before right, right before bottom.
    for (DropZone::DropType edge :
         {DropZone::kDropLeft, DropZone::kDropTop, DropZone::kDropRight, DropZone::kDropBottom}) {
        RectT<long> strip;
        GetEdgeDropZoneRect(edge, strip, true);
        if (HalfOpenContains(strip, point)) {
            t = edge;
            break;
        }
    }
    // Away from the edges, out and polygon are not written, so the caller has to look at the
    // returned type first.
    if (t == DropZone::kDropNone) {
        return t;
    }
    // 2.
    GetEdgeDropZoneRect(t, out, false);
    bool const sideways = t == DropZone::kDropLeft || t == DropZone::kDropRight;
    // This is the shown strip's thickness including the extra pixel: 21 for left, right and
    // bottom, 12 for top.
    long const f = sideways ? out.width : out.height;
    // 3.
    long const l = out.left;
    long const t0 = out.top;
    long const w = out.width;
    long const h = out.height;
    // The polygon is a trapezoid: full length on the outer side, shortened by f at both ends on
    // the inner side, so neighbouring edges meet in a diagonal. A top strip at (0, 0), 800 wide
    // and 12 high, gives (0, 0), (12, 12), (788, 12), (800, 0). The default case is the right
    // edge.
    switch (t) {
        case DropZone::kDropTop:
            polygon = {{l, t0}, {l + f, t0 + f}, {l + w - f, t0 + f}, {l + w, t0}};
            break;
        case DropZone::kDropLeft:
            polygon = {{l, t0}, {l + f, t0 + f}, {l + f, t0 + h - f}, {l, t0 + h}};
            break;
        case DropZone::kDropBottom:
            polygon = {{l, t0 + h}, {l + f, t0 + h - f}, {l + w - f, t0 + h - f}, {l + w, t0 + h}};
            break;
        default:
            polygon = {{l + w, t0 + h}, {l + w - f, t0 + h - f}, {l + w - f, t0 + f}, {l + w, t0}};
            break;
    }
    // 4.
    return t;
}

void TopLevelWindow::CalculateDropZoneExclusionsForEdges(RectT<long>& frameRect,
                                                         std::vector<long>& exclusions) const {
    // 1.
    std::size_t const base = exclusions.size();
    // Four zeros are appended and then filled through base, so entries already in the vector are
    // kept. Their order is top, left, bottom, right, which differs from the test order in
    // GetEdgeDropZone.
    exclusions.insert(exclusions.end(), 4, 0);
    // 2.
    RectT<long> s;
    GetEdgeDropZoneRect(DropZone::kDropTop, s, true);
    // How far the hit strip's inner edge reaches into the frame. It is zero or negative when the
    // frame lies clear of that edge.
    long const top = s.top + s.height - frameRect.top;
    GetEdgeDropZoneRect(DropZone::kDropLeft, s, true);
    long const left = s.left + s.width - frameRect.left;
    GetEdgeDropZoneRect(DropZone::kDropBottom, s, true);
    long const bottom = frameRect.top + frameRect.height - s.top;
    GetEdgeDropZoneRect(DropZone::kDropRight, s, true);
    long const right = frameRect.left + frameRect.width - s.left;
    long const overlaps[4] = {top, left, bottom, right};
    for (std::size_t i = 0; i < 4; ++i) {
        // A frame starting at 100 under a strip 7 high from 100 overlaps by 7 and gets 6. An edge
        // that does not overlap keeps its 0.
        if (overlaps[i] > 0) {
            exclusions[base + i] = overlaps[i] - 1;
        }
    }
}

DropZoneOverlayWindow* TopLevelWindow::CreateDropZoneOverlay(TabDragger* dragger,
                                                             PointT<long> const& point,
                                                             WorkspaceFrame* frame) {
    // 1. Docking the only content of a window along that window's own edge would change
    // nothing.
    WorkspaceFrame* const source = dragger != nullptr ? dragger->GetSourceFrame() : nullptr;
    bool edgesAllowed = true;
    // Applies when the drag started in this window, it has fewer than two frames, and the frame
    // has a single tab or is dragged as a whole. With two tabs and one being dragged, splitting
    // along the edge is still possible. Without a dragger the edges stay allowed.
    if (source != nullptr && source->GetTopLevelWindow() == this && GetFrameCount() < 2 &&
        (source->GetTabCount() < 2 || dragger->IsWholeFrame())) {
        edgesAllowed = false;
    }
    // 2.
    if (edgesAllowed) {
        // Edges are tried before the frame, because the strips lie over the frames next to them.
        // The member takes hold of the new overlay; the returned raw pointer is for use while the
        // window keeps it.
        if (DropZoneOverlayWindow* overlay = CreateEdgeDropZoneOverlay(dragger, point)) {
            mDropZoneOverlay = overlay;
            return overlay;
        }
    }
    // 3.
    if (frame != nullptr) {
        if (DropZoneOverlayWindow* overlay = CreateFrameDropZoneOverlay(dragger, point, frame)) {
            mDropZoneOverlay = overlay;
            return overlay;
        }
    }
    // 4.
    DestroyDropZoneOverlay();
    // With no zone under the pointer, the overlay from an earlier position has been taken down as
    // well.
    return nullptr;
}

DropZoneOverlayWindow* TopLevelWindow::CreateEdgeDropZoneOverlay(TabDragger* dragger,
                                                                 PointT<long> const& point) {
    RectT<long> rect;
    std::vector<PointT<long>> polygon;
    DropZone::DropType const t = GetEdgeDropZone(point, rect, polygon);
    if (t == DropZone::kDropNone) {
        return nullptr;
    }
    // The new overlay is not stored here; that is left to CreateDropZoneOverlay.
    return new EdgeDropZoneOverlayWindow(this, dragger, point, rect, polygon, t, false);
}

DropZoneOverlayWindow* TopLevelWindow::CreateFrameDropZoneOverlay(TabDragger* dragger,
                                                                  PointT<long> const& point,
                                                                  WorkspaceFrame* frame) {
    // A frame without a front panel offers no drop zones.
    if (frame == nullptr || frame->GetFrontTabPanel() == nullptr) {
        return nullptr;
    }
    RectT<long> r = frame->UI_LocalToGlobal(frame->GetFrameRect());
    std::vector<long> exclusions;
    // The edges are those of the window that the frame belongs to, which need not be the window
    // this method is called on.
    frame->GetTopLevelWindow()->CalculateDropZoneExclusionsForEdges(r, exclusions);
    return new FrameDropZoneOverlayWindow(dragger, point, r, exclusions, frame, false);
}

EdgeDropZoneOverlayWindow* TopLevelWindow::GetEdgeDropZoneOverlay() const {
    // Gives null both when there is no overlay and when the current one is of the other kind.
    return dynamic_cast<EdgeDropZoneOverlayWindow*>(mDropZoneOverlay.get());
}

FrameDropZoneOverlayWindow* TopLevelWindow::GetFrameDropZoneOverlay() const {
    return dynamic_cast<FrameDropZoneOverlayWindow*>(mDropZoneOverlay.get());
}

void TopLevelWindow::DestroyDropZoneOverlay() {
    if (!mDropZoneOverlay) {
        return;
    }
    // Made fully transparent first, so it is out of sight even if another reference keeps the
    // object alive after the reset. The empty pointer makes a second call do nothing.
    mDropZoneOverlay->UI_SetOpacity(0.0f);
    mDropZoneOverlay->DetachFromParent();
    mDropZoneOverlay.reset();
}

void TopLevelWindow::SetDragPosition(PointT<long> const& point, bool wholeFrame) {
    // 1.
    RectT<long> const w = UI_GetGlobalStructureRect();
    RectT<long> const c = UI_LocalToGlobal(UI_GetLocalRect(false));
    // The offset from the client origin to the window's outer corner, needed because the gripper
    // is measured in client coordinates while UI_Move is given the outer position.
    PointT<long> const nc(w.left - c.left, w.top - c.top);
    // 2.
    WorkspaceFrame* const root = GetRootFrame();
    if (root == nullptr) {
        return;
    }
    moxui::controls::UI_TabWell const* const well = root->GetTabWell();
    RectT<long> global;
    if (wholeFrame) {
        // Dragging a whole frame uses the flyout's gripper, a single tab that of the front tab's
        // item. If the one needed is missing, the window is not moved.
        if (well->GetFlyout() == nullptr) {
            return;
        }
        global = well->GetFlyout()->GetGlobalGripperRect();
    } else {
        moxui::controls::UI_TabItem const* const item = well->GetTabItem(root->GetFrontTabIndex());
        if (item == nullptr) {
            return;
        }
        global = item->GetGlobalGripperRect();
    }
    // The window is placed so that the gripper's centre lies under the pointer. With the pointer
    // at x 500, an offset of -8 and a gripper at 20 that is 30 wide, x is 500 - 8 - 15 - 20 = 457,
    // and the centre is back at 457 + 8 + 20 + 15 = 500.
    RectT<long> const g = UI_GlobalToLocal(global);
    // 3. Integer halves round toward zero.
    long const x = point.x + nc.x - g.width / 2 - g.left;
    long y = point.y + nc.y - g.height / 2 - g.top;
    // 4.
    RectT<long> const monitor =
        mWorkspace->MOX_GetMonitorInfo()->GetMonitorRectFromPoint(point, false);
    // The window's top is kept from rising above the monitor that the pointer is on; the gripper
    // may then sit below the pointer. The other three sides are not limited.
    y = std::max(y, monitor.top);
    // 5.
    UI_Move(PointT<long>(x, y));
}

}  // namespace moxworkspace::workspace
