// Buttons, picture buttons, labels and dividers driven through the virtual desktop: the value
// and messages of each click kind, and the state a picture button asks its image for.
#include <vector>

#include "platform/moxui/controls/UI_Divider.h"
#include "platform/moxui/controls/UI_PictureButton.h"
#include "platform/moxui/controls/UI_StaticText.h"
#include "platform/moxui/controls/UI_TextButton.h"
#include "tests/moxui/DesktopFixture.h"
#include "tests/moxui/Pixels.h"

namespace moxui::testing {
namespace {

using namespace moxui::controls;
using win32::automation::MouseDown;
using win32::automation::MouseUp;
using win32::automation::MoveMouse;
using win32::automation::PumpUntilIdle;

// Holds one window and records what the listener of a placed control hears. The window's corner is
// at (100, 100) and Place puts a control at (20, 20) with size 60 by 20, so on the screen it
// covers x 120 to 180 and y 120 to 140. The tests press at (150, 130), its middle.
class ButtonsTest : public DesktopTest {
protected:
    ButtonsTest() { window = MakeWindow(RectT<long>(100, 100, 400, 300)); }

    template <typename T>
    boost::intrusive_ptr<T> Place(boost::intrusive_ptr<T> node) {
        node->UI_SetLocalRectF(RectT<float>(20, 20, 60, 20));
        node->UI_Show(true);
        window->ChildPushBack(node);
        // The value is read while the message is handled, so it shows the moment of sending: a
        // spring-loaded button gives 1 when it notifies on the press and 0 when it notifies on the
        // release.
        node->NotifyWhenChanged(
            [this](UI_ControlChangedMessage* m) { values.push_back(m->GetControl()->GetValue()); });
        PumpUntilIdle();
        return node;
    }

    // Press inside the button; release inside or 100 pixels away. Returns the value while held.
    long Press(bool releaseInside) {
        MoveMouse(150, 130);
        MouseDown();
        PumpUntilIdle();
        // Without a function set by the test the result is 0 and says nothing about the button.
        long const held = valueWhileHeld ? valueWhileHeld() : 0;
        // Counted between press and release, so that messages sent by the press can be told from
        // those sent by the release.
        pressedMessages = values.size();
        if (!releaseInside) {
            // At y 230 the pointer is below the button, which ends at 140, but still inside the
            // window, which reaches down to 400.
            MoveMouse(150, 230);
            PumpUntilIdle();
        }
        MouseUp();
        PumpUntilIdle();
        return held;
    }

    boost::intrusive_ptr<TestWindow> window;
    std::vector<long> values;
    std::size_t pressedMessages = 0;
    std::function<long()> valueWhileHeld;
};

TEST_F(ButtonsTest, ClickKindsSetTheValueAndSendTheMessageAtTheRightTime) {
    struct Case {
        char const* what;
        bool springLoaded;
        bool notifyOnDown;
        bool releaseInside;
        long heldValue;
        std::size_t messagesAtPress;
        std::vector<long> messages;  // values seen by the listener
        long finalValue;
    };
    // A spring-loaded button is 1 only while held. A toggle changes on a release inside, or
    // already on the press when it notifies then. So the plain spring-loaded click is held at 1,
    // and its one message, sent on release, carries 0; the plain toggle click is held at 0, then
    // sends 1 and stays at 1.
    Case const cases[] = {
        {"spring-loaded click", true, false, true, 1, 0, {0}, 0},
        {"spring-loaded, released outside", true, false, false, 1, 0, {}, 0},
        {"spring-loaded, notified on press", true, true, true, 1, 1, {1}, 0},
        {"toggle click", false, false, true, 0, 0, {1}, 1},
        {"toggle, released outside", false, false, false, 0, 0, {}, 0},
        {"toggle, notified on press", false, true, false, 1, 1, {1}, 1},
    };
    for (Case const& c : cases) {
        // A new button for each case starts at 0, so a toggle left at 1 by one case does not reach
        // the next.
        auto button = Place(boost::intrusive_ptr<UI_TextButton>(new UI_TextButton(u"OK")));
        button->SetSpringLoaded(c.springLoaded);
        button->SetNotificationOnMouseDown(c.notifyOnDown);
        values.clear();
        // Refers to this turn's button, so it has to be set again before Press is called for
        // another one.
        valueWhileHeld = [&button] { return button->GetValue(); };
        EXPECT_EQ(Press(c.releaseInside), c.heldValue) << c.what;
        EXPECT_EQ(pressedMessages, c.messagesAtPress) << c.what;
        EXPECT_EQ(values, c.messages) << c.what;
        EXPECT_EQ(button->GetValue(), c.finalValue) << c.what;
        // Holds for a release outside as well: a button that kept the capture would go on taking
        // mouse input meant for other controls.
        EXPECT_EQ(mManager->GetInputCapture(), nullptr) << c.what;
        // The next button is placed on the same spot, so this one has to go first.
        window->ChildRemove(button.get());
    }
}

TEST_F(ButtonsTest, ADisabledButtonIgnoresClicks) {
    auto button = Place(boost::intrusive_ptr<UI_TextButton>(new UI_TextButton(u"OK")));
    button->SetEnabled(false);
    // The release is inside, so on an enabled button the same gesture would count as a click.
    Press(true);
    EXPECT_TRUE(values.empty());
    EXPECT_TRUE(button->GetControlState().HasAny(kControlStateDisabled));
}

TEST_F(ButtonsTest, APictureButtonAsksForTheImageOfItsState) {
    auto button = Place(boost::intrusive_ptr<UI_PictureButton>(new UI_PictureButton()));
    button->SetDownOffset(PointT<float>(1, 1));
    std::vector<unsigned long> states;
    // Notes the state that is asked for and supplies no picture; the test is about the request
    // only.
    button->SetPictureSupplyFunction(
        [&states](UI_PictureSupplyMessage* m) { states.push_back(m->GetStateFlags().Get()); });
    // The record is emptied first, so that an earlier request cannot pass for the answer. With no
    // request the result has all bits set, which keeps it apart from 0, the state of a plain
    // button.
    auto ask = [&] {
        states.clear();
        button->GetCurrentImage();
        return states.empty() ? ~0ul : states.back();
    };
    EXPECT_EQ(ask(), 0ul);
    MoveMouse(150, 130);
    PumpUntilIdle();
    EXPECT_EQ(ask(), kControlStateRollover);
    EXPECT_EQ(button->GetCurrentContentOffset(), PointT<float>(0, 0));
    MouseDown();
    PumpUntilIdle();
    // The flags add up: the pointer is still over the button, so the rollover flag stays beside
    // the pressed one. The down offset applies only now, not under mere rollover.
    EXPECT_EQ(ask(), kControlStatePressed | kControlStateRollover);
    EXPECT_EQ(button->GetCurrentContentOffset(), PointT<float>(1, 1));
    MouseUp();
    PumpUntilIdle();
    button->SetEnabled(false);
    // The pointer has not moved since the click, so the rollover flag is still there; the pressed
    // flag went with the release.
    EXPECT_EQ(ask(), kControlStateRollover | kControlStateDisabled);
    // The single click sent one message with 0, so a picture button is spring-loaded unless told
    // otherwise, and disabling it sent nothing.
    EXPECT_EQ(values, std::vector<long>{0});
}

// The rollover face goes as soon as the pointer leaves the window, wherever it goes: onto
// another window, which takes the mouse-over, or onto the bare desktop, where no window hears
// the pointer and only the leave notice tells the window.
TEST_F(ButtonsTest, TheRolloverFaceGoesWhenThePointerLeavesTheWindow) {
    // A white backdrop under the button, so that each repaint starts afresh.
    class Backdrop : public UI_SubView {
    public:
        bool UI_SupportsDrawbot() const override { return true; }
        void UI_Draw(Drawbot* drawbot) const override {
            drawbot->GetSurface()->FillRect(UI_GetLocalRectF(false),
                                            drawbot::ColorRGBA{1, 1, 1, 1});
            UI_Node::UI_Draw(drawbot);
        }
    };
    // Added before the button, which has to be painted over the white for its outline to show.
    auto backdrop = Add<Backdrop>(window.get());
    backdrop->UI_SetLocalRectF(RectT<float>(0, 0, 400, 300));
    backdrop->UI_Show(true);
    auto button = Place(boost::intrusive_ptr<UI_PictureButton>(new UI_PictureButton()));
    // Covers x 600 to 800 and is clear of the first window, which ends at x 500.
    auto other = MakeWindow(RectT<long>(600, 100, 200, 200));
    // The button's outline, drawn only with the face.
    auto outline = [] {
        // One pixel from the middle of the button's top edge, which is at y 120: the window's 100
        // plus the button's 20.
        cairo_surface_t* shot = win32::automation::Screenshot(RECT{150, 120, 151, 121});
        RGB const c = PixelAt(shot, 0, 0);
        cairo_surface_destroy(shot);
        return c;
    };
    RGB const plain = outline();
    struct Case {
        char const* where;
        LONG x;
        LONG y;
    };
    // The first window begins at x 100, so 99 is one pixel outside it. The point (700, 200) is the
    // middle of the other window, and (1000, 700) is in neither.
    for (Case const c : {Case{"another window", 700, 200}, Case{"bare desktop", 1000, 700},
                         Case{"just off the window's left edge", 99, 130}}) {
        MoveMouse(150, 130);
        PumpUntilIdle();
        // Both assertions prove that the rollover was on in this turn. Without them a face that
        // never appeared would pass the checks after the leave.
        ASSERT_TRUE(button->GetControlState().HasAny(kControlStateRollover)) << c.where;
        ASSERT_FALSE(outline() == plain) << c.where << ": the rollover face is drawn";
        MoveMouse(c.x, c.y);
        PumpUntilIdle();
        EXPECT_FALSE(button->GetControlState().HasAny(kControlStateRollover)) << c.where;
        EXPECT_EQ(outline(), plain) << c.where;
    }
}

TEST_F(ButtonsTest, LabelsMeasureAndCutTheirText) {
    boost::intrusive_ptr<UI_StaticText> label(
        new UI_StaticText(u"/home/user/documents/report.txt"));
    label->UI_SetLocalRectF(RectT<float>(0, 0, 400, 19));
    window->ChildPushBack(label);
    float const full = label->GetTextWidth();
    EXPECT_GT(full, 100.0f);
    EXPECT_EQ(label->GetDisplayedLines().front(), label->GetText());
    // Half the measured width forces a cut whatever the font's measures are.
    label->UI_SetLocalRectF(RectT<float>(0, 0, full / 2, 19));
    struct Case {
        int truncation;
        bool ellipsisAtEnd;
        bool keepsEnd;
    };
    // The first kind just drops the end, the second puts the single character U+2026 last, and the
    // path kind keeps the end, so the file's extension stays visible.
    for (Case const c : {Case{kTruncateEnd, false, false}, Case{kTruncateEndEllipsis, true, false},
                         Case{kTruncatePathEllipsis, false, true}}) {
        label->SetTruncation(c.truncation);
        std::u16string const shown = label->GetDisplayedLines().front();
        EXPECT_LT(shown.size(), label->GetText().size()) << c.truncation;
        EXPECT_EQ(shown.back() == u'\u2026', c.ellipsisAtEnd) << c.truncation;
        // The size is tested first, because for a shorter text size() - 4 would wrap to a huge
        // start and substr would throw.
        EXPECT_EQ(shown.size() > 4 && shown.substr(shown.size() - 4) == u".txt", c.keepsEnd)
            << c.truncation;
    }
    label->SetTruncation(kTruncateNone);
    // The label is still at half width, so the whole text comes back because of the mode and not
    // because it fits.
    EXPECT_EQ(label->GetDisplayedLines().front(), label->GetText());

    boost::intrusive_ptr<UI_Divider> divider(new UI_Divider());
    divider->UI_SetLocalRectF(RectT<float>(0, 0, 1, 21));
    // The direction comes from the shape alone: 1 by 21 is taller than wide, 100 by 2 is wider
    // than tall.
    EXPECT_TRUE(divider->IsVertical());
    divider->UI_SetLocalRectF(RectT<float>(0, 0, 100, 2));
    EXPECT_FALSE(divider->IsVertical());
}

}  // namespace
}  // namespace moxui::testing
