// The workspace utilities: searches in window, frame and tab order, moving the focus through
// every panel, maximizing, the panel commands by type and by panel, and the tool bar and status
// bar of the main window.
#include <atomic>
#include <chrono>
#include <thread>

#include "tests/moxworkspace/ClosingFixture.h"

namespace moxworkspace::testing {
namespace {

namespace WU = WorkspaceUtils;

class WorkspaceUtilsTest : public ClosingTest {
protected:
    // Main window: [red, kept] beside [green]; a floating window: [blue].
    void Arrange() {
        mMainFrame = StartWith("red");
        mMainFrame->AddTab("kept");
        mRight = Main()->AddTabbedFrame(mMainFrame, "green", LM::kInsertRight).get();
        mFloating = Floating({"blue"});
        win32::automation::PumpUntilIdle();
    }
    std::string FocusedType() const {
        TabPanel* const focused = mWorkspace->GetFocusedTabPanel();
        return focused != nullptr ? focused->GetTabType() : "";
    }

    WorkspaceFrame* mMainFrame = nullptr;
    WorkspaceFrame* mRight = nullptr;
    TopLevelWindow* mFloating = nullptr;
};

TEST_F(WorkspaceUtilsTest, SearchesFollowWindowFrameAndTabOrder) {
    Arrange();
    mMainFrame->AddTab("green");
    std::list<TabPanel*> panels;
    std::list<long> indices;
    WU::FindAllTabsOfType(*mWorkspace, "green", panels, &indices);
    EXPECT_EQ(panels, (std::list<TabPanel*>{mMainFrame->GetTabPanel(2), mRight->GetTabPanel(0)}));
    EXPECT_EQ(indices, (std::list<long>{2, 0}));

    long index = -1;
    EXPECT_EQ(WU::FindFirstTabOfType(*mWorkspace, "kept", &index), mMainFrame->GetTabPanel(1));
    EXPECT_EQ(index, 1);
    EXPECT_EQ(WU::FindFirstTabOfType(*mWorkspace, "blue", nullptr),
              mFloating->GetRootFrame()->GetTabPanel(0));
    EXPECT_EQ(WU::FindFirstTabOfType(*mWorkspace, "nothing", &index), nullptr);

    EXPECT_EQ(WU::FindTabFromID(*mWorkspace, "blue"), mFloating->GetRootFrame()->GetTabPanel(0));
    EXPECT_EQ(WU::FindTabFromID(*Main(), "blue"), nullptr);
    EXPECT_EQ(WU::FindTabFromID(*mWorkspace, ""), nullptr);
    EXPECT_EQ(WU::FindTopLevelWindowFromID(*mWorkspace, "TopLevelWindow"), Main());
    EXPECT_EQ(WU::FindTopLevelWindowFromID(*mWorkspace, ""), nullptr);
    EXPECT_EQ(WU::FindMainTopLevelWindow(), Main());

    TabPanel* const kept = mMainFrame->GetTabPanel(1);
    EXPECT_EQ(WU::FindTabFromTabPanelID(*mWorkspace, kept->GetID()), kept);

    // A visitor stops at its first false.
    struct Counter : WU::ConstTabVisitor {
        int seen = 0;
        bool Visit(TabPanel const*) override { return ++seen < 3; }
    } counter;
    EXPECT_FALSE(WU::VisitEachTab(*mWorkspace, counter));
    EXPECT_EQ(counter.seen, 3);

    // Shown: the front tab of its frame, or nothing outside the maximized frame.
    bool shown = true;
    EXPECT_TRUE(WU::TabIsShown(*mWorkspace, "red", shown));
    EXPECT_FALSE(shown);
    EXPECT_TRUE(WU::TabIsShown(*mWorkspace, boost::intrusive_ptr<TabPanel>(kept), shown));
    EXPECT_FALSE(shown);
    mMainFrame->BringTabToFront(1);
    EXPECT_TRUE(WU::TabIsShown(*mWorkspace, boost::intrusive_ptr<TabPanel>(kept), shown));
    EXPECT_TRUE(shown);
    Main()->GetLayoutManager()->SetMaximizedFrame(mRight->GetLMFrame());
    EXPECT_FALSE(WU::TabIsShown(*mWorkspace, boost::intrusive_ptr<TabPanel>(kept), shown));
    EXPECT_FALSE(shown);
    EXPECT_TRUE(WU::TabIsShownInTLW(*Main(), *kept, shown, false));
    ExpectSoundTrees();
}

TEST_F(WorkspaceUtilsTest, OneUtilityAtATimeAndAUtilityMayCallAnother) {
    Arrange();
    // While a visit runs, a search from another thread waits for it; a search from inside the
    // visit (the same thread) goes through.
    struct Visitor : WU::TabVisitor {
        Workspace* workspace = nullptr;
        std::atomic<bool> searched{false};
        std::thread other;
        bool doneWhileVisiting = true;
        bool nestedFound = false;
        bool Visit(TabPanel*) override {
            other = std::thread([this] {
                WU::FindFirstTabOfType(*workspace, "blue", nullptr);
                searched = true;
            });
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            doneWhileVisiting = searched;
            nestedFound = WU::FindFirstTabOfType(*workspace, "blue", nullptr) != nullptr;
            return false;
        }
    } visitor;
    visitor.workspace = mWorkspace.get();
    EXPECT_FALSE(WU::VisitEachTab(*mWorkspace, visitor));
    visitor.other.join();
    EXPECT_FALSE(visitor.doneWhileVisiting);
    EXPECT_TRUE(visitor.nestedFound);
    EXPECT_TRUE(visitor.searched);
}

TEST_F(WorkspaceUtilsTest, TheFocusMovesThroughEveryPanelAndWrapsAround) {
    Arrange();
    std::vector<std::string> const order{"red", "kept", "green", "blue"};
    // Nothing focused (the window itself has the focus): the last panel back, the first one
    // forward.
    for (bool forward : {false, true}) {
        Main()->UI_GainKeyboardFocus();
        win32::automation::PumpUntilIdle();
        ASSERT_EQ(mWorkspace->GetFocusedTabPanel(), nullptr);
        EXPECT_TRUE(WU::ChangeFocusTabPanel(*mWorkspace, forward));
        win32::automation::PumpUntilIdle();
        EXPECT_EQ(FocusedType(), forward ? "red" : "blue");
    }
    mWorkspace->SetFocusedTabPanel(mMainFrame->GetTabPanel(0));
    std::vector<std::string> forward;
    for (std::size_t i = 0; i < order.size(); ++i) {
        ASSERT_TRUE(WU::ChangeFocusTabPanel(*mWorkspace, true));
        win32::automation::PumpUntilIdle();
        forward.push_back(FocusedType());
    }
    EXPECT_EQ(forward, (std::vector<std::string>{"kept", "green", "blue", "red"}));
    std::vector<std::string> back;
    for (std::size_t i = 0; i < order.size(); ++i) {
        ASSERT_TRUE(WU::ChangeFocusTabPanel(*mWorkspace, false));
        win32::automation::PumpUntilIdle();
        back.push_back(FocusedType());
    }
    EXPECT_EQ(back, (std::vector<std::string>{"blue", "green", "kept", "red"}));
    // A focused panel behind another tab came to the front.
    EXPECT_EQ(mMainFrame->GetFrontTabPanel(), mMainFrame->GetTabPanel(0));

    mWorkspace->DestroyTabPanels();
    EXPECT_FALSE(WU::ChangeFocusTabPanel(*mWorkspace, true));
}

TEST_F(WorkspaceUtilsTest, MaximizingNeedsTwoFramesAndRestoresWhicheverIsMaximized) {
    Arrange();
    WorkspaceFrame* const single = mFloating->GetRootFrame();
    EXPECT_FALSE(WU::CanHaveMaximizedFrame(mFloating));
    EXPECT_FALSE(WU::ToggleThisFrameMaximizationState(*mWorkspace, single));
    EXPECT_FALSE(mFloating->GetLayoutManager()->HasMaximizedFrame());

    LayoutManager* const manager = Main()->GetLayoutManager();
    EXPECT_TRUE(WU::ToggleThisFrameMaximizationState(*mWorkspace, mRight));
    EXPECT_TRUE(manager->IsTheMaximizedFrame(mRight->GetLMFrame()));
    EXPECT_EQ(FocusedType(), "green");
    // Asked for the other frame, it restores the maximized one.
    EXPECT_TRUE(WU::ToggleThisFrameMaximizationState(*mWorkspace, mMainFrame));
    EXPECT_FALSE(manager->HasMaximizedFrame());

    // Under the pointer (right of the floating window).
    RectT<long> const r = Global(*mRight);
    win32::automation::MoveMouse(r.left + r.width - 20, r.top + r.height / 2);
    win32::automation::PumpUntilIdle();
    EXPECT_TRUE(WU::ToggleFrameMaximizationState(*mWorkspace));
    EXPECT_TRUE(manager->IsTheMaximizedFrame(mRight->GetLMFrame()));
    win32::automation::MoveMouse(5, 1075);
    EXPECT_FALSE(WU::ToggleFrameMaximizationState(*mWorkspace));
    EXPECT_TRUE(manager->IsTheMaximizedFrame(mRight->GetLMFrame()));
    ExpectSoundTrees();
}

TEST_F(WorkspaceUtilsTest, ThePanelCommandFocusesClosesFrontsAndCreates) {
    Arrange();
    // Visible and focused: focusFirst closes it.
    mWorkspace->SetFocusedTabPanel(mRight->GetTabPanel(0));
    WU::ToggleTabState(*mWorkspace, "green", true);
    EXPECT_EQ(WU::FindFirstTabOfType(*mWorkspace, "green", nullptr), nullptr);
    WU::ToggleTabState(*mWorkspace, "green", true);
    ASSERT_NE(WU::FindFirstTabOfType(*mWorkspace, "green", nullptr), nullptr);

    // Visible without the focus: focused first, closed by the second call.
    mWorkspace->SetFocusedTabPanel(mMainFrame->GetTabPanel(0));
    TabPanel* const blue = mFloating->GetRootFrame()->GetTabPanel(0);
    WU::ToggleTabState(*mWorkspace, "blue", true);
    EXPECT_EQ(mWorkspace->GetFocusedTabPanel(), blue);
    EXPECT_EQ(WU::FindFirstTabOfType(*mWorkspace, "blue", nullptr), blue);
    WU::ToggleTabState(*mWorkspace, "blue", true);
    EXPECT_EQ(WU::FindFirstTabOfType(*mWorkspace, "blue", nullptr), nullptr);
    // Behind another tab: fronted and focused.
    EXPECT_EQ(mMainFrame->GetFrontTabPanel()->GetTabType(), "red");
    WU::ToggleTabState(*mWorkspace, "kept", false);
    EXPECT_EQ(mMainFrame->GetFrontTabPanel()->GetTabType(), "kept");
    EXPECT_EQ(FocusedType(), "kept");

    // A visible panel in a frame hidden by another one's maximize: the maximize ends.
    LayoutManager* const manager = Main()->GetLayoutManager();
    manager->SetMaximizedFrame(mMainFrame->GetLMFrame());
    WU::ToggleTabState(*mWorkspace, "green", false);
    EXPECT_FALSE(manager->HasMaximizedFrame());
    ASSERT_NE(WU::FindFirstTabOfType(*mWorkspace, "green", nullptr), nullptr);

    // A type that exists nowhere: a new floating window holding a new panel of it.
    std::size_t const windows = mWorkspace->GetTopLevelWindows().size();
    WU::ToggleTabState(*mWorkspace, "goneKept", false);
    ASSERT_EQ(mWorkspace->GetTopLevelWindows().size(), windows + 1);
    TopLevelWindow* const made = mWorkspace->GetTopLevelWindows().back();
    EXPECT_EQ(TabTypes(made->GetRootFrame()), std::vector<std::string>{"goneKept"});
    // A type nobody makes opens nothing.
    WU::ToggleTabState(*mWorkspace, "nobody", false);
    EXPECT_EQ(WU::CreateOrReanimateTab(*mWorkspace, "nobody"), nullptr);
    EXPECT_EQ(mWorkspace->GetTopLevelWindows().size(), windows + 1);
    // The assertion mode is back where it was after each panel command.
    WU::ToggleTabState(*mWorkspace, boost::intrusive_ptr<TabPanel>(mMainFrame->GetTabPanel(1)),
                       false);
    EXPECT_EQ(TabTypes(mMainFrame), std::vector<std::string>{"red"});
    EXPECT_FALSE(mWorkspace->GetCreateTabPanelAssertionMode());
    ExpectSoundTrees();
}

TEST_F(WorkspaceUtilsTest, ThePanelCommandForOnePanelBringsItBackWhereverItWasKept) {
    Arrange();
    // Hidden in its frame.
    mMainFrame->AddTab("hider");
    boost::intrusive_ptr<TabPanel> const hider(mMainFrame->GetTabPanel(2));
    WU::ToggleTabState(*mWorkspace, hider, false);
    EXPECT_EQ(hider->GetFrame(), nullptr);
    EXPECT_TRUE(mMainFrame->CanReanimateTab(hider));
    WU::ToggleTabState(*mWorkspace, hider, false);
    EXPECT_EQ(hider->GetFrame(), mMainFrame);

    // In a hidden frame: the frame comes back in its place.
    boost::intrusive_ptr<WorkspaceFrame> const own =
        Main()->AddTabbedFrame(mRight, "hider", LM::kInsertBottom);
    boost::intrusive_ptr<TabPanel> const alone(own->GetTabPanel(0));
    win32::automation::PumpUntilIdle();
    RectT<long> const place = NativeInWindow(own.get());
    WU::ToggleTabState(*mWorkspace, alone, false);
    EXPECT_EQ(Main()->GetFrameCount(), 2u);
    EXPECT_TRUE(Main()->CanReanimateFrame(alone));
    WU::ToggleTabState(*mWorkspace, alone, false);
    EXPECT_EQ(alone->GetFrame(), own.get());
    EXPECT_EQ(NativeInWindow(own.get()), place);

    // In a removed window's record.
    TopLevelWindow* const window = Floating({"hider"});
    boost::intrusive_ptr<TabPanel> const floating(window->GetRootFrame()->GetTabPanel(0));
    mWorkspace->RemoveWindow(window, true);
    ASSERT_TRUE(mWorkspace->CanReanimateWindow(floating));
    WU::ToggleTabState(*mWorkspace, floating, false);
    EXPECT_FALSE(mWorkspace->CanReanimateWindow(floating));
    ASSERT_NE(floating->GetFrame(), nullptr);
    EXPECT_NE(floating->GetFrame()->GetTopLevelWindow(), Main());
    ExpectFramesFollowTheEngine(Main());
    ExpectSoundTrees();
}

TEST_F(WorkspaceUtilsTest, TheToolBarAndTheStatusBarToggle) {
    StartWith("red");
    TopLevelWindow* const main = Main();
    WU::ToggleStatusbarTabState(*mWorkspace, "statusbar");
    ASSERT_TRUE(main->HasStaticElement(LM::kInsertBottom));
    EXPECT_EQ(main->GetStaticElement(LM::kInsertBottom)->GetTabType(), "statusbar");
    WU::ToggleStatusbarTabState(*mWorkspace, "statusbar");
    EXPECT_FALSE(main->HasStaticElement(LM::kInsertBottom));

    WU::ToggleToolbarTabState(*mWorkspace, "toolbar");
    ASSERT_TRUE(main->HasStaticElement(LM::kInsertTop));
    EXPECT_EQ(main->GetStaticElement(LM::kInsertTop)->GetTabType(), "toolbar");
    win32::automation::PumpUntilIdle();
    ExpectFramesFollowTheEngine(main);
    // An element of another type on top goes too.
    WU::ToggleToolbarTabState(*mWorkspace, "statusbar");
    EXPECT_FALSE(main->HasStaticElement(LM::kInsertTop));

    // A tool bar that lives in a frame is closed there, and comes back there.
    RootOfMain()->AddTab("toolbar");
    RootOfMain()->BringTabToFront(0UL);
    WU::ToggleToolbarTabState(*mWorkspace, "toolbar");
    EXPECT_EQ(RootOfMain()->GetFrontTabPanel()->GetTabType(), "toolbar");
    WU::ToggleToolbarTabState(*mWorkspace, "toolbar");
    EXPECT_EQ(TabTypes(RootOfMain()), std::vector<std::string>{"red"});
    EXPECT_FALSE(main->HasStaticElement(LM::kInsertTop));
    WU::ToggleToolbarTabState(*mWorkspace, "toolbar");
    EXPECT_EQ(TabTypes(RootOfMain()), (std::vector<std::string>{"red", "toolbar"}));
    EXPECT_FALSE(main->HasStaticElement(LM::kInsertTop));
    ExpectSoundTrees();
}

}  // namespace
}  // namespace moxworkspace::testing
