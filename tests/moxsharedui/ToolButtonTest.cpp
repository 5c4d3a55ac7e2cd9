// Tools and tool buttons: image names and tooltips, clicks that move the down state between
// the buttons of a palette and tell the listeners, activation from code, the images a button
// shows and the triangle that marks a group.
#include "platform/moxui/drawing/ThemeColors.h"
#include "tests/moxsharedui/ToolsFixture.h"

namespace moxworkspace::testing {
namespace {

namespace automation = win32::automation;

class ToolButtonTest : public ToolsTest {};

TEST(ToolTest, PNGNameFollowsTheRolloverBitUnlessDisabled) {
    boost::intrusive_ptr<Tool> tool(new Tool(7, u"Brush", "brush"));
    struct Case {
        unsigned long state;
        char const* name;
    };
    for (Case const& c : {Case{2, "brush_R"}, Case{3, "brush_R"}, Case{6, "brush_N"},
                          Case{0, "brush_N"}, Case{1, "brush_N"}, Case{4, "brush_N"}}) {
        EXPECT_EQ(tool->GetPNGName(c.state), c.name) << c.state;
    }
}

TEST(ToolTest, ToolTipShowsTheShortcutWhenThereIsOne) {
    boost::intrusive_ptr<Tool> tool(new Tool(7, u"Brush", "brush"));
    EXPECT_EQ(tool->GetShortcutString(), u"");
    EXPECT_EQ(tool->GetToolTipString(), u"Brush");
    tool->SetShortcutString(u"B");
    EXPECT_EQ(tool->GetToolTipString(), u"Brush (B)");
    Tool const copy(*tool);
    EXPECT_EQ(copy.GetID(), 7);
    EXPECT_EQ(copy.GetName(), u"Brush");
    EXPECT_EQ(copy.GetBasePNGName(), "brush");
    EXPECT_EQ(copy.GetShortcutString(), u"B");
}

TEST_F(ToolButtonTest, AButtonSetsItselfUp) {
    boost::intrusive_ptr<ToolPictureButton> button = NewButton(9, 1);
    EXPECT_EQ(button->UI_GetNodeID(), "ToolPictureButton");
    EXPECT_EQ(button->GetID(), 9);
    EXPECT_EQ(button->GetSubToolSize(), 1);
    EXPECT_FALSE(button->HasSubTools());
    EXPECT_EQ(button->UI_GetToolTip(), u"Marquee");
    EXPECT_FALSE(button->IsSpringLoaded());
    EXPECT_TRUE(button->GetNotificationOnMouseDown());
    EXPECT_EQ(button->GetDownOffset(), (PointT<float>(0, 0)));
    button->AddSubTool(NewTool(2));
    EXPECT_TRUE(button->HasSubTools());
    EXPECT_EQ(button->GetTool(1)->GetID(), 3);
    EXPECT_EQ(button->GetSelectedTool()->GetID(), 2);
    // Outside a palette the button has no tab to activate in.
    ExpectError([&] { button->ActivateButton(); }, 105, 21);
}

TEST_F(ToolButtonTest, ClicksMoveTheDownStateAndTellTheListenerOnce) {
    ToolsTab* tab = OpenToolsTab();
    ToolPictureButton* brush = tab->GetToolPictureButton(0);
    ToolPictureButton* eraser = tab->GetToolPictureButton(2);
    struct Step {
        ToolPictureButton* click;
        std::vector<long> messages;  // all so far
        int activeIndex;
        int activeTool;
        int previousTool;
    };
    Step const steps[] = {
        {brush, {kBrushButton}, 0, 1, -1},
        {brush, {kBrushButton}, 0, 1, -1},  // the active button sends nothing
        {eraser, {kBrushButton, kEraserButton}, 2, 5, 1},
        {brush, {kBrushButton, kEraserButton, kBrushButton}, 0, 1, 5},
    };
    for (Step const& s : steps) {
        ClickOn(s.click);
        EXPECT_EQ(mMessages, s.messages);
        EXPECT_EQ(tab->GetActiveButtonIndex(), s.activeIndex);
        EXPECT_EQ(tab->GetActiveToolID(), s.activeTool);
        EXPECT_EQ(tab->GetPreviouslyActiveToolID(), s.previousTool);
        for (int i : {0, 2}) {
            EXPECT_EQ(tab->GetToolPictureButton(i)->GetValue(), i == s.activeIndex ? 1 : 0);
        }
    }
}

TEST_F(ToolButtonTest, ADoubleClickIsNotTheButtonsBusiness) {
    ToolsTab* tab = OpenToolsTab();
    ToolPictureButton* eraser = tab->GetToolPictureButton(2);
    moxui::ui::MouseEvent const twice(moxui::ui::MouseEvent::kMouseDown,
                                      moxui::ui::MouseEvent::kButtonLeft, 2, {5, 5}, {0, 0}, {});
    EXPECT_FALSE(eraser->UI_DoMouseEvent(eraser, twice));
    EXPECT_EQ(eraser->GetValue(), 0);
    EXPECT_TRUE(mMessages.empty());
    // The same press clicked once is.
    moxui::ui::MouseEvent const once(moxui::ui::MouseEvent::kMouseDown,
                                     moxui::ui::MouseEvent::kButtonLeft, 1, {5, 5}, {0, 0}, {});
    EXPECT_TRUE(eraser->UI_DoMouseEvent(eraser, once));
    EXPECT_EQ(mMessages, std::vector<long>{kEraserButton});
    moxui::ui::UI_NodeManager::Get()->EndInputCapture(true);
}

TEST_F(ToolButtonTest, ActivationFromCodeSendsNothing) {
    ToolsTab* tab = OpenToolsTab();
    ToolPictureButton* brush = tab->GetToolPictureButton(0);
    ToolPictureButton* select = tab->GetToolPictureButton(1);
    brush->ActivateButton();
    EXPECT_EQ(brush->GetValue(), 1);
    EXPECT_EQ(tab->GetActiveButtonIndex(), 0);
    EXPECT_EQ(tab->GetActiveToolID(), 1);
    // A sub-tool of the group: the group goes down and the tool is selected.
    select->ActivateButton(2);
    EXPECT_EQ(brush->GetValue(), 0);
    EXPECT_EQ(select->GetValue(), 1);
    EXPECT_EQ(select->GetSelectedToolIndex(), 2);
    EXPECT_EQ(select->UI_GetToolTip(), u"Wand");
    EXPECT_EQ(tab->GetActiveToolID(), 4);
    EXPECT_EQ(tab->GetPreviouslyActiveToolID(), 1);
    // Another sub-tool of the active group changes the tool only; an index out of range
    // changes nothing.
    select->ActivateButton(1);
    EXPECT_EQ(tab->GetActiveToolID(), 3);
    select->ActivateButton(7);
    select->ActivateButton(-1);
    EXPECT_EQ(select->GetSelectedToolIndex(), 1);
    EXPECT_EQ(tab->GetActiveToolID(), 3);
    EXPECT_EQ(tab->GetPreviouslyActiveToolID(), 4);
    // Deactivation puts it up and leaves the tab without an active button.
    ToolPictureButton::DeactivateSelectedButton(tab);
    EXPECT_EQ(select->GetValue(), 0);
    EXPECT_EQ(tab->GetActiveButtonIndex(), -1);
    ToolPictureButton::DeactivateSelectedButton(tab);
    // An active index on a separator is let go of without harm.
    tab->SetActiveButtonIndex(3);
    ToolPictureButton::DeactivateSelectedButton(tab);
    EXPECT_EQ(tab->GetActiveButtonIndex(), -1);
    EXPECT_TRUE(mMessages.empty());
}

TEST_F(ToolButtonTest, TheButtonShowsItsToolsImagesAndMarksAGroup) {
    ToolsTab* tab = OpenToolsTab();
    ToolPictureButton* brush = tab->GetToolPictureButton(0);
    ToolPictureButton* select = tab->GetToolPictureButton(1);
    RectT<long> const b = ScreenRectOf(brush);
    RectT<long> const s = ScreenRectOf(select);
    long const cornerX = s.left + s.width - 3, cornerY = s.top + s.height - 3;
    {
        cairo_surface_t* shot = Shot();
        EXPECT_TRUE(IsColour(Pixel(shot, b.left + 12, b.top + 10), HostTools()[0].normal));
        EXPECT_TRUE(IsColour(Pixel(shot, s.left + 12, s.top + 10), HostTools()[1].normal));
        // The group's triangle in its bottom-right corner; none on a single tool.
        EXPECT_TRUE(IsColour(Pixel(shot, cornerX, cornerY), RGB{0, 0, 0, 255}, 30));
        EXPECT_FALSE(IsColour(Pixel(shot, b.left + b.width - 3, b.top + b.height - 3),
                              RGB{0, 0, 0, 255}, 30));
        cairo_surface_destroy(shot);
    }
    // Under the pointer the rollover image.
    automation::MoveMouse(b.left + 3, b.top + 3);
    automation::PumpUntilIdle();
    {
        cairo_surface_t* shot = Shot();
        EXPECT_TRUE(IsColour(Pixel(shot, b.left + 12, b.top + 10), HostTools()[0].rollover));
        EXPECT_TRUE(IsColour(Pixel(shot, s.left + 12, s.top + 10), HostTools()[1].normal));
        cairo_surface_destroy(shot);
    }
    // Another selected sub-tool shows its image.
    select->ActivateButton(1);
    automation::MoveMouse(10, 1000);
    automation::PumpUntilIdle();
    {
        cairo_surface_t* shot = Shot();
        EXPECT_TRUE(IsColour(Pixel(shot, s.left + 12, s.top + 10), HostTools()[2].normal));
        EXPECT_TRUE(IsColour(Pixel(shot, cornerX, cornerY), RGB{0, 0, 0, 255}, 30));
        cairo_surface_destroy(shot);
    }
}

}  // namespace
}  // namespace moxworkspace::testing
