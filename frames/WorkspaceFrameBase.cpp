/*
 * Binds a frame window to its leaf in the layout tree and paints its border strips from the zones
 * of the last layout. Those zones are the shared state: SetZoneRects rebases them to the frame
 * window, then the size conversions read strip thicknesses from them and DrawBorders reads strip
 * positions. DrawBorders cuts the strips to the clip, splits them into border and focus-line
 * pieces and fills these. Virtual methods tell it whether the frame has focus and where the side
 * lines begin.
 */
#include "frames/WorkspaceFrameBase.h"

#include "platform/moxui/drawing/ThemeColors.h"
#include "workspace/CheckedCast.h"
#include "workspace/TopLevelWindow.h"
#include "workspace/Workspace.h"

namespace moxworkspace::workspace {

namespace {

using moxcore::RectT;

// Each extent is held at zero, so disjoint rectangles give an empty result and not a negative
// size: spans 0..4 and 10..20 give left 10, right 4 and width 0.
RectT<float> Intersection(RectT<float> const& a, RectT<float> const& b) {
    float const left = std::max(a.left, b.left);
    float const top = std::max(a.top, b.top);
    float const right = std::min(a.left + a.width, b.left + b.width);
    float const bottom = std::min(a.top + a.height, b.top + b.height);
    return RectT<float>(left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top));
}

// The parts of `r` before and from `at` along one axis; a split outside `r` leaves one part
// empty.
void SplitAt(RectT<float> const& r, float at, bool horizontally, RectT<float>& before,
             RectT<float>& after) {
    // Clamping the cut lets callers pass coordinates that ignore the clip. For a strip clipped to
    // x 3..4, a cut at 2 moves to 3: `before` has width 0 and `after` is the whole strip.
    if (horizontally) {
        float const x = std::min(std::max(at, r.left), r.left + r.width);
        before = RectT<float>(r.left, r.top, x - r.left, r.height);
        after = RectT<float>(x, r.top, r.left + r.width - x, r.height);
    } else {
        float const y = std::min(std::max(at, r.top), r.top + r.height);
        before = RectT<float>(r.left, r.top, r.width, y - r.top);
        after = RectT<float>(r.left, y, r.width, r.top + r.height - y);
    }
}

void Fill(moxui::drawbot::SurfaceInterface* surface, RectT<float> const& r,
          moxui::drawbot::ColorRGBA const& color) {
    // Empty pieces left by a split are dropped here, so callers need not test them.
    if (r.width > 0 && r.height > 0) {
        surface->FillRect(r, color);
    }
}

}  // namespace

// `window` must not be null: its layout manager and workspace are read at once. The leaf receives
// `this` before the derived frame is constructed, so overrides there cannot be reached yet.
WorkspaceFrameBase::WorkspaceFrameBase(TopLevelWindow* window, RectT<long> const& rect)
    : OS_WorkspaceFrame(window, window->GetLayoutManager(), rect),
      mWorkspace(window->GetWorkspace()),
      mTopLevelWindow(window),
      mLMFrame(window->GetLayoutManager(), this) {
    UI_SetNodeID("WorkspaceFrameBase");
}

WorkspaceFrameBase::~WorkspaceFrameBase() = default;

void WorkspaceFrameBase::SetZoneRects(FrameZones const& zones) {
    mZones = zones;
    // Read before the loop, which shifts zone 5 as well. With zone 5 at (100, 50), a strip at
    // (296, 50) goes to (196, 0); sizes do not change.
    long const dx = zones[5].left;
    long const dy = zones[5].top;
    for (unsigned long i = 0; i < FrameZones::kZoneCount; ++i) {
        mZones[i].left -= dx;
        mZones[i].top -= dy;
    }
}

// Not virtual: called through a base pointer, this adds the strips alone, even for a tabbed frame.
// With strips 4 thick, 300 x 200 becomes 308 x 208.
void WorkspaceFrameBase::ConvertTabToFrameSize(PointT<long>& size) const {
    size.x += mZones.EdgeSize(0) + mZones.EdgeSize(2);
    size.y += mZones.EdgeSize(1) + mZones.EdgeSize(3);
}

// Not clamped: a frame smaller than its strips gives a negative size.
void WorkspaceFrameBase::ConvertFrameToTabSize(PointT<long>& size) const {
    size.x -= mZones.EdgeSize(0) + mZones.EdgeSize(2);
    size.y -= mZones.EdgeSize(1) + mZones.EdgeSize(3);
}

moxui::drawbot::SupplierInterface const* WorkspaceFrameBase::UI_GetDrawSupplier() const {
    return mWorkspace->GetDrawSupplier();
}

void WorkspaceFrameBase::UI_SetParent(moxui::ui::UI_Container* parent) {
    OS_WorkspaceFrame::UI_SetParent(parent);
    // The leaf's layout manager is not changed here, so moving a frame between windows must set
    // that separately, as Undock does.
    mTopLevelWindow = CheckedCast<TopLevelWindow>(parent);
}

void WorkspaceFrameBase::DrawBorders(moxui::drawbot::Drawbot* drawbot) const {
    using moxui::ui::GetColor;
    moxui::drawbot::SurfaceInterface* const surface = drawbot->GetSurface();
    surface->PushState();
    moxui::drawbot::ColorRGBA const border = GetColor(moxui::ui::kColorWindowBackground);
    moxui::drawbot::ColorRGBA const focus = GetColor(moxui::ui::kColorFocusLine);
    RectT<float> const clip = surface->GetClipBounds();
    bool const focused = DrawsFocusLines();
    // The rectangle getters used below are not const, while drawing is.
    auto* self = const_cast<WorkspaceFrameBase*>(this);
    constexpr float kLine = 2.0f;

    for (unsigned long zone = 0; zone < FrameZones::kEdgeCount; ++zone) {
        RectT<long> const z = mZones[zone];
        RectT<float> const strip =
            Intersection(RectT<float>(static_cast<float>(z.left), static_cast<float>(z.top),
                                      static_cast<float>(z.width), static_cast<float>(z.height)),
                         clip);
        if (strip.width < 1 || strip.height < 1) {
            continue;
        }
        // The top strip carries no focus line, so it is one plain fill even when focused.
        if (!focused || zone == 1) {
            Fill(surface, strip, border);
            continue;
        }
        // The lines lie along the zone's edges, wherever the clip cuts the strip.
        RectT<float> before, middle, after, line, rest;
        float const bottomTop = static_cast<float>(mZones[3].top);
        switch (zone) {
            case 0: {  // left strip: the line along its right edge
                float const y1 = static_cast<float>(self->GetTabPanelRect().top) - kLine;
                SplitAt(strip, y1, false, before, middle);
                SplitAt(middle, bottomTop + kLine, false, middle, after);
                Fill(surface, before, border);
                // For a left strip at x 0..4 the cut is at 2: 0..2 takes the border colour and
                // 2..4 the focus line.
                SplitAt(middle, static_cast<float>(z.left + z.width) - kLine, true, rest, line);
                Fill(surface, rest, border);
                Fill(surface, line, focus);
                break;
            }
            case 2: {  // right strip: the line along its left edge
                // Unlike the left line, which starts 2 above the panel, this one starts 2 below
                // the tab well's top plus its scroll bar height.
                float const y1 =
                    static_cast<float>(self->GetTabWellRect().top + GetTabScrollbarHeight()) +
                    kLine;
                SplitAt(strip, y1, false, before, middle);
                SplitAt(middle, bottomTop + kLine, false, middle, after);
                Fill(surface, before, border);
                SplitAt(middle, static_cast<float>(z.left) + kLine, true, line, rest);
                Fill(surface, line, focus);
                Fill(surface, rest, border);
                break;
            }
            default: {  // bottom strip: the line along its top edge
                // The line reaches 2 into both side strips to meet the vertical lines: with the
                // left strip at 0..4 and the right one starting at 196, it runs from 2 to 198.
                float const x1 = static_cast<float>(mZones[0].left + mZones[0].width) - kLine;
                float const x2 = static_cast<float>(mZones[2].left) + kLine;
                SplitAt(strip, x1, true, before, middle);
                SplitAt(middle, x2, true, middle, after);
                Fill(surface, before, border);
                Fill(surface, after, border);
                SplitAt(middle, static_cast<float>(z.top) + kLine, false, line, rest);
                Fill(surface, line, focus);
                Fill(surface, rest, border);
                break;
            }
        }
    }
    surface->PopState();
}

}  // namespace moxworkspace::workspace
