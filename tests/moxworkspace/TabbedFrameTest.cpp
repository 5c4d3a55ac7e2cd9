// Tabbed frames in the split tree of a window: opening tabs and frames where the focus is, the
// front tab and the focus, the tab well's geometry, sizes and the neighbour search.
#include "tests/moxworkspace/ScreenBytes.h"
#include "tests/moxworkspace/SplitTreeFixture.h"

namespace moxworkspace::testing {
namespace {

TEST_F(SplitTreeTest, NewFramesOpenOnEachSideOfTheFocusedFrameWhereTheEngineLaysThemOut) {
    struct Case {
        LM::InsertionType where;
        bool vertical;
        bool newFirst;
    };
    Case const cases[] = {{LM::kInsertTop, false, true},
                          {LM::kInsertLeft, true, true},
                          {LM::kInsertBottom, false, false},
                          {LM::kInsertRight, true, false}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.where);
        TopLevelWindow* const main = Main();
        WorkspaceFrame* const first = StartWith("red");
        ASSERT_NE(first, nullptr);
        ASSERT_EQ(mWorkspace->GetFocusedTabPanel(), first->GetFrontTabPanel());
        EXPECT_EQ(NativeInWindow(first), RectT<long>(0, 0, kClientWidth, kClientHeight));

        boost::intrusive_ptr<WorkspaceFrame> second =
            mWorkspace->NewFrameInFocused("green", c.where);
        win32::automation::PumpUntilIdle();
        ASSERT_TRUE(second);
        ASSERT_EQ(main->GetFrameCount(), 2u);
        Splitter* const s = AsSplitter(first->GetLMFrame()->GetParent());
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->IsVertical(), c.vertical);
        EXPECT_EQ(s->GetLeftOrTop() == second->GetLMFrame(), c.newFirst);
        ExpectFramesFollowTheEngine(main);
        // The new panel has the focus, so the next frame goes beside it.
        EXPECT_EQ(mWorkspace->GetFocusedTabPanel(), second->GetFrontTabPanel());
        boost::intrusive_ptr<WorkspaceFrame> third = mWorkspace->NewFrameInFocused("blue", c.where);
        win32::automation::PumpUntilIdle();
        ASSERT_TRUE(third);
        RectT<long> const a = NativeInWindow(second.get());
        RectT<long> const b = NativeInWindow(third.get());
        switch (c.where) {
            case LM::kInsertTop:
                EXPECT_EQ(b.top + b.height, a.top);
                break;
            case LM::kInsertLeft:
                EXPECT_EQ(b.left + b.width, a.left);
                break;
            case LM::kInsertBottom:
                EXPECT_EQ(a.top + a.height, b.top);
                break;
            default:
                EXPECT_EQ(a.left + a.width, b.left);
                break;
        }
        ExpectFramesFollowTheEngine(main);

        // Back to an empty main window for the next side.
        for (WorkspaceFrame* f : {third.get(), second.get(), first}) {
            main->RemoveFrame(f, false);
        }
        EXPECT_EQ(main->GetFrameCount(), 0u);
        main->GetLayoutManager()->AssertStructureOK();
    }
}

TEST_F(SplitTreeTest, NewTabsOpenInTheFocusedFrameOrTheMainWindowOrANewFloatingWindow) {
    // No frame yet: the main window's root frame.
    WorkspaceFrame* const root = StartWith("red");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(TabTypes(root), (std::vector<std::string>{"red"}));
    // The focused frame takes the next tab, which comes to the front with the focus.
    mWorkspace->NewTabInFocused("green");
    EXPECT_EQ(TabTypes(root), (std::vector<std::string>{"red", "green"}));
    EXPECT_EQ(root->GetFrontTabIndex(), 1u);
    EXPECT_EQ(mWorkspace->GetFocusedTabPanel(), root->GetTabPanel(1));
    // An unknown type opens nothing anywhere.
    unsigned long const windows = mWorkspace->GetChildCount();
    mWorkspace->NewTabInFocused("no such type");
    EXPECT_FALSE(mWorkspace->NewFrameInFocused("no such type", LM::kInsertLeft));
    EXPECT_EQ(root->GetTabCount(), 2u);
    EXPECT_EQ(mWorkspace->GetChildCount(), windows);

    // Without a focused panel and with a main window that takes no tabs: a new floating
    // window, permanent, sized so that its panel has the panel's preferred size.
    root->GetFrontTabPanel()->UI_LoseKeyboardFocus();
    ASSERT_EQ(mWorkspace->GetFocusedTabPanel(), nullptr);
    Main()->SetAcceptsTabs(false);
    RECT const hostBefore = ScreenRect(mHost);
    mWorkspace->NewTabInFocused("blue");
    win32::automation::PumpUntilIdle();
    ASSERT_EQ(mWorkspace->GetChildCount(), windows + 1);
    auto* floating = dynamic_cast<TopLevelWindow*>(mWorkspace->GetChild(windows));
    ASSERT_NE(floating, nullptr);
    EXPECT_FALSE(floating->IsMain());
    EXPECT_FALSE(floating->IsInterim());
    EXPECT_TRUE(IsWindowVisible(Native(floating)));
    ASSERT_NE(floating->GetRootFrame(), nullptr);
    TabPanel* const blue = floating->GetRootFrame()->GetFrontTabPanel();
    ASSERT_NE(blue, nullptr);
    EXPECT_EQ(blue->GetTabType(), "blue");
    // Only the snapped width (300) changes; the panel stays where it was on the screen.
    RectT<long> const panel = Global(*blue);
    EXPECT_EQ(panel.width, 300);
    EXPECT_EQ(ToRect(ScreenRect(mHost)), ToRect(hostBefore));
    ExpectFramesFollowTheEngine(floating);
}

TEST_F(SplitTreeTest, SizingANewRootFrameToItsTabKeepsThePanelWhereItIsOnTheScreen) {
    // A floating window at the default place: the panel keeps its top-left corner and takes
    // its preferred size (200 x 150); the window's chrome and the frame's strips and tab well
    // go around it.
    boost::intrusive_ptr<TopLevelWindow> w = mWorkspace->AddTopLevelWindow(false, nullptr);
    boost::intrusive_ptr<WorkspaceFrame> f(w->CreateRootFrame("red", false, false));
    ASSERT_TRUE(f);
    RectT<long> const before = Global(*f->GetFrontTabPanel());
    w->UI_Show(false);

    boost::intrusive_ptr<TopLevelWindow> sized = mWorkspace->AddTopLevelWindow(false, nullptr);
    boost::intrusive_ptr<WorkspaceFrame> g(sized->CreateRootFrame("red", true, true));
    win32::automation::PumpUntilIdle();
    ASSERT_TRUE(g);
    RectT<long> const after = Global(*g->GetFrontTabPanel());
    EXPECT_EQ(after, RectT<long>(before.left, before.top, 200, 150));
    RectT<long> const client = Global(*sized);
    EXPECT_EQ(client.width, 200 + 2 + 2);
    EXPECT_EQ(client.height, 150 + 2 + 2 + moxui::controls::UI_TabWell::kTabRowHeight);
    ExpectFramesFollowTheEngine(sized.get());

    // The host's main window keeps its size.
    RECT const host = ScreenRect(mHost);
    ASSERT_TRUE(Main()->CreateRootFrame("red", true, true));
    win32::automation::PumpUntilIdle();
    EXPECT_EQ(ToRect(ScreenRect(mHost)), ToRect(host));
}

TEST_F(SplitTreeTest, ClickingTabsMovesTheFrontAndTheFocusAndTheTabsMatchThePanels) {
    WorkspaceFrame* const frame = StartWith("red");
    mWorkspace->NewTabInFocused("green");
    mWorkspace->NewTabInFocused("blue");
    win32::automation::PumpUntilIdle();
    ASSERT_EQ(frame->GetTabCount(), 3u);
    EXPECT_EQ(TabTypes(frame), (std::vector<std::string>{"red", "green", "blue"}));
    EXPECT_EQ(frame->GetFrontTabIndex(), 2u);
    for (unsigned long i = 0; i < 3; ++i) {
        EXPECT_EQ(frame->GetTabWell()->GetTabItem(i)->GetName(),
                  moxcore::UTF8to16(frame->GetTabPanel(i)->GetTabType()));
    }
    // Only the front panel is shown, and it is the one on the screen.
    RectT<long> const area = frame->GetTabPanelFrameGlobalRect();
    PointT<long> const middle(area.left + area.width / 2, area.top + area.height / 2);
    EXPECT_TRUE(Shows(ScreenPixel(middle.x, middle.y), Blue()));

    struct Step {
        unsigned long tab;
        ColorRGBA colour;
    };
    for (Step const& step : {Step{0, Red()}, Step{1, Green()}, Step{2, Blue()}, Step{0, Red()}}) {
        ClickAt(TabCentre(frame, step.tab));
        EXPECT_EQ(frame->GetFrontTabIndex(), step.tab);
        TabPanel* const front = frame->GetTabPanel(step.tab);
        EXPECT_EQ(mWorkspace->GetFocusedTabPanel(), front);
        EXPECT_TRUE(front->IsFrontmost());
        for (unsigned long i = 0; i < 3; ++i) {
            EXPECT_EQ(frame->GetTabPanel(i)->UI_IsShown(), i == step.tab);
        }
        EXPECT_TRUE(Shows(ScreenPixel(middle.x, middle.y), step.colour));
    }
    // Focusing a back panel brings it to the front.
    mWorkspace->SetFocusedTabPanel(frame->GetTabPanel(2));
    EXPECT_EQ(frame->GetFrontTabIndex(), 2u);
    EXPECT_EQ(mWorkspace->GetFocusedTabPanel(), frame->GetTabPanel(2));
    mWorkspace->SetFocusedTabPanel(frame->GetTabPanel(0));
    // The frame reports its tabs to the layout engine in tab order.
    TabDataList visible, removed, hidden;
    frame->GetLMFrame()->GetTabData(visible, removed, hidden);
    ASSERT_EQ(visible.size(), 3u);
    EXPECT_EQ(visible[0].first, "red");
    EXPECT_EQ(visible[2].first, "blue");
    EXPECT_TRUE(removed.empty());
    EXPECT_TRUE(hidden.empty());
    // The panel under the point is the front one; the tab well is no panel.
    EXPECT_EQ(mWorkspace->GetTabPanelFromPos(middle), frame->GetTabPanel(0));
    EXPECT_EQ(mWorkspace->GetTabPanelFromPos(TabCentre(frame, 1)), nullptr);
    EXPECT_EQ(mWorkspace->GetLastTouchedTabPanel(), frame->GetTabPanel(0));
}

TEST_F(SplitTreeTest, DetachingTabsKeepsTheFrontRules) {
    // (front before, detached index, front after, the front panel's type after)
    struct Case {
        long front;
        unsigned long detach;
        long frontAfter;
        char const* frontType;
    };
    Case const cases[] = {
        {2, 2, 1, "green"},  // the front (last) tab: the new last tab
        {1, 1, 1, "blue"},   // the front tab: the tab that takes its place
        {2, 0, 1, "blue"},   // a tab before the front one: the same panel stays in front
        {0, 2, 0, "red"},    // a tab after the front one: nothing changes
        {-1, 1, -1, ""},     // no front tab stays no front tab
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.detach);
        WorkspaceFrame* const frame = StartWith("red");
        mWorkspace->NewTabInFocused("green");
        mWorkspace->NewTabInFocused("blue");
        frame->BringTabToFront(static_cast<unsigned long>(c.front));
        EXPECT_EQ(frame->GetTabWell()->GetFrontmost(), c.front);
        boost::intrusive_ptr<TabPanel> detached = frame->DetachTabPanel(c.detach);
        ASSERT_TRUE(detached);
        EXPECT_EQ(detached->GetFrame(), nullptr);
        EXPECT_FALSE(detached->UI_IsShown());
        EXPECT_EQ(frame->GetTabCount(), 2u);
        EXPECT_EQ(frame->GetTabWell()->GetTabCount(), 2u);
        EXPECT_EQ(frame->GetTabWell()->GetFrontmost(), c.frontAfter);
        TabPanel* const front = frame->GetFrontTabPanel();
        EXPECT_EQ(front != nullptr ? front->GetTabType() : std::string(), c.frontType);
        for (unsigned long i = 0; i < 2; ++i) {
            TabPanel* const panel = frame->GetTabPanel(i);
            EXPECT_EQ(panel->UI_IsShown(), panel == front);
            EXPECT_EQ(frame->GetTabWell()->GetTabItem(i)->GetName(),
                      moxcore::UTF8to16(panel->GetTabType()));
        }
        Main()->RemoveFrame(frame, false);
    }

    // The last tab: no front tab is left, and nothing to detach afterwards.
    WorkspaceFrame* const frame = StartWith("red");
    EXPECT_TRUE(frame->DetachTabPanel(0));
    EXPECT_EQ(frame->GetFrontTabPanel(), nullptr);
    EXPECT_FALSE(frame->GetTabWell()->FrontmostIsValid());
    EXPECT_FALSE(frame->DetachTabPanel(0));
    EXPECT_EQ(frame->GetTabPanel(0), nullptr);
}

TEST_F(SplitTreeTest, DetachingTheFocusedTabGivesTheFocusToTheNewFrontTab) {
    WorkspaceFrame* const frame = StartWith("red");
    mWorkspace->NewTabInFocused("green");
    ASSERT_EQ(mWorkspace->GetFocusedTabPanel(), frame->GetTabPanel(1));
    boost::intrusive_ptr<TabPanel> green = frame->DetachTabPanel(1);
    EXPECT_EQ(mWorkspace->GetFocusedTabPanel(), frame->GetTabPanel(0));
    EXPECT_FALSE(green->UI_HasKeyboardFocus(false));

    // Another frame's panel keeps the focus when a tab goes elsewhere.
    boost::intrusive_ptr<WorkspaceFrame> other =
        mWorkspace->NewFrameInFocused("blue", LM::kInsertRight);
    other->AddTab(green);
    mWorkspace->SetFocusedTabPanel(frame->GetTabPanel(0));
    other->DetachTabPanel(1);
    EXPECT_EQ(mWorkspace->GetFocusedTabPanel(), frame->GetTabPanel(0));
}

TEST_F(SplitTreeTest, MergingAFrameTakesAllItsTabsAndLeavesItEmpty) {
    WorkspaceFrame* const frame = StartWith("red");
    boost::intrusive_ptr<WorkspaceFrame> other =
        mWorkspace->NewFrameInFocused("green", LM::kInsertRight);
    other->AddTab("blue");
    frame->AddTabs(other.get());
    EXPECT_EQ(other->GetTabCount(), 0u);
    EXPECT_EQ(other->GetTabWell()->GetTabCount(), 0u);
    EXPECT_FALSE(other->HasHiddenTabs());
    EXPECT_EQ(TabTypes(frame), (std::vector<std::string>{"red", "green", "blue"}));
    EXPECT_EQ(frame->GetFrontTabPanel()->GetTabType(), "blue");
    for (unsigned long i = 0; i < frame->GetTabCount(); ++i) {
        EXPECT_EQ(frame->GetTabPanel(i)->GetFrame(), frame);
    }
}

TEST_F(SplitTreeTest, TheFocusLinesAreDrawnOnTheFocusedFrameOnly) {
    WorkspaceFrame* const left = StartWith("red");
    boost::intrusive_ptr<WorkspaceFrame> right =
        mWorkspace->NewFrameInFocused("green", LM::kInsertRight);
    win32::automation::PumpUntilIdle();
    ColorRGBA const focus = moxui::ui::GetColor(14);
    ColorRGBA const border = moxui::ui::GetColor(0);
    // A point in each frame's bottom strip, under the panel's middle.
    auto bottomStrip = [](WorkspaceFrame* f) {
        RectT<long> const panel = f->GetTabPanelFrameGlobalRect();
        return PointT<long>(panel.left + panel.width / 2, panel.top + panel.height);
    };
    auto shows = [&](WorkspaceFrame* f, ColorRGBA const& colour) {
        PointT<long> const p = bottomStrip(f);
        return Shows(ScreenPixel(p.x, p.y), colour);
    };
    EXPECT_TRUE(shows(right.get(), focus));
    EXPECT_TRUE(shows(left, border));

    // A click in the left panel moves the focus and the lines.
    RectT<long> const panel = left->GetTabPanelFrameGlobalRect();
    ClickAt(PointT<long>(panel.left + 20, panel.top + 20));
    EXPECT_EQ(mWorkspace->GetFocusedTabPanel(), left->GetFrontTabPanel());
    EXPECT_TRUE(shows(left, focus));
    EXPECT_TRUE(shows(right.get(), border));
}

TEST_F(SplitTreeTest, TabsWrapOntoMoreRowsAndThePanelMakesRoom) {
    RectT<long> const narrow(100, 100, 260, 300);
    boost::intrusive_ptr<TopLevelWindow> w = mWorkspace->AddTopLevelWindow(false, &narrow);
    WorkspaceFrame* const frame = w->CreateRootFrame("red", true, false).get();
    long const row = moxui::controls::UI_TabWell::kTabRowHeight;
    EXPECT_EQ(frame->GetTabWellRect().height, row);
    RectT<long> const oneRow = frame->GetTabPanelRect();
    for (char const* type : {"green", "blue", "yellow", "red", "green", "blue", "yellow", "red"}) {
        frame->AddTab(moxcore::UTF8String(type));
    }
    long const height = frame->GetTabWellRect().height;
    ASSERT_GT(height, row);
    EXPECT_EQ(height % row, 0);
    RectT<long> const wrapped = frame->GetTabPanelRect();
    EXPECT_EQ(wrapped.top, oneRow.top + height - row);
    EXPECT_EQ(wrapped.top + wrapped.height, oneRow.top + oneRow.height);
    // Every panel fills the new area and the tabs do not overlap the panel.
    for (unsigned long i = 0; i < frame->GetTabCount(); ++i) {
        EXPECT_EQ(frame->GetTabPanel(i)->UI_GetLocalRect(true),
                  RectT<long>(0, 0, wrapped.width, wrapped.height));
        RectT<long> tab;
        frame->GetTabRect(i, tab);
        EXPECT_LE(tab.top + tab.height, wrapped.top);
    }
    EXPECT_EQ(frame->GetTabPanelFrameGlobalRect(), frame->UI_LocalToGlobal(wrapped));
}

TEST_F(SplitTreeTest, TabHitTestsAreHalfOpenAndSkipEmptyRectangles) {
    WorkspaceFrame* const frame = StartWith("red");
    mWorkspace->NewTabInFocused("green");
    RectT<long> const well = frame->GetTabWellGlobalRect();
    RectT<long> second;
    frame->GetTabRect(1, second);
    RectT<long> const g = frame->UI_LocalToGlobal(second);
    unsigned long index = 99;
    EXPECT_TRUE(frame->GetTabIndexFromPos(PointT<long>(g.left, g.top), &index));
    EXPECT_EQ(index, 1u);
    EXPECT_FALSE(frame->GetTabIndexFromPos(PointT<long>(well.left + well.width, g.top), &index));
    EXPECT_FALSE(frame->GetTabIndexFromPos(PointT<long>(g.left, well.top + well.height), &index));
    // Captured rectangles: an empty one never matches.
    std::vector<RectT<long>> rects = frame->GetTabRects();
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_TRUE(
        frame->GetTabInsertIndexFromPos(PointT<long>(g.left + 1, g.top + 1), &index, &rects));
    EXPECT_EQ(index, 1u);
    rects[1].width = 0;
    EXPECT_FALSE(
        frame->GetTabInsertIndexFromPos(PointT<long>(g.left + 1, g.top + 1), &index, &rects));
}

TEST_F(SplitTreeTest, SizesConvertBetweenPanelAndFrame) {
    WorkspaceFrame* const frame = StartWith("yellow");
    long const well = moxui::controls::UI_TabWell::kTabRowHeight;
    long const edges = frame->GetEdgeSize(0) + frame->GetEdgeSize(2);
    long const edgesY = frame->GetEdgeSize(1) + frame->GetEdgeSize(3);
    PointT<long> s(200, 120);
    frame->ConvertTabToFrameSize(s);
    EXPECT_EQ(s, PointT<long>(200 + edges, 120 + edgesY + well));
    frame->ConvertFrameToTabSize(s);
    EXPECT_EQ(s, PointT<long>(200, 120));
    EXPECT_EQ(frame->GetMinimumSize(),
              PointT<long>(mWorkspace->GetTabMinWidth() + edges, edgesY + well));

    // Snap sizes of the front panel: a zero component stays zero.
    Register("tall", Yellow(), {PointT<long>(0, 120), PointT<long>(250, 0)});
    frame->AddTab(moxcore::UTF8String("tall"));
    std::vector<PointT<long>> snaps;
    frame->GetSnapSizes(snaps);
    EXPECT_EQ(snaps, (std::vector<PointT<long>>{PointT<long>(0, 120 + edgesY + well),
                                                PointT<long>(250 + edges, 0)}));
    // None without a front panel.
    frame->BringTabToFront(static_cast<unsigned long>(-1));
    snaps.clear();
    frame->GetSnapSizes(snaps);
    EXPECT_TRUE(snaps.empty());
}

TEST_F(SplitTreeTest, TheLockBoxAndRenamingShowOnTheTab) {
    class LockPanel : public ColourPanel {
    public:
        using ColourPanel::ColourPanel;
        bool IsLockable() const override { return true; }
    };
    HookLog* log = &mLog;
    mWorkspace->RegisterTabCreator(new FunctionCreator(
        "lock",
        [=](Workspace* w, WorkspaceFrameBase* f) -> TabPanel* {
            return new LockPanel(w, f, "lock", Red(), {}, log);
        },
        log));
    WorkspaceFrame* const frame = StartWith("lock");
    TabPanel* const panel = frame->GetTabPanel(0);
    EXPECT_TRUE(frame->GetTabWell()->GetTabItem(0)->IsLockable());
    EXPECT_FALSE(frame->GetTabWell()->GetTabItem(0)->IsLocked());
    RectT<long> const box(0, 0, 1, 1);
    frame->HandleTabItemAction(moxui::controls::kTabActionLock, 0, &box);
    EXPECT_TRUE(panel->GetLocked());
    EXPECT_TRUE(frame->GetTabWell()->GetTabItem(0)->IsLocked());
    frame->HandleTabItemAction(moxui::controls::kTabActionLock, 0, &box);
    EXPECT_FALSE(frame->GetTabWell()->GetTabItem(0)->IsLocked());

    panel->SetName(u"Renamed");
    EXPECT_EQ(frame->GetTabWell()->GetTabItem(0)->GetName(), u"Renamed");
    // Show and hide actions past the last tab change nothing.
    frame->HandleTabItemAction(moxui::controls::kTabActionHidePanel, 1, &box);
    frame->HandleTabItemAction(moxui::controls::kTabActionShowPanel, 5, &box);
    EXPECT_TRUE(panel->UI_IsShown());
}

TEST_F(SplitTreeTest, TheNearestVisibleSiblingIsTheOneShownFrameThatWouldTakeThePlace) {
    // red | green, then blue below green.
    WorkspaceFrame* const red = StartWith("red");
    boost::intrusive_ptr<WorkspaceFrame> green =
        mWorkspace->NewFrameInFocused("green", LM::kInsertRight);
    DropZone::DropType type = DropZone::kDropNone;
    EXPECT_EQ(red->GetNearestVisibleSibling(type), green.get());
    EXPECT_EQ(type, DropZone::kDropRight);
    EXPECT_EQ(green->GetNearestVisibleSibling(type), red);
    EXPECT_EQ(type, DropZone::kDropLeft);

    boost::intrusive_ptr<WorkspaceFrame> blue =
        mWorkspace->NewFrameInFocused("blue", LM::kInsertBottom);
    EXPECT_EQ(green->GetNearestVisibleSibling(type), blue.get());
    EXPECT_EQ(type, DropZone::kDropBottom);
    EXPECT_EQ(blue->GetNearestVisibleSibling(type), green.get());
    EXPECT_EQ(type, DropZone::kDropTop);
    // Two shown frames beside red: none would take its place alone.
    EXPECT_EQ(red->GetNearestVisibleSibling(type), nullptr);
    // With green hidden, blue alone is left there; a frame found below a child splitter takes
    // its side from that splitter's orientation.
    green->ShowFrame(false);
    EXPECT_EQ(red->GetNearestVisibleSibling(type), blue.get());
    EXPECT_EQ(type, DropZone::kDropTop);
    // A root frame alone has none.
    boost::intrusive_ptr<TopLevelWindow> w = mWorkspace->AddTopLevelWindow(false, nullptr);
    EXPECT_EQ(w->CreateRootFrame("red", false, false)->GetNearestVisibleSibling(type), nullptr);
}

TEST_F(SplitTreeTest, FramesAreFoundByLeafAndByPointOneInsideTheirInterior) {
    WorkspaceFrame* const red = StartWith("red");
    boost::intrusive_ptr<WorkspaceFrame> green =
        mWorkspace->NewFrameInFocused("green", LM::kInsertRight);
    TopLevelWindow* const main = Main();
    EXPECT_EQ(main->GetFrameFromLMFrame(green->GetLMFrame()), green.get());
    EXPECT_EQ(main->GetFrameFromLMFrame(nullptr), nullptr);
    RectT<long> const interior = red->UI_LocalToGlobal(red->GetFrameRect());
    long const y = interior.top + 50;
    EXPECT_EQ(main->GetFrameFromPos(PointT<long>(interior.left + 1, y)), red);
    EXPECT_EQ(main->GetFrameFromPos(PointT<long>(interior.left, y)), nullptr);
    EXPECT_EQ(main->GetFrameFromPos(PointT<long>(interior.left + interior.width - 1, y)), nullptr);
    EXPECT_EQ(main->GetFrameFromPos(PointT<long>(interior.left + interior.width - 2, y)), red);
    // A hidden frame is not found; the window still has a root frame.
    red->ShowFrame(false);
    EXPECT_EQ(main->GetFrameFromPos(PointT<long>(interior.left + 10, y)), nullptr);
    EXPECT_EQ(main->GetRootFrame(), green.get());
    green->ShowFrame(false);
    EXPECT_EQ(main->GetRootFrame(), green.get());
}

TEST_F(SplitTreeTest, RemovingAFrameMovesTheFocusToTheNearestEarlierFrame) {
    WorkspaceFrame* const red = StartWith("red");
    boost::intrusive_ptr<WorkspaceFrame> green =
        mWorkspace->NewFrameInFocused("green", LM::kInsertRight);
    boost::intrusive_ptr<WorkspaceFrame> blue =
        mWorkspace->NewFrameInFocused("blue", LM::kInsertBottom);
    TopLevelWindow* const main = Main();
    ASSERT_EQ(mWorkspace->GetFocusedTabPanel(), blue->GetFrontTabPanel());
    main->RemoveFrame(blue, false);
    EXPECT_EQ(mWorkspace->GetFocusedTabPanel(), green->GetFrontTabPanel());
    ExpectFramesFollowTheEngine(main);
    // The first frame has no earlier one: the focus stays where it is.
    mWorkspace->SetFocusedTabPanel(red->GetFrontTabPanel());
    main->RemoveFrame(red, false);
    EXPECT_EQ(mWorkspace->GetFocusedTabPanel(), nullptr);
    ExpectFramesFollowTheEngine(main);
}

TEST_F(SplitTreeTest, ResizingTheHostWindowLaysTheTreeOutAgain) {
    WorkspaceFrame* const red = StartWith("red");
    mWorkspace->NewFrameInFocused("green", LM::kInsertRight);
    mWorkspace->NewFrameInFocused("blue", LM::kInsertBottom);
    (void)red;
    RECT r = ScreenRect(mHost);
    SetWindowPos(mHost, nullptr, r.left, r.top, r.right - r.left + 200, r.bottom - r.top + 100,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    win32::automation::PumpUntilIdle();
    EXPECT_EQ(Main()->GetLayoutManager()->GetContainingRect(),
              RectT<long>(0, 0, kClientWidth + 200, kClientHeight + 100));
    ExpectFramesFollowTheEngine(Main());
    mWorkspace->ReLayoutTopLevelWindows();
    ExpectFramesFollowTheEngine(Main());
}

// After each resize the window shows what it shows when drawn afresh: what a frame, its tab
// well and its container ask to be drawn again covers all that changed (borders, focus lines,
// tabs that wrap or narrow, the strips a window gained).
TEST_F(SplitTreeTest, AResizedWindowShowsWhatItShowsWhenDrawnAfresh) {
    WorkspaceFrame* const red = StartWith("red");
    for (char const* type : {"green", "blue", "yellow"}) {
        mWorkspace->NewTabInFocused(type);
    }
    mWorkspace->NewFrameInFocused("green", LM::kInsertRight);
    mWorkspace->NewTabInFocused("blue");
    mWorkspace->NewFrameInFocused("blue", LM::kInsertBottom);
    mWorkspace->SetFocusedTabPanel(red->GetFrontTabPanel());
    win32::automation::PumpUntilIdle();
    auto shot = [this] { return ClientScreenBytes(mHost); };
    RECT const start = ScreenRect(mHost);
    long const w = start.right - start.left;
    long const h = start.bottom - start.top;
    // Narrower (the red frame's tabs wrap), wider, lower only, back to the start.
    long const sizes[][2] = {
        {w - 350, h}, {w - 320, h - 60}, {w + 40, h - 60}, {w + 40, h + 30}, {w, h}};
    for (auto const& size : sizes) {
        SCOPED_TRACE(size[0]);
        SetWindowPos(mHost, nullptr, start.left, start.top, static_cast<int>(size[0]),
                     static_cast<int>(size[1]), SWP_NOZORDER | SWP_NOACTIVATE);
        win32::automation::PumpUntilIdle();
        std::vector<unsigned char> const resized = shot();
        RedrawWindow(mHost, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        win32::automation::PumpUntilIdle();
        EXPECT_TRUE(resized == shot()) << "the resized window differs from a fresh drawing";
    }
}

TEST_F(SplitTreeTest, ATreeBuiltInCodeIsInstalledAndTheStaticElementsStay) {
    TopLevelWindow* const main = Main();
    main->SetStaticElement(moxcore::UTF8String("toolbar"), LM::kInsertTop, true);
    StartWith("red");
    // left | (top / bottom), built by hand.
    LayoutManager* const lm = main->GetLayoutManager();
    std::vector<boost::intrusive_ptr<WorkspaceFrame>> frames = {main->CreateWorkspaceFrame("red"),
                                                                main->CreateWorkspaceFrame("green"),
                                                                main->CreateWorkspaceFrame("blue")};
    auto* holder = new Splitter(lm, false);
    auto* vertical = new Splitter(lm, true);
    auto* horizontal = new Splitter(lm, false);
    holder->SetLeftOrTop(vertical);
    vertical->SetParent(holder);
    vertical->SetLeftOrTop(frames[0]->GetLMFrame());
    frames[0]->GetLMFrame()->SetParent(vertical);
    vertical->SetRightOrBottom(horizontal);
    horizontal->SetParent(vertical);
    horizontal->SetLeftOrTop(frames[1]->GetLMFrame());
    frames[1]->GetLMFrame()->SetParent(horizontal);
    horizontal->SetRightOrBottom(frames[2]->GetLMFrame());
    frames[2]->GetLMFrame()->SetParent(horizontal);
    main->ResetRootFrame(holder, frames, false);
    lm->ReLayout(false, true, false);
    win32::automation::PumpUntilIdle();

    EXPECT_EQ(main->GetFrameCount(), 3u);
    EXPECT_TRUE(main->HasStaticElement(LM::kInsertTop));
    EXPECT_NE(main->GetStaticElement(LM::kInsertTop), nullptr);
    ExpectFramesFollowTheEngine(main);
    // The tree lies below the tool bar.
    EXPECT_EQ(NativeInWindow(frames[0].get()).top, 30);
}

}  // namespace
}  // namespace moxworkspace::testing
