#pragma once

// The overlay that shows where a dragged tab or frame would go: a set of drop zones (polygons
// in screen coordinates) over a frame or along a window edge. It finds the zone under the
// pointer, remembers its drop type and draws the zones with the active one filled.
#include <map>
#include <vector>

#include "layout/DropZone.h"
#include "platform/moxui/drawing/ImageP.h"
#include "platform/moxui/drawing/SurfaceP.h"
#include "workspace/OverlayWindow.h"

namespace moxworkspace::workspace {

class TabDragger;
class TopLevelWindow;
class Workspace;

class DropZoneOverlayWindow : public OverlayWindow {
public:
    // An overlay of `window` at `rect` (screen), shaped to `clipTo`'s visible part.
    DropZoneOverlayWindow(TopLevelWindow* window, moxui::ui::OS_Window* clipTo, TabDragger* dragger,
                          PointT<long> const& point, RectT<long> const& rect, bool noNativeWindow);

    // The screen rectangle the pointer must stay in.
    void GetGlobalRect(RectT<long>* out) const { *out = mGlobalRect; }
    unsigned GetZoneCount() const { return static_cast<unsigned>(mZones.size()); }
    std::vector<DropZone> const& GetZones() const { return mZones; }
    // The type of the first zone that holds `point`, kept as the active type.
    DropZone::DropType DropZoneFromPoint(PointT<long> const& point);
    DropZone::DropType GetActiveDropZone() const { return mActiveDropType; }
    // Marks for repainting what changes on the overlay from the active type it shows to the
    // active type now: the bounds of the two zones, or all of it when either has no zone drawn.
    void InvalidateActiveChange();
    TopLevelWindow* GetWindow() const { return mWindow; }
    TabDragger* GetDragger() const { return mDragger; }

    // Whether `point` lies in `polygon` or on its boundary.
    static bool PolygonContains(std::vector<PointT<long>> const& polygon,
                                PointT<long> const& point);

    void UI_Draw(moxui::drawbot::Drawbot* drawbot) const override;
    bool UI_SupportsDrawbot() const override { return true; }
    moxui::drawbot::SupplierInterface const* UI_GetDrawSupplier() const override;

protected:
    ~DropZoneOverlayWindow() override;
    // Draws the veil and the zones with the zone of `activeType` filled, over the surface's clip
    // bounds.
    void DrawZones(moxui::drawbot::SurfaceP& surface, DropZone::DropType activeType) const;
    // The overlay as DrawZones draws it with `type` active, kept for as long as the overlay
    // lives (its zones never change): a drag step that changes the zone under the pointer then
    // costs one picture copy. Invalid when the drawing supplier makes no such pictures.
    // The bounds, in the overlay's coordinates, of what the zone of `type` changes when it is
    // the active one: its outline with the pen's width around it. False when no zone of that
    // type is drawn filled.
    bool ActiveZoneBounds(DropZone::DropType type, RectT<long>* out) const;
    moxui::drawbot::ImageP const& PictureFor(DropZone::DropType type,
                                             moxui::drawbot::SupplierInterface const* supplier,
                                             RectT<float> const& bounds) const;

    RectT<long> mGlobalRect;
    Workspace* mWorkspace;
    std::vector<DropZone> mZones;
    // The corners of an edge overlay's rectangle; empty for a frame overlay.
    std::vector<PointT<long>> mOutline;
    DropZone::DropType mActiveDropType = DropZone::kDropNone;
    // The active type of the last paint, which every paint since shows.
    mutable DropZone::DropType mDrawnDropType = DropZone::kDropNone;
    mutable bool mDrawn = false;
    TopLevelWindow* mWindow;
    TabDragger* mDragger;
    mutable std::map<DropZone::DropType, moxui::drawbot::ImageP> mPictures;
};

}  // namespace moxworkspace::workspace
