/*
 * Hit-tests a drag point against screen polygons and paints them with the hit one filled.
 * DropZoneFromPoint stores the hit's type, InvalidateActiveChange compares it with the type last
 * painted and marks the difference, and UI_Draw then records and shows the new type. Painting
 * copies a picture cached per type, or calls DrawZones directly when there is none. The
 * constructor leaves the zones empty for a derived class to fill, which must happen before the
 * first paint because cached pictures are not rebuilt.
 */
#include "workspace/DropZoneOverlayWindow.h"

#include <algorithm>
#include <cmath>

#include "platform/moxui/drawing/BrushP.h"
#include "platform/moxui/drawing/PathP.h"
#include "platform/moxui/drawing/PenP.h"
#include "platform/moxui/drawing/SurfaceP.h"
#include "workspace/TopLevelWindow.h"
#include "workspace/Workspace.h"

namespace moxworkspace::workspace {

namespace {

using moxui::drawbot::ColorRGBA;

ColorRGBA const kVeil(1, 1, 1, 1);
ColorRGBA const kPenColour(0.1f, 0.1f, 0.1f, 1);
constexpr float kPenWidth = 1.0f;
ColorRGBA const kZoneFill(0, 0, 0.6f, 1);
ColorRGBA const kTabWellFill(0, 0, 1.0f, 1);
ColorRGBA const kEdgeFill(0, 0.7f, 0.5f, 1);

// Relative, not in pixels: PolygonContains multiplies it by the larger of the two y values it
// compares.
constexpr double kBoundaryTolerance = 1e-12;

}  // namespace

// `window` must not be null, since its workspace is read here. The window, workspace and dragger
// are held as plain pointers and not deleted by this class.
DropZoneOverlayWindow::DropZoneOverlayWindow(TopLevelWindow* window, moxui::ui::OS_Window* clipTo,
                                             TabDragger* dragger, PointT<long> const& /*point*/,
                                             RectT<long> const& rect, bool noNativeWindow)
    : OverlayWindow(window, clipTo, rect, noNativeWindow),
      mGlobalRect(rect),
      mWorkspace(window->GetWorkspace()),
      mWindow(window),
      mDragger(dragger) {
    UI_SetNodeID("DropZoneOverlayWindow");
}

DropZoneOverlayWindow::~DropZoneOverlayWindow() = default;

DropZone::DropType DropZoneOverlayWindow::DropZoneFromPoint(PointT<long> const& point) {
    // Cleared first, so that a point outside every zone leaves no active type. Where zones
    // overlap, the earlier one in mZones wins.
    mActiveDropType = DropZone::kDropNone;
    for (DropZone const& zone : mZones) {
        if (PolygonContains(zone.GetArea(), point)) {
            mActiveDropType = zone.GetType();
            break;
        }
    }
    return mActiveDropType;
}

// Counts the edges that lie at a larger y than the point in its own column; an odd count means
// inside. In the square (0,0) to (10,10), the point (5,5) has the edge at y = 10 beyond it and the
// one at y = 0 behind it, so the count is 1.
bool DropZoneOverlayWindow::PolygonContains(std::vector<PointT<long>> const& polygon,
                                            PointT<long> const& point) {
    // 1.
    if (polygon.empty()) {
        return false;
    }
    // 2.
    std::vector<PointT<long>> points;
    // Dropping repeated neighbours shrinks a polygon whose corners all coincide to one point,
    // which step 3 compares directly; the edge test would never match it.
    points.reserve(polygon.size());
    for (PointT<long> const& p : polygon) {
        if (points.empty() || p.x != points.back().x || p.y != points.back().y) {
            points.push_back(p);
        }
    }
    // 3.
    if (points.size() == 1) {
        return points.front().x == point.x && points.front().y == point.y;
    }
    // 4.
    double const px = static_cast<double>(point.x);
    double const py = static_cast<double>(point.y);
    bool inside = false;
    for (std::size_t i = 0; i < points.size(); ++i) {
        PointT<long> const& a = points[i];
        PointT<long> const& b = points[(i + 1) % points.size()];
        double const ax = static_cast<double>(a.x);
        double const ay = static_cast<double>(a.y);
        double const bx = static_cast<double>(b.x);
        double const by = static_cast<double>(b.y);
        // An edge covers the columns above its smaller x up to and including its larger x, so a
        // corner where two edges continue in the same direction counts once. Vertical edges never
        // pass, which keeps the divisor ax - bx below from being zero.
        bool const straddles = (px > ax && bx >= px) || (px <= ax && bx < px);
        if (!straddles) {
            continue;
        }
        // The edge's y in the point's column: from (0,0) to (10,20) with px = 5 it is 20 +
        // (-20)(-5)/(-10) = 10.
        double const y = by + (ay - by) * (px - bx) / (ax - bx);
        double const scale = std::max(std::fabs(y), std::fabs(py));
        // The exact comparison is needed when both values are 0, because the scaled tolerance is
        // then 0 and the strict test fails.
        if (std::fabs(y - py) < kBoundaryTolerance * scale || y == py) {
            return true;
        }
        if (py < y) {
            inside = !inside;
        }
    }
    return inside;
}

void DropZoneOverlayWindow::UI_Draw(moxui::drawbot::Drawbot* drawbot) const {
    // 1.
    RectT<float> const bounds = UI_GetLocalRectF(false);
    // Returns before mDrawn is set, so an overlay not yet painted still gets a full invalidation.
    if (!(bounds.width > 0 && bounds.height > 0)) {
        return;
    }
    mDrawnDropType = mActiveDropType;
    mDrawn = true;
    moxui::drawbot::SurfaceP surface(drawbot->GetSupplier(), drawbot->GetSurface());
    moxui::drawbot::ImageP const& picture =
        PictureFor(mActiveDropType, drawbot->GetSupplier(), bounds);
    if (picture.IsValid()) {
        surface.DrawImage(picture, RectT<float>(0, 0, bounds.width, bounds.height));
        return;
    }
    DrawZones(surface, mActiveDropType);
}

void DropZoneOverlayWindow::InvalidateActiveChange() {
    if (mDrawn && mDrawnDropType == mActiveDropType) {
        return;
    }
    RectT<long> was;
    RectT<long> now;
    if (!mDrawn || !ActiveZoneBounds(mDrawnDropType, &was) ||
        !ActiveZoneBounds(mActiveDropType, &now)) {
        UI_Invalidate(nullptr);
        return;
    }
    // Both areas change: the old zone loses its fill and the new one gains it.
    UI_Invalidate(&was);
    UI_Invalidate(&now);
}

bool DropZoneOverlayWindow::ActiveZoneBounds(DropZone::DropType type, RectT<long>* out) const {
    // Without an active zone no outline is drawn at all.
    if (type < DropZone::kDropTop || type > DropZone::kDropTabWell || mZones.size() < 2) {
        return false;
    }
    auto const zone = std::find_if(mZones.begin(), mZones.end(),
                                   [type](DropZone const& z) { return z.GetType() == type; });
    if (zone == mZones.end() || zone->GetArea().empty()) {
        return false;
    }
    float left = 0, top = 0, right = 0, bottom = 0;
    bool first = true;
    for (PointT<long> const& p : zone->GetArea()) {
        PointT<float> const local =
            UI_GlobalToLocalF(PointT<float>(static_cast<float>(p.x), static_cast<float>(p.y)));
        left = first ? local.x : std::min(left, local.x);
        top = first ? local.y : std::min(top, local.y);
        right = first ? local.x : std::max(right, local.x);
        bottom = first ? local.y : std::max(bottom, local.y);
        first = false;
    }
    // The pen straddles the outline and its edges are smoothed: a margin of twice its width
    // holds every pixel it touches.
    float const margin = 2 * kPenWidth;
    // Rounded outwards to whole pixels: local x from 10.5 to 20.5 with the margin of 2 gives 8 to
    // 23, a width of 15.
    long const l = static_cast<long>(std::floor(left - margin));
    long const t = static_cast<long>(std::floor(top - margin));
    long const r = static_cast<long>(std::ceil(right + margin));
    long const b = static_cast<long>(std::ceil(bottom + margin));
    *out = RectT<long>(l, t, r - l, b - t);
    return true;
}

moxui::drawbot::ImageP const& DropZoneOverlayWindow::PictureFor(
    DropZone::DropType type, moxui::drawbot::SupplierInterface const* supplier,
    RectT<float> const& bounds) const {
    // Creates an invalid entry on first use. References into a std::map survive later insertions,
    // so the returned one stays good while other types are added. `bounds` counts only when the
    // picture is made; an invalid slot is tried again on the next call.
    moxui::drawbot::ImageP& slot = mPictures[type];
    if (slot.IsValid() || supplier == nullptr) {
        return slot;
    }
    // The picture is opaque (the veil covers it), so that it is copied, not blended, onto the
    // window. Drawn as the window would be, in the overlay's own coordinates.
    slot = moxui::drawbot::ImageP(supplier->NewOpaquePicture(
        static_cast<long>(std::ceil(bounds.width)), static_cast<long>(std::ceil(bounds.height)),
        [this, supplier, type](moxui::drawbot::SurfaceInterface* target) {
            moxui::drawbot::SurfaceP picture(supplier, target);
            DrawZones(picture, type);
        }));
    return slot;
}

void DropZoneOverlayWindow::DrawZones(moxui::drawbot::SurfaceP& surface,
                                      DropZone::DropType activeType) const {
    // 2.
    moxui::drawbot::SurfaceP::StateSaver const saver(surface.GetSurface());
    surface.SetAntiAlias(false);
    surface.FillRect(surface.GetClipBounds(), kVeil);
    // 3.
    if (activeType == DropZone::kDropNone) {
        return;
    }
    // 4.
    moxui::drawbot::PenP const pen(surface.GetSupplier(), kPenColour, kPenWidth);
    // The fill tells the cases apart: tab well, other zone, or the single zone of an edge overlay,
    // which overrides both.
    ColorRGBA fill = activeType == DropZone::kDropTabWell ? kTabWellFill : kZoneFill;
    if (mZones.size() == 1) {
        fill = kEdgeFill;
    }
    // 5.
    surface.SetAntiAlias(true);
    moxui::drawbot::PathP active;
    bool hasActive = false;
    for (DropZone const& zone : mZones) {
        std::vector<PointT<long>> const outline = mZones.size() == 1 ? mOutline : zone.GetArea();
        if (outline.empty()) {
            continue;
        }
        moxui::drawbot::PathP path(surface.GetSupplier());
        for (std::size_t i = 0; i < outline.size(); ++i) {
            PointT<float> const global(static_cast<float>(outline[i].x),
                                       static_cast<float>(outline[i].y));
            PointT<float> const local = UI_GlobalToLocalF(global);
            if (i == 0) {
                path.MoveTo(local);
            } else {
                path.LineTo(local);
            }
        }
        DropZone::DropType const type = zone.GetType();
        if (type < DropZone::kDropTop || type > DropZone::kDropTabWell) {
            continue;
        }
        if (type == activeType) {
            // Kept for the end, so that the outlines of neighbouring zones are not drawn over the
            // active fill.
            active = path;
            hasActive = true;
        }
        // The tab well gets an outline only while it is active, in step 6.
        if (type != DropZone::kDropTabWell) {
            surface.StrokePath(path, pen);
        }
    }
    // 6.
    if (hasActive) {
        surface.FillPath(active, moxui::drawbot::BrushP(surface.GetSupplier(), fill));
        surface.StrokePath(active, pen);
    }
}

moxui::drawbot::SupplierInterface const* DropZoneOverlayWindow::UI_GetDrawSupplier() const {
    return mWorkspace->GetDrawSupplier();
}

}  // namespace moxworkspace::workspace
