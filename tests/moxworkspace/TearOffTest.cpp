// Tearing content off: a floating window's only tab, a whole frame by its gripper, a tool bar
// off the window's top, the detach modifier; border elements dropped on the top edge; and the
// ways a drag ends without a drop (Escape, a lost capture, another drag, the workspace going).
#include "tests/moxworkspace/TabDragFixture.h"

namespace moxworkspace::testing {
namespace {

namespace automation = win32::automation;

// Drives real drags through simulated mouse and key input and checks where the dragged content
// ends up. Most tests build the two docked frames with SetUpAB (A holds yellow and red, B holds
// green), press on a tab, gripper or tool bar strip, glide to a target, then release or break off
// the drag. The checks then cover the window tree, the native windows and the event log that the
// test panels write to. The log has to be cleared after the setup and before the press, so that
// the expected lines cover the drag alone.
class TearOffTest : public TabDragTest {
protected:
    // A floating window at (1000, 200) with one frame holding a panel of `type`.
    TopLevelWindow* FloatingWith(std::string const& type) {
        RectT<long> const rect(1000, 200, 400, 300);
        boost::intrusive_ptr<TopLevelWindow> w = mWorkspace->AddTopLevelWindow(false, &rect);
        w->CreateRootFrame(type, true, false);
        automation::PumpUntilIdle();
        // Building the window may log events too, so the log is emptied once the pump has let them
        // arrive.
        mLog.Clear();
        // The local reference ends here, so the raw pointer is good only as long as the workspace
        // keeps the window.
        return w.get();
    }
    static PointT<long> GripperCentre(WorkspaceFrame* frame) {
        RectT<long> const g = frame->GetTabWell()->GetFlyout()->GetGlobalGripperRect();
        // The rectangle holds a position and a size, not two corners, so the centre adds half the
        // size: left 100 and width 20 give x = 110.
        return PointT<long>(g.left + g.width / 2, g.top + g.height / 2);
    }
    // The middle of the dragger strip of the static element on `side`.
    PointT<long> StripCentre(LM::InsertionType side) const {
        RectT<long> const f = Global(*Main()->GetStaticElement(side)->GetFrame());
        // The dragger strip lies along the element's left side, so the point is 3 in from that
        // edge and halfway down.
        return PointT<long>(f.left + 3, f.top + f.height / 2);
    }
    // The middle of the top edge's hit strip.
    PointT<long> TopStripPoint() const {
        RectT<long> s;
        Main()->GetEdgeDropZoneRect(DropZone::kDropTop, s, true);
        // Halfway down the strip but only a quarter of the way along it: a strip from x = 0 with
        // width 800 gives x = 200.
        return PointT<long>(s.left + s.width / 4, s.top + s.height / 2);
    }
    // A finished window must pass every test: not interim, fully opaque, styled as a tool window
    // and without WS_EX_TRANSPARENT. A carrier that was only partly converted at the end of the
    // drag fails.
    static bool IsPermanentToolWindow(TopLevelWindow* w) {
        return !w->IsInterim() && w->UI_GetOpacity() == 1.0f &&
               (GetWindowLongW(Native(w), GWL_EXSTYLE) & WS_EX_TOOLWINDOW) != 0 &&
               (GetWindowLongW(Native(w), GWL_EXSTYLE) & WS_EX_TRANSPARENT) == 0;
    }
    unsigned long TablessChildren(TopLevelWindow* w) const {
        unsigned long n = 0;
        for (unsigned long i = 0; i < w->GetChildCount(); ++i) {
            // The cast picks out the frames that hold border elements; a child of another kind
            // yields null and adds 0.
            n += dynamic_cast<TablessWorkspaceFrame*>(w->GetChild(i)) != nullptr ? 1 : 0;
        }
        return n;
    }
};

TEST_F(TearOffTest, TheOnlyTabOfAFloatingWindowTakesItsWindowAlongAndEndsInAPermanentOne) {
    SetUpAB();
    TopLevelWindow* const old = FloatingWith("blue");
    // The handle is taken now because the window object goes when the drag begins. IsWindow can
    // still be asked about the handle afterwards, while `old` and `frame` must not be used again.
    HWND const oldHwnd = Native(old);
    WorkspaceFrame* const frame = old->GetRootFrame();
    PointT<long> const start = TabCentre(frame, 0);
    Press(start);
    // This one move, 20 right and 30 down, is enough to begin the drag.
    MoveTo(PointT<long>(start.x + 20, start.y + 30));
    // At the start the content moves to an interim window and the old window goes; its native
    // window is kept until the drag is over.
    std::vector<TopLevelWindow*> floating = Floating();
    // An assertion, not an expectation, since front() below needs an element.
    ASSERT_EQ(floating.size(), 1u);
    TopLevelWindow* const carrier = floating.front();
    EXPECT_TRUE(carrier->IsInterim());
    EXPECT_EQ(TabTypes(carrier->GetRootFrame()), (std::vector<std::string>{"blue"}));
    EXPECT_TRUE(IsWindow(oldHwnd));
    EXPECT_FALSE(IsWindowVisible(oldHwnd));
    MoveTo(PointT<long>(start.x + 60, start.y + 90));
    Release();
    EXPECT_FALSE(IsWindow(oldHwnd));
    ASSERT_EQ(Floating().size(), 1u);
    // The interim window itself becomes the permanent one; no second window is made to take over
    // the content.
    EXPECT_EQ(Floating().front(), carrier);
    EXPECT_TRUE(IsPermanentToolWindow(carrier));
    RectT<long> tab;
    carrier->GetRootFrame()->GetTabRect(0, tab);
    // The window followed the mouse: the release point, 60 right and 90 down from the press, must
    // lie inside the carrier's tab.
    EXPECT_TRUE(carrier->GetRootFrame()->UI_LocalToGlobal(tab).Contains(
        PointT<long>(start.x + 60, start.y + 90)));
    EXPECT_EQ(FocusedType(), "blue");
    EXPECT_EQ(DragLines(), (std::vector<std::string>{"tab drag begin blue", "tab drag end blue"}));
    ExpectSoundTree(carrier);
}

TEST_F(TearOffTest, EscapeBeepsLeavesDockedContentAndKeepsATornOffWindowWhereItIs) {
    SetUpAB();
    PointT<long> const start = TabCentre(mA, 1);
    Press(start);
    // The target is away from both frames, so red leaves A and travels in a window of its own.
    Glide(start, PointT<long>(1500, 600));
    ASSERT_EQ(Floating().size(), 1u);
    TopLevelWindow* const torn = Floating().front();
    // Measured before Escape, so that the later comparison shows whether the cancel or the moves
    // after it shifted the window.
    RECT const where = ScreenRect(Native(torn));
    automation::KeyPress(VK_ESCAPE);
    automation::PumpUntilIdle();
    EXPECT_EQ(mWorkspace->GetTracker(), nullptr);
    // Exactly one beep: a cancel handled twice would leave two entries.
    EXPECT_EQ(automation::BeepLog(), (std::vector<UINT>{0x30}));
    EXPECT_EQ(GetCapture(), nullptr);
    // Moving and releasing afterwards does nothing.
    MoveTo(PointT<long>(1200, 300));
    Release();
    ASSERT_EQ(Floating().size(), 1u);
    EXPECT_TRUE(IsPermanentToolWindow(torn));
    RECT const after = ScreenRect(Native(torn));
    EXPECT_EQ(after.left, where.left);
    EXPECT_EQ(after.top, where.top);
    EXPECT_EQ(TabTypes(torn->GetRootFrame()), (std::vector<std::string>{"red"}));
    // A cancelled drag still logs its end, so each begin has its matching line.
    EXPECT_EQ(DragLines(), (std::vector<std::string>{"tab drag begin red", "tab drag end red"}));

    // Escape over a frame: nothing is dropped.
    mLog.Clear();
    // The beep of the first half must go, or the check for a single beep below would count it as
    // well.
    automation::ClearLogs();
    PointT<long> const green = TabCentre(mB, 0);
    Press(green);
    Glide(green, ZonePoint(mA, DropZone::kDropLeft));
    // Shows that a drop was on offer just before Escape. Without this the test could pass merely
    // because the mouse missed the zone.
    ASSERT_NE(Main()->GetFrameDropZoneOverlay(), nullptr);
    automation::KeyPress(VK_ESCAPE);
    automation::PumpUntilIdle();
    // The button comes up over the same zone, and still nothing may be docked, as the drag has
    // already ended.
    Release();
    EXPECT_EQ(Main()->GetDropZoneOverlay(), nullptr);
    EXPECT_EQ(TabTypes(mB), (std::vector<std::string>{"green"}));
    EXPECT_EQ(Main()->GetFrameCount(), 2u);
    EXPECT_EQ(automation::BeepLog(), (std::vector<UINT>{0x30}));
    EXPECT_EQ(DragLines(),
              (std::vector<std::string>{"tab drag begin green", "tab drag end green"}));
    ExpectFramesFollowTheEngine(Main());
}

TEST_F(TearOffTest, ALostCaptureOrAnotherDragCancelsWithoutDropping) {
    SetUpAB();
    PointT<long> const start = TabCentre(mA, 1);
    // A stopover 80 below the tab, which takes the mouse out of the tab row before it heads for B.
    PointT<long> const inA(start.x, start.y + 80);
    // The capture goes elsewhere mid-drag.
    Press(start);
    Glide(start, inA);
    Glide(inA, ZonePoint(mB, DropZone::kDropCenter));
    ASSERT_NE(Main()->GetFrameDropZoneOverlay(), nullptr);
    // Windows tells the window that held the capture that it has lost it, and the drag must treat
    // that like a cancel.
    ReleaseCapture();
    automation::PumpUntilIdle();
    EXPECT_EQ(mWorkspace->GetTracker(), nullptr);
    Release();
    // Red is still A's tab: a cancel over a drop zone leaves docked content at home, unlike Escape
    // over free space, where the torn-off window stays.
    EXPECT_EQ(TabTypes(mA), (std::vector<std::string>{"yellow", "red"}));
    EXPECT_EQ(TabTypes(mB), (std::vector<std::string>{"green"}));
    EXPECT_EQ(Main()->GetDropZoneOverlay(), nullptr);
    EXPECT_EQ(automation::BeepLog(), (std::vector<UINT>{0x30}));
    // A new drag while one is pending: the old one's drop is not applied.
    mLog.Clear();
    automation::ClearLogs();
    Press(start);
    Glide(start, inA);
    Glide(inA, ZonePoint(mB, DropZone::kDropCenter));
    ASSERT_NE(Main()->GetFrameDropZoneOverlay(), nullptr);
    // Asking for a drag of green while red's is pending succeeds and ends red's drag first,
    // without docking red in B.
    EXPECT_TRUE(mWorkspace->AcquireTabDragger(mB, false, 0));
    EXPECT_EQ(TabTypes(mB), (std::vector<std::string>{"green"}));
    EXPECT_EQ(TabTypes(mA), (std::vector<std::string>{"yellow", "red"}));
    // Only red's pair is logged: the drag of green has been acquired but has not begun, as the
    // mouse has not moved since.
    EXPECT_EQ(DragLines(), (std::vector<std::string>{"tab drag begin red", "tab drag end red"}));
    // Ends the drag of green before the button comes up, so the release has no tracker left to act
    // on.
    mWorkspace->ReleaseTracker(false);
    Release();
    // A frame without panels has nothing to drag.
    EXPECT_FALSE(mWorkspace->AcquireTabDragger(Main()->CreateWorkspaceFrame().get(), false, 0));
    ExpectFramesFollowTheEngine(Main());
}

TEST_F(TearOffTest, TheWorkspaceGoingDuringADragDropsNothingAndLeavesNoWindowBehind) {
    SetUpAB();
    PointT<long> const start = TabCentre(mA, 1);
    Press(start);
    Glide(start, PointT<long>(start.x, start.y + 80));
    Glide(PointT<long>(start.x, start.y + 80), ZonePoint(mB, DropZone::kDropRight));
    ASSERT_NE(Main()->GetFrameDropZoneOverlay(), nullptr);
    // From here on mA, mB and Main() must not be used, since what they refer to goes with the
    // workspace. The remaining checks ask only the automation layer, the system and mHost.
    mWorkspace.reset();
    automation::PumpUntilIdle();
    // The drag was cancelled (its beep), not dropped; only the host's own window is left.
    EXPECT_EQ(automation::BeepLog(), (std::vector<UINT>{0x30}));
    for (automation::WindowInfo const& info : automation::ListWindows()) {
        // Only windows at depth 0 are compared with the host, so a leftover floating or overlay
        // window at that level would show up here.
        if (info.depth == 0) {
            EXPECT_EQ(info.hwnd, mHost) << std::string(info.title.begin(), info.title.end());
        }
    }
    EXPECT_EQ(GetCapture(), nullptr);
    Release();
}

TEST_F(TearOffTest, TheDetachModifierTearsTheTabOffOverAWindowThatWouldTakeIt) {
    SetUpAB();
    PointT<long> const start = TabCentre(mA, 1);
    // The same kind of point offers a drop in the lost-capture test, so the missing overlay below
    // is due to the key.
    PointT<long> const centre = ZonePoint(mB, DropZone::kDropCenter);
    Press(start);
    Glide(start, PointT<long>(start.x, start.y + 80));
    {
        // Control counts as held until this block ends. The release stays inside it so that the
        // key is still down when the drag finishes.
        automation::HeldKeys const control{VK_CONTROL};
        Glide(PointT<long>(start.x, start.y + 80), centre);
        EXPECT_EQ(Main()->GetDropZoneOverlay(), nullptr);
        ASSERT_EQ(Floating().size(), 1u);
        Release();
    }
    automation::PumpUntilIdle();
    ASSERT_EQ(Floating().size(), 1u);
    EXPECT_EQ(TabTypes(Floating().front()->GetRootFrame()), (std::vector<std::string>{"red"}));
    EXPECT_TRUE(IsPermanentToolWindow(Floating().front()));
    EXPECT_EQ(TabTypes(mB), (std::vector<std::string>{"green"}));
    EXPECT_EQ(TabTypes(mA), (std::vector<std::string>{"yellow"}));
    EXPECT_EQ(DragLines(), (std::vector<std::string>{"tab drag begin red", "tab drag end red"}));
}

TEST_F(TearOffTest, TheGripperDragsTheWholeFrameWhichIsDockedItself) {
    SetUpAB();
    // Kept to show by pointer that the frame itself moves, rather than its tabs being put into a
    // new one.
    WorkspaceFrame* const a = mA;
    PointT<long> const grip = GripperCentre(a);
    Press(grip);
    Glide(grip, PointT<long>(grip.x - 40, grip.y + 100));
    Glide(PointT<long>(grip.x - 40, grip.y + 100), ZonePoint(mB, DropZone::kDropBottom));
    ASSERT_NE(Main()->GetFrameDropZoneOverlay(), nullptr);
    EXPECT_EQ(Main()->GetFrameDropZoneOverlay()->GetActiveDropZone(), DropZone::kDropBottom);
    Release();
    // The very frame, with both its tabs, now lies below B.
    ASSERT_EQ(Main()->GetFrameCount(), 2u);
    EXPECT_EQ(FrameHolding(Main(), "red"), a);
    EXPECT_EQ(TabTypes(a), (std::vector<std::string>{"yellow", "red"}));
    RectT<long> const moved = NativeInWindow(a);
    RectT<long> const b = NativeInWindow(mB);
    EXPECT_EQ(moved.left, b.left);
    EXPECT_EQ(moved.width, b.width);
    // B reaches the window's left edge and A shares its left and width, so the two are stacked,
    // not side by side.
    EXPECT_EQ(b.left, 0);
    EXPECT_GT(moved.top, b.top);
    EXPECT_EQ(FocusedType(), "red");
    // Both tabs move, but the drag is logged once, under red.
    EXPECT_EQ(DragLines(), (std::vector<std::string>{"tab drag begin red", "tab drag end red"}));
    ExpectFramesFollowTheEngine(Main());
    ExpectSoundTree(Main());
}

TEST_F(TearOffTest, TheMainWindowsOnlyFrameCannotBeDockedOnItsOwnEdges) {
    WorkspaceFrame* const only = StartWith("red");
    only->AddTab("green");
    automation::PumpUntilIdle();
    mLog.Clear();
    PointT<long> const grip = GripperCentre(only);
    Press(grip);
    for (DropZone::DropType edge :
         {DropZone::kDropLeft, DropZone::kDropBottom, DropZone::kDropRight}) {
        // Going back to a point inside the window between edges makes the mouse enter each edge
        // zone afresh.
        MoveTo(PointT<long>(grip.x - 100, grip.y + 200));
        MoveTo(EdgePoint(Main(), edge));
        EXPECT_EQ(Main()->GetEdgeDropZoneOverlay(), nullptr) << edge;
    }
    Release();
    ASSERT_EQ(Main()->GetFrameCount(), 1u);
    // Released with no drop on offer, the frame stays the root, with its tabs in the same order.
    EXPECT_EQ(Main()->GetRootFrame(), only);
    EXPECT_EQ(TabTypes(only), (std::vector<std::string>{"red", "green"}));
    EXPECT_TRUE(Floating().empty());
    EXPECT_EQ(DragLines(),
              (std::vector<std::string>{"tab drag begin green", "tab drag end green"}));
    ExpectFramesFollowTheEngine(Main());
    ExpectSoundTree(Main());
}

TEST_F(TearOffTest, ARippableToolBarTornOffTheTopBecomesATabWhereItIsDropped) {
    SetUpAB();
    Main()->SetStaticElement(moxcore::UTF8String("toolbar"), LM::kInsertTop, true);
    automation::PumpUntilIdle();
    TabPanel* const bar = Main()->GetStaticElement(LM::kInsertTop);
    ASSERT_NE(bar, nullptr);
    // Fetched before the press, because the tool bar leaves this frame as soon as the button goes
    // down.
    HWND const stripHwnd = Native(bar->GetFrame());
    ASSERT_NE(stripHwnd, nullptr);
    mLog.Clear();
    PointT<long> const strip = StripCentre(LM::kInsertTop);
    Press(strip);
    // The tool bar is a tab in an interim window at once; the top strip is gone.
    EXPECT_EQ(mLog.lines.front(), "to tab toolbar");
    EXPECT_FALSE(Main()->HasStaticElement(LM::kInsertTop));
    EXPECT_EQ(TablessChildren(Main()), 0u);
    ASSERT_EQ(Floating().size(), 1u);
    TopLevelWindow* const carrier = Floating().front();
    EXPECT_TRUE(carrier->IsInterim());
    // Its frame's native window lives until the drag is over.
    EXPECT_TRUE(IsWindow(stripHwnd));
    // Worked out after the press, since losing the top strip can shift the frames below it.
    PointT<long> const centre = ZonePoint(mB, DropZone::kDropCenter);
    Glide(strip, centre);
    ASSERT_NE(Main()->GetFrameDropZoneOverlay(), nullptr);
    EXPECT_EQ(Main()->GetFrameDropZoneOverlay()->GetRootFrame(), mB);
    EXPECT_TRUE(IsWindow(stripHwnd));
    Release();
    EXPECT_FALSE(IsWindow(stripHwnd));
    EXPECT_EQ(TabTypes(mB), (std::vector<std::string>{"green", "toolbar"}));
    EXPECT_TRUE(Floating().empty());
    EXPECT_EQ(FocusedType(), "toolbar");
    EXPECT_EQ(DragLines(),
              (std::vector<std::string>{"tab drag begin toolbar", "tab drag end toolbar"}));
    ExpectFramesFollowTheEngine(Main());
    ExpectSoundTree(Main());
}

TEST_F(TearOffTest, AToolBarTornOffWithoutMovingEndsInAPermanentWindow) {
    SetUpAB();
    Main()->SetStaticElement(moxcore::UTF8String("toolbar"), LM::kInsertTop, true);
    automation::PumpUntilIdle();
    HWND const stripHwnd = Native(Main()->GetStaticElement(LM::kInsertTop)->GetFrame());
    mLog.Clear();
    PointT<long> const strip = StripCentre(LM::kInsertTop);
    Press(strip);
    // No move comes between press and release, so the tear-off done by the press alone must still
    // be completed: the old strip window destroyed and the carrier made permanent.
    Release();
    EXPECT_FALSE(IsWindow(stripHwnd));
    ASSERT_EQ(Floating().size(), 1u);
    EXPECT_TRUE(IsPermanentToolWindow(Floating().front()));
    EXPECT_EQ(TabTypes(Floating().front()->GetRootFrame()), (std::vector<std::string>{"toolbar"}));
    EXPECT_FALSE(Main()->HasStaticElement(LM::kInsertTop));
    EXPECT_EQ(DragLines(),
              (std::vector<std::string>{"tab drag begin toolbar", "tab drag end toolbar"}));
    ExpectFramesFollowTheEngine(Main());
}

TEST_F(TearOffTest, ABorderElementOnTheTopEdgeBecomesTheTopElementAndASecondOneAFrame) {
    SetUpAB();
    mB->AddTab("toolbar");
    automation::PumpUntilIdle();
    mLog.Clear();
    // The first tool bar goes to the free top.
    PointT<long> const tab = TabCentre(mB, 1);
    Press(tab);
    Glide(tab, PointT<long>(tab.x, tab.y + 80));
    Glide(PointT<long>(tab.x, tab.y + 80), TopStripPoint());
    // The offer must come from the window's edge overlay, not from the overlay of the frame
    // beneath.
    ASSERT_NE(Main()->GetEdgeDropZoneOverlay(), nullptr);
    Release();
    TabPanel* const first = Main()->GetStaticElement(LM::kInsertTop);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetTabType(), "toolbar");
    EXPECT_EQ(TabTypes(mB), (std::vector<std::string>{"green"}));
    // Still 2: the top element is not counted among the tabbed frames.
    EXPECT_EQ(Main()->GetFrameCount(), 2u);
    EXPECT_EQ(std::count(mLog.lines.begin(), mLog.lines.end(), "to border toolbar"), 1);
    EXPECT_EQ(DragLines(),
              (std::vector<std::string>{"tab drag begin toolbar", "tab drag end toolbar"}));
    ExpectFramesFollowTheEngine(Main());

    // A second one finds the top taken: it becomes a frame along the top, and the first stays.
    mB->AddTab("toolbar");
    automation::PumpUntilIdle();
    // Clears the first tool bar's conversion line, so that the count of 0 below speaks for the
    // second drag alone.
    mLog.Clear();
    PointT<long> const second = TabCentre(mB, 1);
    Press(second);
    Glide(second, PointT<long>(second.x, second.y + 80));
    Glide(PointT<long>(second.x, second.y + 80), TopStripPoint());
    ASSERT_NE(Main()->GetEdgeDropZoneOverlay(), nullptr);
    Release();
    // The same panel as before, so the second tool bar neither replaced nor rebuilt it.
    EXPECT_EQ(Main()->GetStaticElement(LM::kInsertTop), first);
    EXPECT_EQ(TablessChildren(Main()), 1u);
    EXPECT_EQ(Main()->GetFrameCount(), 3u);
    WorkspaceFrame* const top = FrameHolding(Main(), "toolbar");
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(NativeInWindow(top).width, kClientWidth);
    // The new frame spans the client width but starts at 30, not 0, which leaves the first tool
    // bar its place above.
    EXPECT_EQ(NativeInWindow(top).top, 30);
    // The second tool bar was never turned into a border element, not even briefly; it stayed a
    // tab throughout.
    EXPECT_EQ(std::count(mLog.lines.begin(), mLog.lines.end(), "to border toolbar"), 0);
    EXPECT_EQ(DragLines(),
              (std::vector<std::string>{"tab drag begin toolbar", "tab drag end toolbar"}));
    ExpectFramesFollowTheEngine(Main());
    ExpectSoundTree(Main());
}

}  // namespace
}  // namespace moxworkspace::testing
