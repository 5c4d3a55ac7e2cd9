// Moving several children of one parent together (BeginDeferWindowPos, DeferWindowPos,
// EndDeferWindowPos): nothing moves before the end, then each window moves as SetWindowPos moves
// it and the parent repaints what they left.
#include "tests/win32/Win32TestFixture.h"

namespace {

class DeferredPositionsContractTest : public Win32Test {
protected:
    // Child positions are given in the parent's client coordinates while GetWindowRect answers in
    // screen coordinates. The null source window stands for the screen, and the RECT is mapped as
    // its two corner points.
    static RECT WindowRectIn(HWND h, HWND parent) {
        RECT r;
        GetWindowRect(h, &r);
        MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
        return r;
    }
    // Shared edges count as inside, so a rectangle holds itself.
    static bool Holds(RECT const& outer, RECT const& inner) {
        return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
               outer.bottom >= inner.bottom;
    }
};

TEST_F(DeferredPositionsContractTest, MovesApplyTogetherAtTheEnd) {
    HWND parent = TopLevel(Rect(0, 0, 400, 300), WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
    HWND moved = Child(parent, Rect(10, 10, 50, 50));
    HWND sized = Child(parent, Rect(100, 10, 50, 50));
    HWND both = Child(parent, Rect(200, 10, 50, 50));
    std::vector<RECT> parentPaints;
    // The pump delivers the first paint of the new windows, and the clears then drop it, so that
    // what is recorded later comes from the batch alone.
    RecordPaints(parent, &parentPaints);
    mInput->Pump();
    parentPaints.clear();
    mWindows->ClearLog();

    // With SWP_NOZORDER the null insert-after window in the calls below is ignored. SWP_NOSIZE or
    // SWP_NOMOVE, added call by call, does the same for the zeros given as size or position.
    UINT const keep = SWP_NOZORDER | SWP_NOACTIVATE;
    // Room for one window: the batch grows as windows are added.
    HDWP batch = BeginDeferWindowPos(1);
    ASSERT_NE(batch, nullptr);
    // DeferWindowPos may return a different handle when the batch has to grow, so the result
    // always replaces the old one.
    batch = DeferWindowPos(batch, moved, nullptr, 10, 120, 0, 0, keep | SWP_NOSIZE);
    ASSERT_NE(batch, nullptr);
    batch = DeferWindowPos(batch, sized, nullptr, 0, 0, 80, 60, keep | SWP_NOMOVE);
    ASSERT_NE(batch, nullptr);
    // The same window twice: it moves once and does what both calls asked.
    batch = DeferWindowPos(batch, both, nullptr, 200, 120, 0, 0, keep | SWP_NOSIZE);
    ASSERT_NE(batch, nullptr);
    batch = DeferWindowPos(batch, both, nullptr, 0, 0, 60, 70, keep | SWP_NOMOVE);
    ASSERT_NE(batch, nullptr);
    RECT const before = WindowRectIn(moved, parent);
    RECT const start = Rect(10, 10, 50, 50);
    EXPECT_TRUE(EqualRect(&before, &start));
    EXPECT_TRUE(mWindows->Messages(WM_WINDOWPOSCHANGED).empty());

    EXPECT_TRUE(EndDeferWindowPos(batch));
    struct Case {
        HWND hwnd;
        RECT expected;
    };
    // For the window deferred twice, the position (200, 120) comes from the first call and the
    // size 60 by 70 from the second. The other two keep what their flags excluded: moved stays 50
    // by 50, and sized stays at (100, 10).
    Case const cases[] = {{moved, Rect(10, 120, 50, 50)},
                          {sized, Rect(100, 10, 80, 60)},
                          {both, Rect(200, 120, 60, 70)}};
    for (Case const& c : cases) {
        RECT const now = WindowRectIn(c.hwnd, parent);
        EXPECT_TRUE(EqualRect(&now, &c.expected))
            << now.left << "," << now.top << "," << now.right << "," << now.bottom;
        EXPECT_EQ(mWindows->Messages(WM_WINDOWPOSCHANGED, c.hwnd).size(), 1u);
    }
    // WM_SIZE is sent only when the client size changes: moved kept its size, and both was resized
    // once although it was deferred twice.
    EXPECT_EQ(mWindows->Messages(WM_SIZE, moved).size(), 0u);
    EXPECT_EQ(mWindows->Messages(WM_SIZE, both).size(), 1u);

    // The parent repaints what the moved windows left.
    mInput->Pump();
    ASSERT_FALSE(parentPaints.empty());
    RECT painted = parentPaints[0];
    // The repaint may come in several pieces, so their bounding rectangle is what is compared.
    for (RECT const& p : parentPaints) {
        UnionRect(&painted, &painted, &p);
    }
    // The old places of the two windows that moved. Their new places start at y = 120, below the
    // old bottom edge of 60, so the old places are uncovered in full.
    EXPECT_TRUE(Holds(painted, Rect(10, 10, 50, 50)));
    EXPECT_TRUE(Holds(painted, Rect(200, 10, 50, 50)));
}

TEST_F(DeferredPositionsContractTest, AFailedDeferAbandonsTheBatch) {
    HWND parent = TopLevel(Rect(0, 0, 400, 300));
    HWND first = Child(parent, Rect(10, 10, 50, 50));
    HWND gone = Child(parent, Rect(100, 10, 50, 50));
    // Leaves a handle that no longer names a window, which makes the second DeferWindowPos fail.
    DestroyWindow(gone);
    HDWP batch = BeginDeferWindowPos(2);
    ASSERT_NE(batch, nullptr);
    batch = DeferWindowPos(batch, first, nullptr, 30, 30, 50, 50, SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_NE(batch, nullptr);
    // Clears the error code, so that the value read below can only come from the failing call.
    SetLastError(0);
    EXPECT_EQ(DeferWindowPos(batch, gone, nullptr, 0, 0, 10, 10, SWP_NOZORDER), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
    // The batch already held a move of first to (30, 30). It is never ended, so first is still at
    // (10, 10).
    RECT const now = WindowRectIn(first, parent);
    RECT const start = Rect(10, 10, 50, 50);
    EXPECT_TRUE(EqualRect(&now, &start));
}

}  // namespace
