// Menus and message boxes answered through the desktop, and monitor geometry.
#include "platform/moxcore/PropList.h"
#include "platform/moxui/layout/NodeLayoutDecorator.h"
#include "platform/moxui/utility/OS_Menu.h"
#include "platform/moxui/utility/OS_MonitorInfo.h"
#include "platform/moxui/utility/UI_MessageBox.h"
#include "tests/moxui/DesktopFixture.h"

namespace moxui::testing {
namespace {

using win32::automation::AnswerNextMenu;
using win32::automation::ClickNextMenuItem;
using win32::automation::KeyPress;
using win32::automation::MonitorWithTaskbar;

// Drives menus and message boxes with scripted input and checks monitor geometry against a known
// pair of screens. Menus and modal boxes block their caller, so the answer is arranged first and
// the blocking call then finds it waiting: AnswerNextMenu before UI_DoPopupMenu, a click or key
// before RunModal. A box must be shown before it gets its input. The geometry test needs no input;
// it sets the monitors and compares plain rectangles.
TEST_F(DesktopTest, PopupMenusReturnTheChosenIdOrZero) {
    auto window = MakeWindow(RectT<long>(100, 100, 300, 200));
    auto view = Add<RecordingView>(window.get(), &mLog, "v", RectT<float>(10, 10, 100, 20));
    auto menu = CreateOSMenu();
    menu->AppendItem(u"Undock", -1, /*enabled=*/true);
    menu->AppendItem(u"Undock frame", -2, /*enabled=*/false);
    menu->AppendSeparator();
    menu->AppendItem(u"Close", -3, /*enabled=*/true);
    // The separator counts as an item, so Close is at index 3 and the disabled entry at index 1.
    EXPECT_EQ(menu->GetItemCount(), 4);
    EXPECT_EQ(menu->GetItemID(3), -3);
    EXPECT_FALSE(menu->IsItemEnabled(1));

    struct Case {
        int answer;
        long expected;
    };
    // Ids are negative, so they must come back with their sign. Choosing the disabled entry (-2)
    // and choosing nothing (0) both give 0, which therefore cannot serve as an item's id.
    for (Case const& c : {Case{-3, -3}, Case{-1, -1}, Case{-2, 0}, Case{0, 0}}) {
        AnswerNextMenu(c.answer);
        EXPECT_EQ(UI_DoPopupMenu(*view, *menu, view->UI_GetLocalRect(false), true), c.expected)
            << "answer " << c.answer;
    }
    // Takes a position, not an id: 3 is Close, counted with the separator.
    ClickNextMenuItem(3);
    EXPECT_EQ(UI_DoContextMenu(*view, *menu, PointT<long>(5, 5)), -3);
}

class MessageBoxTest : public DesktopTest {
protected:
    // Each call also makes a new owner window and stores it in the fixture, so a test that needs
    // the owner reads it after this call.
    boost::intrusive_ptr<UI_MessageBox> MakeBox(unsigned long buttons, unsigned long def) {
        owner = MakeWindow(RectT<long>(200, 200, 600, 400));
        return boost::intrusive_ptr<UI_MessageBox>(
            new UI_MessageBox(mManager->GetDefaultDrawSupplier(), u"Delete Workspace", u"Name:",
                              buttons, def, 0, owner.get(), 0, 0.0f, 0.0f));
    }
    boost::intrusive_ptr<TestWindow> owner;
};

TEST_F(MessageBoxTest, ClickedButtonIsReturnedAndOwnerIsDisabledMeanwhile) {
    // The default is Cancel while the test clicks OK, so a result of OK cannot come from the
    // default.
    auto box = MakeBox(UI_MessageBox::kButtonOK | UI_MessageBox::kButtonCancel,
                       UI_MessageBox::kButtonCancel);
    // Contents between the message and the buttons, as a dialog row.
    auto field = Add<RecordingView>(box.get(), &mLog, "field", RectT<float>(0, 0, 1, 1));
    auto* rows = box->GetPreButtonLayoutDecorator();
    rows->AddDecorator(std::make_unique<StaticSpacer>(UI_MessageBox::kRowSpacingAboveAndBelow,
                                                      UI_MessageBox::kRowSpacingAboveAndBelow));
    rows->AddDecorator(std::make_unique<NodeLayoutDecorator>(
        field, PointT<float>(200, 19), LayoutPlacement::kRightOfPrevious, LayoutAlignment::kCenter,
        /*passExtraSpace=*/true));
    box->Show();
    EXPECT_EQ(field->UI_GetLocalRectF(true).width, 200.0f);
    EXPECT_EQ(field->UI_GetLocalRectF(true).height, 19.0f);
    RectT<long> const ok = box->GetButtonRectForTesting(UI_MessageBox::kButtonOK);
    RectT<long> const cancel = box->GetButtonRectForTesting(UI_MessageBox::kButtonCancel);
    ASSERT_FALSE(ok.IsEmpty());
    EXPECT_LT(ok.left, cancel.left);  // OK first, Cancel last
    // The field lies between the message and the buttons.
    EXPECT_LT(field->UI_LocalToGlobal(field->UI_GetLocalRect(false)).GetBottom(), ok.top);

    // Clicks the middle of the button in screen coordinates. The box is already up, so the click
    // is waiting when RunModal starts, and RunModal returns instead of blocking.
    win32::automation::ClickAt(ok.left + ok.width / 2, ok.top + ok.height / 2);
    EXPECT_EQ(box->RunModal(), UI_MessageBox::kButtonOK);
    // Once the box is answered the owner must accept input again and no modal window may remain,
    // or the application would stay locked.
    EXPECT_TRUE(IsWindowEnabled(owner->GetPlatformWindow(false)));
    EXPECT_EQ(mManager->GetModalWindow(), nullptr);
    EXPECT_FALSE(box->UI_IsShown());
}

TEST_F(MessageBoxTest, KeysAndTheCloseBoxAnswer) {
    struct Case {
        char const* name;
        unsigned long buttons;
        unsigned long def;
        UINT key;  // 0: the close box
        unsigned long expected;
    };
    unsigned long const okCancel = UI_MessageBox::kButtonOK | UI_MessageBox::kButtonCancel;
    // Return gives the default button, whichever it is. Escape and the close box give Cancel even
    // when OK is the default; with no Cancel button, Escape gives the default.
    Case const cases[] = {
        {"Return takes the default", okCancel, UI_MessageBox::kButtonCancel, VK_RETURN,
         UI_MessageBox::kButtonCancel},
        {"Return takes OK", okCancel, UI_MessageBox::kButtonOK, VK_RETURN,
         UI_MessageBox::kButtonOK},
        {"Escape cancels", okCancel, UI_MessageBox::kButtonOK, VK_ESCAPE,
         UI_MessageBox::kButtonCancel},
        {"Escape without Cancel takes the default", UI_MessageBox::kButtonOK,
         UI_MessageBox::kButtonOK, VK_ESCAPE, UI_MessageBox::kButtonOK},
        {"close box cancels", okCancel, UI_MessageBox::kButtonOK, 0, UI_MessageBox::kButtonCancel},
    };
    for (Case const& c : cases) {
        auto box = MakeBox(c.buttons, c.def);
        box->Show();
        if (c.key != 0) {
            KeyPress(c.key);
        } else {
            // Fatal on failure, because RunModal below has no other input that would end it.
            ASSERT_TRUE(win32::automation::ClickCloseBox(box->GetPlatformWindow(false)));
        }
        EXPECT_EQ(box->RunModal(), c.expected) << c.name;
    }
}

TEST_F(MessageBoxTest, InputToOtherWindowsIsIgnoredWhileModal) {
    auto box = MakeBox(UI_MessageBox::kButtonOK, UI_MessageBox::kButtonOK);
    auto view = Add<RecordingView>(owner.get(), &mLog, "behind", RectT<float>(0, 0, 50, 50));
    box->Show();
    // The point is (10, 10) inside the view behind, so only the modal state keeps the press from
    // being logged there.
    win32::automation::ClickAt(210, 210);  // on the disabled owner
    // Answers the box; the click on the owner does not, and RunModal needs an answer to return.
    KeyPress(VK_RETURN);
    EXPECT_EQ(box->RunModal(), UI_MessageBox::kButtonOK);
    for (auto const& line : mLog.lines) {
        EXPECT_EQ(line.find("behind:mouse1"), std::string::npos) << line;
    }
}

TEST_F(DesktopTest, EnsureRectIsVisibleWithTwoMonitors) {
    ASSERT_TRUE(win32::automation::SetMonitors(
        {MonitorWithTaskbar(RECT{0, 0, 1920, 1080}, 40, /*primary=*/true),
         MonitorWithTaskbar(RECT{1920, 0, 3200, 1024}, 0, /*primary=*/false)}));
    // Created after SetMonitors, so it describes the two monitors set above.
    OS_MonitorInfo info;
    ASSERT_EQ(info.GetMonitorCount(), 2u);
    RectT<long> m0, m1;
    ASSERT_TRUE(info.GetMonitorRect(0, m0));
    ASSERT_TRUE(info.GetMonitorRect(1, m1));
    // The work area leaves out the 40-pixel taskbar: 1080 - 40 = 1040. The second monitor has none
    // and keeps its full height.
    EXPECT_EQ(m0, RectT<long>(0, 0, 1920, 1040));
    EXPECT_EQ(m1, RectT<long>(1920, 0, 1280, 1024));
    EXPECT_FALSE(info.GetMonitorRect(2, m0));
    // The rectangle spans x from 1800 to 2200, with 120 pixels on monitor 0 and 280 on monitor 1.
    EXPECT_EQ(info.GetMonitorRectFromRect(RectT<long>(1800, 100, 400, 300)), m1);  // most on 1
    EXPECT_EQ(info.GetMonitorRectFromPoint(PointT<long>(5000, 10), false), m1);    // nearest
    // With true the whole monitor is returned, taskbar included, hence 1080 and not 1040.
    EXPECT_EQ(info.GetMonitorRectFromPoint(PointT<long>(10, 10), true),
              RectT<long>(0, 0, 1920, 1080));

    struct Case {
        char const* name;
        RectT<long> in;
        bool allowPast;
        RectT<long> expected;
    };
    // A rectangle is moved just far enough to fit: 3200 - 640 = 2560 across and 1024 - 480 = 544
    // down. When it may go past the edges it keeps its size, but its top still comes down to 0,
    // and 100 pixels stay in view at the side: -2400 + 2500 = 100.
    Case const cases[] = {
        {"already visible stays", RectT<long>(100, 100, 640, 480), false,
         RectT<long>(100, 100, 640, 480)},
        {"past the right edge of monitor 1", RectT<long>(3000, 100, 640, 480), false,
         RectT<long>(2560, 100, 640, 480)},
        {"on a monitor that is gone comes to the nearest", RectT<long>(5000, 2000, 640, 480), false,
         RectT<long>(2560, 544, 640, 480)},
        {"above the top", RectT<long>(100, -300, 640, 480), false, RectT<long>(100, 0, 640, 480)},
        {"larger than the work area shrinks", RectT<long>(-50, -50, 2500, 1200), false,
         RectT<long>(0, 0, 1920, 1040)},
        {"allowed past keeps its size", RectT<long>(-50, -50, 2500, 1200), true,
         RectT<long>(-50, 0, 2500, 1200)},
        {"allowed past stays grabbable", RectT<long>(-3000, 500, 2500, 400), true,
         RectT<long>(-2400, 500, 2500, 400)},
    };
    for (Case const& c : cases) {
        // A copy, since EnsureRectIsVisible changes its argument in place.
        RectT<long> r = c.in;
        info.EnsureRectIsVisible(r, c.allowPast);
        EXPECT_EQ(r, c.expected) << c.name << ": got " << r.left << "," << r.top << " " << r.width
                                 << "x" << r.height;
    }

    moxcore::PropList saved;
    info.SaveToPropList(saved);
    long count = 0;
    ASSERT_TRUE(saved.GetValue("Count", count));
    EXPECT_EQ(count, 2);
    // Sublists are numbered from 0, so "Monitor1" is the second monitor. Its work area is saved as
    // left, top, width and height, not as right and bottom edges.
    ASSERT_NE(saved.GetSubList("Monitor1"), nullptr);
    std::vector<long> work;
    ASSERT_TRUE(saved.GetSubList("Monitor1")->GetValue("Work", work));
    EXPECT_EQ(work, (std::vector<long>{1920, 0, 1280, 1024}));
}

}  // namespace
}  // namespace moxui::testing
