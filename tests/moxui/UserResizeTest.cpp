// A user's live resize of a top-level window is reported as begin and end, and the application
// knows whether it is frontmost.
#include "tests/moxui/DesktopFixture.h"

namespace moxui::testing {
namespace {

using UserResize = DesktopTest;

TEST_F(UserResize, DraggingTheBorderReportsBeginAndEnd) {
    boost::intrusive_ptr<TestWindow> w(new TestWindow());
    w->UI_CreateWindow(u"Resizable", nullptr, RectT<long>(200, 200, 400, 300),
                       WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0);
    mWindows.push_back(w);
    win32::automation::PumpUntilIdle();

    std::vector<std::string> reports;
    mManager->InstallUserResizeFunction([&](bool begin, UI_Node* node, bool byUser) {
        reports.push_back(std::string(begin ? "begin" : "end") +
                          (node == w.get() ? " window" : "") + (byUser ? " by user" : ""));
    });

    RectT<long> const frame = w->UI_GetGlobalStructureRect();
    LONG const x = static_cast<LONG>(frame.GetRight() - 2);  // on the right border
    LONG const y = static_cast<LONG>(frame.top + frame.height / 2);
    win32::automation::MoveMouse(x, y);
    // The press on the border starts the system's sizing loop, which takes the moves that
    // follow.
    win32::automation::MouseDown();
    win32::automation::MoveMouse(x + 50, y);
    win32::automation::MouseUp();
    win32::automation::PumpUntilIdle();

    EXPECT_EQ(reports, (std::vector<std::string>{"begin window by user", "end window by user"}));
    RectT<long> const after = w->UI_GetGlobalStructureRect();
    EXPECT_EQ(after.left, frame.left);
    EXPECT_EQ(after.width, frame.width + 50);

    // A resize the program makes itself is reported as not by the user.
    reports.clear();
    { UI_NodeManager::NotifyUserResizing scope(w.get()); }
    EXPECT_EQ(reports, (std::vector<std::string>{"begin window", "end window"}));
}

TEST_F(UserResize, FrontmostFollowsActivationToAndFromAnotherApplication) {
    auto w = MakeWindow(RectT<long>(100, 100, 300, 200));
    w->UI_Activate();
    win32::automation::PumpUntilIdle();
    EXPECT_TRUE(mManager->IsApplicationFrontmost());
    win32::automation::ActivateOtherApplication();
    win32::automation::PumpUntilIdle();
    EXPECT_FALSE(mManager->IsApplicationFrontmost());
    ClickAt(150, 150);
    EXPECT_TRUE(mManager->IsApplicationFrontmost());
}

}  // namespace
}  // namespace moxui::testing
