// The popup driven through the virtual desktop: a click opens its items as a menu, the chosen
// item becomes the value and the listener is told; dividers, disabled and checked items.
#include <vector>

#include "platform/moxui/controls/UI_Popup.h"
#include "tests/moxui/DesktopFixture.h"

namespace moxui::testing {
namespace {

using namespace moxui::controls;
using win32::automation::AnswerNextMenu;
using win32::automation::PumpUntilIdle;

class PopupTest : public DesktopTest {
protected:
    PopupTest() {
        window = MakeWindow(RectT<long>(100, 100, 400, 300));
        popup = new UI_Popup(kPopupTypeValue);
        popup->UI_SetLocalRectF(RectT<float>(20, 20, 150, 20));
        popup->UI_Show(true);
        popup->SetItems({u"A", u"a", u"b", u"", u"New Workspace..."});
        popup->SetItemCheckStyle(kCheckStyleChecked);
        window->ChildPushBack(popup);
        popup->NotifyWhenChanged([this](UI_ControlChangedMessage* m) {
            chosen.push_back(m->GetControl()->GetValue());
            if (onChange) {
                onChange();
            }
        });
        PumpUntilIdle();
    }
    // Clicks the popup and answers its menu with item `index` (command index + 1).
    void Choose(int index) {
        AnswerNextMenu(index + 1);
        ClickAt(150, 130);
    }

    boost::intrusive_ptr<TestWindow> window;
    boost::intrusive_ptr<UI_Popup> popup;
    std::vector<long> chosen;
    std::function<void()> onChange;
};

TEST_F(PopupTest, TheChosenItemBecomesTheValue) {
    popup->SetValue(1);
    Choose(2);
    EXPECT_EQ(popup->GetValue(), 2);
    EXPECT_EQ(popup->GetValueText(), u"b");
    EXPECT_EQ(chosen, std::vector<long>{2});
    Choose(2);  // the same item again still reaches the listener
    EXPECT_EQ(chosen, (std::vector<long>{2, 2}));
    EXPECT_EQ(mManager->GetInputCapture(), nullptr);
}

TEST_F(PopupTest, DisabledItemsAndDividersCannotBeChosen) {
    popup->SetValue(0);
    popup->EnableItem(4, false);
    for (int index : {3, 4}) {
        Choose(index);
        EXPECT_EQ(popup->GetValue(), 0) << index;
    }
    EXPECT_TRUE(chosen.empty());
    AnswerNextMenu(0);  // dismissed
    ClickAt(150, 130);
    EXPECT_TRUE(chosen.empty());
}

TEST_F(PopupTest, TheMenuShowsDividersChecksAndEnabling) {
    popup->CheckItem(1, true);
    popup->EnableItem(2, false);
    std::vector<UINT> states;
    win32::automation::OnNextMenu([&states](HWND, HMENU menu) {
        for (int i = 0; i < GetMenuItemCount(menu); ++i) {
            states.push_back(GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION));
        }
    });
    AnswerNextMenu(0);
    ClickAt(150, 130);
    ASSERT_EQ(states.size(), 5u);
    EXPECT_EQ(states[0] & MF_CHECKED, 0u);
    EXPECT_NE(states[1] & MF_CHECKED, 0u);
    EXPECT_NE(states[2] & MF_GRAYED, 0u);
    EXPECT_NE(states[3] & MF_SEPARATOR, 0u);
}

TEST_F(PopupTest, TheListenerMayRebuildTheItemsFromItsCallback) {
    // As a workspace popup does: a command item puts the value back and the list is rebuilt.
    onChange = [this] {
        popup->UncheckAllItems();
        popup->SetItems({u"A", u"a", u"b", u"c", u"", u"New Workspace..."});
        popup->CheckItem(1, true);
        popup->SetValue(1);
    };
    Choose(4);
    EXPECT_EQ(chosen, std::vector<long>{4});
    EXPECT_EQ(popup->GetItemCount(), 6);
    EXPECT_EQ(popup->GetValue(), 1);
    EXPECT_TRUE(popup->IsItemChecked(1));
}

TEST_F(PopupTest, AnUnknownValueShowsNothingUntilAValueIsSet) {
    popup->SetValue(2);
    popup->SetValueUnknown();
    EXPECT_TRUE(popup->IsValueUnknown());
    EXPECT_EQ(popup->GetDisplayedText(), u"");
    popup->SetValue(-1);
    EXPECT_FALSE(popup->IsValueUnknown());
    EXPECT_EQ(popup->GetValue(), -1);
    popup->SetValue(7);  // past the end: none
    EXPECT_EQ(popup->GetValue(), -1);
    popup->SetValue(0);
    EXPECT_EQ(popup->GetDisplayedText(), u"A");
}

}  // namespace
}  // namespace moxui::testing
