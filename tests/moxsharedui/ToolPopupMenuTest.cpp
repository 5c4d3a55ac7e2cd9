// The sub-tool menu of a grouped tool button, driven as a user does on the virtual clock: a
// quick click, a hold of a quarter of a second that opens the menu beside the button, a choice,
// a click elsewhere, an Alt-click that steps through the tools, the menu's placement near the
// monitor's edges, its painting, and a button that goes while its menu is open.
#include "platform/moxui/drawing/ThemeColors.h"
#include "sharedui/tools/ToolPopupMenu.h"
#include "sharedui/tools/ToolPopupMenuButton.h"
#include "sharedui/tools/ToolPopupMenuContainer.h"
#include "tests/moxsharedui/ToolsFixture.h"

namespace moxworkspace::testing {
namespace {

namespace automation = win32::automation;
namespace ui = moxui::ui;
using sharedui::ToolPopupMenu;
using sharedui::ToolPopupMenuButton;

constexpr DWORD kHold = 250;
constexpr DWORD kRelease = 100;

class ToolPopupMenuTest : public ToolsTest {
protected:
    ToolPictureButton* Select() { return mTab->GetToolPictureButton(1); }
    // Presses the group and holds the press for `ms` on the virtual clock.
    void Hold(DWORD ms) {
        PressAt(ScreenRectOf(Select()));
        automation::AdvanceClock(ms);
    }
    static ToolPopupMenuButton* Row(ToolPopupMenu* menu, unsigned long i) {
        return dynamic_cast<ToolPopupMenuButton*>(menu->GetContainer()->GetChild(i));
    }
    static bool MenuShown(ToolPopupMenu* menu) {
        return menu->HasPlatformWindow() && IsWindowVisible(menu->GetPlatformWindow(false));
    }
    // Moves the host window so that the group button's bottom-right corner is at (x, y).
    void PutSelectCornerAt(long x, long y) {
        RectT<long> const s = ScreenRectOf(Select());
        RECT w{};
        GetWindowRect(mHost, &w);
        SetWindowPos(mHost, nullptr, static_cast<int>(w.left + x - (s.left + s.width)),
                     static_cast<int>(w.top + y - (s.top + s.height)), 0, 0,
                     SWP_NOZORDER | SWP_NOSIZE);
        automation::PumpUntilIdle();
    }
};

TEST_F(ToolPopupMenuTest, AQuickClickActivatesTheGroupAndOpensNoMenu) {
    OpenToolsTab();
    Hold(kHold - 50);
    Release();
    automation::AdvanceClock(1000);
    EXPECT_EQ(Select()->GetPopupMenu(), nullptr);
    EXPECT_EQ(mMessages, std::vector<long>{kSelectButton});
    EXPECT_EQ(Select()->GetValue(), 1);
    EXPECT_EQ(mTab->GetActiveButtonIndex(), 1);
    EXPECT_EQ(mTab->GetActiveToolID(), 2);
    // Again on the active group: nothing to tell.
    Hold(10);
    Release();
    automation::AdvanceClock(1000);
    EXPECT_EQ(Select()->GetPopupMenu(), nullptr);
    EXPECT_EQ(mMessages, std::vector<long>{kSelectButton});
    EXPECT_EQ(Select()->GetValue(), 1);
}

TEST_F(ToolPopupMenuTest, AHoldOpensTheMenuBesideTheButtonAndARowChoosesTheTool) {
    OpenToolsTab();
    RectT<long> const s = ScreenRectOf(Select());
    Hold(kHold - 1);
    EXPECT_EQ(Select()->GetPopupMenu(), nullptr);
    automation::AdvanceClock(1);
    ToolPopupMenu* menu = Select()->GetPopupMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(MenuShown(menu));
    EXPECT_EQ(menu->UI_GetNodeID(), "ToolPopupMenu");
    EXPECT_EQ(menu->GetContainer()->UI_GetNodeID(), "ToolPopupMenuContainer");
    // The press activated the group: told once, when the menu opened.
    EXPECT_EQ(mMessages, std::vector<long>{kSelectButton});
    EXPECT_EQ(mTab->GetActiveToolID(), 2);
    Release();
    // Right of the button, top-aligned; three rows of 22 pixels, the selected one marked.
    RectT<long> const m = ScreenRectOf(menu);
    EXPECT_EQ(m.left, s.left + s.width);
    EXPECT_EQ(m.top, s.top);
    EXPECT_EQ(m.height, 66);
    ASSERT_EQ(menu->GetContainer()->GetChildCount(), 3u);
    for (unsigned long i = 0; i < 3; ++i) {
        ToolPopupMenuButton* row = Row(menu, i);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->UI_GetLocalRect(true), (RectT<long>(0, 22 * long(i), m.width, 22)));
        EXPECT_EQ(row->IsSelected(), i == 0);
        EXPECT_EQ(row->GetChild(0)->UI_IsShown(), i == 0);
        EXPECT_EQ(row->GetTool()->GetID(), long(i) + 2);
    }
    // A wider name makes a wider menu.
    auto const* name = dynamic_cast<moxui::controls::UI_StaticText*>(Row(menu, 0)->GetChild(2));
    ASSERT_NE(name, nullptr);
    EXPECT_GE(m.width, static_cast<long>(name->GetTextWidth()) + 70);

    // Wand.
    ClickOn(Row(menu, 2));
    EXPECT_TRUE(menu->IsClosed());
    EXPECT_FALSE(MenuShown(menu));
    EXPECT_EQ(Select()->GetSelectedToolIndex(), 2);
    EXPECT_EQ(mTab->GetActiveToolID(), 4);
    EXPECT_EQ(mTab->GetPreviouslyActiveToolID(), 2);
    EXPECT_EQ(Select()->UI_GetToolTip(), u"Wand");
    EXPECT_EQ(mMessages, (std::vector<long>{kSelectButton, kSelectButton}));
    automation::MoveMouse(10, 1000);
    automation::PumpUntilIdle();
    cairo_surface_t* shot = Shot();
    EXPECT_TRUE(IsColour(Pixel(shot, s.left + 12, s.top + 10), HostTools()[3].normal));
    cairo_surface_destroy(shot);
    // The menu is let go of a tenth of a second after the choice.
    EXPECT_NE(Select()->GetPopupMenu(), nullptr);
    automation::AdvanceClock(kRelease);
    EXPECT_EQ(Select()->GetPopupMenu(), nullptr);
}

TEST_F(ToolPopupMenuTest, ChoosingTheSelectedRowOrClickingElsewhereChangesNothing) {
    OpenToolsTab();
    Select()->ActivateButton();
    for (bool elsewhere : {false, true}) {
        SCOPED_TRACE(elsewhere);
        Hold(kHold);
        Release();
        boost::intrusive_ptr<ToolPopupMenu> menu = Select()->GetPopupMenu();
        ASSERT_NE(menu, nullptr);
        if (elsewhere) {
            RectT<long> const t = ScreenRectOf(mTab);
            automation::ClickAt(t.left + 400, t.top + 300);
            automation::PumpUntilIdle();
        } else {
            ClickOn(Row(menu.get(), 0));
        }
        EXPECT_TRUE(menu->IsClosed());
        EXPECT_FALSE(MenuShown(menu.get()));
        EXPECT_EQ(Select()->GetSelectedToolIndex(), 0);
        EXPECT_EQ(Select()->GetValue(), 1);
        EXPECT_TRUE(mMessages.empty());
        automation::AdvanceClock(kRelease);
        EXPECT_EQ(Select()->GetPopupMenu(), nullptr);
    }
}

TEST_F(ToolPopupMenuTest, AnAltClickStepsToTheNextToolAndAroundTheEnd) {
    OpenToolsTab();
    Select()->ActivateButton(2);
    struct Step {
        int index;
        int toolID;
    };
    std::vector<long> expected;
    for (Step const& step : {Step{0, 2}, Step{1, 3}, Step{2, 4}}) {
        {
            automation::HeldKeys const alt{VK_MENU};
            ClickOn(Select());
        }
        automation::AdvanceClock(1000);
        expected.push_back(kSelectButton);
        EXPECT_EQ(Select()->GetSelectedToolIndex(), step.index);
        EXPECT_EQ(mTab->GetActiveToolID(), step.toolID);
        EXPECT_EQ(mMessages, expected);
        EXPECT_EQ(Select()->GetPopupMenu(), nullptr);
    }
    // Alt with another modifier is a plain click on the active group.
    {
        automation::HeldKeys const keys{VK_MENU, VK_SHIFT};
        ClickOn(Select());
    }
    EXPECT_EQ(Select()->GetSelectedToolIndex(), 2);
    EXPECT_EQ(mMessages, expected);
    // A single tool does not step.
    {
        automation::HeldKeys const alt{VK_MENU};
        ClickOn(mTab->GetToolPictureButton(0));
    }
    expected.push_back(kBrushButton);
    EXPECT_EQ(mMessages, expected);
}

TEST_F(ToolPopupMenuTest, NearTheMonitorsEdgesTheMenuOpensWhereItFits) {
    OpenToolsTab();
    struct Case {
        long cornerX, cornerY;  // where the button's bottom-right corner is put
        char const* where;
    };
    // The work area ends at 1920 and, above the taskbar, at 1040.
    for (Case const& c :
         {Case{1900, 500, "left, top-aligned"}, Case{1900, 1030, "left, bottom-aligned"},
          Case{600, 1030, "right, bottom-aligned"}}) {
        SCOPED_TRACE(c.where);
        PutSelectCornerAt(c.cornerX, c.cornerY);
        RectT<long> const s = ScreenRectOf(Select());
        ASSERT_EQ(s.left + s.width, c.cornerX);
        Hold(kHold);
        Release();
        ToolPopupMenu* menu = Select()->GetPopupMenu();
        ASSERT_NE(menu, nullptr);
        RectT<long> const m = ScreenRectOf(menu);
        std::string const where = c.where;
        long const left = where.rfind("left", 0) == 0 ? s.left - m.width : s.left + s.width;
        long const top =
            where.find("bottom") != std::string::npos ? s.top + s.height - m.height : s.top;
        EXPECT_EQ(m.left, left);
        EXPECT_EQ(m.top, top);
        ClickOn(Row(menu, 0));
        automation::AdvanceClock(kRelease);
    }
}

TEST_F(ToolPopupMenuTest, TheMenuOnTheScreen) {
    OpenToolsTab();
    Hold(kHold);
    Release();
    ToolPopupMenu* menu = Select()->GetPopupMenu();
    ASSERT_NE(menu, nullptr);
    RectT<long> const m = ScreenRectOf(menu);
    RectT<long> const row1 = ScreenRectOf(Row(menu, 1));
    automation::MoveMouse(row1.left + 4, row1.top + 4);
    automation::PumpUntilIdle();
    cairo_surface_t* shot = Shot();
    // The outline, then rows at rest and the row under the pointer.
    EXPECT_TRUE(IsTheme(Pixel(shot, m.left, m.top), ui::kColorMenuOutline));
    EXPECT_TRUE(
        IsTheme(Pixel(shot, m.left + m.width - 1, m.top + m.height - 1), ui::kColorMenuOutline));
    EXPECT_TRUE(IsTheme(Pixel(shot, m.left + 4, m.top + 22 * 2 + 4), ui::kColorToolGroupBottom));
    EXPECT_TRUE(IsTheme(Pixel(shot, row1.left + 4, row1.top + 4), ui::kColorToolGroupTop));
    // Each row's tool image: the rollover one under the pointer.
    EXPECT_TRUE(IsColour(Pixel(shot, m.left + 31, m.top + 14), HostTools()[1].normal));
    EXPECT_TRUE(IsColour(Pixel(shot, m.left + 31, row1.top + 14), HostTools()[2].rollover));
    EXPECT_TRUE(IsColour(Pixel(shot, m.left + 31, m.top + 44 + 14), HostTools()[3].normal));
    // The marker on the selected row only.
    EXPECT_FALSE(IsTheme(Pixel(shot, m.left + 10, m.top + 10), ui::kColorToolGroupBottom, 10));
    EXPECT_TRUE(IsTheme(Pixel(shot, m.left + 10, m.top + 44 + 10), ui::kColorToolGroupBottom));
    cairo_surface_destroy(shot);
}

// A button that says when it goes.
class CountedButton : public ToolPictureButton {
public:
    CountedButton(bool* gone, boost::intrusive_ptr<Tool> first, boost::intrusive_ptr<Tool> second,
                  ui::ResourceManager const& resources,
                  moxui::drawbot::DrawbotImageResourceCache const& cache)
        : ToolPictureButton(150, std::move(first), resources, cache, false), mGone(gone) {
        AddSubTool(std::move(second));
    }

protected:
    ~CountedButton() override { *mGone = true; }

private:
    bool* mGone;
};

TEST_F(ToolPopupMenuTest, AButtonThatGoesClosesItsMenuAndIsNotCalledBack) {
    bool gone = false;
    mFill = [&](ToolsTab* tab) {
        boost::intrusive_ptr<ToolPictureButton> button(
            new CountedButton(&gone, NewTool(1), NewTool(2), *Resources(), ImageCache()));
        mToolMap->AddButtonToToolTab(tab, button);
    };
    OpenToolsTab();
    ToolPictureButton* button = mTab->GetToolPictureButton(0);
    PressAt(ScreenRectOf(button));
    automation::AdvanceClock(kHold);
    Release();
    boost::intrusive_ptr<ToolPopupMenu> menu = button->GetPopupMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(MenuShown(menu.get()));
    RectT<long> const row = ScreenRectOf(Row(menu.get(), 1));
    mTab->GetToolsContainer()->ChildRemove(button);
    ASSERT_TRUE(gone);
    EXPECT_TRUE(menu->IsClosed());
    EXPECT_FALSE(MenuShown(menu.get()));
    // What was the menu's row reaches nobody; choosing from code neither.
    automation::ClickAt(row.left + 4, row.top + 4);
    automation::PumpUntilIdle();
    menu->CloseWithChoice(1);
    automation::AdvanceClock(1000);
    // The press made its first tool active; Lasso, the row chosen, never became so.
    EXPECT_EQ(mTab->GetActiveToolID(), 2);
}

}  // namespace
}  // namespace moxworkspace::testing
