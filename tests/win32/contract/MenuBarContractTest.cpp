// A window's menu bar: its items' rectangles, a click that opens a drop-down, the keyboard
// (F10, Alt with a mnemonic, the arrows, Return and Escape), the messages of the menu loop and
// the choice arriving as WM_COMMAND.
#include "tests/win32/Win32TestFixture.h"

namespace {

// The ids share one space across the bar and both drop-downs, since WM_COMMAND carries only the id
// and not the menu it came from; they must stay distinct.
constexpr UINT kOpen = 11;
constexpr UINT kSave = 12;
constexpr UINT kZoom = 21;
constexpr UINT kHelp = 31;

// Gives each test a visible window whose bar holds File (Open, Save), View (Zoom) and Help. Help
// is a plain command without a drop-down, so the tests can tell the two kinds of bar item apart.
class MenuBarContractTest : public Win32Test {
protected:
    void SetUp() override {
        Win32Test::SetUp();
        mWindow = TopLevel(Rect(100, 100, 400, 300), WS_OVERLAPPEDWINDOW | WS_VISIBLE);
        mBar = CreateMenu();
        mFile = CreatePopupMenu();
        AppendMenuW(mFile, MF_STRING, kOpen, W32TEXT("&Open"));
        AppendMenuW(mFile, MF_STRING, kSave, W32TEXT("&Save"));
        mView = CreatePopupMenu();
        AppendMenuW(mView, MF_STRING, kZoom, W32TEXT("&Zoom"));
        AppendMenuW(mBar, MF_POPUP, reinterpret_cast<UINT_PTR>(mFile), W32TEXT("&File"));
        AppendMenuW(mBar, MF_POPUP, reinterpret_cast<UINT_PTR>(mView), W32TEXT("&View"));
        AppendMenuW(mBar, MF_STRING, kHelp, W32TEXT("&Help"));
        ASSERT_TRUE(SetMenu(mWindow, mBar));
        // Simulated keys go to the focus window of the foreground thread, so without these two
        // calls F10 and Alt would not reach the bar.
        SetForegroundWindow(mWindow);
        SetFocus(mWindow);
        // The messages of creation and activation are handled first and then dropped from the log,
        // so that the exact counts in the tests cover only what the test itself causes.
        mInput->Pump();
        mWindows->ClearLog();
    }
    void TearDown() override {
        // A menu still attached to a window is destroyed with it, so the bar is detached first and
        // then destroyed by hand. Destroying the bar also destroys mFile and mView, which are its
        // submenus.
        SetMenu(mWindow, nullptr);
        DestroyMenu(mBar);
        Win32Test::TearDown();
    }
    // The rectangle is in screen coordinates, ready to be used for clicks. `position` counts from
    // 0, and one without an item fails the test.
    RECT BarItem(UINT position) const {
        RECT r{};
        EXPECT_TRUE(GetMenuItemRect(mWindow, mBar, position, &r)) << position;
        return r;
    }
    // The command ids that arrived as WM_COMMAND from a menu (high word 0, no control).
    std::vector<UINT> Commands() const {
        std::vector<UINT> ids;
        for (LoggedMessage const& m : mWindows->Messages(WM_COMMAND, mWindow)) {
            EXPECT_EQ(HIWORD(m.wParam), 0u);
            EXPECT_EQ(m.lParam, 0);
            ids.push_back(LOWORD(m.wParam));
        }
        return ids;
    }
    // Has to be called before the input that opens the menu, because the menu loop is modal and
    // the click must come from inside it. The menu and position are captured by value, as the
    // callback runs after this method has returned. If the item has no rectangle, Escape ends the
    // loop, which would otherwise keep waiting for a choice.
    void ClickItemWhenShown(HMENU menu, UINT position) {
        mInput->WhenMenuShown([this, menu, position] {
            RECT r{};
            if (!GetMenuItemRect(nullptr, menu, position, &r)) {
                ADD_FAILURE() << "no rectangle for item " << position;
                mInput->KeyPress(VK_ESCAPE);
                return;
            }
            mInput->ClickAt((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        });
    }

    HWND mWindow = nullptr;
    HMENU mBar = nullptr;
    HMENU mFile = nullptr;
    HMENU mView = nullptr;
};

TEST_F(MenuBarContractTest, TheItemsLieLeftToRightAboveTheClientArea) {
    RECT window{};
    GetWindowRect(mWindow, &window);
    POINT origin{0, 0};
    ClientToScreen(mWindow, &origin);
    RECT const file = BarItem(0);
    RECT const view = BarItem(1);
    RECT const help = BarItem(2);
    // The bar belongs to the non-client area, so its items must end at or above the client origin
    // and start below the window's top edge.
    EXPECT_LE(file.bottom, origin.y);
    EXPECT_GT(file.top, window.top);
    EXPECT_GE(file.left, window.left);
    EXPECT_LE(file.right, view.left);
    EXPECT_LE(view.right, help.left);
    EXPECT_EQ(file.top, view.top);
    RECT none{};
    // Valid positions are 0 to 2; 3 is one past the last item.
    EXPECT_FALSE(GetMenuItemRect(mWindow, mBar, 3, &none));
    // A press there is a press on the menu bar.
    POINT const mid{(file.left + file.right) / 2, (file.top + file.bottom) / 2};
    EXPECT_EQ(SendMessageW(mWindow, WM_NCHITTEST, 0, MAKELPARAM(mid.x, mid.y)), HTMENU);
}

TEST_F(MenuBarContractTest, AClickOpensTheDropDownAndTheChoiceArrivesAsACommand) {
    RECT const file = BarItem(0);
    ClickItemWhenShown(mFile, 1);
    mInput->ClickAt((file.left + file.right) / 2, (file.top + file.bottom) / 2);
    mInput->Pump();
    EXPECT_EQ(Commands(), (std::vector<UINT>{kSave}));
    // Only these five messages are picked from the log, so others in between do not disturb the
    // indices. WM_COMMAND must be last: the choice is delivered after the menu loop has ended.
    auto const sequence = mWindows->Sequence(
        {WM_ENTERMENULOOP, WM_INITMENU, WM_INITMENUPOPUP, WM_EXITMENULOOP, WM_COMMAND});
    ASSERT_EQ(sequence.size(), 5u);
    EXPECT_EQ(sequence[0].second, static_cast<UINT>(WM_ENTERMENULOOP));
    EXPECT_EQ(sequence[4].second, static_cast<UINT>(WM_COMMAND));
    auto const init = mWindows->Messages(WM_INITMENU, mWindow);
    ASSERT_EQ(init.size(), 1u);
    EXPECT_EQ(reinterpret_cast<HMENU>(init[0].wParam), mBar);
    auto const popup = mWindows->Messages(WM_INITMENUPOPUP, mWindow);
    ASSERT_EQ(popup.size(), 1u);
    EXPECT_EQ(reinterpret_cast<HMENU>(popup[0].wParam), mFile);
    EXPECT_EQ(LOWORD(popup[0].lParam), 0u);  // the bar position
    EXPECT_EQ(HIWORD(popup[0].lParam), 0u);  // not the window menu
    auto const enter = mWindows->Messages(WM_ENTERMENULOOP, mWindow);
    ASSERT_EQ(enter.size(), 1u);
    EXPECT_EQ(enter[0].wParam, static_cast<WPARAM>(FALSE));  // a menu bar, not a popup menu

    // A click on a command item of the bar itself is the choice.
    mWindows->ClearLog();
    // Help opens no popup, so no callback is registered and the click alone completes the choice.
    RECT const help = BarItem(2);
    mInput->ClickAt((help.left + help.right) / 2, (help.top + help.bottom) / 2);
    mInput->Pump();
    EXPECT_EQ(Commands(), (std::vector<UINT>{kHelp}));
}

TEST_F(MenuBarContractTest, TheKeyboardMovesThroughTheBarAndItsDropDowns) {
    struct Case {
        char const* name;
        std::vector<UINT> keys;  // pressed in turn; VK_MENU with the next key means Alt+key
        std::vector<UINT> commands;
    };
    // For example, Alt+F opens File with Open selected, Down moves on to Save and Return chooses
    // it, which gives 12. In "F10, Right, Down" the Down only opens View on its first item, so
    // Return gives 21. In "Escape twice" the first Escape closes the drop-down and the second
    // leaves the bar, so the Return that follows chooses nothing.
    Case const cases[] = {
        // A drop-down opened from the keyboard starts on its first item.
        {"F10, Down, Return", {VK_F10, VK_DOWN, VK_RETURN}, {kOpen}},
        {"F10, Right, Down", {VK_F10, VK_RIGHT, VK_DOWN, VK_RETURN}, {kZoom}},
        {"Alt+F, Down", {VK_MENU, 'F', VK_DOWN, VK_RETURN}, {kSave}},
        {"Right inside a drop-down", {VK_MENU, 'F', VK_RIGHT, VK_RETURN}, {kZoom}},
        // Left from the first item selects the window menu, Left again the last item.
        {"Left past the window menu to Help", {VK_F10, VK_LEFT, VK_LEFT, VK_RETURN}, {kHelp}},
        {"Right past the window menu to File",
         {VK_F10, VK_LEFT, VK_RIGHT, VK_DOWN, VK_RETURN},
         {kOpen}},
        {"Escape twice", {VK_MENU, 'F', VK_ESCAPE, VK_ESCAPE, VK_RETURN}, {}},
        {"F10 then Escape", {VK_F10, VK_ESCAPE}, {}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        mWindows->ClearLog();
        for (size_t i = 0; i < c.keys.size(); ++i) {
            // The increment inside the branch consumes the key that goes with Alt, so that 'F' is
            // not pressed again on the next round. A VK_MENU at the end of the list would be a
            // plain key press.
            if (c.keys[i] == VK_MENU && i + 1 < c.keys.size()) {
                mInput->KeyDown(VK_MENU);
                mInput->KeyPress(c.keys[++i]);
                mInput->KeyUp(VK_MENU);
            } else {
                mInput->KeyPress(c.keys[i]);
            }
        }
        mInput->Pump();
        EXPECT_EQ(Commands(), c.commands);
        // Equal counts show that each menu loop that was entered has also ended, so no case leaves
        // a menu open for the next one.
        EXPECT_EQ(mWindows->Messages(WM_ENTERMENULOOP, mWindow).size(),
                  mWindows->Messages(WM_EXITMENULOOP, mWindow).size());
    }
}

TEST_F(MenuBarContractTest, TheWindowMenuTakesItsTurnBetweenTheLastItemAndTheFirst) {
    // With FALSE the call returns the window's own copy of the menu, and the same handle each
    // time; the comparison with WM_INITMENUPOPUP further down relies on that.
    HMENU const windowMenu = GetSystemMenu(mWindow, FALSE);
    ASSERT_NE(windowMenu, nullptr);
    EXPECT_EQ(GetSystemMenu(mWindow, FALSE), windowMenu);
    for (WPARAM command : {SC_RESTORE, SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, SC_CLOSE}) {
        // GetMenuState returns -1 for a command the menu does not contain, so this tests presence
        // and not whether the item is enabled.
        EXPECT_NE(GetMenuState(windowMenu, static_cast<UINT>(command), MF_BYCOMMAND),
                  static_cast<UINT>(-1))
            << command;
    }
    struct Case {
        char const* name;
        std::vector<UINT> keys;
    };
    // In the second case F10 selects File, the first Left the window menu, the second Left Help,
    // and Right returns to the window menu, which Down opens. The two Escapes then close the popup
    // and leave the bar.
    Case const cases[] = {
        {"Left from File", {VK_F10, VK_LEFT, VK_RETURN, VK_ESCAPE, VK_ESCAPE}},
        {"Right from Help", {VK_F10, VK_LEFT, VK_LEFT, VK_RIGHT, VK_DOWN, VK_ESCAPE, VK_ESCAPE}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        mWindows->ClearLog();
        for (UINT key : c.keys) {
            mInput->KeyPress(key);
        }
        mInput->Pump();
        auto const popups = mWindows->Messages(WM_INITMENUPOPUP, mWindow);
        // Exactly one popup is expected: moving the selection across File or Help while no
        // drop-down is open must not open one.
        ASSERT_EQ(popups.size(), 1u);
        EXPECT_EQ(reinterpret_cast<HMENU>(popups[0].wParam), windowMenu);
        EXPECT_EQ(HIWORD(popups[0].lParam), 1u);  // the window menu
        EXPECT_TRUE(Commands().empty());
        for (LoggedMessage const& m : mWindows->Messages(WM_SYSCOMMAND, mWindow)) {
            // Windows uses the low four bits of wParam internally in WM_SYSCOMMAND, so they are
            // masked off before the comparison.
            EXPECT_EQ(m.wParam & 0xFFF0, SC_KEYMENU);  // only the key that selected the bar
        }
        EXPECT_EQ(mWindows->Messages(WM_ENTERMENULOOP, mWindow).size(),
                  mWindows->Messages(WM_EXITMENULOOP, mWindow).size());
    }
    // TRUE discards the window's copy and restores the default menu, for which the call returns
    // null. It comes last because windowMenu must not be used afterwards.
    EXPECT_EQ(GetSystemMenu(mWindow, TRUE), nullptr);
}

TEST_F(MenuBarContractTest, AltAloneSelectsTheBarButNotWhenTheMouseWasPressedMeanwhile) {
    // Alt pressed and released with nothing in between acts like F10: the bar is selected, Down
    // opens File on Open, and Return yields 11.
    mInput->KeyPress(VK_MENU);
    mInput->KeyPress(VK_DOWN);
    mInput->KeyPress(VK_RETURN);
    mInput->Pump();
    EXPECT_EQ(Commands(), (std::vector<UINT>{kOpen}));

    mWindows->ClearLog();
    POINT origin{0, 0};
    ClientToScreen(mWindow, &origin);
    mInput->KeyDown(VK_MENU);
    // The click falls in the client area while Alt is held, so the release no longer counts as Alt
    // alone. Down and Return then go to the window as ordinary keys and no menu loop starts.
    mInput->ClickAt(origin.x + 50, origin.y + 50);
    mInput->KeyUp(VK_MENU);
    mInput->KeyPress(VK_DOWN);
    mInput->KeyPress(VK_RETURN);
    mInput->Pump();
    EXPECT_TRUE(Commands().empty());
    EXPECT_TRUE(mWindows->Messages(WM_ENTERMENULOOP, mWindow).empty());
}

}  // namespace
