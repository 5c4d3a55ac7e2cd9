// Invalidation and WM_PAINT, and the visible region of a window as the overlays read it.
#include <algorithm>
#include <functional>
#include <vector>

#include "tests/win32/KnownWineDifferences.h"
#include "tests/win32/Win32TestFixture.h"

namespace {

class PaintingContractTest : public Win32Test {};

TEST_F(PaintingContractTest, InvalidWindowsArePaintedOnceWithTheInvalidArea) {
    HWND h = TopLevel(Rect(0, 0, 300, 200));
    std::vector<RECT> paints;
    RecordPaints(h, &paints);
    mInput->Pump();
    paints.clear();
    RECT a{10, 10, 50, 40};
    RECT b{100, 20, 120, 60};
    InvalidateRect(h, &a, FALSE);
    InvalidateRect(h, &b, FALSE);
    mInput->Pump();
    ASSERT_EQ(paints.size(), 1u);
    RECT both;
    UnionRect(&both, &a, &b);
    EXPECT_TRUE(EqualRect(&paints[0], &both));
    mInput->Pump();
    EXPECT_EQ(paints.size(), 1u);  // validated: no second paint
    InvalidateRect(h, nullptr, TRUE);
    ValidateRect(h, nullptr);
    mInput->Pump();
    EXPECT_EQ(paints.size(), 1u);
    InvalidateRect(h, &a, FALSE);
    UpdateWindow(h);  // paints at once, without the message loop
    EXPECT_EQ(paints.size(), 2u);
    RECT update;
    EXPECT_FALSE(GetUpdateRect(h, &update, FALSE));
}

TEST_F(PaintingContractTest, InvalidatingAParentReachesChildrenUnlessItClipsThem) {
    struct Case {
        DWORD parentStyle;
        bool childPainted;
    };
    const Case cases[] = {{WS_POPUP | WS_VISIBLE, true},
                          {WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, false}};
    for (Case const& c : cases) {
        HWND parent = TopLevel(Rect(0, 0, 300, 200), c.parentStyle);
        HWND child = Child(parent, Rect(10, 10, 50, 50));
        std::vector<RECT> parentPaints;
        std::vector<RECT> childPaints;
        RecordPaints(parent, &parentPaints);
        RecordPaints(child, &childPaints);
        mInput->Pump();
        parentPaints.clear();
        childPaints.clear();
        InvalidateRect(parent, nullptr, TRUE);
        mInput->Pump();
        EXPECT_EQ(parentPaints.size(), 1u);
        EXPECT_EQ(childPaints.size(), c.childPainted ? 1u : 0u);
        DestroyWindow(parent);
    }
}

// Invalidating an area that is already invalid, whole or in part: one paint of the union, the
// background erased when either invalidation asked for it, and the children reached as the
// second invalidation reaches them whatever the parent already had.
TEST_F(PaintingContractTest, InvalidatingAnAreaAgainPaintsOnceAndKeepsEraseAndChildren) {
    struct Case {
        char const* what;
        RECT first;
        UINT firstFlags;
        RECT second;
        UINT secondFlags;
        RECT parentPaint;
        bool parentErased;
        bool childPainted;
    };
    // The child lies at (100, 50)-(160, 110) in the parent, inside kAround.
    constexpr RECT kAround{90, 40, 170, 120};
    constexpr UINT kOnly = RDW_INVALIDATE | RDW_NOCHILDREN;
    const Case cases[] = {
        {"the second asks to erase", kAround, kOnly, kAround, kOnly | RDW_ERASE, kAround, true,
         false},
        {"the first asks to erase", kAround, kOnly | RDW_ERASE, kAround, kOnly, kAround, true,
         false},
        {"neither asks to erase", kAround, kOnly, kAround, kOnly, kAround, false, false},
        {"the second reaches the child", kAround, kOnly, kAround, RDW_INVALIDATE, kAround, false,
         true},
        {"the second inside the first", kAround, kOnly, RECT{100, 50, 120, 70}, kOnly, kAround,
         false, false},
        {"the two overlapping", RECT{10, 10, 50, 50}, kOnly, RECT{30, 30, 80, 60}, kOnly,
         RECT{10, 10, 80, 60}, false, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        HWND parent = TopLevel(Rect(0, 0, 300, 200));
        HWND child = Child(parent, Rect(100, 50, 60, 60));
        std::vector<RECT> parentPaints;
        std::vector<RECT> childPaints;
        RecordPaints(parent, &parentPaints);
        RecordPaints(child, &childPaints);
        mInput->Pump();
        parentPaints.clear();
        childPaints.clear();
        mWindows->ClearLog();
        RedrawWindow(parent, &c.first, nullptr, c.firstFlags);
        RedrawWindow(parent, &c.second, nullptr, c.secondFlags);
        mInput->Pump();
        ASSERT_EQ(parentPaints.size(), 1u);
        EXPECT_TRUE(EqualRect(&parentPaints[0], &c.parentPaint));
        EXPECT_EQ(mWindows->Messages(WM_ERASEBKGND, parent).size(), c.parentErased ? 1u : 0u);
        EXPECT_EQ(childPaints.size(), c.childPainted ? 1u : 0u);
        DestroyWindow(parent);
    }
}

// WM_PAINT goes to the windows in the order of the window tree: top-level windows in z-order,
// each before its children, children in z-order. A window invalidated again while the others
// are being painted comes next if it stands before the rest in that order, however far back.
TEST_F(PaintingContractTest, PaintsComeInTreeOrderAndAWindowInvalidatedAgainComesNext) {
    struct Case {
        char const* what;
        int trigger;  // index in tree order of the window whose paint invalidates...
        int target;   // ...this window again (without its children), or -1 for none
    };
    // Two top-level windows, each with three children with a child each: in tree order 0 is
    // the upper top-level window, 1-6 its tree (child, grandchild, ...), 7 the lower one.
    const Case cases[] = {
        {"no window invalidated again", 0, -1},
        {"the first child, by the last grandchild under its parent", 6, 1},
        {"a grandchild, by the next sibling of its parent", 3, 2},
        {"the upper top-level window, by the last window under the lower one", 13, 0},
        {"a child of the upper top-level window, by the lower one", 7, 3},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<HWND> tops;
        for (LONG x : {0, 250}) {
            HWND top = TopLevel(Rect(x, 0, 200, 100));
            for (LONG childX : {10, 60, 110}) {
                Child(Child(top, Rect(childX, 10, 40, 40)), Rect(5, 5, 20, 20));
            }
            tops.push_back(top);
        }
        // The tree order as the z-order lists give it.
        std::vector<HWND> order;
        std::function<void(HWND)> walk = [&](HWND w) {
            order.push_back(w);
            for (HWND ch = GetWindow(w, GW_CHILD); ch; ch = GetWindow(ch, GW_HWNDNEXT)) {
                walk(ch);
            }
        };
        for (HWND h = GetWindow(GetDesktopWindow(), GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
            if (std::find(tops.begin(), tops.end(), h) != tops.end()) {
                walk(h);
            }
        }
        ASSERT_EQ(order.size(), 14u);
        std::vector<HWND> painted;
        bool triggered = false;
        for (HWND w : order) {
            mWindows->SetHandler(w, [&, w](HWND hwnd, UINT m, WPARAM, LPARAM, LRESULT* r) {
                if (m != WM_PAINT) {
                    return false;
                }
                PAINTSTRUCT ps;
                BeginPaint(hwnd, &ps);
                EndPaint(hwnd, &ps);
                painted.push_back(w);
                if (c.target >= 0 && !triggered && w == order[c.trigger]) {
                    triggered = true;
                    RedrawWindow(order[c.target], nullptr, nullptr,
                                 RDW_INVALIDATE | RDW_NOCHILDREN);
                }
                *r = 0;
                return true;
            });
        }
        mInput->Pump();
        painted.clear();
        triggered = false;
        for (HWND top : tops) {
            RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
        }
        mInput->Pump();
        std::vector<HWND> expected = order;
        if (c.target >= 0) {
            expected.insert(expected.begin() + c.trigger + 1, order[c.target]);
        }
        EXPECT_EQ(painted, expected);
        for (HWND top : tops) {
            DestroyWindow(top);
        }
    }
}

// A child's children are clipped to its client area: what an ancestor invalidates reaches them
// only there, whether or not it also reaches the child's own window.
TEST_F(PaintingContractTest, InvalidationReachesGrandchildrenOnlyInsideTheirParent) {
    struct Case {
        RECT invalid;  // in the top-level window's client area
        bool grandchildPainted;
        RECT grandchildPaint;  // in the grandchild's client area
    };
    // The child lies at (50, 50)-(150, 150); the grandchild at (60, 60) in it, hanging out of
    // it by 60 pixels on the right and at the bottom.
    const Case cases[] = {
        {RECT{160, 160, 200, 200}, false, RECT{}},             // only where it hangs out
        {RECT{0, 0, 40, 40}, false, RECT{}},                   // nowhere near
        {RECT{100, 100, 200, 200}, true, RECT{0, 0, 40, 40}},  // across the child's edge
    };
    for (Case const& c : cases) {
        HWND top = TopLevel(Rect(0, 0, 300, 300));
        HWND child = Child(top, Rect(50, 50, 100, 100));
        HWND grandchild = Child(child, Rect(60, 60, 100, 100));
        std::vector<RECT> paints;
        RecordPaints(grandchild, &paints);
        mInput->Pump();
        paints.clear();
        InvalidateRect(top, &c.invalid, FALSE);
        mInput->Pump();
        ASSERT_EQ(paints.size(), c.grandchildPainted ? 1u : 0u);
        if (c.grandchildPainted) {
            EXPECT_TRUE(EqualRect(&paints[0], &c.grandchildPaint));
        }
        DestroyWindow(top);
    }
}

TEST_F(PaintingContractTest, TheSystemRegionIsTheVisiblePartInScreenCoordinates) {
    HWND under = TopLevel(Rect(100, 100, 400, 300));
    HWND cover = TopLevel(Rect(300, 50, 300, 200));  // covers the top-right part
    HWND layered = TopLevel(Rect(100, 300, 100, 100), WS_POPUP | WS_VISIBLE,
                            WS_EX_LAYERED | WS_EX_TRANSPARENT);
    SetLayeredWindowAttributes(layered, 0, 38, LWA_ALPHA);
    (void)cover;
    HDC dc = GetDC(under);
    HRGN visible = CreateRectRgn(0, 0, 1, 1);
    ASSERT_EQ(GetRandomRgn(dc, visible, SYSRGN), 1);
    ReleaseDC(under, dc);
    EXPECT_TRUE(PtInRegion(visible, 150, 150));
    EXPECT_DOCUMENTED(SystemRegionOfTopLevel, !PtInRegion(visible, 350, 150));  // under the cover
    EXPECT_TRUE(PtInRegion(visible, 350, 300));                                 // below the cover
    EXPECT_TRUE(PtInRegion(visible, 150, 350));  // a layered window does not hide it
    EXPECT_FALSE(PtInRegion(visible, 99, 150));  // outside the window
    RECT box;
    EXPECT_DOCUMENTED(SystemRegionOfTopLevel, GetRgnBox(visible, &box) == COMPLEXREGION);
    EXPECT_EQ(box.left, 100);
    EXPECT_EQ(box.bottom, 400);
    HRGN expected = CreateRectRgn(0, 0, 1, 1);
    CombineRgn(expected, visible, nullptr, RGN_COPY);

    // An overlay shaped like that visible part, as the drop-zone overlays are made.
    HWND overlay = TopLevel(Rect(100, 100, 400, 300), WS_POPUP, WS_EX_LAYERED | WS_EX_TRANSPARENT);
    RECT overlayRect;
    GetWindowRect(overlay, &overlayRect);
    OffsetRgn(visible, -overlayRect.left, -overlayRect.top);
    EXPECT_NE(SetWindowRgn(overlay, visible, FALSE), 0);
    HRGN copy = CreateRectRgn(0, 0, 1, 1);
    EXPECT_NE(GetWindowRgn(overlay, copy), ERROR);
    EXPECT_TRUE(PtInRegion(copy, 10, 10));
    OffsetRgn(expected, -overlayRect.left, -overlayRect.top);
    EXPECT_TRUE(EqualRgn(copy, expected));  // the window keeps the region it was given
    EXPECT_TRUE(DeleteObject(copy));
    EXPECT_TRUE(DeleteObject(expected));
}

TEST_F(PaintingContractTest, RegionsCombineAsSetsOfPixels) {
    HRGN a = CreateRectRgn(0, 0, 10, 10);
    HRGN b = CreateRectRgn(5, 5, 15, 15);
    HRGN out = CreateRectRgn(0, 0, 0, 0);
    struct Case {
        int mode;
        int type;
        POINT in;
        POINT out;
    };
    const Case cases[] = {
        {RGN_AND, SIMPLEREGION, {7, 7}, {2, 2}},
        {RGN_OR, COMPLEXREGION, {12, 12}, {12, 2}},
        {RGN_XOR, COMPLEXREGION, {2, 2}, {7, 7}},
        {RGN_DIFF, COMPLEXREGION, {2, 7}, {7, 7}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(CombineRgn(out, a, b, c.mode), c.type);
        EXPECT_TRUE(PtInRegion(out, c.in.x, c.in.y));
        EXPECT_FALSE(PtInRegion(out, c.out.x, c.out.y));
    }
    EXPECT_EQ(CombineRgn(out, a, a, RGN_DIFF), NULLREGION);
    EXPECT_EQ(OffsetRgn(b, 100, 0), SIMPLEREGION);
    EXPECT_TRUE(PtInRegion(b, 106, 6));
    for (HRGN r : {a, b, out}) {
        EXPECT_TRUE(DeleteObject(r));
    }
    EXPECT_FALSE(DeleteObject(a));
}

}  // namespace
