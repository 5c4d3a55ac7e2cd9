// Dragging a tab or a whole frame with the mouse: docking beside a frame, along a window edge,
// into a frame's tabs, reordering live, tearing off into floating windows, cancelling, and the
// host's begin and end notifications.
#include <functional>

#include "platform/moxui/manager/ResourceManager.h"
#include "tests/moxworkspace/TabDragFixture.h"

namespace moxworkspace::testing {
namespace {

namespace automation = win32::automation;
using DT = DropZone::DropType;

// Where red's new frame lies against B (or the window) after the drop, window coordinates.
using Placement = std::function<void(RectT<long> const& red, RectT<long> const& b)>;

// Drags red's tab from A to ten targets, six over frame B and four along the window's edges, and
// checks each drop from press to release. The tests in this group share one path: SetUpAB builds
// the frames, a press on a tab installs the dragger, small moves carry it to its target, and the
// release ends the drag. Results are read from the tab lists, the native frame rectangles, the
// focus and the host's begin and end notifications. Tab positions are taken before the press,
// since a drag can change the tabs while the button is down.
TEST_F(TabDragTest, EachDropOnAFrameAndOnEachWindowEdgePutsTheTabThereAndNotifiesOnce) {
    struct Case {
        char const* name;
        bool onEdge;
        DT type;
        // Red in a frame of its own, placed so; else the tabs B ends with.
        Placement placement;
        // B's full tab list after the drop, in order. It stays at green alone wherever red gets a
        // frame of its own.
        std::vector<std::string> bTabs;
    };
    long const W = kClientWidth;
    long const H = kClientHeight;
    Case const cases[] = {
        {"B top",
         false,
         DropZone::kDropTop,
         [](RectT<long> const& r, RectT<long> const& b) {
             EXPECT_EQ(r.left, b.left);
             EXPECT_EQ(r.width, b.width);
             // On whole pixels this means that red's lower edge is at or above B's top: with B's
             // top at 300, a lower edge of 300 passes and 301 fails. The other sides use the same
             // form.
             EXPECT_LT(r.top + r.height, b.top + 1);
         },
         {"green"}},
        {"B left",
         false,
         DropZone::kDropLeft,
         [](RectT<long> const& r, RectT<long> const& b) {
             EXPECT_EQ(r.top, b.top);
             EXPECT_EQ(r.height, b.height);
             EXPECT_LT(r.left + r.width, b.left + 1);
             // A still lies to the left of red. This tells a drop on B's left side from one on the
             // window's left edge, where red starts at 0.
             EXPECT_GT(r.left, 0);
         },
         {"green"}},
        {"B bottom",
         false,
         DropZone::kDropBottom,
         [](RectT<long> const& r, RectT<long> const& b) {
             EXPECT_EQ(r.left, b.left);
             EXPECT_EQ(r.width, b.width);
             EXPECT_GT(r.top, b.top + b.height - 1);
         },
         {"green"}},
        {"B right",
         false,
         DropZone::kDropRight,
         [=](RectT<long> const& r, RectT<long> const& b) {
             EXPECT_EQ(r.top, b.top);
             EXPECT_EQ(r.height, b.height);
             EXPECT_GT(r.left, b.left + b.width - 1);
             // B was the rightmost frame, so red placed after it must reach the window's right
             // edge.
             EXPECT_EQ(r.left + r.width, W);
         },
         {"green"}},
        {"B centre", false, DropZone::kDropCenter, nullptr, {"green", "red"}},
        {"B tab well", false, DropZone::kDropTabWell, nullptr, {"green", "red"}},
        {"left edge",
         true,
         DropZone::kDropLeft,
         [=](RectT<long> const& r, RectT<long> const&) {
             EXPECT_EQ(r.left, 0);
             EXPECT_EQ(r.top, 0);
             // An edge drop splits the whole window, not one frame, so red spans the full height
             // here and B's rectangle does not matter.
             EXPECT_EQ(r.height, H);
         },
         {"green"}},
        {"top edge",
         true,
         DropZone::kDropTop,
         [=](RectT<long> const& r, RectT<long> const&) {
             EXPECT_EQ(r.left, 0);
             EXPECT_EQ(r.top, 0);
             EXPECT_EQ(r.width, W);
         },
         {"green"}},
        {"right edge",
         true,
         DropZone::kDropRight,
         [=](RectT<long> const& r, RectT<long> const&) {
             EXPECT_EQ(r.left + r.width, W);
             EXPECT_EQ(r.height, H);
         },
         {"green"}},
        {"bottom edge",
         true,
         DropZone::kDropBottom,
         [=](RectT<long> const& r, RectT<long> const&) {
             EXPECT_EQ(r.top + r.height, H);
             EXPECT_EQ(r.width, W);
         },
         {"green"}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        SetUpAB();
        PointT<long> const start = TabCentre(mA, 1);
        // The two helpers keep clear of each other: edge points lie 3 or 4 pixels inside the
        // window, while side points of a frame lie 20 pixels inside its panel.
        PointT<long> const target = c.onEdge ? EdgePoint(Main(), c.type) : ZonePoint(mB, c.type);
        Press(start);
        ASSERT_NE(Dragger(), nullptr);
        EXPECT_EQ(GetCapture(), Native(Main()));
        // Down into A's panel first, so that the way to the target does not pass the tab well.
        PointT<long> const inA(start.x, start.y + 80);
        // The default four steps cover 80 pixels, so the first one moves 20, well beyond the five
        // pixels that still count as no drag.
        Glide(start, inA);
        Glide(inA, target);
        // The zone under the pointer is the one shown.
        TopLevelWindow* const window = Main();
        ASSERT_NE(window->GetDropZoneOverlay(), nullptr);
        // The same drop type serves a frame's side and a window's edge, such as kDropLeft for both
        // "B left" and "left edge". The edge overlay, present only over an edge strip, tells them
        // apart.
        EXPECT_EQ(window->GetDropZoneOverlay()->GetActiveDropZone(), c.type);
        EXPECT_EQ(window->GetEdgeDropZoneOverlay() != nullptr, c.onEdge);
        Release();
        EXPECT_EQ(mWorkspace->GetTracker(), nullptr);
        EXPECT_EQ(GetCapture(), nullptr);
        EXPECT_EQ(Main()->GetDropZoneOverlay(), nullptr);
        EXPECT_TRUE(Floating().empty());
        // A keeps yellow; red is where the drop put it, focused.
        EXPECT_EQ(TabTypes(mA), (std::vector<std::string>{"yellow"}));
        EXPECT_EQ(TabTypes(mB), c.bTabs);
        WorkspaceFrame* const red = FrameHolding(Main(), "red");
        ASSERT_NE(red, nullptr);
        EXPECT_EQ(red->GetFrontTabPanel()->GetTabType(), "red");
        EXPECT_EQ(FocusedType(), "red");
        // An empty placement marks the two cases where red joins B's tabs. The window then keeps
        // its two frames, while in the other cases red's own frame makes three.
        if (c.placement) {
            EXPECT_EQ(Main()->GetFrameCount(), 3u);
            c.placement(NativeInWindow(red), NativeInWindow(mB));
        } else {
            EXPECT_EQ(red, mB);
            EXPECT_EQ(Main()->GetFrameCount(), 2u);
        }
        ExpectFramesFollowTheEngine(Main());
        // Exact equality proves that each hook ran once and in order. DragLines leaves out the
        // lines of other hooks.
        EXPECT_EQ(DragLines(),
                  (std::vector<std::string>{"tab drag begin red", "tab drag end red"}));
        EXPECT_TRUE(automation::BeepLog().empty());
        ExpectSoundTree(Main());
        // Next case from scratch.
        while (Main()->GetFrameCount() > 0) {
            // Index 0 each time, because the remaining frames move down as one is removed. SetUpAB
            // needs an empty window for the next case.
            Main()->RemoveFrame(Main()->GetFrame(0), false);
        }
        automation::PumpUntilIdle();
    }
}

TEST_F(TabDragTest, APressThatMovesFiveOrFewerPixelsChangesNothing) {
    SetUpAB();
    PointT<long> const start = TabCentre(mA, 1);
    Press(start);
    // 3-4-5: exactly five pixels away is still no drag.
    MoveTo(PointT<long>(start.x + 3, start.y + 4));
    // The dragger exists from the press on, and HasDragStarted tells whether the pointer has gone
    // far enough. No overlay is shown before that.
    ASSERT_NE(Dragger(), nullptr);
    EXPECT_FALSE(Dragger()->HasDragStarted());
    EXPECT_EQ(Main()->GetDropZoneOverlay(), nullptr);
    Release();
    EXPECT_EQ(TabTypes(mA), (std::vector<std::string>{"yellow", "red"}));
    EXPECT_EQ(TabTypes(mB), (std::vector<std::string>{"green"}));
    EXPECT_EQ(Main()->GetFrameCount(), 2u);
    EXPECT_TRUE(Floating().empty());
    EXPECT_EQ(FocusedType(), "red");
    // The host hears of a begin and an end even for a press that never became a drag, so the
    // notifications follow the button and not the movement.
    EXPECT_EQ(DragLines(), (std::vector<std::string>{"tab drag begin red", "tab drag end red"}));
    ExpectFramesFollowTheEngine(Main());
}

TEST_F(TabDragTest, DraggingAlongTheOwnTabWellReordersLiveAndTheReleaseDoesNotMoveItAgain) {
    SetUpAB();
    mA->AddTab("blue");
    // Red is in front after SetUpAB; the focus goes to yellow, so that the dragged tab is the
    // focused one and the later checks of front and focus are about yellow.
    mWorkspace->SetFocusedTabPanel(mA->GetTabPanel(0));
    automation::PumpUntilIdle();
    mLog.Clear();
    ASSERT_EQ(TabTypes(mA), (std::vector<std::string>{"yellow", "red", "blue"}));
    PointT<long> const start = TabCentre(mA, 0);
    // Saved before the press: once the tabs change places, index 2 belongs to another tab.
    PointT<long> const third = TabCentre(mA, 2);
    Press(start);
    Glide(start, third, 6);
    // Moved while the button is still down.
    EXPECT_EQ(TabTypes(mA), (std::vector<std::string>{"red", "blue", "yellow"}));
    EXPECT_EQ(mA->GetFrontTabPanel()->GetTabType(), "yellow");
    // Within its own tab well the dragged tab itself shows the result, so no drop zones appear.
    EXPECT_EQ(Main()->GetDropZoneOverlay(), nullptr);
    Release();
    // The same order as before the release. A second move on dropping would show up here as a
    // changed list.
    EXPECT_EQ(TabTypes(mA), (std::vector<std::string>{"red", "blue", "yellow"}));
    EXPECT_EQ(mA->GetFrontTabPanel()->GetTabType(), "yellow");
    EXPECT_EQ(Main()->GetFrameCount(), 2u);
    EXPECT_EQ(FocusedType(), "yellow");
    EXPECT_EQ(DragLines(),
              (std::vector<std::string>{"tab drag begin yellow", "tab drag end yellow"}));
    ExpectFramesFollowTheEngine(Main());
}

TEST_F(TabDragTest, ADropOnAnotherFramesTabWellInsertsAtTheTabUnderThePointer) {
    SetUpAB();
    // The second tab gives B an order to test: going before green yields red, green, blue, whereas
    // a drop that appends would put red last.
    mB->AddTab("blue");
    automation::PumpUntilIdle();
    mLog.Clear();
    // Over green, B's first tab: red goes before it.
    PointT<long> const start = TabCentre(mA, 1);
    PointT<long> const inA(start.x, start.y + 80);
    Press(start);
    Glide(start, inA);
    // The pointer ends on the middle of green's tab, not in the empty part of the tab well after
    // the last tab, which is where the drop point of the earlier test lies.
    Glide(inA, TabCentre(mB, 0));
    Release();
    EXPECT_EQ(TabTypes(mB), (std::vector<std::string>{"red", "green", "blue"}));
    // The dropped tab comes to the front of its new frame as well as taking the focus.
    EXPECT_EQ(mB->GetFrontTabPanel()->GetTabType(), "red");
    EXPECT_EQ(TabTypes(mA), (std::vector<std::string>{"yellow"}));
    EXPECT_EQ(FocusedType(), "red");
    ExpectFramesFollowTheEngine(Main());
}

}  // namespace
}  // namespace moxworkspace::testing
