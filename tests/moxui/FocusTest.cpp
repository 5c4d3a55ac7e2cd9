// Keyboard focus: clicks, Tab and Shift+Tab, grouped changes, and who is told.
#include "platform/moxui/manager/UI_NodeManager.h"
#include "tests/moxui/DesktopFixture.h"

namespace moxui::testing {
namespace {

using win32::automation::HeldKeys;
using win32::automation::KeyPress;
using win32::automation::PumpUntilIdle;

class FocusTest : public DesktopTest {
protected:
    FocusTest() {
        window = MakeWindow(RectT<long>(100, 100, 400, 300));
        group = Add<RecordingView>(window.get(), &mLog, "group", RectT<float>(0, 0, 300, 100));
        a = Add<RecordingView>(group.get(), &mLog, "a", RectT<float>(10, 10, 50, 50),
                               /*handlesMouse=*/false,
                               /*wantsFocus=*/true);
        b = Add<RecordingView>(group.get(), &mLog, "b", RectT<float>(70, 10, 50, 50),
                               /*handlesMouse=*/false,
                               /*wantsFocus=*/true);
        plain = Add<RecordingView>(window.get(), &mLog, "plain", RectT<float>(0, 150, 50, 50));
        c = Add<RecordingView>(window.get(), &mLog, "c", RectT<float>(100, 150, 50, 50),
                               /*handlesMouse=*/false,
                               /*wantsFocus=*/true);
    }

    void ResetCounts() {
        mLog.Clear();
        for (auto* n : {group.get(), a.get(), b.get(), c.get(), plain.get()}) {
            n->focusChanges = 0;
        }
    }

    boost::intrusive_ptr<TestWindow> window;
    boost::intrusive_ptr<RecordingView> group, a, b, c, plain;
};

TEST_F(FocusTest, FocusFollowsClicksAndTab) {
    ClickAt(100 + 80, 100 + 20);  // on b
    EXPECT_EQ(UI_Node::UI_GetKeyboardFocusLeafNode(), b.get());
    EXPECT_TRUE(b->UI_HasKeyboardFocus(true));
    EXPECT_TRUE(group->UI_HasKeyboardFocus(false));
    EXPECT_FALSE(group->UI_HasKeyboardFocus(true));
    EXPECT_EQ(GetFocus(), window->GetPlatformWindow(false));

    ClickAt(100 + 20, 100 + 160);  // on a view that does not want the focus: it stays
    EXPECT_EQ(UI_Node::UI_GetKeyboardFocusLeafNode(), b.get());

    struct Step {
        bool shift;
        RecordingView* expected;
    };
    Step const steps[] = {
        {false, c.get()}, {false, a.get()}, {false, b.get()}, {true, a.get()}, {true, c.get()}};
    for (Step const& s : steps) {
        if (s.shift) {
            HeldKeys shift({VK_SHIFT});
            KeyPress(VK_TAB);
            PumpUntilIdle();
        } else {
            KeyPress(VK_TAB);
            PumpUntilIdle();
        }
        EXPECT_EQ(UI_Node::UI_GetKeyboardFocusLeafNode(), s.expected)
            << (s.shift ? "Shift+Tab to " : "Tab to ") << s.expected->UI_GetNodeID();
    }

    // Keys go to the focus leaf and up.
    mLog.Clear();
    KeyPress('X');
    PumpUntilIdle();
    ASSERT_FALSE(mLog.lines.empty());
    EXPECT_EQ(mLog.lines.front(),
              "c:key" + std::to_string(static_cast<int>(KeyboardCode::kKeyA) + 23));
}

TEST_F(FocusTest, FocusChangedReachesExactlyTheNodesWhoseStateChanged) {
    a->UI_GainKeyboardFocus();
    ResetCounts();
    b->UI_GainKeyboardFocus();  // a sibling under the same group: the group keeps focus inside
    EXPECT_EQ(a->focusChanges, 1);
    EXPECT_EQ(b->focusChanges, 1);
    EXPECT_EQ(group->focusChanges, 0);
    EXPECT_EQ(c->focusChanges, 0);

    ResetCounts();
    c->UI_GainKeyboardFocus();  // out of the group
    EXPECT_EQ(b->focusChanges, 1);
    EXPECT_EQ(group->focusChanges, 1);
    EXPECT_EQ(c->focusChanges, 1);
    EXPECT_EQ(a->focusChanges, 0);

    ResetCounts();
    group->UI_GainKeyboardFocus();  // from c to the group itself
    EXPECT_EQ(c->focusChanges, 1);
    EXPECT_EQ(group->focusChanges, 1);
    ResetCounts();
    a->UI_GainKeyboardFocus();  // from the group to its child: both exact states change
    EXPECT_EQ(group->focusChanges, 1);
    EXPECT_EQ(a->focusChanges, 1);

    ResetCounts();
    a->UI_LoseKeyboardFocus();
    EXPECT_EQ(UI_Node::UI_GetKeyboardFocusLeafNode(), nullptr);
    EXPECT_EQ(a->focusChanges, 1);
    EXPECT_EQ(group->focusChanges, 1);
}

TEST_F(FocusTest, GroupedFocusChangesNotifyOnceAtTheEnd) {
    a->UI_GainKeyboardFocus();
    ResetCounts();
    {
        UI_NodeManager::GroupingFocusChanges outerGroup(true);
        EXPECT_TRUE(mManager->IsUpdatingFocus());
        {
            UI_NodeManager::GroupingFocusChanges innerGroup(true);
            c->UI_GainKeyboardFocus();
            b->UI_GainKeyboardFocus();
        }
        // The focus itself moved at once; nobody has been told yet.
        EXPECT_EQ(UI_Node::UI_GetKeyboardFocusLeafNode(), b.get());
        EXPECT_TRUE(mLog.lines.empty());
    }
    // From a to b: only those two changed (c gained and lost it inside the group).
    std::vector<std::string> const expected = {"a:focus-", "b:focus+"};
    EXPECT_EQ(mLog.lines, expected);
    EXPECT_FALSE(mManager->IsUpdatingFocus());

    ResetCounts();
    {
        UI_NodeManager::GroupingFocusChanges g(true);
        c->UI_GainKeyboardFocus();
        b->UI_GainKeyboardFocus();  // back where it started
    }
    EXPECT_TRUE(mLog.lines.empty());
}

TEST_F(FocusTest, DestroyedFocusLeafTakesTheFocusWithIt) {
    boost::intrusive_ptr<RecordingView> temp =
        Add<RecordingView>(group.get(), &mLog, "temp", RectT<float>(0, 0, 5, 5),
                           /*handlesMouse=*/false, /*wantsFocus=*/true);
    temp->UI_GainKeyboardFocus();
    group->ChildRemove(temp.get());
    EXPECT_EQ(UI_Node::UI_GetKeyboardFocusLeafNode(), temp.get());
    temp.reset();
    EXPECT_EQ(UI_Node::UI_GetKeyboardFocusLeafNode(), nullptr);
    KeyPress(VK_TAB);  // nothing to crash on
    PumpUntilIdle();
}

}  // namespace
}  // namespace moxui::testing
