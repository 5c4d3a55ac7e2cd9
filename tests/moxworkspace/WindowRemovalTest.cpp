// Removing floating windows: the caption's close box, the frames' veto, the one record each
// removal leaves, the record's panels and layout coming back, and the last tab of a window.
#include "persistence/WindowReanimateData.h"
#include "tests/moxworkspace/ClosingFixture.h"

namespace moxworkspace::testing {
namespace {

using Record = Workspace::WindowReanimateData;

std::vector<std::string> Types(Record const& record) {
    return std::vector<std::string>(record.GetRemovedTabTypes().begin(),
                                    record.GetRemovedTabTypes().end());
}

bool IsWindow(Workspace const& workspace, TopLevelWindow* window) {
    std::vector<TopLevelWindow*> const windows = workspace.GetTopLevelWindows();
    return std::find(windows.begin(), windows.end(), window) != windows.end();
}

TEST_F(ClosingTest, ACaptionCloseRemovesTheWindowWithOneRecordThatBringsItBack) {
    StartWith("red");
    TopLevelWindow* const window = Floating({"kept", "hider"});
    WorkspaceFrame* const first = window->GetRootFrame();
    first->GetTabPanel(0);
    State(first->GetTabPanel(0))->text = "saved";
    window->AddTabbedFrame(first, "green", LM::kInsertRight);
    boost::intrusive_ptr<TabPanel> const hider(first->GetTabPanel(1));
    win32::automation::PumpUntilIdle();
    RECT const placed = ScreenRect(Native(window));
    mLog.Clear();

    ASSERT_TRUE(win32::automation::ClickCloseBox(Native(window)));
    win32::automation::PumpUntilIdle();
    EXPECT_FALSE(IsWindow(*mWorkspace, window));
    ASSERT_EQ(Records(), 1u);
    Record const& record = *mWorkspace->GetRemovedWindowData().front();
    EXPECT_EQ(Types(record), (std::vector<std::string>{"kept", "hider", "green"}));
    ASSERT_EQ(record.GetHiddenPanels().size(), 1u);
    EXPECT_EQ(record.GetHiddenPanels().front(), hider);
    EXPECT_EQ(hider->GetFrame(), nullptr);
    EXPECT_EQ(hider->UI_GetParentNode(), nullptr);
    EXPECT_FALSE(record.GetWindowDefinition().empty());
    EXPECT_EQ(std::count(mLog.lines.begin(), mLog.lines.end(), "window closing kept"), 1);
    EXPECT_TRUE(mWorkspace->CanReanimateWindow(moxcore::UTF8String("green")));
    EXPECT_TRUE(mWorkspace->CanReanimateWindow(hider));

    // The hidden panel asks for its window back: the same panel, in a window laid out as
    // before, whose other panels come back by type where they were.
    WorkspaceUtils::ToggleTabState(*mWorkspace, hider, false);
    win32::automation::PumpUntilIdle();
    EXPECT_EQ(Records(), 0u);
    EXPECT_FALSE(mWorkspace->CanReanimateWindow(hider));
    auto* const home = dynamic_cast<WorkspaceFrame*>(hider->GetFrame());
    ASSERT_NE(home, nullptr);
    TopLevelWindow* const back = home->GetTopLevelWindow();
    ASSERT_NE(back, nullptr);
    EXPECT_NE(back, Main());
    RECT const now = ScreenRect(Native(back));
    EXPECT_EQ(now.left, placed.left);
    EXPECT_EQ(now.top, placed.top);
    EXPECT_EQ(now.right, placed.right);
    EXPECT_EQ(now.bottom, placed.bottom);
    TabPanel* const kept = WorkspaceUtils::CreateOrReanimateTab(*mWorkspace, "kept");
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->GetFrame(), home);
    EXPECT_EQ(State(kept)->text, "saved");
    TabPanel* const green = WorkspaceUtils::CreateOrReanimateTab(*mWorkspace, "green");
    ASSERT_NE(green, nullptr);
    EXPECT_EQ(static_cast<WorkspaceFrameBase*>(green->GetFrame())->GetTopLevelWindow(), back);
    EXPECT_EQ(back->GetFrameCount(), 2u);
    ExpectFramesFollowTheEngine(back);
    ExpectSoundTrees();
}

TEST_F(ClosingTest, AFrameThatRefusesToCloseKeepsTheWholeWindowAsItWas) {
    StartWith("red");
    TopLevelWindow* const window = Floating({"kept", "gone"});
    window->AddTabbedFrame(window->GetRootFrame(), "sticky", LM::kInsertBottom);
    win32::automation::PumpUntilIdle();
    mLog.Clear();

    ASSERT_TRUE(win32::automation::ClickCloseBox(Native(window)));
    win32::automation::PumpUntilIdle();
    EXPECT_TRUE(IsWindow(*mWorkspace, window));
    EXPECT_EQ(Records(), 0u);
    EXPECT_EQ(window->GetFrameCount(), 2u);
    EXPECT_EQ(TabTypes(window->GetFrame(0)), (std::vector<std::string>{"kept", "gone"}));
    // No panel heard of a closing that did not happen.
    EXPECT_EQ(mLog.lines, std::vector<std::string>{});
    // RemoveWindow asks the same frames.
    mWorkspace->RemoveWindow(window, true);
    EXPECT_TRUE(IsWindow(*mWorkspace, window));
    EXPECT_EQ(Records(), 0u);
    ExpectSoundTrees();
}

TEST_F(ClosingTest, AWindowWhosePanelsAllObliterateLeavesOneRecord) {
    StartWith("red");
    TopLevelWindow* const window = Floating({"gone", "gone"});
    window->AddTabbedFrame(window->GetRootFrame(), "gone", LM::kInsertRight);
    win32::automation::PumpUntilIdle();
    mLog.Clear();

    ASSERT_TRUE(win32::automation::ClickCloseBox(Native(window)));
    win32::automation::PumpUntilIdle();
    EXPECT_FALSE(IsWindow(*mWorkspace, window));
    EXPECT_EQ(Records(), 1u);
    EXPECT_EQ(std::count(mLog.lines.begin(), mLog.lines.end(), "obliterating gone"), 3);
    EXPECT_EQ(std::count(mLog.lines.begin(), mLog.lines.end(), "panel destroyed gone"), 3);
    // The main window took the focus.
    EXPECT_EQ(mWorkspace->GetFocusedTabPanel(), RootOfMain()->GetFrontTabPanel());

    // Removing such a window without records keeps none, and records are kept again after.
    TopLevelWindow* const second = Floating({"gone"});
    mWorkspace->RemoveWindow(second, false);
    EXPECT_FALSE(IsWindow(*mWorkspace, second));
    EXPECT_EQ(Records(), 1u);
    TopLevelWindow* const third = Floating({"kept"});
    ASSERT_TRUE(win32::automation::ClickCloseBox(Native(third)));
    win32::automation::PumpUntilIdle();
    EXPECT_EQ(Records(), 2u);
    EXPECT_EQ(Types(*mWorkspace->GetRemovedWindowData().back()), std::vector<std::string>{"kept"});
}

TEST_F(ClosingTest, ClosingTheLastTabOfAWindow) {
    WorkspaceFrame* const root = StartWith("red");
    ASSERT_NE(root, nullptr);
    // A floating window goes with its last tab, leaving a record, and the main window takes
    // the focus.
    TopLevelWindow* const window = Floating({"kept"});
    ClickCloseBox(window->GetRootFrame(), 0);
    EXPECT_FALSE(IsWindow(*mWorkspace, window));
    EXPECT_EQ(Records(), 1u);
    EXPECT_EQ(mWorkspace->GetFocusedTabPanel(), root->GetFrontTabPanel());
    // A tab closed without caching: no record.
    TopLevelWindow* const other = Floating({"green"});
    mWorkspace->RemoveTab(other->GetRootFrame(), 0L, false, true);
    EXPECT_FALSE(IsWindow(*mWorkspace, other));
    EXPECT_EQ(Records(), 1u);
    // The main window only loses its frame.
    ClickCloseBox(root, 0);
    EXPECT_TRUE(IsWindow(*mWorkspace, Main()));
    EXPECT_EQ(Main()->GetFrameCount(), 0u);
    EXPECT_TRUE(Main()->CanReanimateFrame(moxcore::UTF8String("red")));
    // Nothing to close: false, nothing changes.
    WorkspaceFrame* const fresh = StartWith("green");
    EXPECT_FALSE(mWorkspace->RemoveTab(fresh, 5L, true, true));
    EXPECT_FALSE(mWorkspace->RemoveTab(fresh, static_cast<TabPanel*>(nullptr), true, true));
    EXPECT_EQ(fresh->GetTabCount(), 1u);
    ExpectSoundTrees();
}

TEST_F(ClosingTest, RecordsAreFoundInOrderAndOneThatDoesNotReadIsPassedOver) {
    StartWith("red");
    boost::intrusive_ptr<TabPanel> panels[2];
    for (auto& panel : panels) {
        TopLevelWindow* const window = Floating({"hider"});
        panel = window->GetRootFrame()->GetTabPanel(0);
        mWorkspace->RemoveWindow(window, true);
    }
    ASSERT_EQ(Records(), 2u);
    EXPECT_TRUE(mWorkspace->ReanimateWindow(panels[1]));
    ASSERT_EQ(Records(), 1u);
    EXPECT_EQ(mWorkspace->GetRemovedWindowData().front()->GetHiddenPanels().front(), panels[0]);
    EXPECT_NE(panels[1]->GetFrame(), nullptr);

    // A definition that does not read: the record is passed over and kept.
    Record& left = *mWorkspace->GetRemovedWindowData().front();
    std::string const good = left.GetWindowDefinition();
    left.SetWindowDefinition("<prop.map");
    std::size_t const windows = mWorkspace->GetTopLevelWindows().size();
    EXPECT_FALSE(mWorkspace->ReanimateWindow(panels[0]));
    EXPECT_FALSE(mWorkspace->ReanimateWindow(moxcore::UTF8String("hider")));
    EXPECT_EQ(Records(), 1u);
    EXPECT_EQ(mWorkspace->GetTopLevelWindows().size(), windows);
    left.SetWindowDefinition(good);

    // Gathering hidden panels empties the frames' lists and keeps the records'.
    WorkspaceFrame* const root = RootOfMain();
    root->AddTab("hider");
    mWorkspace->RemoveTab(root, 1L, true, true);
    ASSERT_TRUE(root->HasHiddenTabs());
    Workspace::TabPanelList all;
    mWorkspace->FindAllHiddenTabs(all);
    EXPECT_EQ(all.size(), 2u);
    EXPECT_FALSE(root->HasHiddenTabs());
    EXPECT_EQ(mWorkspace->GetRemovedWindowData().front()->GetHiddenPanels().size(), 1u);
    EXPECT_EQ(all.back(), panels[0]);

    mWorkspace->RemoveTabPanels();
    EXPECT_EQ(Records(), 0u);
    EXPECT_EQ(Main()->GetFrameCount(), 0u);
}

}  // namespace
}  // namespace moxworkspace::testing
