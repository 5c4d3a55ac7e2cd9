// The pointer on the screen and client points of native windows on the screen, left of and
// above the primary monitor included.
#include "platform/moxui/utility/ScreenPoints.h"
#include "tests/moxui/DesktopFixture.h"

namespace moxui::testing {
namespace {

using win32::automation::MonitorWithTaskbar;

// Sets up two monitors with negative coordinates on the second, then checks the pointer position
// and the conversion of client points against known screen points. Both tests are tables of
// points, and the fixture must set the monitors first, because the negative points lie on the
// desktop only with the second monitor present. A lost sign or a wrong window origin shows up as a
// wrong sum.
class ScreenPointsTest : public DesktopTest {
protected:
    ScreenPointsTest() {
        // A second monitor left of and above the primary one.
        win32::automation::SetMonitors({MonitorWithTaskbar(RECT{0, 0, 1920, 1080}, 40, true),
                                        MonitorWithTaskbar(RECT{-1280, -300, 0, 724}, 0, false)});
    }
};

TEST_F(ScreenPointsTest, ThePointerPositionIsWhereTheUserPutIt) {
    // Includes the last pixel of the primary monitor, (1919, 1079), and the first of the second
    // one, (-1280, -300).
    POINT const points[] = {{0, 0}, {960, 540}, {1919, 1079}, {-1, 10}, {-1280, -300}, {-5, -7}};
    for (POINT const& p : points) {
        win32::automation::MoveMouse(p.x, p.y);
        EXPECT_EQ(GetGlobalMousePosition(), PointT<long>(p.x, p.y)) << p.x << "," << p.y;
    }
}

TEST_F(ScreenPointsTest, ClientPointsOfTopLevelAndChildWindowsGoToTheScreen) {
    auto top = MakeWindow(RectT<long>(100, 200, 400, 300));  // client area at (100, 200)
    auto left = MakeWindow(RectT<long>(-900, -200, 300, 200));
    boost::intrusive_ptr<TestWindow> child(new TestWindow());
    child->UI_CreateWindow(u"Child", top->GetPlatformWindow(false), RectT<long>(30, 40, 100, 80),
                           WS_CHILD | WS_VISIBLE, 0);
    mWindows.push_back(child);
    HWND const dead = CreateWindowExW(0, u"moxui::ui::OS_Window", u"Gone", WS_POPUP, 0, 0, 10, 10,
                                      nullptr, nullptr, nullptr, nullptr);
    // The handle value is kept on purpose. No window is created after this, so the value cannot be
    // given to a live one before the cases use it.
    DestroyWindow(dead);
    struct Case {
        char const* what;
        HWND hwnd;
        PointT<long> local;
        PointT<long> global;
    };
    // The result is the client origin plus the local point. The child's origin is (100 + 30, 200 +
    // 40) = (130, 240), so (5, 6) becomes (135, 246). With no live window the point comes back
    // unchanged.
    Case const cases[] = {
        {"top-level", top->GetPlatformWindow(false), {10, 20}, {110, 220}},
        {"left of and above its client area", top->GetPlatformWindow(false), {-30, -50}, {70, 150}},
        {"child", child->GetPlatformWindow(false), {5, 6}, {135, 246}},
        {"child, negative", child->GetPlatformWindow(false), {-40, -45}, {90, 195}},
        {"on the monitor left of the primary",
         left->GetPlatformWindow(false),
         {50, 60},
         {-850, -140}},
        {"no window", nullptr, {5, 6}, {5, 6}},
        {"a destroyed window", dead, {5, 6}, {5, 6}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(utility::LocalToGlobal(c.hwnd, c.local), c.global);
    }
}

}  // namespace
}  // namespace moxui::testing
