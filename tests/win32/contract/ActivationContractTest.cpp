// Activation and focus: the WM_NCACTIVATE / WM_ACTIVATE / WM_ACTIVATEAPP sequences.
#include "tests/win32/KnownWineDifferences.h"
#include "tests/win32/Win32TestFixture.h"

namespace {

// Compares the logged activation and focus messages with an expected list, in which the order
// matters as much as the content.
class ActivationContractTest : public Win32Test {
protected:
    static std::vector<UINT> ActivationMessages() {
        return {WM_NCACTIVATE, WM_ACTIVATE, WM_ACTIVATEAPP, WM_KILLFOCUS, WM_SETFOCUS};
    }
    struct Seen {
        HWND hwnd;
        UINT message;
        WPARAM wParam;
        bool operator==(Seen const& o) const {
            return hwnd == o.hwnd && message == o.message && wParam == o.wParam;
        }
    };
    // Reduces the log to the messages above, in the order they arrived, with wParam brought to a
    // form that an expected list can spell out.
    std::vector<Seen> Seq() {
        std::vector<Seen> out;
        auto wanted = ActivationMessages();
        for (LoggedMessage const& m : mWindows->Log()) {
            if (std::find(wanted.begin(), wanted.end(), m.message) == wanted.end()) {
                continue;
            }
            // The high word of WM_ACTIVATE's wParam tells whether the window is minimised, so only
            // the low word, the WA_ value, is kept. The focus messages carry the other window's
            // handle there, which is replaced by 0. WM_NCACTIVATE and WM_ACTIVATEAPP keep their
            // TRUE or FALSE.
            WPARAM w = m.message == WM_ACTIVATE
                           ? LOWORD(m.wParam)
                           : (m.message == WM_KILLFOCUS || m.message == WM_SETFOCUS ? 0 : m.wParam);
            out.push_back(Seen{m.hwnd, m.message, w});
        }
        return out;
    }
};

TEST_F(ActivationContractTest, MovingBetweenTwoOfOurWindows) {
    HWND a = TopLevel(Rect(0, 0, 200, 200), WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND b = TopLevel(Rect(300, 0, 200, 200), WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    SetActiveWindow(a);
    ASSERT_EQ(GetActiveWindow(), a);
    // Creating the windows and activating a sent activation messages too; from here the log holds
    // just the one change.
    mWindows->ClearLog();
    EXPECT_EQ(SetActiveWindow(b), a);
    // The old window is deactivated before the new one is activated, and the focus moves only
    // after both.
    std::vector<Seen> expected = {
        {a, WM_NCACTIVATE, FALSE},   {a, WM_ACTIVATE, WA_INACTIVE}, {b, WM_NCACTIVATE, TRUE},
        {b, WM_ACTIVATE, WA_ACTIVE}, {a, WM_KILLFOCUS, 0},          {b, WM_SETFOCUS, 0},
    };
    EXPECT_EQ(Seq(), expected);
    EXPECT_EQ(GetActiveWindow(), b);
    EXPECT_EQ(GetFocus(), b);
    // WM_NCACTIVATE names the window on the other side of the change.
    auto nc = mWindows->Messages(WM_NCACTIVATE, a);
    ASSERT_EQ(nc.size(), 1u);
    EXPECT_EQ(reinterpret_cast<HWND>(nc[0].lParam), b);
}

TEST_F(ActivationContractTest, MovingToAnotherApplicationAndBack) {
    HWND a = TopLevel(Rect(0, 0, 200, 200), WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    // b is owned by a and so stays above it in the z-order even while a is active. That is why b
    // comes before a in the WM_ACTIVATEAPP messages below.
    HWND b =
        TopLevel(Rect(300, 0, 200, 200), WS_POPUP | WS_CAPTION | WS_VISIBLE, WS_EX_TOOLWINDOW, a);
    SetActiveWindow(a);
    mInput->Pump();
    mWindows->ClearLog();
    DWORD other = mInput->SwitchToOtherApplication();
    mInput->Pump();
    std::vector<Seen> away = {
        {a, WM_NCACTIVATE, FALSE},  {a, WM_ACTIVATE, WA_INACTIVE}, {b, WM_ACTIVATEAPP, FALSE},
        {a, WM_ACTIVATEAPP, FALSE}, {a, WM_KILLFOCUS, 0},
    };
    // Every top-level window of the application hears WM_ACTIVATEAPP, in z-order.
    EXPECT_EQ(Seq(), away);
    EXPECT_EQ(GetActiveWindow(), nullptr);
    // WM_ACTIVATEAPP names the thread on the other side of the change.
    for (LoggedMessage const& m : mWindows->Messages(WM_ACTIVATEAPP)) {
        EXPECT_DOCUMENTED(ActivateAppThreadId, static_cast<DWORD>(m.lParam) == other);
    }
    mWindows->ClearLog();
    // A point in a's client area, clear of b, which starts at x = 300. A click brings the
    // application back here, so a is expected to report WA_CLICKACTIVE rather than WA_ACTIVE.
    POINT p{20, 20};
    ClientToScreen(a, &p);
    mInput->ClickAt(p.x, p.y);
    mInput->Pump();
    std::vector<Seen> back = Seq();
    // Guards the indexing below. The first four messages are checked; the focus messages that may
    // follow are left open.
    ASSERT_GE(back.size(), 4u);
    EXPECT_EQ(back[0].message, static_cast<UINT>(WM_ACTIVATEAPP));
    EXPECT_EQ(back[0].wParam, static_cast<WPARAM>(TRUE));
    EXPECT_EQ(back[1].message, static_cast<UINT>(WM_ACTIVATEAPP));
    for (LoggedMessage const& m : mWindows->Messages(WM_ACTIVATEAPP)) {
        EXPECT_DOCUMENTED(ActivateAppThreadId, static_cast<DWORD>(m.lParam) == other);
    }
    EXPECT_EQ((Seen{a, WM_NCACTIVATE, TRUE}), back[2]);
    EXPECT_EQ((Seen{a, WM_ACTIVATE, WA_CLICKACTIVE}), back[3]);
    EXPECT_EQ(GetActiveWindow(), a);
    EXPECT_EQ(mWindows->Messages(WM_MOUSEACTIVATE, a).size(), 1u);
}

TEST_F(ActivationContractTest, SetFocusActivatesTheTopLevelWindowFirst) {
    HWND a = TopLevel(Rect(0, 0, 200, 200), WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND b = TopLevel(Rect(300, 0, 200, 200), WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND child = Child(b, Rect(0, 0, 50, 50));
    SetActiveWindow(a);
    mWindows->ClearLog();
    // Activating b gave it the focus on the way, so b is what the focus comes from.
    EXPECT_EQ(SetFocus(child), b);
    EXPECT_EQ(GetActiveWindow(), b);
    EXPECT_EQ(GetFocus(), child);
    auto setFocus = mWindows->Messages(WM_SETFOCUS);
    ASSERT_FALSE(setFocus.empty());
    // b may have received WM_SETFOCUS as it was activated, so the last message is the one that
    // tells where the focus ended.
    EXPECT_EQ(setFocus.back().hwnd, child);
    // Hiding the active window hands activation back to another window.
    ShowWindow(b, SW_HIDE);
    EXPECT_EQ(GetActiveWindow(), a);
}

// Activates the lower of two windows, once where they overlap and once where they do not. The
// upper window spans x 200 to 500: the first rectangle (x 100 to 400) reaches under it, the second
// starts at x = 700.
TEST_F(ActivationContractTest, TheActivatedWindowComesToTheTopOfTheZOrder) {
    struct Case {
        const char* name;
        RECT below;
        bool overlapping;
    };
    const Case cases[] = {
        {"under the other window", Rect(100, 100, 300, 200), true},
        {"overlapping nothing", Rect(700, 100, 200, 200), false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        HWND lower = TopLevel(c.below, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
        HWND upper = TopLevel(Rect(200, 150, 300, 200), WS_OVERLAPPEDWINDOW | WS_VISIBLE);
        // Puts upper in front whatever order creation left; the zeros are ignored because of the
        // two flags.
        SetWindowPos(upper, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        SetActiveWindow(upper);
        mInput->Pump();
        ASSERT_EQ(GetActiveWindow(), upper);
        SetActiveWindow(lower);
        mInput->Pump();
        EXPECT_EQ(GetActiveWindow(), lower);
        bool raised = false;
        // GW_HWNDNEXT walks downwards in the z-order, so meeting upper on the way from lower means
        // that lower is above it.
        for (HWND h = GetWindow(lower, GW_HWNDNEXT); h; h = GetWindow(h, GW_HWNDNEXT)) {
            raised = raised || h == upper;
        }
        if (c.overlapping) {
            EXPECT_TRUE(raised);
        } else {
            EXPECT_DOCUMENTED(ActivationRaisesLoneWindow, raised);
        }
        // Both windows go before the next case, which would otherwise find them still in the
        // z-order.
        DestroyWindow(upper);
        DestroyWindow(lower);
    }
}

TEST_F(ActivationContractTest, DisablingTheFocusWindowTakesTheFocusAway) {
    HWND a = TopLevel(Rect(0, 0, 200, 200), WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND child = Child(a, Rect(0, 0, 50, 50));
    // Focusing the child also activates its parent a; disabling the child then leaves the focus
    // with no window instead of passing it to a.
    SetFocus(child);
    EnableWindow(child, FALSE);
    EXPECT_EQ(GetFocus(), nullptr);
}

}  // namespace
