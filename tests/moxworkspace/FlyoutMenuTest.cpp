// The flyout menu of a tab, opened from the flyout button or by a right click on the tab and
// answered as the user does: its items and when they are enabled, undocking a panel or a frame
// into a floating window, closing, maximizing and restoring, and the panel's own items.
#include "tests/moxworkspace/ClosingFixture.h"

namespace moxworkspace::testing {
namespace {

using win32::automation::MouseButton;

// Tests arrange tabs and frames, open the menu with a mouse click, answer it with an item id and
// then check the windows, the layout and what the panels logged. FromButton and FromRightClick
// differ only in how the menu is opened; both return the items it offered, which Ids and Enabled
// reduce to plain vectors. An answer of 0 chooses nothing, negative ids are the menu's built-in
// items, and 7 is the panel's own command. The log lasts for a whole test, so it is cleared before
// steps whose lines are counted.
class FlyoutMenuTest : public ClosingTest {
protected:
    // The click is passed as a callable rather than made beforehand, so that the menu opens under
    // AnswerMenu's control and gets the answer given here.
    std::vector<MenuItem> FromButton(WorkspaceFrame* frame, long answer) {
        return AnswerMenu([&] { ClickAt(FlyoutButton(frame)); }, answer);
    }
    // The tab is an index within the frame. Its centre is worked out when the click is made, and
    // the queue is pumped inside the callable so that the click has been handled by the time it
    // returns.
    std::vector<MenuItem> FromRightClick(WorkspaceFrame* frame, unsigned long tab, long answer) {
        return AnswerMenu(
            [&] {
                PointT<long> const p = TabCentre(frame, tab);
                win32::automation::ClickAt(p.x, p.y, MouseButton::Right);
                win32::automation::PumpUntilIdle();
            },
            answer);
    }
    static std::vector<long> Ids(std::vector<MenuItem> const& items) {
        std::vector<long> ids;
        for (MenuItem const& item : items) {
            ids.push_back(item.id);
        }
        return ids;
    }
    // Keeps the menu's order, so position 0 is the state of item -1 and the result compares
    // directly with a case's expected list.
    static std::vector<bool> Enabled(std::vector<MenuItem> const& items) {
        std::vector<bool> enabled;
        for (MenuItem const& item : items) {
            enabled.push_back(item.enabled);
        }
        return enabled;
    }
};

TEST_F(FlyoutMenuTest, ItemsAreEnabledWhereTheirActionIsPossible) {
    struct Case {
        char const* name;
        bool floating;
        std::vector<moxcore::UTF8String> tabs;
        bool secondFrame;
        std::vector<bool> enabled;  // -1 to -5, then the panel's own item
    };
    // Undocking is refused where it would change nothing: a lone tab in a lone floating frame
    // turns off -1 and -2, while a second tab turns -1 back on. Maximizing needs a second frame.
    // The refusing panel turns off -4 as well as -3, since closing the frame would close that
    // panel too.
    Case const cases[] = {
        {"main, one frame", false, {"kept"}, false, {true, true, true, true, false, true}},
        {"main, two frames", false, {"kept"}, true, {true, true, true, true, true, true}},
        {"floating, one tab", true, {"kept"}, false, {false, false, true, true, false, true}},
        {"floating, two tabs",
         true,
         {"red", "kept"},
         false,
         {true, false, true, true, false, true}},
        {"floating, two frames", true, {"kept"}, true, {true, true, true, true, true, true}},
        {"panel refuses", false, {"red", "sticky"}, false, {true, true, false, false, false, true}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        WorkspaceFrame* frame = nullptr;
        if (c.floating) {
            StartWith("red");
            frame = Floating(c.tabs)->GetRootFrame();
        } else {
            frame = StartWith(c.tabs.front());
            // The first tab came with the frame from StartWith, so adding starts at index 1:
            // {"kept"} adds nothing, {"red", "sticky"} adds only the second.
            for (std::size_t i = 1; i < c.tabs.size(); ++i) {
                frame->AddTab(c.tabs[i]);
            }
        }
        if (c.secondFrame) {
            frame->GetTopLevelWindow()->AddTabbedFrame(frame, "green", LM::kInsertBottom);
        }
        win32::automation::PumpUntilIdle();

        for (bool rightClick : {false, true}) {
            SCOPED_TRACE(rightClick ? "context menu" : "drop-down");
            mLog.Clear();
            // The right click aims at the last tab, index 1 for {"red", "sticky"}, and both ways
            // of opening are held to the same expected list.
            std::vector<MenuItem> const items =
                rightClick ? FromRightClick(frame, frame->GetTabCount() - 1, 0)
                           : FromButton(frame, 0);
            EXPECT_EQ(Ids(items), (std::vector<long>{-1, -2, -3, -4, -5, 7}));
            EXPECT_EQ(Enabled(items), c.enabled);
            // Ends the test here if the count is wrong, because the lines below index the items
            // directly.
            ASSERT_EQ(items.size(), 6u);
            EXPECT_EQ(items[0].text, u"Undock Panel");
            EXPECT_EQ(items[1].text, u"Undock Frame");
            EXPECT_EQ(items[2].text, u"Close Panel");
            EXPECT_EQ(items[3].text, u"Close Frame");
            EXPECT_EQ(items[4].text, u"Maximize Frame");
            // Nothing chosen: nothing reaches the panel.
            EXPECT_EQ(
                std::count_if(mLog.lines.begin(), mLog.lines.end(),
                              [](std::string const& l) { return l.rfind("command", 0) == 0; }),
                0);
        }
        ExpectSoundTrees();
        // The cases share one workspace, so the panels and the floating windows are removed before
        // the next case builds its own.
        mWorkspace->DestroyTabPanels();
        win32::automation::PumpUntilIdle();
        for (TopLevelWindow* window : mWorkspace->GetTopLevelWindows()) {
            if (!window->IsMain()) {
                mWorkspace->RemoveWindow(window, false);
            }
        }
    }
}

TEST_F(FlyoutMenuTest, MaximizeAndRestoreAndThePanelsOwnItem) {
    WorkspaceFrame* const frame = StartWith("kept");
    boost::intrusive_ptr<WorkspaceFrame> const other =
        Main()->AddTabbedFrame(frame, "green", LM::kInsertRight);
    win32::automation::PumpUntilIdle();
    // Taken while both frames are laid out side by side; restoring must give back exactly this
    // rectangle.
    RectT<long> const before = NativeInWindow(frame);
    LayoutManager* const manager = Main()->GetLayoutManager();

    mLog.Clear();
    FromButton(frame, -5);
    EXPECT_TRUE(manager->IsTheMaximizedFrame(frame->GetLMFrame()));
    EXPECT_FALSE(other->IsFrameShown());
    EXPECT_EQ(NativeInWindow(frame), RectT<long>(0, 0, kClientWidth, kClientHeight));
    EXPECT_EQ(mWorkspace->GetFocusedTabPanel(), frame->GetFrontTabPanel());
    // A built-in command is also reported to the panel, and exactly once.
    EXPECT_EQ(std::count(mLog.lines.begin(), mLog.lines.end(), "command kept -5"), 1);

    // The same id, -5, now undoes the maximizing. Only the text of the item tells the two states
    // apart.
    std::vector<MenuItem> const items = FromRightClick(frame, 0, -5);
    ASSERT_GE(items.size(), 5u);
    EXPECT_EQ(items[4].text, u"Restore Frame Size");
    EXPECT_FALSE(manager->HasMaximizedFrame());
    EXPECT_TRUE(other->IsFrameShown());
    EXPECT_EQ(NativeInWindow(frame), before);

    mLog.Clear();
    FromButton(frame, ClosablePanel::kOwnCommand);
    // Compares the whole log, not a count: the panel's own command must reach it once and leave no
    // other line.
    EXPECT_EQ(mLog.lines, std::vector<std::string>{"command kept 7"});
    ExpectFramesFollowTheEngine(Main());
}

TEST_F(FlyoutMenuTest, UndockedPanelsAndFramesKeepTheirPlaceOnTheScreen) {
    struct Case {
        char const* name;
        bool floating;
        bool wholeFrame;
        long offset;
    };
    // The offset is how far the undocked panel moves right and down: nothing when it leaves the
    // main window, 20 pixels each way when it leaves a floating one.
    for (Case const c :
         {Case{"panel from main", false, false, 0}, Case{"frame from main", false, true, 0},
          Case{"panel from floating", true, false, 20},
          Case{"frame from floating", true, true, 20}}) {
        SCOPED_TRACE(c.name);
        WorkspaceFrame* frame = nullptr;
        if (c.floating) {
            StartWith("red");
            frame = Floating({"red", "kept"})->GetRootFrame();
        } else {
            frame = StartWith("red");
            frame->AddTab("kept");
        }
        // Kept before the command, because undocking the whole frame moves it to another window
        // and the frame could no longer tell where it came from.
        TopLevelWindow* const from = frame->GetTopLevelWindow();
        from->AddTabbedFrame(frame, "green", LM::kInsertRight);
        win32::automation::PumpUntilIdle();
        // Index 1 is "kept" in both arrangements. The reference keeps the panel valid for the
        // checks after it has changed windows.
        boost::intrusive_ptr<TabPanel> const panel(frame->GetTabPanel(1));
        RectT<long> const r = Global(*panel);
        std::size_t const windows = mWorkspace->GetTopLevelWindows().size();

        FromButton(frame, c.wholeFrame ? -2 : -1);
        ASSERT_EQ(mWorkspace->GetTopLevelWindows().size(), windows + 1);
        TopLevelWindow* const undocked = mWorkspace->GetTopLevelWindows().back();
        ASSERT_EQ(undocked->GetFrameCount(), 1u);
        WorkspaceFrame* const root = undocked->GetRootFrame();
        // Undocking a frame moves the frame object itself, while undocking a panel puts it into a
        // new frame.
        EXPECT_EQ(root == frame, c.wholeFrame);
        EXPECT_EQ(TabTypes(root), c.wholeFrame ? (std::vector<std::string>{"red", "kept"})
                                               : (std::vector<std::string>{"kept"}));
        // The window starts with two frames. Taking the whole frame leaves only "green"; taking
        // one panel leaves "red" in its frame beside it.
        EXPECT_EQ(from->GetFrameCount(), c.wholeFrame ? 1u : 2u);
        // The panel keeps its place, moved off a floating window, at its preferred size.
        EXPECT_EQ(Global(*panel), RectT<long>(r.left + c.offset, r.top + c.offset, 200, 150));
        EXPECT_TRUE(IsWindowVisible(Native(undocked)));
        EXPECT_EQ(mWorkspace->GetFocusedTabPanel(), panel.get());
        EXPECT_EQ(std::count(mLog.lines.begin(), mLog.lines.end(),
                             "command kept " + std::to_string(c.wholeFrame ? -2 : -1)),
                  1);
        ExpectFramesFollowTheEngine(undocked);
        ExpectFramesFollowTheEngine(from);
        ExpectSoundTrees();

        mWorkspace->DestroyTabPanels();
        win32::automation::PumpUntilIdle();
        for (TopLevelWindow* window : mWorkspace->GetTopLevelWindows()) {
            if (!window->IsMain()) {
                mWorkspace->RemoveWindow(window, false);
            }
        }
        // Without this, the "command kept -1" of the first case would still be in the log when the
        // third case expects exactly one.
        mLog.Clear();
    }
}

TEST_F(FlyoutMenuTest, ClosingThePanelOrTheFrameKeepsThemForReanimation) {
    WorkspaceFrame* const frame = StartWith("red");
    frame->AddTab("kept");
    boost::intrusive_ptr<WorkspaceFrame> const other =
        Main()->AddTabbedFrame(frame, "green", LM::kInsertRight);
    win32::automation::PumpUntilIdle();
    // The frame's rectangle with both tabs open, before anything is closed; the panel brought back
    // at the end must land in it.
    RectT<long> const place = NativeInWindow(frame);

    mLog.Clear();
    FromRightClick(frame, 1, -3);
    EXPECT_EQ(TabTypes(frame), std::vector<std::string>{"red"});
    EXPECT_TRUE(frame->CanReanimateTab(moxcore::UTF8String("kept")));
    // Unlike maximizing and undocking, a closing command is not reported to the panel.
    EXPECT_EQ(std::count(mLog.lines.begin(), mLog.lines.end(), "command kept -3"), 0);

    frame->AddTab("blue");
    win32::automation::PumpUntilIdle();
    mLog.Clear();
    FromButton(frame, -4);
    EXPECT_EQ(Main()->GetFrameCount(), 1u);
    EXPECT_EQ(std::count(mLog.lines.begin(), mLog.lines.end(), "command blue -4"), 0);
    // Both types must be found: "red" was closed with the frame, while "kept" had been closed
    // earlier and was only remembered by it. That memory has to outlast the frame.
    EXPECT_TRUE(Main()->CanReanimateFrame(moxcore::UTF8String("red")));
    EXPECT_TRUE(Main()->CanReanimateFrame(moxcore::UTF8String("kept")));
    ExpectFramesFollowTheEngine(Main());

    // No "kept" panel is open, so the toggle opens one, which also has to bring its closed frame
    // back.
    WorkspaceUtils::ToggleTabState(*mWorkspace, "kept", false);
    win32::automation::PumpUntilIdle();
    TabPanel* const back = WorkspaceUtils::FindFirstTabOfType(*mWorkspace, "kept", nullptr);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(NativeInWindow(back->GetFrame()), place);
    ExpectFramesFollowTheEngine(Main());
    ExpectSoundTrees();
}

}  // namespace
}  // namespace moxworkspace::testing
