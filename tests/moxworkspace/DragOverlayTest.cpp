// What a drag shows: the drop-zone overlays (their tint, their shape clipped to what they
// cover, their zones and hit rectangles along the window edges) and the drag-source window
// blended over the screen until it is dropped.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/moxcore/Error.h"
#include "tests/moxworkspace/TabDragFixture.h"
#include "workspace/EdgeDropZoneOverlayWindow.h"
#include "workspace/FrameDropZoneOverlayWindow.h"

namespace moxworkspace::testing {
namespace {

namespace automation = win32::automation;
using moxui::testing::RGB;

// `over` seen through a layer of `colour` at `alpha`.
RGB Blend(RGB const& over, ColorRGBA const& colour, double alpha) {
    auto mix = [alpha](int below, float above) {
        return static_cast<int>(std::lround(below * (1.0 - alpha) + above * 255.0 * alpha));
    };
    return RGB{mix(over.r, colour.red), mix(over.g, colour.green), mix(over.b, colour.blue), 255};
}
bool Near(RGB const& c, RGB const& expected) {
    return moxui::testing::Near(c, expected.r, expected.g, expected.b, 3);
}

TEST_F(TabDragTest, AFrameOverlayTintsTheActiveZoneAtFifteenPercentOnlyWhereTheFrameShows) {
    SetUpAB();
    // A floating window covers B's top right corner.
    RectT<long> const b = Global(*mB);
    RectT<long> const cover(b.left + b.width - 150, b.top + 40, 240, 160);
    boost::intrusive_ptr<TopLevelWindow> floating = mWorkspace->AddTopLevelWindow(false, &cover);
    floating->CreateRootFrame("blue", true, false);
    automation::PumpUntilIdle();
    RectT<long> const covered = Global(*floating->GetRootFrame()->GetFrontTabPanel());
    PointT<long> const underFloating(covered.left + 20, covered.top + covered.height - 10);
    ASSERT_TRUE(b.Contains(underFloating));
    RGB const floatingBefore = ScreenPixel(underFloating.x, underFloating.y);
    ASSERT_TRUE(Shows(floatingBefore, Blue()));

    PointT<long> const start = TabCentre(mA, 1);
    PointT<long> const centre = ZonePoint(mB, DropZone::kDropCenter);
    PointT<long> const leftZone = ZonePoint(mB, DropZone::kDropLeft);
    Press(start);
    Glide(start, PointT<long>(start.x, start.y + 80));
    Glide(PointT<long>(start.x, start.y + 80), centre);
    FrameDropZoneOverlayWindow* const overlay = Main()->GetFrameDropZoneOverlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->GetActiveDropZone(), DropZone::kDropCenter);
    EXPECT_EQ(overlay->GetZoneCount(), 6u);
    EXPECT_EQ(overlay->GetRootFrame(), mB);
    // A layered, click-through pop-up at alpha 0.15, owned by B's window.
    HWND const hwnd = Native(overlay);
    EXPECT_EQ(GetWindowLongW(hwnd, GWL_EXSTYLE) & (WS_EX_LAYERED | WS_EX_TRANSPARENT),
              static_cast<LONG>(WS_EX_LAYERED | WS_EX_TRANSPARENT));
    EXPECT_EQ(GetWindow(hwnd, GW_OWNER), Native(Main()));
    WCHAR title[64] = {};
    GetWindowTextW(hwnd, title, 64);
    EXPECT_EQ(std::u16string(title), u"Quillhaven - Overlay Window");
    // The centre is tinted blue over green, the left zone only veiled white.
    RGB const green{0, 255, 0, 255};
    EXPECT_TRUE(Near(ScreenPixel(centre.x, centre.y), Blend(green, ColorRGBA(0, 0, 0.6f, 1), 0.15)))
        << ScreenPixel(centre.x, centre.y);
    EXPECT_TRUE(
        Near(ScreenPixel(leftZone.x, leftZone.y), Blend(green, ColorRGBA(1, 1, 1, 1), 0.15)))
        << ScreenPixel(leftZone.x, leftZone.y);
    // Where the floating window covers B, and beside B, nothing is tinted.
    EXPECT_EQ(ScreenPixel(underFloating.x, underFloating.y), floatingBefore);
    RGB const a = ScreenPixel(b.left - 30, centre.y);
    EXPECT_TRUE(Shows(a, Red())) << a;
    // The tint follows the pointer into the left zone.
    MoveTo(leftZone);
    EXPECT_EQ(Main()->GetFrameDropZoneOverlay(), overlay);
    EXPECT_EQ(overlay->GetActiveDropZone(), DropZone::kDropLeft);
    EXPECT_TRUE(
        Near(ScreenPixel(leftZone.x, leftZone.y), Blend(green, ColorRGBA(0, 0, 0.6f, 1), 0.15)))
        << ScreenPixel(leftZone.x, leftZone.y);
    EXPECT_TRUE(Near(ScreenPixel(centre.x, centre.y), Blend(green, ColorRGBA(1, 1, 1, 1), 0.15)))
        << ScreenPixel(centre.x, centre.y);
    MoveTo(centre);
    EXPECT_TRUE(
        Near(ScreenPixel(centre.x, centre.y), Blend(green, ColorRGBA(0, 0, 0.6f, 1), 0.15)));
    // The tab well zone becomes the active one.
    PointT<long> const well = ZonePoint(mB, DropZone::kDropTabWell);
    MoveTo(well);
    ASSERT_NE(Main()->GetFrameDropZoneOverlay(), nullptr);
    EXPECT_EQ(Main()->GetFrameDropZoneOverlay()->GetActiveDropZone(), DropZone::kDropTabWell);
    automation::KeyPress(VK_ESCAPE);
    automation::PumpUntilIdle();
    Release();
    EXPECT_EQ(Main()->GetDropZoneOverlay(), nullptr);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(TabTypes(mA), (std::vector<std::string>{"yellow", "red"}));
}

// The pixels of a screen area.
std::vector<std::uint32_t> ScreenPixels(RECT const& area) {
    cairo_surface_t* const shot = automation::Screenshot(area);
    cairo_surface_flush(shot);
    int const width = cairo_image_surface_get_width(shot);
    int const height = cairo_image_surface_get_height(shot);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        std::memcpy(pixels.data() + static_cast<std::size_t>(y) * width,
                    cairo_image_surface_get_data(shot) + y * cairo_image_surface_get_stride(shot),
                    static_cast<std::size_t>(width) * sizeof(std::uint32_t));
    }
    cairo_surface_destroy(shot);
    return pixels;
}

// A change of the active zone repaints only what it changes, and the screen then shows exactly
// what a repaint of the whole overlay shows: across slanted and straight shared edges, to and
// from the tab well, and back.
TEST_F(TabDragTest, AZoneChangeLeavesTheOverlayAsAWholeRepaintDrawsIt) {
    SetUpAB();
    RectT<long> const b = Global(*mB);
    RECT const area{static_cast<LONG>(b.left - 4), static_cast<LONG>(b.top - 4),
                    static_cast<LONG>(b.left + b.width + 4),
                    static_cast<LONG>(b.top + b.height + 4)};
    PointT<long> const start = TabCentre(mA, 1);
    Press(start);
    Glide(start, PointT<long>(start.x, start.y + 80));
    Glide(PointT<long>(start.x, start.y + 80), ZonePoint(mB, DropZone::kDropCenter));
    FrameDropZoneOverlayWindow* const overlay = Main()->GetFrameDropZoneOverlay();
    ASSERT_NE(overlay, nullptr);
    DropZone::DropType const path[] = {
        DropZone::kDropLeft,    DropZone::kDropTop,    DropZone::kDropRight,
        DropZone::kDropBottom,  DropZone::kDropLeft,   DropZone::kDropCenter,
        DropZone::kDropTabWell, DropZone::kDropRight,  DropZone::kDropTabWell,
        DropZone::kDropCenter,  DropZone::kDropBottom, DropZone::kDropTop};
    for (DropZone::DropType const zone : path) {
        MoveTo(ZonePoint(mB, zone));
        ASSERT_EQ(Main()->GetFrameDropZoneOverlay(), overlay) << zone;
        ASSERT_EQ(overlay->GetActiveDropZone(), zone);
        std::vector<std::uint32_t> const stepped = ScreenPixels(area);
        InvalidateRect(Native(overlay), nullptr, FALSE);
        automation::PumpUntilIdle();
        EXPECT_EQ(ScreenPixels(area), stepped) << "after moving into zone " << zone;
    }
    automation::KeyPress(VK_ESCAPE);
    automation::PumpUntilIdle();
    Release();
}

TEST_F(TabDragTest, AnEdgeOverlayTintsItsStripGreenAndTheTornOffWindowIsBlendedUntilDropped) {
    SetUpAB();
    PointT<long> const start = TabCentre(mA, 1);
    PointT<long> const inA(start.x, start.y + 80);
    PointT<long> const edge = EdgePoint(Main(), DropZone::kDropLeft);
    RGB const underEdge = ScreenPixel(edge.x, edge.y);
    Press(start);
    Glide(start, inA);
    Glide(inA, edge);
    EdgeDropZoneOverlayWindow* const overlay = Main()->GetEdgeDropZoneOverlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->GetActiveDropZone(), DropZone::kDropLeft);
    RECT r{};
    GetWindowRect(Native(overlay), &r);
    // The shown strip: 21 pixels from one left of the client area, its full height.
    EXPECT_EQ(r.left, kClientLeft - 1);
    EXPECT_EQ(r.right - r.left, 21);
    EXPECT_EQ(r.bottom - r.top, kClientHeight);
    // Inside the trapezoid, away from its outline: green at 0.15 over what was there.
    RGB const tinted = ScreenPixel(edge.x + 2, edge.y);
    EXPECT_TRUE(Near(tinted, Blend(underEdge, ColorRGBA(0, 0.7f, 0.5f, 1), 0.15))) << tinted;

    // Out of every window: red tears off into a window that follows the pointer.
    PointT<long> const outside(1400, 500);
    RGB const desktop = ScreenPixel(outside.x + 40, outside.y + 60);
    Glide(edge, outside);
    std::vector<TopLevelWindow*> floating = Floating();
    ASSERT_EQ(floating.size(), 1u);
    TopLevelWindow* const torn = floating.front();
    EXPECT_TRUE(torn->IsInterim());
    EXPECT_EQ(TabTypes(torn->GetRootFrame()), (std::vector<std::string>{"red"}));
    EXPECT_EQ(TabTypes(mA), (std::vector<std::string>{"yellow"}));
    // Its tab is under the pointer.
    RectT<long> tab;
    torn->GetRootFrame()->GetTabRect(0, tab);
    EXPECT_TRUE(torn->GetRootFrame()->UI_LocalToGlobal(tab).Contains(outside));
    RectT<long> const panel = Global(*torn->GetRootFrame()->GetFrontTabPanel());
    PointT<long> const inPanel(panel.left + panel.width / 2, panel.top + panel.height / 2);
    RGB const seen = ScreenPixel(inPanel.x, inPanel.y);
    EXPECT_TRUE(Near(seen, Blend(desktop, Red(), 0.8))) << seen << " over " << desktop;
    // The window moves with the pointer.
    MoveTo(PointT<long>(outside.x + 30, outside.y + 20));
    RectT<long> moved;
    torn->GetRootFrame()->GetTabRect(0, moved);
    EXPECT_TRUE(torn->GetRootFrame()->UI_LocalToGlobal(moved).Contains(
        PointT<long>(outside.x + 30, outside.y + 20)));
    Release();
    // Dropped there: an opaque, permanent tool window, red focused.
    EXPECT_FALSE(torn->IsInterim());
    HWND const hwnd = Native(torn);
    EXPECT_NE(GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_TOOLWINDOW, 0);
    for (automation::WindowInfo const& info : automation::ListWindows()) {
        if (info.hwnd == hwnd) {
            EXPECT_EQ(info.alpha, 255);
            EXPECT_TRUE(info.visible);
        }
    }
    RectT<long> const after = Global(*torn->GetRootFrame()->GetFrontTabPanel());
    EXPECT_TRUE(Shows(ScreenPixel(after.left + 20, after.top + 20), Red()));
    EXPECT_EQ(FocusedType(), "red");
    EXPECT_EQ(DragLines(), (std::vector<std::string>{"tab drag begin red", "tab drag end red"}));
    ExpectFramesFollowTheEngine(Main());
    ExpectSoundTree(torn);
}

TEST_F(TabDragTest, EdgeStripsStartInsideTheStaticElementsAndTheLeftStripWinsTheCorner) {
    SetUpAB();
    RectT<long> out;
    std::vector<PointT<long>> polygon;
    RectT<long> const c = Global(*Main());
    // A top-left corner point lies in the left strip and the top strip: left is tested first.
    EXPECT_EQ(Main()->GetEdgeDropZone(PointT<long>(c.left + 2, c.top + 2), out, polygon),
              DropZone::kDropLeft);
    EXPECT_EQ(out, RectT<long>(c.left - 1, c.top, 21, c.height));
    EXPECT_EQ(polygon, (std::vector<PointT<long>>{{c.left - 1, c.top},
                                                  {c.left + 20, c.top + 21},
                                                  {c.left + 20, c.top + c.height - 21},
                                                  {c.left - 1, c.top + c.height}}));
    // The hit strip is 11 pixels wide, from one left of the client area; half-open.
    EXPECT_EQ(Main()->GetEdgeDropZone(PointT<long>(c.left + 9, c.top + 300), out, polygon),
              DropZone::kDropLeft);
    RectT<long> const untouched(1, 2, 3, 4);
    out = untouched;
    polygon.clear();
    EXPECT_EQ(Main()->GetEdgeDropZone(PointT<long>(c.left + 10, c.top + 300), out, polygon),
              DropZone::kDropNone);
    EXPECT_EQ(out, untouched);
    EXPECT_TRUE(polygon.empty());
    // A 30-pixel tool bar on top moves the top strip down by its height.
    Main()->SetStaticElement(moxcore::UTF8String("toolbar"), LM::kInsertTop, true);
    automation::PumpUntilIdle();
    long const bar =
        Main()->GetStaticElement(LM::kInsertTop)->GetFrame()->UI_GetLocalRect(true).height;
    ASSERT_EQ(bar, 30);
    Main()->GetEdgeDropZoneRect(DropZone::kDropTop, out, true);
    EXPECT_EQ(out, RectT<long>(c.left, c.top + 30, c.width, 7));
    Main()->GetEdgeDropZoneRect(DropZone::kDropTop, out, false);
    EXPECT_EQ(out, RectT<long>(c.left, c.top + 30, c.width, 12));
    Main()->GetEdgeDropZoneRect(DropZone::kDropLeft, out, true);
    EXPECT_EQ(out, RectT<long>(c.left - 1, c.top + 30, 11, c.height - 30));
    // The exclusions: how far the hit strips reach into A (touching the top, left and bottom).
    RectT<long> a = mA->UI_LocalToGlobal(mA->GetFrameRect());
    std::vector<long> exclusions;
    Main()->CalculateDropZoneExclusionsForEdges(a, exclusions);
    ASSERT_EQ(exclusions.size(), 4u);
    EXPECT_EQ(exclusions[0], c.top + 30 + 7 - a.top - 1);
    EXPECT_EQ(exclusions[1], c.left - 1 + 11 - a.left - 1);
    EXPECT_EQ(exclusions[2], a.top + a.height - (c.top + c.height - 10) - 1);
    EXPECT_EQ(exclusions[3], 0);
}

TEST_F(TabDragTest, APointOnAZonesSlantedEdgeIsInsideAndDuplicatePointsDoNotCount) {
    using Poly = std::vector<PointT<long>>;
    Poly const trapezoid{{0, 0}, {20, 20}, {80, 20}, {100, 0}};
    struct Case {
        PointT<long> p;
        bool inside;
    };
    Case const cases[] = {{{50, 10}, true},  {{10, 10}, true}, {{5, 10}, false}, {{90, 10}, true},
                          {{50, 25}, false}, {{50, 20}, true}, {{-1, 0}, false}, {{100, 1}, false}};
    for (Case const& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.p.x << "," << c.p.y);
        EXPECT_EQ(DropZoneOverlayWindow::PolygonContains(trapezoid, c.p), c.inside);
    }
    Poly const doubled{{0, 0}, {0, 0}, {20, 20}, {80, 20}, {80, 20}, {100, 0}};
    EXPECT_TRUE(DropZoneOverlayWindow::PolygonContains(doubled, PointT<long>(50, 10)));
    EXPECT_FALSE(DropZoneOverlayWindow::PolygonContains(Poly{}, PointT<long>(0, 0)));
    EXPECT_TRUE(DropZoneOverlayWindow::PolygonContains(Poly{{3, 4}, {3, 4}}, PointT<long>(3, 4)));
    EXPECT_FALSE(DropZoneOverlayWindow::PolygonContains(Poly{{3, 4}}, PointT<long>(3, 5)));
}

TEST_F(TabDragTest, AnOverlayWithAnEmptyRectangleIsRefusedWithTheWorkspacesError) {
    SetUpAB();
    std::vector<PointT<long>> polygon{{0, 0}, {1, 1}, {2, 0}};
    for (RectT<long> const& rect : {RectT<long>(10, 10, 0, 20), RectT<long>(10, 10, 20, 0)}) {
        try {
            boost::intrusive_ptr<DropZoneOverlayWindow> overlay(new EdgeDropZoneOverlayWindow(
                Main(), nullptr, PointT<long>(0, 0), rect, polygon, DropZone::kDropTop, false));
            ADD_FAILURE() << "no error";
        } catch (moxcore::Error const& e) {
            EXPECT_EQ(e.GetGroup(), 102);
            EXPECT_EQ(e.GetCode(), 21);
            EXPECT_EQ(e.GetKey(),
                      "$$$/mox/workspace/Error/CannotCreateEmptyOverlayWindow=Attempted to create "
                      "empty overlay window.");
        }
    }
    // Without a native window nothing is made, whatever the rectangle.
    boost::intrusive_ptr<DropZoneOverlayWindow> nodeOnly(
        new EdgeDropZoneOverlayWindow(Main(), nullptr, PointT<long>(0, 0), RectT<long>(0, 0, 0, 0),
                                      polygon, DropZone::kDropTop, true));
    EXPECT_FALSE(nodeOnly->OSWindowBacked());
    EXPECT_EQ(Native(nodeOnly.get()), nullptr);
}

}  // namespace
}  // namespace moxworkspace::testing
