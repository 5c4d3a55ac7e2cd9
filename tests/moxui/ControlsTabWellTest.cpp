// The tab well and the tabless dragger driven through the virtual desktop: layout and wrapping,
// the actions each gesture raises, front-tab changes, and drags that take the mouse capture.
#include <vector>

#include "platform/moxui/controls/UI_TabWell.h"
#include "platform/moxui/controls/UI_TablessDragger.h"
#include "platform/moxui/drawing/ThemeColors.h"
#include "tests/moxui/DesktopFixture.h"
#include "tests/moxui/Pixels.h"

namespace moxui::testing {
namespace {

using controls::TabItemAction;
using controls::UI_TabWell;
using win32::automation::MouseButton;
using win32::automation::PumpUntilIdle;

// One call of the well's callback. The rectangle is copied, so it can be read after the call has
// returned; a call without one is stored with a default rectangle.
struct Action {
    TabItemAction action;
    unsigned long index;
    RectT<long> rect;
};

// The well sits at the window's own corner, so adding kLeft and kTop turns a place in the well
// into one on the screen. A part of a tab needs two steps: InWell adds the tab's corner, then
// Global adds the window's.
class TabWellTest : public DesktopTest {
protected:
    static constexpr long kLeft = 100;
    static constexpr long kTop = 100;

    TabWellTest() {
        window = MakeWindow(RectT<long>(kLeft, kTop, 600, 300));
        well = new UI_TabWell(
            [this](TabItemAction a, unsigned long i, RectT<long> const* r) {
                // Recorded before onAction runs, so the action is in the list even when that
                // function takes the mouse capture in the middle of the press.
                actions.push_back(Action{a, i, r ? *r : RectT<long>()});
                if (onAction) {
                    onAction(a, i);
                }
            },
            /*withFlyout=*/true);
        char16_t const* names[] = {u"One", u"Two", u"Three", u"Four", u"Five"};
        for (unsigned long i = 0; i < 5; ++i) {
            well->AddTab(i, names[i], /*closable=*/true, /*layoutNow=*/true);
        }
        // The tabs were added while the well had no size, so giving it one has to lay them out
        // again. At a width of 600 all five fit on one row.
        well->UI_SetLocalRectF(RectT<float>(0, 0, 600, 22));
        well->UI_Show(true);
        window->ChildPushBack(well);
        PumpUntilIdle();
    }

    // The middle of a part of tab `i`, on the screen.
    PointT<long> Global(RectT<float> const& partInWell) const {
        // The fraction is cut off before the window's corner is added, so the result is a whole
        // screen pixel: a part with left 10 and width 15 has its middle at 17.5, which becomes 17
        // and then 117.
        return PointT<long>(kLeft + static_cast<long>(partInWell.left + partInWell.width / 2),
                            kTop + static_cast<long>(partInWell.top + partInWell.height / 2));
    }
    // The box rectangles of a tab item are relative to that item, so they have to be moved by its
    // corner before they can be clicked.
    RectT<float> InWell(unsigned long i, RectT<float> const& partInItem) const {
        RectT<float> const r = well->GetTabItem(i)->UI_GetLocalRectF();
        return partInItem.Offset(r.left, r.top);
    }
    // A strip 6 wide that begins 4 from the tab's left edge. A press there counts as one on the
    // tab itself and not on one of its boxes.
    RectT<float> Body(unsigned long i) const {
        RectT<float> const r = well->GetTabItem(i)->UI_GetLocalRectF();
        return RectT<float>(r.left + 4, r.top, 6, r.height);
    }

    boost::intrusive_ptr<TestWindow> window;
    boost::intrusive_ptr<UI_TabWell> well;
    std::vector<Action> actions;
    std::function<void(TabItemAction, unsigned long)> onAction;
};

TEST_F(TabWellTest, TabsWrapOntoRowsAndLongNamesEndInAnEllipsis) {
    EXPECT_EQ(well->GetTabWellHeight(600), UI_TabWell::kTabRowHeight);
    // A well without width still reports one full row and no scroll-bar height.
    EXPECT_EQ(well->GetTabWellHeight(0), UI_TabWell::kTabRowHeight);
    EXPECT_EQ(well->GetTabScrollbarHeight(0), 0);
    EXPECT_EQ(well->GetTabWellMinHeight(), UI_TabWell::kTabRowHeight);
    float right = 0;
    for (unsigned long i = 0; i < well->GetTabCount(); ++i) {
        RectT<float> const r = well->GetTabItem(i)->UI_GetLocalRectF();
        // Tabs may touch but not overlap. Comparing each with the one before works only while all
        // are on one row, since a wrapped tab starts again at the left.
        EXPECT_GE(r.left, right) << "tab " << i << " overlaps the one before";
        right = r.GetRight();
    }
    // Narrow: more rows, and the scroll-bar height is what the rows beyond the first take.
    long const narrow = well->GetTabWellHeight(120);
    EXPECT_GE(narrow, 3 * UI_TabWell::kTabRowHeight);
    EXPECT_EQ(well->GetTabScrollbarHeight(120),
              static_cast<short>(narrow - UI_TabWell::kTabRowHeight));
    well->UI_SetLocalRectF(RectT<float>(0, 0, 120, static_cast<float>(narrow)));
    EXPECT_GT(well->GetTabItem(4)->UI_GetLocalRectF().top,
              well->GetTabItem(0)->UI_GetLocalRectF().top);

    // Renamed while the well is narrow and measured after it is wide again, so it is the limit
    // kMaxTabWidth that cuts the name and not the well. The neighbour's name stays whole.
    well->UpdateTabName(1, u"A name far too long to be shown whole on any tab of this well");
    well->UI_SetLocalRectF(RectT<float>(0, 0, 600, 22));
    EXPECT_EQ(well->GetTabItem(1)->UI_GetLocalRectF().width, UI_TabWell::kMaxTabWidth);
    std::u16string const shown = well->GetTabItem(1)->GetDisplayedName();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), u'\u2026');
    EXPECT_EQ(well->GetTabItem(0)->GetDisplayedName(), u"One");
}

TEST_F(TabWellTest, GesturesRaiseTheirActionsWithGlobalRectangles) {
    // Both boxes have to be switched on before the table below reads their rectangles.
    well->SetMultitab(2, true);
    well->SetLockable(3, true);
    // The gripper and the flyout button report the front tab, hence index 1 in their cases. The
    // press on tab 4 in the first case raises only its action and leaves tab 1 in front, on which
    // those later cases rely.
    well->SetFrontmost(1);
    // Changing the front tab raises show and hide actions of its own, which are not part of the
    // gestures.
    actions.clear();
    auto* item2 = well->GetTabItem(2);
    auto* item3 = well->GetTabItem(3);
    auto* flyout = well->GetFlyout();
    RectT<float> const fr = flyout->UI_GetLocalRectF();
    struct Case {
        char const* what;
        RectT<float> where;  // in the well
        MouseButton button;
        TabItemAction action;
        unsigned long index;
        bool pressPointRect;  // the rectangle starts at the press point (else: the part's own)
    };
    Case const cases[] = {
        {"press on a tab", Body(4), MouseButton::Left, controls::kTabActionPress, 4, true},
        {"right click", Body(0), MouseButton::Right, controls::kTabActionContextClick, 0, true},
        {"gripper", flyout->GetGripperRect().Offset(fr.left, fr.top), MouseButton::Left,
         controls::kTabActionGripper, 1, true},
        {"flyout button", flyout->GetButtonRect().Offset(fr.left, fr.top), MouseButton::Left,
         controls::kTabActionFlyout, 1, false},
        {"multi-pane box", InWell(2, item2->GetMultiPaneBoxRect()), MouseButton::Left,
         controls::kTabActionMultiPane, 2, false},
        {"close box", InWell(2, item2->GetCloseBoxRect()), MouseButton::Left,
         controls::kTabActionClose, 2, false},
        {"lock box", InWell(3, item3->GetLockBoxRect()), MouseButton::Left,
         controls::kTabActionLock, 3, false},
    };
    for (Case const& c : cases) {
        actions.clear();
        PointT<long> const p = Global(c.where);
        win32::automation::ClickAt(static_cast<LONG>(p.x), static_cast<LONG>(p.y), c.button);
        PumpUntilIdle();
        // Exactly one action for the whole click: a box does not also report a press on the tab
        // beneath it, and the release of a tab press adds nothing.
        ASSERT_EQ(actions.size(), 1u) << c.what;
        EXPECT_EQ(actions[0].action, c.action) << c.what;
        EXPECT_EQ(actions[0].index, c.index) << c.what;
        if (c.pressPointRect) {
            EXPECT_EQ(actions[0].rect.GetTopLeft(), p) << c.what;
        } else {
            // The parts are laid out in floats, while the callback gives whole screen pixels, so
            // the expected rectangle is moved to the screen and then rounded.
            EXPECT_EQ(actions[0].rect, RoundRect(c.where.Offset(kLeft, kTop))) << c.what;
        }
        EXPECT_EQ(mManager->GetInputCapture(), nullptr) << c.what;
    }
}

TEST_F(TabWellTest, BoxesActOnlyWhenReleasedInside) {
    PointT<long> const p = Global(InWell(0, well->GetTabItem(0)->GetCloseBoxRect()));
    win32::automation::MoveMouse(static_cast<LONG>(p.x), static_cast<LONG>(p.y));
    win32::automation::MouseDown();
    PumpUntilIdle();
    // The capture is what lets the well hear the release 40 pixels lower, outside its height of
    // 22, and drop the press.
    EXPECT_NE(mManager->GetInputCapture(), nullptr);
    win32::automation::MoveMouse(static_cast<LONG>(p.x), static_cast<LONG>(p.y + 40));
    win32::automation::MouseUp();
    PumpUntilIdle();
    EXPECT_TRUE(actions.empty());
    EXPECT_EQ(mManager->GetInputCapture(), nullptr);
    // The manager's capture and the one Windows keeps for the thread are separate, and both have
    // to be free again.
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(TabWellTest, FrontChangesHideTheOldPanelAndShowTheNew) {
    well->SetFrontmost(2);
    actions.clear();
    well->SetFrontmost(4);
    // The order is part of the rule: the old panel is hidden before the new one is shown.
    ASSERT_EQ(actions.size(), 2u);
    EXPECT_EQ(actions[0].action, controls::kTabActionHidePanel);
    EXPECT_EQ(actions[0].index, 2u);
    EXPECT_EQ(actions[1].action, controls::kTabActionShowPanel);
    EXPECT_EQ(actions[1].index, 4u);

    actions.clear();
    // An index of -1 held as unsigned long has all bits set, and the cast back to long gives -1,
    // which means no front tab. There is no new panel to show, so only the hide action follows.
    well->SetFrontmost(static_cast<long>(static_cast<unsigned long>(-1)));
    EXPECT_FALSE(well->FrontmostIsValid());
    EXPECT_EQ(well->GetFrontmost(), -1);
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0].action, controls::kTabActionHidePanel);

    // The front tab stays the same tab through moves and removals before it.
    well->SetFrontmost(3);
    // The front tab Four moves from 3 to 0 and stays in front under its new index. The next move
    // takes place wholly behind it and leaves the index at 0.
    well->MoveTab(3, 0);
    EXPECT_EQ(well->GetFrontmost(), 0);
    EXPECT_EQ(well->GetTabItem(0)->GetName(), u"Four");
    well->MoveTab(1, 4);
    EXPECT_EQ(well->GetFrontmost(), 0);
    // Index 2 is now Three. Removing tab 0 before it moves it down to 1; removing tab 1 then takes
    // the front tab itself, and no other tab steps into its place.
    well->SetFrontmost(2);
    well->RemoveTab(0);
    EXPECT_EQ(well->GetFrontmost(), 1);
    well->RemoveTab(1);
    EXPECT_EQ(well->GetFrontmost(), -1);
    EXPECT_EQ(well->GetTabCount(), 3u);
}

TEST_F(TabWellTest, ADragStartedFromAPressSurvivesTheButtonUp) {
    auto other = MakeWindow(RectT<long>(800, 100, 200, 200));
    HWND const dragWindow = other->GetPlatformWindow(false);
    bool startDrag = false;
    onAction = [&](TabItemAction a, unsigned long) {
        if (a == controls::kTabActionPress && startDrag) {
            // Runs inside the press action, so the capture changes hands while the well is still
            // handling the button-down.
            SetCapture(dragWindow);  // what a tab dragger's Begin does
        }
    };
    struct Case {
        bool drag;
    };
    // The turn without a drag is the comparison: there the well holds the press until the button
    // goes up.
    for (Case const c : {Case{false}, Case{true}}) {
        startDrag = c.drag;
        PointT<long> const p = Global(Body(1));
        win32::automation::MoveMouse(static_cast<LONG>(p.x), static_cast<LONG>(p.y));
        win32::automation::MouseDown();
        PumpUntilIdle();
        if (c.drag) {
            EXPECT_EQ(mManager->GetInputCapture(), nullptr) << "the well kept a capture";
            EXPECT_EQ(GetCapture(), dragWindow);
        } else {
            EXPECT_NE(mManager->GetInputCapture(), nullptr) << "the well holds the press";
        }
        // The move leaves the well, which is only 22 high, before the button is released.
        win32::automation::MoveMouse(static_cast<LONG>(p.x + 30), static_cast<LONG>(p.y + 50));
        win32::automation::MouseUp();
        PumpUntilIdle();
        // After a drag has begun, the button-up must not take the capture from the drag window;
        // without one, nothing may be left captured.
        EXPECT_EQ(GetCapture(), c.drag ? dragWindow : nullptr) << "drag " << c.drag;
        EXPECT_EQ(mManager->GetInputCapture(), nullptr);
        // The drag window never lets go by itself here, and a capture left behind would draw the
        // mouse input of whatever runs next.
        ReleaseCapture();
    }
}

TEST_F(TabWellTest, TheFrontTabIsPaintedInThePanelColour) {
    well->SetFrontmost(1);
    PumpUntilIdle();
    // The shot covers exactly the well, so a position in the well is also a position in the
    // picture and needs no window offset.
    cairo_surface_t* shot =
        win32::automation::Screenshot(RECT{kLeft, kTop, kLeft + 600, kTop + 22});
    auto at = [&](unsigned long i) {
        RectT<float> const b = Body(i);
        return PixelAt(shot, static_cast<int>(b.left + 1), 18);
    };
    drawbot::ColorRGBA const front = GetColor(ui::kColorPanelBackground);
    drawbot::ColorRGBA const back = GetColor(ui::kColorControlFacePressed);
    // To255 brings the theme's colour parts to the scale of the screenshot's pixels.
    EXPECT_TRUE(Near(at(1), To255(front.red), To255(front.green), To255(front.blue))) << at(1);
    EXPECT_TRUE(Near(at(0), To255(back.red), To255(back.green), To255(back.blue))) << at(0);
    cairo_surface_destroy(shot);
}

TEST_F(TabWellTest, TheTablessDraggerReportsPressesAtThePressPoint) {
    std::vector<Action> got;
    boost::intrusive_ptr<controls::UI_TablessDragger> dragger(new controls::UI_TablessDragger(
        [&got](TabItemAction a, unsigned long i, RectT<long> const* r) {
            got.push_back(Action{a, i, *r});
        }));
    dragger->UI_SetLocalRectF(RectT<float>(0, 100, 6, 150));
    dragger->UI_Show(true);
    window->ChildPushBack(dragger);
    PumpUntilIdle();
    // The dragger covers x 100 to 106 and y 200 to 350 on the screen, so this click at (103, 220)
    // and the right click at (102, 300) both hit it.
    ClickAt(kLeft + 3, kTop + 120);
    win32::automation::ClickAt(kLeft + 2, kTop + 200, MouseButton::Right);
    PumpUntilIdle();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].action, controls::kTabActionPress);
    // The corner is the press point and the size is the dragger's own 6 by 150, so the rectangle
    // is not the dragger's place on the screen.
    EXPECT_EQ(got[0].rect, RectT<long>(kLeft + 3, kTop + 120, 6, 150));
    EXPECT_EQ(got[1].action, controls::kTabActionContextClick);
    // A dragger has no tabs, so its index is 0.
    EXPECT_EQ(got[1].index, 0u);
}

}  // namespace
}  // namespace moxui::testing
