// Text edits driven through the virtual desktop: typing, caret and selection keys, line ends,
// scrolling, and a derived field that sees every key first.
#include <vector>

#include "platform/moxui/controls/UI_TextEdit_M.h"
#include "platform/moxui/controls/UI_TextEdit_MS.h"
#include "tests/moxui/DesktopFixture.h"

namespace moxui::testing {
namespace {

using namespace moxui::controls;
using win32::automation::HeldKeys;
using win32::automation::KeyPress;
using win32::automation::PumpUntilIdle;
using win32::automation::TypeText;

// A command field as a console has one: Return submits on key-up, Up recalls the last line.
class CommandField : public UI_TextEdit {
public:
    CommandField() : UI_TextEdit(17, 0) {}
    // Acts on key-up and returns true for the keys it has used. Everything else goes on to the
    // base class, which does the editing: key-downs, characters, and also Up while nothing has
    // been submitted yet.
    bool UI_DoKeyboardEvent(UI_Node* target, KeyboardEvent const& e) override {
        if (e.IsActionKeyUp()) {
            if (e.CompareCode(KeyboardCode::kKeyReturn) || e.CompareCode(KeyboardCode::kKeyEnter)) {
                // The text has to be saved before the next line empties the field.
                submitted.push_back(GetValue());
                SetValue(u"");
                return true;
            }
            if (e.CompareCode(KeyboardCode::kKeyUp) && !submitted.empty()) {
                // The line is read and not removed, so another Up gives the same one again.
                SetValue(submitted.back());
                return true;
            }
        }
        return UI_TextEdit::UI_DoKeyboardEvent(target, e);
    }
    std::vector<std::u16string> submitted;
};

class TextEditTest : public DesktopTest {
protected:
    TextEditTest() { window = MakeWindow(RectT<long>(100, 100, 400, 300)); }

    template <typename T>
    boost::intrusive_ptr<T> Place(boost::intrusive_ptr<T> edit, RectT<float> rect) {
        edit->UI_SetLocalRectF(rect);
        edit->UI_Show(true);
        window->ChildPushBack(edit);
        // Counts messages only, which lets a test tell typed edits from values set in code. Place
        // does not give the field the focus; a test clicks into it or asks for the focus itself.
        edit->NotifyWhenChanged([this](UI_ControlChangedMessage*) { ++changes; });
        PumpUntilIdle();
        return edit;
    }
    // The pump has to run before a test reads the field, since the key arrives as a message.
    static void Press(UINT key) {
        KeyPress(key);
        PumpUntilIdle();
    }

    boost::intrusive_ptr<TestWindow> window;
    int changes = 0;
};

TEST_F(TextEditTest, TypingEditsAtTheCaretAndSelectionKeysWork) {
    auto edit = Place(boost::intrusive_ptr<UI_TextEdit>(new UI_TextEdit(17, 0)),
                      RectT<float>(10, 10, 300, 20));
    EXPECT_FALSE(edit->IsMultiLine());
    EXPECT_TRUE(edit->UI_WantsKeyboardFocus());
    // The field covers x 110 to 410 and y 110 to 130 on the screen, so (300, 120) is inside it.
    ClickAt(100 + 200, 100 + 20);  // into the field: it takes the focus
    EXPECT_TRUE(edit->UI_HasKeyboardFocus(true));
    TypeText(u"hello world");
    PumpUntilIdle();
    EXPECT_EQ(edit->GetValue(), u"hello world");
    // One message for each character, the space included.
    EXPECT_EQ(changes, 11);

    struct Step {
        std::vector<UINT> held;
        UINT key;
        std::u16string typed;  // typed afterwards
        std::u16string value;
    };
    // Each step starts from the text and caret that the one before left, so their order matters. A
    // key of 0 presses nothing and only types: "D" replaces the "l" that Shift and Left selected
    // in the step before.
    Step const steps[] = {
        {{}, VK_BACK, u"", u"hello worl"},
        {{VK_SHIFT}, VK_LEFT, u"", u"hello worl"},  // selects "l"
        {{}, 0, u"D", u"hello worD"},               // typing replaces the selection
        {{}, VK_HOME, u">", u">hello worD"},
        {{}, VK_DELETE, u"", u">ello worD"},
        {{VK_CONTROL}, 'A', u"new", u"new"},
        {{}, VK_LEFT, u"", u"new"},
    };
    for (Step const& s : steps) {
        if (s.key != 0) {
            std::unique_ptr<HeldKeys> held;
            // One modifier at most: a step that listed two would hold none. The object ends with
            // this block, before the text is typed, so Shift or Control does not act on the typed
            // characters.
            if (s.held.size() == 1) {
                held = std::make_unique<HeldKeys>(std::initializer_list<UINT>{s.held[0]});
            }
            Press(s.key);
        }
        if (!s.typed.empty()) {
            TypeText(s.typed);
            PumpUntilIdle();
        }
        EXPECT_EQ(edit->GetValue(), s.value);
    }
    // Typing "new" left the caret at 3, and the last step moved it one to the left.
    EXPECT_EQ(edit->GetCaret(), 2u);
    // Setting the value from code tells nobody.
    int const before = changes;
    edit->SetValue(u"set");
    EXPECT_EQ(changes, before);
    // Setting a value puts the caret at its end, here after three units.
    EXPECT_EQ(edit->GetCaret(), 3u);
}

TEST_F(TextEditTest, CaretKeysAndDeletionKeepSurrogatePairsWhole) {
    auto edit = Place(boost::intrusive_ptr<UI_TextEdit>(new UI_TextEdit(17, 0)),
                      RectT<float>(10, 10, 300, 20));
    edit->UI_GainKeyboardFocus();
    // The text has four units: a is 0, the face 1 and 2, b is 3. The caret may stand at 0, 1, 3 or
    // 4, but at 2 it would split the pair.
    std::u16string const text = u"a\U0001F600b";  // the face takes units 1 and 2
    struct Case {
        std::size_t caret;
        bool shift;
        UINT key;
        std::u16string value;
        std::size_t caretAfter;
        std::u16string selected;
    };
    // From 3, Left goes to 1, and Backspace removes both units and leaves "ab" with the caret at
    // 1. Backspace at 0 and Delete at 4 have nothing to remove and change nothing.
    Case const cases[] = {
        {3, false, VK_LEFT, text, 1, u""},          {1, false, VK_RIGHT, text, 3, u""},
        {3, true, VK_LEFT, text, 1, u"\U0001F600"}, {3, false, VK_BACK, u"ab", 1, u""},
        {1, false, VK_DELETE, u"ab", 1, u""},       {0, false, VK_BACK, text, 0, u""},
        {4, false, VK_DELETE, text, 4, u""},
    };
    for (Case const& c : cases) {
        edit->SetValue(text);
        // Comes after SetValue, which moves the caret to the end and would undo the case's start
        // position.
        edit->SetSelection(c.caret, c.caret);
        {
            std::unique_ptr<HeldKeys> held;
            if (c.shift) {
                held = std::make_unique<HeldKeys>(std::initializer_list<UINT>{VK_SHIFT});
            }
            Press(c.key);
        }
        EXPECT_EQ(edit->GetValue(), c.value) << c.key << " at " << c.caret;
        EXPECT_EQ(edit->GetCaret(), c.caretAfter) << c.key << " at " << c.caret;
        EXPECT_EQ(edit->GetSelectedText(), c.selected) << c.key << " at " << c.caret;
    }
    // Nor does a click land inside the pair.
    edit->SetValue(text);
    // The steps are finer than a character, so points within the face are tried and not only its
    // edges.
    for (float x = 0; x < 60; x += 0.5f) {
        EXPECT_NE(edit->PositionFromPoint(PointT<float>(x, 10)), 2u) << x;
    }
    // An empty field takes every key without moving out of it.
    edit->SetValue(u"");
    for (UINT key : {VK_LEFT, VK_RIGHT, VK_BACK, VK_DELETE, VK_HOME, VK_END}) {
        Press(key);
        EXPECT_EQ(edit->GetCaret(), 0u) << key;
    }
    EXPECT_EQ(edit->GetValue(), u"");
}

TEST_F(TextEditTest, ADerivedFieldSeesKeysFirstAndReturnIsLeftToIt) {
    auto field = Place(boost::intrusive_ptr<CommandField>(new CommandField()),
                       RectT<float>(10, 10, 300, 20));
    field->UI_GainKeyboardFocus();
    TypeText(u"con.help");
    PumpUntilIdle();
    Press(VK_RETURN);
    EXPECT_EQ(field->submitted, std::vector<std::u16string>{u"con.help"});
    EXPECT_EQ(field->GetValue(), u"");  // no line feed or character from Return
    // The field is empty at this point, so the text can only come from the submitted lines.
    Press(VK_UP);
    EXPECT_EQ(field->GetValue(), u"con.help");
}

TEST_F(TextEditTest, MultiLineFieldsKeepLinesAndScrollToTheEnd) {
    auto out = Place(boost::intrusive_ptr<UI_TextEdit_MS>(new UI_TextEdit_MS()),
                     RectT<float>(10, 10, 300, 60));
    EXPECT_TRUE(out->IsMultiLine());
    // Carriage return with line feed, a lone carriage return and a lone line feed each become one
    // line feed; the pair does not make two.
    out->AppendText(u"one\r\ntwo\rthree\n");
    EXPECT_EQ(out->GetValue(), u"one\ntwo\nthree\n");
    for (int i = 0; i < 20; ++i) {
        out->AppendText(u"line\r\n");
    }
    // Appending does not scroll by itself: the lines no longer fit into a height of 60, yet the
    // offset stays 0 until ScrollToEnd is called.
    EXPECT_EQ(out->GetScrollOffset(), 0.0f);
    out->ScrollToEnd();
    float const end = out->GetScrollOffset();
    EXPECT_GT(end, 0.0f);
    out->ScrollToEnd();
    // A second call at the end must not move any further.
    EXPECT_EQ(out->GetScrollOffset(), end);

    out->SetValue(u"");
    out->UI_GainKeyboardFocus();
    TypeText(u"ab");
    PumpUntilIdle();
    Press(VK_RETURN);
    TypeText(u"cd");
    PumpUntilIdle();
    EXPECT_EQ(out->GetValue(), u"ab\ncd");
    // The caret is behind "cd", and Up keeps the column, so it lands behind "ab" in the line
    // above, where the X goes in.
    Press(VK_UP);
    TypeText(u"X");
    PumpUntilIdle();
    EXPECT_EQ(out->GetValue(), u"abX\ncd");

    // Single-line fields turn line ends into spaces.
    auto in = Place(boost::intrusive_ptr<UI_TextEdit_M>(new UI_TextEdit_M()),
                    RectT<float>(10, 80, 300, 20));
    in->SetValue(u"a\r\nb");
    EXPECT_EQ(in->GetValue(), u"a b");
}

TEST_F(TextEditTest, AReadOnlyFieldChangesNothing) {
    // The focus flag is given beside the read-only one, so that keys do reach the field and are
    // turned down there.
    auto edit = Place(boost::intrusive_ptr<UI_TextEdit>(new UI_TextEdit(
                          kTextEditSingleLine | kTextEditReadOnly | kTextEditWantsFocus, 0)),
                      RectT<float>(10, 10, 300, 20));
    // Read-only binds the user's keys and not the code: this value is taken.
    edit->SetValue(u"fixed");
    edit->UI_GainKeyboardFocus();
    TypeText(u"x");
    PumpUntilIdle();
    Press(VK_BACK);
    Press(VK_HOME);
    EXPECT_EQ(edit->GetValue(), u"fixed");
    // Home still works in a read-only field and brings the caret from the end of the text to 0.
    EXPECT_EQ(edit->GetCaret(), 0u);
    EXPECT_EQ(changes, 0);
}

}  // namespace
}  // namespace moxui::testing
