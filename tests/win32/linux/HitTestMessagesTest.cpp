// Which windows WindowFromPoint asks with WM_NCHITTEST: the deepest window under the point
// first, then, while they answer HTTRANSPARENT, the windows beneath it; windows that are hidden
// or not under the point are never asked.
#include "tests/win32/Win32TestFixture.h"

namespace {

class HitTestMessagesTest : public Win32Test {
protected:
    std::vector<HWND> Asked() const {
        std::vector<HWND> out;
        for (LoggedMessage const& m : mWindows->Messages(WM_NCHITTEST)) {
            out.push_back(m.hwnd);
        }
        return out;
    }
    void AnswerTransparent(HWND h) {
        mWindows->SetHandler(h, [](HWND, UINT m, WPARAM, LPARAM, LRESULT* r) {
            if (m != WM_NCHITTEST) {
                return false;
            }
            *r = HTTRANSPARENT;
            return true;
        });
    }
};

TEST_F(HitTestMessagesTest, OnlyTheWindowsUnderThePointAreAskedInOrder) {
    HWND below = TopLevel(Rect(0, 0, 400, 300));
    HWND main = TopLevel(Rect(0, 0, 400, 300));
    HWND child = Child(main, Rect(50, 50, 200, 200));
    HWND hidden = Child(child, Rect(0, 0, 200, 200), WS_CHILD);
    HWND aside = Child(main, Rect(300, 0, 50, 50));
    (void)hidden;
    (void)aside;
    mInput->Pump();
    struct Case {
        const char* name;
        POINT point;
        bool childTransparent;
        HWND expected;
        std::vector<HWND> asked;
    };
    const Case cases[] = {
        {"the deepest window answers", {60, 60}, false, child, {child}},
        {"a transparent child passes to its parent", {60, 60}, true, main, {child, main}},
        {"the parent's own area", {20, 20}, false, main, {main}},
        {"no window under the point", {1500, 900}, false, GetDesktopWindow(), {}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.childTransparent) {
            AnswerTransparent(child);
        } else {
            mWindows->SetHandler(child, [](HWND, UINT, WPARAM, LPARAM, LRESULT*) { return false; });
        }
        mWindows->ClearLog();
        EXPECT_EQ(WindowFromPoint(c.point), c.expected);
        EXPECT_EQ(Asked(), c.asked);
    }
    // When every window of the top-level window passes, the windows beneath are asked too.
    AnswerTransparent(child);
    AnswerTransparent(main);
    mWindows->ClearLog();
    EXPECT_EQ(WindowFromPoint(POINT{60, 60}), below);
    std::vector<HWND> asked = Asked();
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back(), below);
    for (HWND h : asked) {
        EXPECT_TRUE(h == child || h == main || h == below);
    }
}

}  // namespace
