// The tools palette as a tab in a frame and along the main window's top: where its items,
// options view, label and workspaces popup go, its preferred sizes, its painting on the
// screen and its gripper, and the errors of its checked look-ups.
#include <cmath>

#include "manager/WorkspacesPopup.h"
#include "platform/moxui/controls/UI_Divider.h"
#include "platform/moxui/drawing/CairoSurface.h"
#include "platform/moxui/drawing/FontP.h"
#include "platform/moxui/drawing/ThemeColors.h"
#include "sharedui/tools/ToolTabDrawGripperFace.h"
#include "sharedui/tools/ToolsContainer.h"
#include "tests/moxsharedui/ToolsFixture.h"

namespace moxworkspace::testing {
namespace {

namespace ui = moxui::ui;
using moxui::controls::UI_Divider;

// Checks the tools palette against exact numbers. Each test opens it through the fixture, as a tab
// in a frame or as a bar along the main window's top, and then reads child rectangles, snap sizes,
// checked look-ups or screenshot pixels. The expected numbers start from the fixture's default
// filling of three buttons and one separator, so a change there shifts most of them. Some tests
// also switch one tab between its two layouts or swap its options view, and expect a new layout
// straight after the call.
constexpr long kUtilityGroup = 105;
// ExpectError compares this code together with the group above, so an error with the same code
// from another group still fails the test.
constexpr long kInvalidTypeConversion = 21;

// The label's text width as the palette measures it.
float LabelWidth(ToolsTab const* tab) {
    // The font comes from the tab's own draw supplier and the standard text style, so the result
    // follows the platform's font instead of a fixed number. Tests that depend on the label add
    // this width to their constants.
    moxui::drawbot::FontP const font(tab->UI_GetDrawSupplier(),
                                     ui::GetFontName(ui::kTextStyleStandard),
                                     ui::GetFontSize(ui::kTextStyleStandard));
    // Rounding up gives whole pixels, which is why SnapSizes can cast the width to long without
    // losing anything.
    return std::ceil(font.GetTextWidth(u"Workspace:"));
}

class ToolsTabTest : public ToolsTest {
protected:
    // Children are addressed by position: 0 is the popup or the host's view, 1 the label, 2 and 3
    // the dividers, 4 the tools container. Adding an options view raises the count to six but
    // leaves 0 to 3 where they were.
    static ui::UI_Node* Child(ToolsTab* tab, unsigned long index) { return tab->GetChild(index); }
    static RectT<float> R(float l, float t, float w, float h) { return RectT<float>(l, t, w, h); }
    // A host's options view.
    static boost::intrusive_ptr<ui::UI_SubView> NewOptionsView() {
        return boost::intrusive_ptr<ui::UI_SubView>(new ui::UI_SubView());
    }
};

TEST_F(ToolsTabTest, ItemsAndSeparatorsFollowEachOtherFromTheLeft) {
    ToolsTab* tab = OpenToolsTab();
    ASSERT_NE(tab, nullptr);
    ui::UI_SubView* tools = tab->GetToolsContainer();
    ASSERT_EQ(tools->GetChildCount(), 4u);
    // A button starts one pixel after the previous right edge: 4 + 24 = 28, so the next is at 29,
    // and 29 + 24 = 53 puts the third at 54.
    EXPECT_EQ(RectOf(tools->GetChild(0)), R(4, 3, 24, 21));
    EXPECT_EQ(RectOf(tools->GetChild(1)), R(29, 3, 24, 21));
    EXPECT_EQ(RectOf(tools->GetChild(2)), R(54, 3, 24, 21));
    // The separator stands three pixels after the last button, 54 + 24 + 3 = 81, and is one pixel
    // wide. Two more pixels after it give the next tool position, 81 + 1 + 2 = 84.
    EXPECT_EQ(RectOf(tools->GetChild(3)), R(81, 3, 1, 21));
    EXPECT_NE(dynamic_cast<UI_Divider*>(tools->GetChild(3)), nullptr);
    EXPECT_EQ(tab->GetNextToolX(), 84.0f);
    for (unsigned long i = 0; i < 4; ++i) {
        EXPECT_TRUE(tools->GetChild(i)->UI_IsShown());
    }
    // Items added later take the size set meanwhile.
    tab->SetToolWidthHeight(30, 25);
    mToolMap->AddButtonToToolTab(tab, NewButton(200, 0));
    // Starts one pixel after the 84 left by the separator and ends at 85 + 30 = 115, which becomes
    // the new next position. The earlier buttons play no part in the new size.
    EXPECT_EQ(RectOf(tools->GetChild(4)), R(85, 3, 30, 25));
    EXPECT_EQ(tab->GetNextToolX(), 115.0f);
}

TEST_F(ToolsTabTest, ChildrenAndIdentity) {
    ToolsTab* tab = OpenToolsTab();
    EXPECT_EQ(tab->UI_GetNodeID(), "ToolsTab");
    EXPECT_EQ(tab->GetToolsContainer()->UI_GetNodeID(), "ToolsContainer");
    EXPECT_EQ(tab->GetToolPictureButton(0)->UI_GetNodeID(), "ToolPictureButton");
    // The count holds only without an options view. The tools and their separator are children of
    // the container, not of the tab.
    ASSERT_EQ(tab->GetChildCount(), 5u);
    EXPECT_NE(dynamic_cast<sharedui::WorkspacesPopup*>(Child(tab, 0)), nullptr);
    auto* label = dynamic_cast<moxui::controls::UI_StaticText*>(Child(tab, 1));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetText(), u"Workspace:");
    EXPECT_NE(dynamic_cast<UI_Divider*>(Child(tab, 2)), nullptr);
    EXPECT_NE(dynamic_cast<UI_Divider*>(Child(tab, 3)), nullptr);
    EXPECT_EQ(Child(tab, 4), tab->GetToolsContainer());
    // A new tab is no border element: the flag's accessor says false.
    EXPECT_FALSE(tab->IsRegularTab());
    EXPECT_TRUE(tab->UI_WantsKeyboardFocus());
    // Called directly on a tab that sits in a frame, so the flag and the focus answers are tested
    // without moving the palette to the window's edge.
    tab->ConvertToBorderElement();
    EXPECT_TRUE(tab->IsRegularTab());
    EXPECT_FALSE(tab->UI_WantsKeyboardFocus());
    EXPECT_FALSE(tab->UI_GainKeyboardFocus());
    tab->ConvertToRegularTab();
    EXPECT_FALSE(tab->IsRegularTab());
}

TEST_F(ToolsTabTest, AHostViewTakesThePlaceOfTheWorkspacesPopup) {
    boost::intrusive_ptr<moxui::controls::UI_StaticText> view(
        new moxui::controls::UI_StaticText(u"Host"));
    ToolsTab* made = nullptr;
    // A creator of its own is needed because the fixture's creator passes nullptr as the last
    // constructor argument, which yields the workspaces popup. This one passes the host's view
    // there instead.
    struct Own : TabCreator {
        Own(moxui::controls::UI_ControlView* v, ToolsTab** out, Manager& m)
            : TabCreator("Own"), view(v), made(out), manager(m) {}
        TabPanel* CreateTabPanel(Workspace* w, WorkspaceFrameBase* f) const override {
            *made = new ToolsTab(manager, w, f, true, "Own", u"Own", nullptr, false, view);
            return *made;
        }
        moxui::controls::UI_ControlView* view;
        // Points at a local of the test body, as the raw view pointer depends on the test's
        // reference. The creator must therefore make no tab after the body has ended.
        ToolsTab** made;
        Manager& manager;
    };
    mWorkspace->RegisterTabCreator(new Own(view.get(), &made, *mNamed));
    mWorkspace->NewTabInFocused("Own");
    win32::automation::PumpUntilIdle();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(Child(made, 0), view.get());
    EXPECT_TRUE(view->UI_IsShown());
}

TEST_F(ToolsTabTest, RegularLayoutStacksToolsAndTheWorkspaceRow) {
    ToolsTab* tab = OpenToolsTab();
    float const W = tab->UI_GetLocalRectF(false).width;
    float const lw = LabelWidth(tab);
    // The popup's right edge lies near lw + 148, so the row needs a reasonably wide tab before the
    // fixed positions below mean anything.
    ASSERT_GT(W, 200.0f);
    // The container takes the tab's full width here, and its height is the tool height 21 plus 6.
    EXPECT_EQ(RectOf(tab->GetToolsContainer()), R(0, 0, W, 27));
    EXPECT_FALSE(Child(tab, 2)->UI_IsShown());
    EXPECT_FALSE(Child(tab, 3)->UI_IsShown());
    EXPECT_TRUE(Child(tab, 1)->UI_IsShown());
    EXPECT_EQ(RectOf(Child(tab, 1)), R(3, 29, lw, 17));
    // The popup begins five pixels after the label's right edge: 3 + lw + 5.
    EXPECT_EQ(RectOf(Child(tab, 0)), R(std::ceil(lw + 8), 29, 140, 17));

    // With an options view: the dividers frame it and the workspace row moves down.
    boost::intrusive_ptr<ui::UI_SubView> options = NewOptionsView();
    tab->SetToolOptionsView(options, 200);
    ASSERT_EQ(tab->GetChildCount(), 6u);
    EXPECT_EQ(tab->GetToolsOptionsContainer(), options.get());
    EXPECT_TRUE(options->UI_IsShown());
    EXPECT_TRUE(Child(tab, 2)->UI_IsShown());
    EXPECT_TRUE(Child(tab, 3)->UI_IsShown());
    EXPECT_EQ(RectOf(Child(tab, 2)), R(5, 27, W - 6, 2));
    EXPECT_EQ(RectOf(Child(tab, 3)), R(5, 57, W - 6, 2));
    // The height 28 fills the gap between the dividers, from 27 + 2 = 29 to 57. The width is the
    // tab's W, not the 200 passed to SetToolOptionsView.
    EXPECT_EQ(RectOf(options.get()), R(3, 29, W, 28));
    EXPECT_EQ(RectOf(Child(tab, 1)), R(3, 64, lw, 17));
    EXPECT_EQ(RectOf(Child(tab, 0)), R(std::ceil(lw + 8), 64, 140, 17));

    // A new view replaces it; none removes it and the row goes back up.
    boost::intrusive_ptr<ui::UI_SubView> other = NewOptionsView();
    tab->SetToolOptionsView(other, 100);
    ASSERT_EQ(tab->GetChildCount(), 6u);
    // The test's own reference keeps the replaced view alive, so its parent can still be asked for
    // after the tab has let go of it.
    EXPECT_EQ(options->UI_GetParentNode(), nullptr);
    tab->SetToolOptionsView(nullptr, 0);
    EXPECT_EQ(tab->GetChildCount(), 5u);
    EXPECT_FALSE(Child(tab, 2)->UI_IsShown());
    EXPECT_FALSE(Child(tab, 3)->UI_IsShown());
    EXPECT_EQ(RectOf(Child(tab, 1)).top, 29.0f);
    EXPECT_EQ(RectOf(Child(tab, 0)).top, 29.0f);
}

TEST_F(ToolsTabTest, RegularTabOnTheScreen) {
    ToolsTab* tab = OpenToolsTab();
    // The screenshot starts at the screen's origin, so global coordinates serve directly as pixel
    // positions.
    RectT<long> const t = ScreenRectOf(tab);
    RectT<long> const brush = ScreenRectOf(tab->GetToolPictureButton(0));
    RectT<long> const popup = ScreenRectOf(Child(tab, 0));
    cairo_surface_t* shot = Shot();
    // The panel colour around the tools and between the rows.
    EXPECT_TRUE(IsTheme(Pixel(shot, t.left + 1, t.top + 1), ui::kColorPanelBackground));
    // Column 200 is right of the last tool, which ends before 84, and row 14 is inside the
    // 27-pixel tools row. The next sample, at row 60, is below the workspace row, which ends at 29
    // + 17 = 46.
    EXPECT_TRUE(IsTheme(Pixel(shot, t.left + 200, t.top + 14), ui::kColorPanelBackground));
    EXPECT_TRUE(IsTheme(Pixel(shot, t.left + 400, t.top + 60), ui::kColorPanelBackground));
    // Each button shows its tool's normal image, centred.
    EXPECT_TRUE(IsColour(Pixel(shot, brush.left + 12, brush.top + 10), HostTools()[0].normal));
    RectT<long> const eraser = ScreenRectOf(tab->GetToolPictureButton(2));
    EXPECT_TRUE(IsColour(Pixel(shot, eraser.left + 12, eraser.top + 10), HostTools()[4].normal));
    // The separator's dark line.
    EXPECT_FALSE(IsTheme(Pixel(shot, t.left + 81, t.top + 12), ui::kColorPanelBackground));
    // The popup is drawn where it was put (not the panel colour in its middle).
    EXPECT_FALSE(IsTheme(Pixel(shot, popup.left + popup.width / 2, popup.top + 1),
                         ui::kColorPanelBackground, 0));
    cairo_surface_destroy(shot);
}

TEST_F(ToolsTabTest, BorderLayoutPutsEverythingInOneRow) {
    ToolsTab* tab = OpenToolsBar();
    ASSERT_NE(tab, nullptr);
    ASSERT_EQ(Main()->GetStaticElement(LayoutManager::kInsertTop), tab);
    EXPECT_TRUE(tab->IsRegularTab());  // the accessor tells the border-element flag
    EXPECT_TRUE(
        dynamic_cast<sharedui::ToolsContainer*>(tab->GetToolsContainer())->IsBorderElement());
    RectT<float> const b = tab->UI_GetLocalRectF(false);
    float const W = b.width, H = b.height;
    float const lw = LabelWidth(tab);
    // Centres the 17-pixel row in the bar, rounds up and moves it down one. With H = 27 this is 5
    // + 1 = 6.
    float const top = std::ceil((H - 17) * 0.5f) + 1;
    // The container reaches 45 pixels past the next tool position, to 129, and is as tall as the
    // bar instead of 27. The 129 recurs below as the left edge of the space for the options view.
    EXPECT_EQ(RectOf(tab->GetToolsContainer()), R(0, 0, 84 + 45, H));
    EXPECT_FALSE(Child(tab, 2)->UI_IsShown());
    EXPECT_FALSE(Child(tab, 3)->UI_IsShown());
    EXPECT_TRUE(Child(tab, 1)->UI_IsShown());
    // The row is measured from the right edge. With W = 800 and a label 70 wide, the label runs
    // from 580 to 650, and the popup from 655 to 795, leaving five pixels at the end.
    float const labelLeft = W - 140 - lw - 10;
    EXPECT_EQ(RectOf(Child(tab, 1)),
              R(std::floor(labelLeft), top, std::ceil(labelLeft + lw) - std::floor(labelLeft), 17));
    EXPECT_EQ(RectOf(Child(tab, 0)), R(std::ceil(W - 140 - 5), top, 140, 17));

    // With an options view that fits, it fills the space between the tools and the label.
    boost::intrusive_ptr<ui::UI_SubView> options = NewOptionsView();
    tab->SetToolOptionsView(options, 200);
    // The width comes from the space left over, not from the 200 requested. With W = 800 and a
    // label of 70 it is 800 - 140 - 70 - 5 - 129 = 456.
    EXPECT_EQ(RectOf(options.get()), R(129, 0, W - 140 - lw - 5 - 129, H));
    EXPECT_TRUE(Child(tab, 1)->UI_IsShown());
    EXPECT_FALSE(Child(tab, 2)->UI_IsShown());

    // Back in a frame it stacks again.
    tab->ConvertToRegularTab();
    EXPECT_EQ(RectOf(tab->GetToolsContainer()), R(0, 0, W, 27));
    // The options view is still set, so its divider returns with the stacked layout although the
    // bar had hidden it.
    EXPECT_TRUE(Child(tab, 2)->UI_IsShown());
}

// A border element whose row leaves too little after the tools for the options view and the
// popup: the label goes, the popup shrinks to what is left, and nothing gets a negative width.
TEST_F(ToolsTabTest, ANarrowBorderElementShrinksThePopupAndHidesTheLabel) {
    ToolsTab* tab = OpenToolsBar();
    float const W = tab->UI_GetLocalRectF(false).width;
    float const H = tab->UI_GetLocalRectF(false).height;
    float const lw = LabelWidth(tab);
    // What is left of the row after the tools container's 129 pixels. The cases are built from it,
    // so they sit on the thresholds whatever the window width or font.
    float const remaining = W - 129;
    struct Case {
        float optionsWidth;
        bool labelShown;
        float popupWidth;
    };
    // The popup gets the remaining space minus five and the requested options width, held between
    // 0 and 140. With W = 800 and a label of 70, 671 pixels remain: a request of 456 fits, 457
    // hides the label, 527 leaves the popup 139, 621 leaves 45, and 701 would leave -35, so it
    // becomes 0.
    Case const cases[] = {
        {remaining - 145 - lw, true, 140},       // everything fits
        {remaining - 145 - lw + 1, false, 140},  // the label does not
        {remaining - 145 + 1, false, 139},       // the popup shrinks
        {remaining - 50, false, 45},             // to what is left
        {remaining + 30, false, 0},              // and no further than nothing
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.optionsWidth);
        boost::intrusive_ptr<ui::UI_SubView> options = NewOptionsView();
        tab->SetToolOptionsView(options, c.optionsWidth);
        EXPECT_EQ(Child(tab, 1)->UI_IsShown(), c.labelShown);
        RectT<float> const popup = RectOf(Child(tab, 0));
        EXPECT_EQ(popup.width, c.popupWidth);
        EXPECT_EQ(popup.left, std::ceil(W - c.popupWidth - 5));
        RectT<float> const o = RectOf(options.get());
        EXPECT_GE(o.width, 0.0f);
        // The label's width is subtracted even in the cases where the label is hidden, and the
        // requested width does not appear. For the 621 request above this gives 800 - 45 - 70 - 5
        // - 129 = 551.
        EXPECT_EQ(o.width, std::max(0.0f, W - c.popupWidth - lw - 5 - 129));
        EXPECT_EQ(o.height, H);
    }
}

TEST_F(ToolsTabTest, BorderElementOnTheScreen) {
    // Without an options view, and narrowed to a window barely wider than the tools.
    for (LONG clientWidth : {800, 180}) {
        SCOPED_TRACE(clientWidth);
        RECT r{static_cast<LONG>(kClientLeft), static_cast<LONG>(kClientTop),
               static_cast<LONG>(kClientLeft + clientWidth),
               static_cast<LONG>(kClientTop + kClientHeight)};
        // Grows the client rectangle by the window's borders and caption, so that the client area,
        // not the whole window, gets the width under test.
        AdjustWindowRectEx(&r, WS_OVERLAPPEDWINDOW, FALSE, 0);
        SetWindowPos(mHost, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     SWP_NOZORDER);
        win32::automation::PumpUntilIdle();
        // The second pass keeps the palette from the first, so it checks a bar that was narrowed
        // by a resize, not one created narrow.
        ToolsTab* tab = mTab != nullptr ? mTab : OpenToolsBar();
        if (clientWidth != 800) {
            // With a tab 180 wide, 51 pixels remain after the tools. The 60 asked for already
            // exceeds them, so the label goes and the popup has no room.
            tab->SetToolOptionsView(boost::intrusive_ptr<ui::UI_SubView>(new ui::UI_SubView()), 60);
            win32::automation::PumpUntilIdle();
            EXPECT_FALSE(Child(tab, 1)->UI_IsShown());
            EXPECT_GE(RectOf(Child(tab, 0)).width, 0.0f);
            EXPECT_GE(RectOf(tab->GetToolsOptionsContainer()).width, 0.0f);
        }
        RectT<long> const t = ScreenRectOf(tab);
        RectT<long> const c = ScreenRectOf(tab->GetToolsContainer());
        ASSERT_GT(t.height, 20);
        long const R = c.left + c.width, B = c.top + c.height;
        cairo_surface_t* shot = Shot();
        auto const toolBarTop = ui::GetColor(ui::kColorToolBarTop);
        auto const toolBarBottom = ui::GetColor(ui::kColorToolBarBottom);
        // The bar's gradient: light at the top, darker at the bottom, right of the tools.
        RGB const barTop = Pixel(shot, R + 2, t.top);
        RGB const barBottom = Pixel(shot, R + 2, t.top + t.height - 1);
        EXPECT_NEAR(barTop.r, moxui::testing::To255(toolBarTop.red), 8);
        EXPECT_NEAR(barBottom.r, moxui::testing::To255(toolBarBottom.red), 8);
        EXPECT_GT(barTop.r, barBottom.r);
        // The tools' tab shape: the group gradient, its right end curving up.
        RGB const groupTop = Pixel(shot, c.left + 1, c.top);
        RGB const groupBottom = Pixel(shot, c.left + 1, B - 1);
        EXPECT_NEAR(groupTop.r, moxui::testing::To255(ui::GetColor(ui::kColorToolGroupTop).red), 8);
        EXPECT_NEAR(groupBottom.r,
                    moxui::testing::To255(ui::GetColor(ui::kColorToolGroupBottom).red), 8);
        // Past the curve at the bottom right the bar shows through.
        RGB const outside = Pixel(shot, R - 10, B - 2);
        EXPECT_NEAR(outside.r, moxui::testing::To255(toolBarBottom.red), 10);
        EXPECT_FALSE(outside == Pixel(shot, R - 60, B - 2));
        // The buttons are drawn over it.
        RectT<long> const brush = ScreenRectOf(tab->GetToolPictureButton(0));
        EXPECT_TRUE(IsColour(Pixel(shot, brush.left + 12, brush.top + 10), HostTools()[0].normal));
        cairo_surface_destroy(shot);
    }
}

TEST_F(ToolsTabTest, SnapSizes) {
    ToolsTab* tab = OpenToolsTab();
    long const lw = static_cast<long>(LabelWidth(tab));
    long const h = 27;  // tool height 21 + 6
    std::vector<PointT<long>> sizes;
    tab->GetSnapSizes(sizes);
    // Sizes run from the tallest to the shortest: tools with the workspace row, 27 + 27 = 54, then
    // tools alone, 27.
    EXPECT_EQ(sizes, (std::vector<PointT<long>>{{lw + 163, h + 27}, {lw + 158, h}}));

    tab->SetToolOptionsView(NewOptionsView(), 100);
    sizes.clear();
    tab->GetSnapSizes(sizes);
    // The options view adds 30 to the height and a step in between: 27 + 57 = 84 with all rows, 27
    // + 30 = 57 without the workspace row, and 27 for the tools alone.
    EXPECT_EQ(sizes,
              (std::vector<PointT<long>>{{lw + 163, h + 57}, {lw + 163, h + 30}, {lw + 158, h}}));

    tab->ConvertToBorderElement();
    sizes.clear();
    tab->GetSnapSizes(sizes);
    // A border element offers a single size, because its parts share one row. The width is the
    // next tool position plus 235, here 319.
    EXPECT_EQ(sizes, (std::vector<PointT<long>>{{84 + 235, h}}));

    // Tools wider than the workspace row decide the width.
    tab->ConvertToRegularTab();
    tab->SetToolOptionsView(nullptr, 0);
    tab->SetToolWidthHeight(100, 30);
    for (int i = 0; i < 3; ++i) {
        mToolMap->AddButtonToToolTab(tab, NewButton(300 + i, 0));
    }
    sizes.clear();
    tab->GetSnapSizes(sizes);
    // Each of the three new buttons takes 1 + 100 pixels, so the next position goes from 84 to 84
    // + 3 * 101 = 387. The height becomes 30 + 6 = 36, and the workspace row still adds 27.
    EXPECT_EQ(sizes, (std::vector<PointT<long>>{{387, 36 + 27}, {387, 36}}));
}

TEST_F(ToolsTabTest, ActiveToolIDRemembersThePreviousOne) {
    ToolsTab* tab = OpenToolsTab();
    EXPECT_EQ(tab->GetActiveToolID(), -1);
    EXPECT_EQ(tab->GetPreviouslyActiveToolID(), -1);
    tab->SetActiveToolID(3);
    // Setting the active id again must not copy it into the previous one, otherwise the previous
    // id would become 3 here instead of staying -1.
    tab->SetActiveToolID(3);
    EXPECT_EQ(tab->GetActiveToolID(), 3);
    EXPECT_EQ(tab->GetPreviouslyActiveToolID(), -1);
    tab->SetActiveToolID(5);
    EXPECT_EQ(tab->GetPreviouslyActiveToolID(), 3);
    tab->SetPreviouslyActiveToolID(9);
    EXPECT_EQ(tab->GetPreviouslyActiveToolID(), 9);
    EXPECT_EQ(tab->GetActiveButtonIndex(), -1);
    tab->SetActiveButtonIndex(2);
    EXPECT_EQ(tab->GetActiveButtonIndex(), 2);
}

TEST_F(ToolsTabTest, CheckedLookUpsRaiseTheConversionError) {
    ToolsTab* tab = OpenToolsTab();
    EXPECT_EQ(tab->GetToolPictureButton(1)->GetID(), kSelectButton);
    // Index 3 is a child but a separator, not a button. Index 4 is past the last child and -1 is
    // no valid position, yet all three raise the same error.
    ExpectError([&] { tab->GetToolPictureButton(3); }, kUtilityGroup, kInvalidTypeConversion);
    ExpectError([&] { tab->GetToolPictureButton(4); }, kUtilityGroup, kInvalidTypeConversion);
    ExpectError([&] { tab->GetToolPictureButton(-1); }, kUtilityGroup, kInvalidTypeConversion);
    // No options view has been set in this test, so there is nothing to return and the look-up
    // raises the error instead of giving null.
    ExpectError([&] { tab->GetToolsOptionsContainer(); }, kUtilityGroup, kInvalidTypeConversion);
}

TEST_F(ToolsTabTest, GripperFaceIsTheToolGroupGradient) {
    ToolsTab* tab = OpenToolsTab();
    std::unique_ptr<workspace::DrawGripperFace> face = tab->GetGripperFaceDrawer();
    ASSERT_NE(dynamic_cast<sharedui::ToolTabDrawGripperFace*>(face.get()), nullptr);
    auto const top = ui::GetColor(ui::kColorToolGroupTop);
    auto const bottom = ui::GetColor(ui::kColorToolGroupBottom);
    // The second argument of the surface turns gradients on or off. Without them the face falls
    // back to one flat colour halfway between top and bottom.
    for (bool gradients : {true, false}) {
        SCOPED_TRACE(gradients);
        cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 20, 40);
        {
            // The inner block ends the drawing objects before the pixels are read and before the
            // image they draw on is destroyed.
            moxui::drawbot::CairoSurface surface(image, gradients);
            // The face covers columns 4 to 9 of the 20-pixel image, so the samples at column 6 are
            // inside it. Column 1 keeps the zero alpha of a new image surface.
            moxui::drawbot::Drawbot bot(tab->UI_GetDrawSupplier(), &surface);
            (*face)(RectT<float>(4, 0, 6, 40), &bot);
        }
        RGB const t = Pixel(image, 6, 0);
        RGB const b = Pixel(image, 6, 39);
        EXPECT_EQ(Pixel(image, 1, 20).a, 0);  // nothing outside the rectangle
        if (gradients) {
            // The tolerance is wider than in the flat case because the first and last rows lie
            // slightly inside the gradient and do not show its exact end colours.
            EXPECT_NEAR(t.r, moxui::testing::To255(top.red), 4);
            EXPECT_NEAR(b.r, moxui::testing::To255(bottom.red), 4);
        } else {
            auto const mix = top.InterpolateToward(bottom, 0.5f);
            EXPECT_NEAR(t.r, moxui::testing::To255(mix.red), 1);
            EXPECT_EQ(t, b);
        }
        cairo_surface_destroy(image);
    }
}

}  // namespace
}  // namespace moxworkspace::testing
