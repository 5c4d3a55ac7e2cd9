// Mouse routing over the virtual desktop: hit testing, bubbling, input capture.
#include "platform/moxui/events/InputCapture.h"
#include "tests/moxui/DesktopFixture.h"

namespace moxui::testing {
namespace {

using win32::automation::MouseDown;
using win32::automation::MouseUp;
using win32::automation::MoveMouse;
using win32::automation::PumpUntilIdle;

// Plays simulated mouse input at screen points over a window with nested recording views and
// compares the logged lines with the route the events should take. The views and the capture write
// to one shared EventLog, so the order of its lines shows who saw an event first. The fixture
// builds the view tree anew for each test, and a test clears the log before a later step whose
// lines it reads from the front. RecordingCapture only adds log lines and leaves the handling to
// its base class.
class RecordingCapture : public InputCapture {
public:
    RecordingCapture(UI_Node* node, EventLog* log)
        : InputCapture(boost::intrusive_ptr<UI_Node>(node), MouseEvent()), mLog(log) {}
    void DoBeginCapture() override { mLog->Add("capture:begin"); }
    void DoEndCapture() override { mLog->Add("capture:end"); }
    bool DoMouseEvent(MouseEvent const& e) override {
        // Moves are passed on without a log line; otherwise the moves in the capture test would
        // put lines of their own among the expected ones.
        if (!e.IsAction(MouseEvent::kMouseMove)) {
            mLog->Add("capture:mouse" + std::to_string(e.GetAction()));
        }
        // The base class brings the event to the captured node and ends the capture on the
        // release, which is why "outer:mouse2" is logged between "capture:mouse2" and
        // "capture:end".
        return InputCapture::DoMouseEvent(e);
    }

private:
    EventLog* mLog;
};

class RoutingTest : public DesktopTest {
protected:
    RoutingTest() {
        window = MakeWindow(RectT<long>(100, 100, 400, 300));
        outer = Add<RecordingView>(window.get(), &mLog, "outer", RectT<float>(10, 10, 200, 200));
        inner = Add<RecordingView>(outer.get(), &mLog, "inner", RectT<float>(20, 20, 100, 100),
                                   /*handlesMouse=*/true);
        deepest = Add<RecordingView>(inner.get(), &mLog, "deepest", RectT<float>(5, 5, 10, 10));
        // Covers all of inner, deepest included, so a hit test that counted hidden nodes could
        // pick it for the click at (137, 138).
        hidden = Add<RecordingView>(inner.get(), &mLog, "hidden", RectT<float>(0, 0, 100, 100));
        hidden->UI_Show(false);
    }

    boost::intrusive_ptr<TestWindow> window;
    boost::intrusive_ptr<RecordingView> outer, inner, deepest, hidden;
};

TEST_F(RoutingTest, ClickReachesDeepestShownNodeAndBubblesUntilHandled) {
    // Screen point = window client (100, 100) + outer (10, 10) + inner (20, 20) + deepest (5, 5).
    ClickAt(137, 138);
    // The position is recomputed for each receiver, (2, 3) in deepest being (7, 8) in inner, while
    // the target stays deepest. Inner handles the event, so outer logs nothing.
    std::vector<std::string> const expected = {
        "deepest:mouse1@2,3 for deepest", "inner:mouse1@7,8 for deepest",
        "deepest:mouse2@2,3 for deepest", "inner:mouse2@7,8 for deepest"};
    EXPECT_EQ(mLog.lines, expected);
    EXPECT_TRUE(deepest->lastMouse.IsButton(MouseEvent::kButtonLeft));
    EXPECT_EQ(deepest->lastMouse.GetClickCount(), 1);
    EXPECT_EQ(deepest->lastMouse.GetGlobalPosition(), PointT<float>(137, 138));

    // Outside the deepest node, the inner view is the target and handles it.
    mLog.Clear();
    ClickAt(200, 200);
    EXPECT_EQ(mLog.lines.front(), "inner:mouse1@70,70 for inner");
    EXPECT_EQ(mLog.lines.size(), 2u);
}

TEST_F(RoutingTest, InputCaptureTakesEveryEventUntilItEnds) {
    mManager->BeginInputCapture(new RecordingCapture(outer.get(), &mLog));
    MoveMouse(450, 350);  // inside the window, outside every view
    MouseDown();
    PumpUntilIdle();
    MoveMouse(900, 900);  // outside the window: the platform capture still brings it
    PumpUntilIdle();
    MouseUp();
    PumpUntilIdle();
    // Positions are relative to outer, whose corner is at (110, 110) on the screen: 450 - 110 =
    // 340 and 900 - 110 = 790. They are not limited to its 200 by 200 size.
    std::vector<std::string> const expected = {"capture:begin",
                                               "capture:mouse1",
                                               "outer:mouse1@340,240 for outer",
                                               "capture:mouse2",
                                               "outer:mouse2@790,790 for outer",
                                               "capture:end"};
    EXPECT_EQ(mLog.lines, expected);
    EXPECT_EQ(mManager->GetInputCapture(), nullptr);
    EXPECT_EQ(GetCapture(), nullptr);

    // Ended: normal routing again.
    mLog.Clear();
    ClickAt(137, 138);
    EXPECT_EQ(mLog.lines.front(), "deepest:mouse1@2,3 for deepest");
}

TEST_F(RoutingTest, DoubleClickCountsTwoAndWheelIsAction4) {
    ClickAt(137, 138);
    ClickAt(137, 138);
    EXPECT_EQ(deepest->lastMouse.GetClickCount(), 2);
    mLog.Clear();
    // The pointer has not moved since the clicks, so the wheel goes to the node under it, again at
    // (2, 3).
    win32::automation::Wheel(120);
    PumpUntilIdle();
    ASSERT_FALSE(mLog.lines.empty());
    EXPECT_EQ(mLog.lines.front(), "deepest:mouse4@2,3 for deepest");
    EXPECT_EQ(deepest->lastMouse.GetWheelDelta(), 120);
}

}  // namespace
}  // namespace moxui::testing
