// Dragging the splitters of a window by the frames' border strips, with snapping, Alt and
// Escape, the host's notifications, and the cursors over bars and frames.
#include "platform/moxui/manager/OS_ResourceManager.h"
#include "platform/moxui/manager/ResourceManager.h"
#include "platform/moxui/manager/UI_NodeManager.h"
#include "tests/moxworkspace/SplitTreeFixture.h"

namespace moxworkspace::testing {
namespace {

namespace automation = win32::automation;

// Runs splitter drags through simulated mouse and keyboard input and checks each result in the
// layout manager, in the native frame windows and in the logs of hooks and beeps. A test builds
// its frames, then presses, moves and releases; the workspace's tracker exists only while a drag
// is on, so a null tracker means none started or it has ended. Positions are kept in window
// coordinates and turned into screen coordinates just before use. SetUpTwoFrames fills the shared
// frames and bar, while the cursor and junction tests build three frames and look up their own two
// bars.
class SplitterDragTest : public SplitTreeTest {
protected:
    // red | green in the main window, the bar between them.
    void SetUpTwoFrames() {
        // The order gives the layout: red is the sole frame and has the focus, so the insert to
        // the right splits red's frame and leaves green on the right.
        mLeft = StartWith("red");
        mRight = mWorkspace->NewFrameInFocused("green", LM::kInsertRight);
        automation::PumpUntilIdle();
        // With exactly one splitter, front() is sure to be the bar between red and green. Frames
        // left over from an earlier round would break this, so a test that calls this helper
        // repeatedly must remove its frames first.
        ASSERT_EQ(Main()->GetLayoutManager()->GetSplitters().size(), 1u);
        mBar = Main()->GetLayoutManager()->GetSplitters().front();
        // Emptied last, so that tests can compare the whole hook log and beep log with exact lists
        // and see nothing from the building of the frames.
        mLog.Clear();
        automation::ClearLogs();
    }
    // The screen x of a window x in the main window.
    static long ScreenX(long x) { return kClientLeft + x; }
    static long ScreenY(long y) { return kClientTop + y; }
    // Read from the splitter at each call, so the value follows the drag; a test that needs the
    // old position must save it before moving.
    long BarX() const { return mBar->GetPixelPlacement(); }
    // Presses on the left frame's right border strip, one pixel left of the bar.
    void PressOnStrip() {
        // The press lands on the frame's strip and not on the bar's own coordinate, which shows
        // that the frame hands the press on to the splitter. The height of 300 is kept by MoveTo,
        // so the drag is purely horizontal.
        automation::MoveMouse(ScreenX(BarX() - 1), ScreenY(300));
        automation::MouseDown();
        automation::PumpUntilIdle();
    }
    void MoveTo(long windowX) {
        automation::MoveMouse(ScreenX(windowX), ScreenY(300));
        automation::PumpUntilIdle();
    }
    void Release() {
        automation::MouseUp();
        automation::PumpUntilIdle();
    }
    // Measured from the native window on the screen, not from the layout engine, so that a bar
    // which moves without its frames is noticed.
    long LeftWidth() const { return NativeInWindow(mLeft).width; }
    long RightWidth() const { return NativeInWindow(mRight.get()).width; }
    // The green panel's preferred width as a frame width: 200 and the two strips.
    long RightSnapWidth() const {
        // ConvertTabToFrameSize changes the point in place. The 200 must equal the preferred width
        // that the fixture registers for green, or the snap position computed from it is wrong.
        PointT<long> s(200, 150);
        mRight->ConvertTabToFrameSize(s);
        return s.x;
    }

    WorkspaceFrame* mLeft = nullptr;
    // Held by a counted pointer, as NewFrameInFocused returns it, while mLeft and mBar are plain
    // pointers that SetUpTwoFrames sets anew at each call.
    boost::intrusive_ptr<WorkspaceFrame> mRight;
    Splitter* mBar = nullptr;
};

TEST_F(SplitterDragTest, ABorderStripDragsTheBarWhichFollowsThePointer) {
    SetUpTwoFrames();
    long const start = BarX();
    PressOnStrip();
    ASSERT_NE(mWorkspace->GetTracker(), nullptr);
    // While the button is down the drag holds three things: the layout manager's adjusting flag,
    // the suspended mouse-over handling and the mouse capture on the main window. The checks after
    // the release expect all of them to be given back.
    EXPECT_TRUE(Main()->GetLayoutManager()->GetUserAdjustingSplitter());
    EXPECT_TRUE(moxui::ui::UI_NodeManager::Get()->IsMouseOverSuspended());
    EXPECT_EQ(GetCapture(), Native(Main()));
    // Two moves to the right and one back past the start, so that both directions are covered and
    // the bar ends at start - 40.
    for (long x : {start + 60, start + 130, start - 40}) {
        // The press was at start - 1, yet a move to start + 60 puts the bar at start + 60 and not
        // at start + 61: the one-pixel grab offset is not carried along.
        MoveTo(x);
        // The bar's middle goes where the pointer is.
        EXPECT_EQ(BarX(), x);
        // Checked after each move, so the native windows must follow during the drag and not just
        // at its end.
        ExpectFramesFollowTheEngine(Main());
        // The two frames meet at the bar and fill the client width between them, so what one gains
        // the other loses.
        EXPECT_EQ(LeftWidth() + RightWidth(), kClientWidth);
    }
    Release();
    EXPECT_EQ(mWorkspace->GetTracker(), nullptr);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_FALSE(Main()->GetLayoutManager()->GetUserAdjustingSplitter());
    EXPECT_FALSE(moxui::ui::UI_NodeManager::Get()->IsMouseOverSuspended());
    EXPECT_EQ(BarX(), start - 40);
    // Begin and end once each, in order, inside the toolkit's program-made resize.
    EXPECT_EQ(mLog.lines,
              (std::vector<std::string>{"resize begin window", "splitter drag begin main",
                                        "splitter drag end main", "resize end window"}));
    EXPECT_TRUE(automation::BeepLog().empty());
    ExpectFramesFollowTheEngine(Main());
}

TEST_F(SplitterDragTest, NearANeighboursSnapSizeTheBarSnapsUnlessAltIsHeld) {
    // (pointer distance from the snap position, Alt held, snaps)
    struct Case {
        long distance;
        bool alt;
        bool snaps;
    };
    // The cases are 15 pixels to either side, which snap, 30 pixels, which is too far, and 15
    // pixels again with Alt held, which turns the snapping off.
    Case const cases[] = {
        {15, false, true}, {-15, false, true}, {30, false, false}, {15, true, false}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.distance);
        SetUpTwoFrames();
        // Green reaches to the right edge of the window, so it has its preferred width when the
        // bar lies that width in from the edge.
        long const snapBar = kClientWidth - RightSnapWidth();
        PressOnStrip();
        ASSERT_NE(mWorkspace->GetTracker(), nullptr);
        {
            // Declared outside the if so that the key stays down through the move and the release;
            // it goes up at the end of the block, and the pump after the block handles that.
            std::unique_ptr<automation::HeldKeys> alt;
            if (c.alt) {
                alt = std::make_unique<automation::HeldKeys>(std::initializer_list<UINT>{VK_MENU});
            }
            // The bar goes where the pointer is, unless green's preferred width is near.
            MoveTo(snapBar - 1 + c.distance);
            // For distance 15 the pointer is at snapBar + 14. Without Alt the bar jumps to
            // snapBar; with Alt it stays at snapBar + 14, which leaves green 14 pixels narrower
            // than its preferred width.
            if (c.snaps) {
                EXPECT_EQ(RightWidth(), RightSnapWidth());
                EXPECT_EQ(BarX(), snapBar);
            } else {
                EXPECT_EQ(BarX(), snapBar - 1 + c.distance);
                EXPECT_NE(RightWidth(), RightSnapWidth());
            }
            Release();
        }
        automation::PumpUntilIdle();
        ExpectFramesFollowTheEngine(Main());
        // Both frames go, so that the next round of SetUpTwoFrames starts from an empty window and
        // finds a single splitter again.
        Main()->RemoveFrame(mRight, false);
        Main()->RemoveFrame(mLeft, false);
    }
}

TEST_F(SplitterDragTest, EscapeCancelsWithABeepAndTheBarStaysWhereItWasDragged) {
    SetUpTwoFrames();
    long const start = BarX();
    PressOnStrip();
    MoveTo(start + 100);
    // The button is still down here, so the cancel comes from the key alone. It ends the drag
    // without undoing it: the bar keeps start + 100.
    automation::KeyPress(VK_ESCAPE);
    automation::PumpUntilIdle();
    EXPECT_EQ(mWorkspace->GetTracker(), nullptr);
    EXPECT_EQ(automation::BeepLog(), (std::vector<UINT>{0x30}));
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_FALSE(Main()->GetLayoutManager()->GetUserAdjustingSplitter());
    // The pointer no longer moves the bar, and the release does nothing more.
    MoveTo(start + 200);
    Release();
    EXPECT_EQ(BarX(), start + 100);
    // A cancelled drag gives the host the same four notifications as a finished one, and the later
    // release adds no second end.
    EXPECT_EQ(mLog.lines,
              (std::vector<std::string>{"resize begin window", "splitter drag begin main",
                                        "splitter drag end main", "resize end window"}));
    ExpectFramesFollowTheEngine(Main());
}

TEST_F(SplitterDragTest, APressWhereNoBarLiesInstallsNoTracker) {
    SetUpTwoFrames();
    // The left frame's left strip lies on the window's edge: no bar is there.
    RectT<long> const strip = mLeft->GetFrameZoneRect(0);
    // An empty strip would make the press land on something else and the test would pass without
    // testing the strip.
    ASSERT_GT(strip.width, 0);
    automation::MoveMouse(ScreenX(strip.left), ScreenY(300));
    automation::MouseDown();
    automation::PumpUntilIdle();
    EXPECT_EQ(mWorkspace->GetTracker(), nullptr);
    EXPECT_FALSE(Main()->GetLayoutManager()->GetUserAdjustingSplitter());
    EXPECT_FALSE(moxui::ui::UI_NodeManager::Get()->IsMouseOverSuspended());
    Release();
    EXPECT_TRUE(mLog.lines.empty());
    // Nor does asking for a dragger there.
    EXPECT_FALSE(mWorkspace->AcquireSplitterDragger(Main(), PointT<long>(1, 300)));
    // The refused request must leave no tracker behind either. The point handed over is in window
    // coordinates.
    EXPECT_EQ(mWorkspace->GetTracker(), nullptr);
    // Keys go their normal way.
    automation::KeyPress(VK_ESCAPE);
    automation::PumpUntilIdle();
    // With a drag on, Escape beeps; the empty log shows that no tracker took the key.
    EXPECT_TRUE(automation::BeepLog().empty());
}

TEST_F(SplitterDragTest, ThePressesOnTabsAndPanelsDoNotStartASplitterDrag) {
    SetUpTwoFrames();
    // A full click and not a held press, because pressing a tab installs a tracker of its own; the
    // null check below is therefore made for the press on the panel.
    ClickAt(TabCentre(mLeft, 0));
    RectT<long> const panel = mRight->GetTabPanelFrameGlobalRect();
    automation::MoveMouse(panel.left + 10, panel.top + 10);
    automation::MouseDown();
    automation::PumpUntilIdle();
    EXPECT_EQ(mWorkspace->GetTracker(), nullptr);
    Release();
    // Other hooks may log lines here, so only those that mention a splitter are ruled out.
    for (std::string const& line : mLog.lines) {
        EXPECT_EQ(line.find("splitter"), std::string::npos) << line;
    }
}

TEST_F(SplitterDragTest, TheCursorShowsTheBarsAndTheirJunction) {
    // red | (green / blue)
    mLeft = StartWith("red");
    boost::intrusive_ptr<WorkspaceFrame> green =
        mWorkspace->NewFrameInFocused("green", LM::kInsertRight);
    mWorkspace->NewFrameInFocused("blue", LM::kInsertBottom);
    automation::PumpUntilIdle();
    Splitter* vertical = nullptr;
    Splitter* horizontal = nullptr;
    // The conditional picks which variable is assigned. As there is one bar of each direction,
    // both end up set, whatever order the splitters come in.
    for (Splitter* s : Main()->GetLayoutManager()->GetSplitters()) {
        (s->IsVertical() ? vertical : horizontal) = s;
    }
    ASSERT_NE(vertical, nullptr);
    ASSERT_NE(horizontal, nullptr);
    long const vx = vertical->GetPixelPlacement();
    long const hy = horizontal->GetPixelPlacement();
    moxui::ui::ResourceManager* const resources =
        moxui::ui::UI_NodeManager::Get()->GetResourceManager();

    struct Case {
        long x;
        long y;
        long cursor;
    };
    // Two of the cursors share one image, so the resource id tells them apart.
    Case const cases[] = {{vx, 100, moxui::ui::kCursorSplitterH},
                          {vx + 200, hy, moxui::ui::kCursorSplitterV},
                          {vx, hy, moxui::ui::kCursorSplitterAll},
                          {vx + 200, hy + 100, moxui::ui::kCursorArrow},
                          {vx - 100, 300, moxui::ui::kCursorArrow}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.cursor);
        // From a neutral place, so that every case sets its cursor afresh.
        automation::MoveMouse(ScreenX(vx + 100), ScreenY(hy + 150));
        automation::PumpUntilIdle();
        // Puts a known cursor that is not expected by any case in place, so a splitter cursor read
        // afterwards must come from the move that follows.
        resources->SetCursor(moxui::ui::kCursorWait);
        automation::MoveMouse(ScreenX(c.x), ScreenY(c.y));
        automation::PumpUntilIdle();
        if (c.cursor == moxui::ui::kCursorArrow) {
            long const last = resources->GetLastCursorID();
            // An arrow case moves within a frame and may leave the last cursor untouched, so it is
            // enough that no splitter cursor was set.
            EXPECT_TRUE(last != moxui::ui::kCursorSplitterH &&
                        last != moxui::ui::kCursorSplitterV &&
                        last != moxui::ui::kCursorSplitterAll);
        } else {
            EXPECT_EQ(resources->GetLastCursorID(), c.cursor);
            ASSERT_FALSE(automation::CursorLog().empty());
            EXPECT_EQ(automation::CursorLog().back().cursor,
                      moxui::ui::OS_ResourceManager::GetCursorHandle(c.cursor));
        }
    }
}

TEST_F(SplitterDragTest, TheJunctionDragsBothBarsAtOnce) {
    mLeft = StartWith("red");
    mWorkspace->NewFrameInFocused("green", LM::kInsertRight);
    mWorkspace->NewFrameInFocused("blue", LM::kInsertBottom);
    automation::PumpUntilIdle();
    Splitter* vertical = nullptr;
    Splitter* horizontal = nullptr;
    for (Splitter* s : Main()->GetLayoutManager()->GetSplitters()) {
        (s->IsVertical() ? vertical : horizontal) = s;
    }
    long const vx = vertical->GetPixelPlacement();
    long const hy = horizontal->GetPixelPlacement();
    // Drives the tracker by hand, without mouse input. AcquireSplitterDragger takes window
    // coordinates, while Begin and Track take screen coordinates.
    ASSERT_TRUE(mWorkspace->AcquireSplitterDragger(Main(), PointT<long>(vx, hy)));
    // Starts as true so that the check proves Begin wrote false, meaning that the drag goes on.
    bool done = true;
    mWorkspace->GetTracker()->Begin(PointT<long>(ScreenX(vx), ScreenY(hy)), &done);
    EXPECT_FALSE(done);
    mWorkspace->GetTracker()->Track(PointT<long>(ScreenX(vx + 80), ScreenY(hy + 60)), nullptr);
    mWorkspace->ReleaseTracker(false);
    automation::PumpUntilIdle();
    // One diagonal move shifts each bar along its own axis: the vertical one by 80 and the
    // horizontal one by 60.
    EXPECT_EQ(vertical->GetPixelPlacement(), vx + 80);
    EXPECT_EQ(horizontal->GetPixelPlacement(), hy + 60);
    ExpectFramesFollowTheEngine(Main());
}

}  // namespace
}  // namespace moxworkspace::testing
