// Node timers on the virtual clock, mouse-over state, and timers seen by an input capture.
#include "platform/moxui/manager/UI_NodeManager.h"
#include "tests/moxui/DesktopFixture.h"

namespace moxui::testing {
namespace {

using win32::automation::AdvanceClock;
using win32::automation::MoveMouse;
using win32::automation::PumpUntilIdle;

// Runs timers on a virtual clock and moves the pointer over nested views, then reads the outcome
// from the event log or from the nodes' mouse-over state. Time passes only through AdvanceClock,
// so tick counts are exact. HoldCapture joins both subjects: it starts a timer on the captured
// node, sees the tick before the node does and ends itself from that handler. Log lines are
// counted by whole-line equality, so one timer id cannot match a longer one that starts with the
// same digits.
long Count(EventLog const& log, std::string const& line) {
    return std::count(log.lines.begin(), log.lines.end(), line);
}

TEST_F(DesktopTest, NodeTimersFireUntilRemovedAndGoWithTheirNode) {
    auto window = MakeWindow(RectT<long>(100, 100, 200, 200));
    auto view = Add<RecordingView>(window.get(), &mLog, "v", RectT<float>(0, 0, 50, 50));
    long const id = mManager->NewTimerID();
    EXPECT_NE(mManager->NewTimerID(), id);
    view->UI_AddTimer(id, 0.1f);
    AdvanceClock(99);
    EXPECT_EQ(Count(mLog, "v:timer" + std::to_string(id)), 0);
    // The clock now stands at 99 + 251 = 350 ms, past the ticks at 100, 200 and 300 ms.
    AdvanceClock(251);
    EXPECT_EQ(Count(mLog, "v:timer" + std::to_string(id)), 3);
    view->UI_RemoveTimer(id);
    AdvanceClock(500);
    EXPECT_EQ(Count(mLog, "v:timer" + std::to_string(id)), 3);

    long const other = mManager->NewTimerID();
    view->UI_AddTimer(other, 0.05f);
    // Both the window's reference and the test's own must go before the node can be destroyed.
    window->ChildRemove(view.get());
    view.reset();  // the node goes, its timer with it
    EXPECT_FALSE(mManager->HasTimer(other));
    // Four periods of 50 ms pass, in which a leftover timer would call into the destroyed node.
    AdvanceClock(200);
}

TEST_F(DesktopTest, MouseOverFollowsThePointerAndCanBeSuspended) {
    auto window = MakeWindow(RectT<long>(100, 100, 200, 200));
    auto outer = Add<RecordingView>(window.get(), &mLog, "outer", RectT<float>(0, 0, 100, 100));
    auto inner = Add<RecordingView>(outer.get(), &mLog, "inner", RectT<float>(10, 10, 20, 20));
    auto other = Add<RecordingView>(window.get(), &mLog, "other", RectT<float>(120, 0, 50, 50));
    MoveMouse(115, 115);
    PumpUntilIdle();
    EXPECT_TRUE(inner->UI_IsMouseOver());
    EXPECT_TRUE(outer->UI_IsMouseOver());
    EXPECT_FALSE(other->UI_IsMouseOver());
    MoveMouse(150, 150);
    PumpUntilIdle();
    EXPECT_FALSE(inner->UI_IsMouseOver());
    EXPECT_TRUE(outer->UI_IsMouseOver());
    {
        // While this guard lives, the state stays as it was at (150, 150), although the pointer is
        // now over other, which covers (220, 100) to (270, 150).
        UI_NodeManager::SuspendMouseOverUpdates frozen;
        MoveMouse(230, 110);
        PumpUntilIdle();
        EXPECT_TRUE(outer->UI_IsMouseOver());
        EXPECT_FALSE(other->UI_IsMouseOver());
    }
    // One pixel further, so that a new move arrives after the guard has gone and brings the state
    // up to date.
    MoveMouse(231, 111);
    PumpUntilIdle();
    EXPECT_FALSE(outer->UI_IsMouseOver());
    EXPECT_TRUE(other->UI_IsMouseOver());
}

// A press-and-hold capture: its own timer ends it from inside DoTimerNotify.
class HoldCapture : public InputCapture {
public:
    HoldCapture(UI_Node* node, EventLog* log, long id, bool* destroyed)
        : InputCapture(boost::intrusive_ptr<UI_Node>(node), MouseEvent()),
          mLog(log),
          mId(id),
          mDestroyed(destroyed) {}
    ~HoldCapture() override { *mDestroyed = true; }
    // The timer belongs to the node, not to the capture, and nothing here removes it, so it goes
    // on ticking after the capture has ended.
    void DoBeginCapture() override { GetNode()->UI_AddTimer(mId, 0.25f); }
    void DoEndCapture() override { mLog->Add("capture:end finished=" + std::to_string(mFinished)); }
    bool DoTimerNotify(long id) override {
        if (id != mId) {
            return false;
        }
        if (!mFinished) {
            // Set before the call below, because EndInputCapture runs DoEndCapture before it
            // returns and that logs the flag. It also keeps a second tick from ending the capture
            // again.
            mFinished = true;
            UI_NodeManager::Get()->EndInputCapture(true);
            // Still alive here: the capture goes once this handler has returned.
            mLog->Add("capture:timer after end, destroyed=" + std::to_string(*mDestroyed));
        }
        // Claims the tick for the capture; other ids are refused above with false.
        return true;
    }

private:
    EventLog* mLog;
    long mId;
    bool* mDestroyed;
    bool mFinished = false;
};

TEST_F(DesktopTest, EndInputCaptureFromTheCapturesOwnTimerIsSafe) {
    auto window = MakeWindow(RectT<long>(100, 100, 200, 200));
    auto view = Add<RecordingView>(window.get(), &mLog, "v", RectT<float>(0, 0, 50, 50));
    // Written by the capture's destructor through a pointer, so it must outlive the capture.
    bool destroyed = false;
    long const id = mManager->NewTimerID();
    mManager->BeginInputCapture(new HoldCapture(view.get(), &mLog, id, &destroyed));
    // Passes the tick at 250 ms but not the next one at 500 ms.
    AdvanceClock(300);
    std::vector<std::string> const expected = {"capture:end finished=1",
                                               "capture:timer after end, destroyed=0"};
    ASSERT_GE(mLog.lines.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(mLog.lines.begin(), mLog.lines.begin() + 2), expected);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(mManager->GetInputCapture(), nullptr);
    // Later ticks of the timer go to the node.
    AdvanceClock(250);
    EXPECT_EQ(mLog.lines.back(), "v:timer" + std::to_string(id));
}

}  // namespace
}  // namespace moxui::testing
