// Closed tabs kept by their frames: closing by the close box and bringing the panel back in
// the same frame, the removed entries and their states, and frames that leave a placeholder
// in the tree and come back into it.
#include "tests/moxworkspace/ClosingFixture.h"

namespace moxworkspace::testing {
namespace {

using WorkspaceUtils::ToggleTabState;

TEST_F(ClosingTest, AClosedPanelComesBackInItsFrameWhereItWas) {
    struct Case {
        char const* type;
        bool hides;
    };
    for (Case const c : {Case{"hider", true}, Case{"kept", false}}) {
        SCOPED_TRACE(c.type);
        WorkspaceFrame* const frame = StartWith("red");
        ASSERT_NE(frame, nullptr);
        mWorkspace->NewFrameInFocused("green", LM::kInsertRight);
        frame->AddTab(c.type);
        win32::automation::PumpUntilIdle();
        ClosablePanel* const panel = State(frame->GetTabPanel(1));
        ASSERT_NE(panel, nullptr);
        panel->text = "notes";
        unsigned long const id = panel->GetID();
        RectT<long> const before = Global(*panel);
        RectT<long> const frameBefore = NativeInWindow(frame);

        ClickCloseBox(frame, 1);
        EXPECT_EQ(TabTypes(frame), (std::vector<std::string>{"red"}));
        EXPECT_EQ(frame->HasHiddenTabs(), c.hides);
        EXPECT_EQ(frame->HasRemovedTabProxy(), !c.hides);
        EXPECT_EQ(WorkspaceUtils::FindFirstTabOfType(*mWorkspace, c.type, nullptr), nullptr);

        // A hidden panel is asked for as itself, a removed one by its type.
        mLog.Clear();
        if (c.hides) {
            ToggleTabState(*mWorkspace, boost::intrusive_ptr<TabPanel>(panel), false);
        } else {
            ToggleTabState(*mWorkspace, c.type, false);
        }
        win32::automation::PumpUntilIdle();
        ASSERT_EQ(TabTypes(frame), (std::vector<std::string>{"red", c.type}));
        ClosablePanel* const back = State(frame->GetTabPanel(1));
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->text, "notes");
        EXPECT_EQ(back->GetID() == id, c.hides);
        EXPECT_EQ(frame->GetFrontTabPanel(), back);
        EXPECT_EQ(mWorkspace->GetFocusedTabPanel(), back);
        EXPECT_EQ(Global(*back), before);
        EXPECT_EQ(NativeInWindow(frame), frameBefore);
        EXPECT_FALSE(frame->HasHiddenTabs());
        EXPECT_FALSE(frame->HasRemovedTabProxy());
        ExpectFramesFollowTheEngine(Main());
        ExpectSoundTrees();

        mWorkspace->DestroyTabPanels();
        win32::automation::PumpUntilIdle();
        ASSERT_EQ(Main()->GetFrameCount(), 0u);
    }
}

TEST_F(ClosingTest, ReanimatingByTypeUsesTheFirstEntryOfTheTypeAndItsState) {
    WorkspaceFrame* const frame = StartWith("red");
    ASSERT_NE(frame, nullptr);
    for (char const* text : {"one", "two"}) {
        State(frame->AddTab("kept"))->text = text;
        mWorkspace->RemoveTab(frame, static_cast<long>(frame->GetTabCount() - 1), true, true);
    }
    frame->AddRemovedTabData("kept", "");
    ASSERT_EQ(frame->GetRemovedTabs().size(), 3u);

    frame->ReanimateTab("kept");
    EXPECT_EQ(State(frame->GetTabPanel(1))->text, "one");
    ASSERT_EQ(frame->GetRemovedTabs().size(), 2u);
    EXPECT_NE(frame->GetRemovedTabs()[0].second.find("two"), std::string::npos);

    // The entry with an empty state: the panel is made and not given a state.
    frame->GetRemovedTabs().erase(frame->GetRemovedTabs().begin());
    mLog.Clear();
    frame->ReanimateTab("kept");
    EXPECT_EQ(frame->GetTabCount(), 3u);
    EXPECT_EQ(std::count(mLog.lines.begin(), mLog.lines.end(), "load kept"), 0);
    EXPECT_FALSE(frame->CanReanimateTab(moxcore::UTF8String("kept")));

    // A type nobody makes keeps its entry; a type without entry still gets a panel.
    frame->AddRemovedTabData("nobody", "");
    frame->ReanimateTab("nobody");
    EXPECT_EQ(frame->GetTabCount(), 3u);
    EXPECT_TRUE(frame->CanReanimateTab(moxcore::UTF8String("nobody")));
    frame->ReanimateTab("green");
    EXPECT_EQ(frame->GetTabCount(), 4u);
    ExpectSoundTrees();
}

TEST_F(ClosingTest, AStateThatDoesNotReadGivesOnePanelInItsFirstStateAndIsDropped) {
    WorkspaceFrame* const frame = StartWith("red");
    ASSERT_NE(frame, nullptr);
    frame->AddRemovedTabData("kept", "<plist><broken");
    mLog.Clear();
    EXPECT_NO_THROW(ToggleTabState(*mWorkspace, "kept", false));
    ASSERT_EQ(TabTypes(frame), (std::vector<std::string>{"red", "kept"}));
    EXPECT_EQ(State(frame->GetTabPanel(1))->text, "");
    EXPECT_EQ(std::count(mLog.lines.begin(), mLog.lines.end(), "load kept"), 0);
    EXPECT_FALSE(frame->HasRemovedTabProxy());
    // The next toggle closes the panel that did open, as for any other.
    ToggleTabState(*mWorkspace, "kept", false);
    EXPECT_EQ(TabTypes(frame), (std::vector<std::string>{"red"}));
}

TEST_F(ClosingTest, HiddenPanelsComeBackOnlyInTheFrameThatHidesThem) {
    WorkspaceFrame* const frame = StartWith("hider");
    ASSERT_NE(frame, nullptr);
    frame->AddTab("red");
    boost::intrusive_ptr<TabPanel> const hidden(frame->GetTabPanel(0));
    mWorkspace->RemoveTab(frame, hidden.get(), true, true);
    EXPECT_TRUE(frame->CanReanimateTab(hidden));
    EXPECT_EQ(hidden->GetFrame(), nullptr);
    EXPECT_EQ(hidden->UI_GetParentNode(), nullptr);
    // Hidden panels are not searched.
    EXPECT_EQ(WorkspaceUtils::FindTabFromTabPanelID(*mWorkspace, hidden->GetID()), nullptr);

    boost::intrusive_ptr<TabPanel> const visible(frame->GetTabPanel(0));
    EXPECT_FALSE(frame->ReanimateTab(visible));
    EXPECT_EQ(frame->GetTabCount(), 1u);

    // The frame's tab data lists the hidden panel; nothing is written for a frame with none.
    TabDataList shown{{"x", ""}};
    TabDataList removed;
    TabDataList hiddenData;
    frame->DoGetTabData(shown, removed, hiddenData);
    EXPECT_EQ(shown.size(), 2u);
    ASSERT_EQ(hiddenData.size(), 1u);
    EXPECT_EQ(hiddenData[0].first, "hider");

    EXPECT_TRUE(frame->ReanimateTab(hidden));
    EXPECT_EQ(frame->GetTabPanel(1), hidden.get());
    EXPECT_EQ(WorkspaceUtils::FindTabFromTabPanelID(*mWorkspace, hidden->GetID()), hidden.get());
    EXPECT_FALSE(frame->CanReanimateTab(hidden));
}

TEST_F(ClosingTest, AFrameWhoseTabsAreAllClosedComesBackInItsPlace) {
    // B keeps only removed entries (its window goes and the placeholder holds them), or it
    // keeps a hidden panel (the frame window waits, hidden, beside the tree).
    for (char const* closed : {"kept", "hider"}) {
        SCOPED_TRACE(closed);
        WorkspaceFrame* const a = StartWith("red");
        ASSERT_NE(a, nullptr);
        boost::intrusive_ptr<WorkspaceFrame> const b =
            mWorkspace->NewFrameInFocused(closed, LM::kInsertRight);
        boost::intrusive_ptr<TabPanel> const first(b->GetTabPanel(0));
        b->AddTab("blue");
        boost::intrusive_ptr<WorkspaceFrame> const c =
            mWorkspace->NewFrameInFocused("green", LM::kInsertBottom);
        win32::automation::PumpUntilIdle();
        std::map<std::string, RectT<long>> before;
        for (WorkspaceFrame* f : {a, b.get(), c.get()}) {
            before[f->GetFrontTabPanel()->GetTabType()] = NativeInWindow(f);
        }
        RectT<long> const bRect = NativeInWindow(b.get());

        ClickCloseBox(b.get(), 1);
        ClickCloseBox(b.get(), 0);
        EXPECT_EQ(Main()->GetFrameCount(), 2u);
        EXPECT_TRUE(Main()->HasReanimatableFrames());
        EXPECT_TRUE(Main()->CanReanimateFrame(moxcore::UTF8String("blue")));
        EXPECT_EQ(Main()->HiddenFramesBegin() != Main()->HiddenFramesEnd(),
                  std::string(closed) == "hider");
        ExpectFramesFollowTheEngine(Main());
        ExpectSoundTrees();

        ToggleTabState(*mWorkspace, "blue", false);
        win32::automation::PumpUntilIdle();
        ASSERT_EQ(Main()->GetFrameCount(), 3u);
        TabPanel* const back = WorkspaceUtils::FindFirstTabOfType(*mWorkspace, "blue", nullptr);
        ASSERT_NE(back, nullptr);
        auto* const frame = static_cast<WorkspaceFrame*>(back->GetFrame());
        EXPECT_EQ(NativeInWindow(frame), bRect);
        EXPECT_EQ(NativeInWindow(a), before["red"]);
        EXPECT_EQ(NativeInWindow(c.get()), before["green"]);
        EXPECT_FALSE(Main()->HasReanimatableFrames());
        // The other closed panel of B comes back in the same frame.
        if (std::string(closed) == "hider") {
            ToggleTabState(*mWorkspace, first, false);
            EXPECT_EQ(frame->GetTabPanel(1), first.get());
        } else {
            ToggleTabState(*mWorkspace, closed, false);
        }
        EXPECT_EQ(TabTypes(frame), (std::vector<std::string>{"blue", closed}));
        ExpectFramesFollowTheEngine(Main());
        ExpectSoundTrees();

        mWorkspace->DestroyTabPanels();
        win32::automation::PumpUntilIdle();
    }
}

}  // namespace
}  // namespace moxworkspace::testing
