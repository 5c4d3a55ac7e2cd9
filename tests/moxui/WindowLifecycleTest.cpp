// Pop-up deactivation, the structure-rectangle scope object, and hit-testing through a
// transformed sub-view, driven on the virtual desktop.
#include "platform/moxui/drawing/Matrix.h"
#include "platform/moxui/nodes/UI_TransformSubView.h"
#include "platform/moxui/windows/OS_PopupWindow.h"
#include "tests/moxui/DesktopFixture.h"

namespace moxui::testing {
namespace {

// Notes each activation value before handing it on, so the list shows the order of the changes
// while the base class still does its own handling.
class RecordingPopup : public OS_PopupWindow {
public:
    void UI_ActivationChanged(WindowActivation activation) override {
        activations.push_back(activation);
        OS_PopupWindow::UI_ActivationChanged(activation);
    }
    std::vector<WindowActivation> activations;
};

using WindowLifecycle = DesktopTest;

TEST_F(WindowLifecycle, PopupReportsDeactivationWhenAnotherWindowIsClicked) {
    auto owner = MakeWindow(RectT<long>(100, 100, 400, 300));
    boost::intrusive_ptr<RecordingPopup> popup(new RecordingPopup());
    mWindows.push_back(popup);
    popup->ShowAt(RectT<long>(600, 100, 120, 80));
    win32::automation::PumpUntilIdle();
    ASSERT_TRUE(popup->HasPlatformWindow());
    EXPECT_TRUE(popup->UI_IsActive());
    // Showing the pop-up may already have recorded values. Starting from an empty list makes
    // whatever is found below a result of the click.
    popup->activations.clear();

    // The owner spans 100 to 500 across and 100 to 400 down, while the pop-up starts at 600, so
    // (150, 150) hits the owner alone.
    ClickAt(150, 150);  // in the owner, outside the pop-up
    ASSERT_FALSE(popup->activations.empty());
    EXPECT_EQ(popup->activations.back(), kDeactivated);
    EXPECT_FALSE(popup->UI_IsActive());
}

TEST_F(WindowLifecycle, StructureRectScopeUndoesMovesMadeWhileItLives) {
    auto w = MakeWindow(RectT<long>(100, 100, 400, 300));
    RectT<long> const target(200, 150, 500, 350);
    {
        OS_Window::SetGlobalStructureRect scope(w.get(), target);
        EXPECT_EQ(w->UI_GetGlobalStructureRect(), target);
        // Leaving the block destroys the scope object, which puts its target back. The rectangle
        // expected afterwards is therefore the target, not the one the window was made with.
        w->UI_SetGlobalStructureRect(RectT<long>(0, 0, 300, 200));  // a move that ignores it
    }
    EXPECT_EQ(w->UI_GetGlobalStructureRect(), target);
}

TEST_F(WindowLifecycle, ClicksReachNodesInsideATransformedSubView) {
    auto w = MakeWindow(RectT<long>(0, 0, 400, 300));
    auto shifted = Add<UI_TransformSubView>(w.get());
    shifted->UI_SetLocalRectF(RectT<float>(0, 0, 400, 300));
    // The shift of (100, 50) is what turns the click at (110, 60) into the local point (10, 10).
    shifted->SetTransform(drawbot::Matrix::Translation(100, 50));
    shifted->UI_Show(true);
    auto inner = Add<RecordingView>(shifted.get(), &mLog, "inner", RectT<float>(0, 0, 40, 40),
                                    /*handlesMouse=*/true);
    w->UI_Invalidate();
    win32::automation::PumpUntilIdle();

    ClickAt(110, 60);  // (10, 10) inside the shifted view
    ASSERT_FALSE(mLog.lines.empty());
    EXPECT_EQ(mLog.lines.front(), "inner:mouse1@10,10 for inner");
    mLog.Clear();
    ClickAt(10, 10);  // where the view would be without its transform
    // Other nodes may log this click, so only lines of the inner view count as failures, and an
    // empty log passes too.
    for (auto const& line : mLog.lines) {
        EXPECT_EQ(line.find("inner:"), std::string::npos) << line;
    }
}

}  // namespace
}  // namespace moxui::testing
