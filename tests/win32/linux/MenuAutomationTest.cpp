// Popup menus answered through the automation API.
#include "platform/win32/Automation.h"
#include "tests/win32/Win32TestFixture.h"

namespace automation = win32::automation;

namespace {

// Tracks a three-item popup menu whose answers are arranged beforehand, because TrackPopupMenu
// does not return until the menu closes. A test queues answers, or a callback that runs while the
// menu is up, and then tracks it. TPM_RETURNCMD makes the chosen id the return value, with 0 for a
// menu that was cancelled.
class MenuAutomationTest : public Win32Test {
protected:
    void SetUp() override {
        Win32Test::SetUp();
        mOwner = TopLevel(Rect(100, 100, 400, 300), WS_OVERLAPPEDWINDOW | WS_VISIBLE);
        mMenu = CreatePopupMenu();
        // The negative ids are widened to UINT_PTR here and come back from Track as the same
        // negative int.
        AppendMenuW(mMenu, MF_STRING, static_cast<UINT_PTR>(-1), u"Undock Panel");
        AppendMenuW(mMenu, MF_STRING | MF_GRAYED, static_cast<UINT_PTR>(-2), u"Undock Frame");
        AppendMenuW(mMenu, MF_STRING, static_cast<UINT_PTR>(-3), u"Close Panel");
    }
    void TearDown() override {
        DestroyMenu(mMenu);
        Win32Test::TearDown();
    }
    int Track() { return TrackPopupMenu(mMenu, TPM_RETURNCMD, 300, 300, 0, mOwner, nullptr); }
    HWND mOwner = nullptr;
    HMENU mMenu = nullptr;
};

TEST_F(MenuAutomationTest, AnswersAreUsedInOrderAndDisabledIdsCancel) {
    automation::AnswerNextMenu(-3);
    automation::AnswerNextMenu(-2);   // disabled
    automation::AnswerNextMenu(999);  // not in the menu
    // Chosen by position rather than id: item 0 is the one with id -1.
    automation::ClickNextMenuItem(0);
    EXPECT_EQ(Track(), -3);
    EXPECT_EQ(Track(), 0);
    EXPECT_EQ(Track(), 0);
    EXPECT_EQ(Track(), -1);
    EXPECT_EQ(Track(), 0);  // nothing left to answer: the menu runs out of input and closes
}

TEST_F(MenuAutomationTest, ThePopupIsARealWindowShowingTheItems) {
    HWND popup = nullptr;
    std::vector<RECT> rects;
    // Runs inside Track, while the locals it captures by reference are still alive. The escape key
    // at its end is what closes the menu and lets Track return 0.
    automation::OnNextMenu([&](HWND p, HMENU m) {
        popup = p;
        EXPECT_EQ(m, mMenu);
        rects = automation::ShownMenuItemRects();
        EXPECT_TRUE(IsWindowVisible(p));
        EXPECT_NE(GetActiveWindow(), p);  // menus do not take activation
        cairo_surface_t* shot = automation::Screenshot(rects[0]);
        cairo_surface_destroy(shot);
        automation::KeyPress(VK_ESCAPE);
    });
    EXPECT_EQ(Track(), 0);
    ASSERT_NE(popup, nullptr);
    // The popup lives only as long as the tracking, and so do its item rectangles.
    EXPECT_FALSE(IsWindow(popup));
    ASSERT_EQ(rects.size(), 3u);
    EXPECT_EQ(rects[0].left, 301);  // the top-left corner at the point, inside a 1-pixel border
    EXPECT_EQ(rects[0].top, 301);
    EXPECT_EQ(rects[1].top, rects[0].bottom);
    EXPECT_TRUE(automation::ShownMenuItemRects().empty());
}

TEST_F(MenuAutomationTest, AMenuNearTheScreenEdgeStaysOnTheMonitor) {
    std::vector<RECT> rects;
    automation::OnNextMenu([&](HWND, HMENU) {
        rects = automation::ShownMenuItemRects();
        automation::KeyPress(VK_ESCAPE);
    });
    // Five pixels from the right and bottom edges of a 1920 by 1080 screen, too close for the menu
    // to open down and right from the point.
    TrackPopupMenu(mMenu, TPM_RETURNCMD, 1915, 1075, 0, mOwner, nullptr);
    ASSERT_EQ(rects.size(), 3u);
    EXPECT_LE(rects[0].right, 1920);
    EXPECT_LE(rects[2].bottom, 1080);
}

}  // namespace
