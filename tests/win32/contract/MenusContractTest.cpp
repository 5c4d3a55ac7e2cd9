// Menus: items, command ids (negative ones included), destroyed handles, and TrackPopupMenu's
// modal loop driven by simulated input.
#include "tests/win32/KnownWineDifferences.h"
#include "tests/win32/Win32TestFixture.h"

namespace {

// Supplies the visible owner window that TrackPopupMenu needs; the messages of the menu loop are
// sent to it. The tests build their own menus and destroy them.
class MenusContractTest : public Win32Test {
protected:
    void SetUp() override {
        Win32Test::SetUp();
        mOwner = TopLevel(Rect(100, 100, 400, 300), WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    }
    // Clicks the item at `position` of the menu being shown.
    void ClickItemWhenShown(HMENU menu, UINT position) {
        // Registered before TrackPopupMenu is called, since that call does not return until the
        // menu has ended and the click has to happen meanwhile.
        mInput->WhenMenuShown([this, menu, position] {
            RECT r{};
            // A popup menu's items are found through its own window (null hwnd).
            if (!GetMenuItemRect(nullptr, menu, position, &r)) {
                ADD_FAILURE() << "no rectangle for item " << position << ", error "
                              << GetLastError();
                mInput->KeyPress(VK_ESCAPE);  // ends the menu all the same
                return;
            }
            mInput->ClickAt((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        });
    }
    HWND mOwner = nullptr;
};

TEST_F(MenusContractTest, NegativeCommandIdsRoundTrip) {
    HMENU menu = CreatePopupMenu();
    for (int id = -1; id >= -5; --id) {
        // Going through INT_PTR extends the sign to the full pointer width. GetMenuItemID returns
        // the id as a 32-bit UINT, so casting that to int gives the negative number back.
        ASSERT_TRUE(AppendMenuW(menu, MF_STRING, static_cast<UINT_PTR>(static_cast<INT_PTR>(id)),
                                W32TEXT("Item")));
    }
    // Inserting at position 0 shifts the five appended items down by one: -1 moves from 0 to 1 and
    // -5 from 4 to 5, which is why the position below is simply -id.
    ASSERT_TRUE(InsertMenuW(menu, 0, MF_BYPOSITION | MF_STRING,
                            static_cast<UINT_PTR>(static_cast<INT_PTR>(-6)), W32TEXT("First")));
    ASSERT_EQ(GetMenuItemCount(menu), 6);
    EXPECT_EQ(static_cast<int>(GetMenuItemID(menu, 0)), -6);
    for (int id = -1; id >= -5; --id) {
        SCOPED_TRACE(id);
        int position = -id;  // -1 is at position 1 ...
        EXPECT_EQ(static_cast<int>(GetMenuItemID(menu, position)), id);
        // CheckMenuItem returns the previous state, so a fresh item reports MF_UNCHECKED even
        // though this call checks it.
        EXPECT_EQ(CheckMenuItem(menu, static_cast<UINT>(id), MF_BYCOMMAND | MF_CHECKED),
                  static_cast<DWORD>(MF_UNCHECKED));
        EXPECT_TRUE(GetMenuState(menu, static_cast<UINT>(id), MF_BYCOMMAND) & MF_CHECKED);
        ClickItemWhenShown(menu, static_cast<UINT>(position));
        // With TPM_RETURNCMD the return value is the chosen id and not a success flag, so a
        // negative result is a valid choice here.
        int chosen = TrackPopupMenu(menu, TPM_RETURNCMD, 150, 150, 0, mOwner, nullptr);
        // Ids -1 and -2 are listed as a known Wine difference and go through the tolerant check;
        // -3 to -5 must come back exactly on either system.
        if (id >= -2) {
            EXPECT_DOCUMENTED(MenuIdsMinusOneAndTwo, chosen == id);
        } else {
            EXPECT_EQ(chosen, id);
        }
    }
    DestroyMenu(menu);
}

TEST_F(MenusContractTest, CallsOnADestroyedMenuFailAsWin32Does) {
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, 7, W32TEXT("Seven"));
    ASSERT_TRUE(DestroyMenu(menu));
    WCHAR text[16];
    // The calls signal failure differently: -1 for a count, id or state, 0 for a text length, and
    // FALSE for those that change the menu. The -1 matters because 0 would be a valid count or
    // state.
    EXPECT_EQ(GetMenuItemCount(menu), -1);
    EXPECT_EQ(GetMenuItemID(menu, 0), static_cast<UINT>(-1));
    EXPECT_EQ(GetMenuStringW(menu, 0, text, 16, MF_BYPOSITION), 0);
    EXPECT_EQ(CheckMenuItem(menu, 7, MF_CHECKED), static_cast<DWORD>(-1));
    EXPECT_EQ(EnableMenuItem(menu, 7, MF_GRAYED), -1);
    EXPECT_EQ(GetMenuState(menu, 7, MF_BYCOMMAND), static_cast<UINT>(-1));
    EXPECT_FALSE(DeleteMenu(menu, 0, MF_BYPOSITION));
    EXPECT_FALSE(AppendMenuW(menu, MF_STRING, 8, W32TEXT("Eight")));
    EXPECT_FALSE(InsertMenuW(menu, 0, MF_BYPOSITION, 8, W32TEXT("Eight")));
    // A destroyed menu is refused before any loop starts, so the call returns at once and no
    // callback is needed to end it.
    EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 0, 0, 0, mOwner, nullptr), 0);
    EXPECT_FALSE(DestroyMenu(menu));
    EXPECT_FALSE(IsMenu(menu));
}

TEST_F(MenusContractTest, ItemsInsertedAtTheTopCheckedAndDeleted) {
    HMENU menu = CreateMenu();
    AppendMenuW(menu, MF_STRING, 1, W32TEXT("Host item"));
    InsertMenuW(menu, 0, MF_SEPARATOR | MF_BYPOSITION, 0, nullptr);
    InsertMenuW(menu, 0, MF_BYPOSITION | MF_STRING, 1001, W32TEXT("Beta"));
    // Each insertion at 0 pushes the earlier items down, so the final order is Alpha (1000), Beta
    // (1001), the separator and Host item (1).
    InsertMenuW(menu, 0, MF_BYPOSITION | MF_STRING, 1000, W32TEXT("Alpha"));
    ASSERT_EQ(GetMenuItemCount(menu), 4);
    WCHAR text[32];
    // The returned length leaves out the terminating null: 5 for "Alpha", and 4 for "Beta" below.
    EXPECT_EQ(GetMenuStringW(menu, 0, text, 32, MF_BYPOSITION), 5);
    EXPECT_EQ(W32String(text), W32String(W32TEXT("Alpha")));
    EXPECT_EQ(GetMenuStringW(menu, 1001, text, 32, MF_BYCOMMAND), 4);
    EXPECT_TRUE(GetMenuState(menu, 2, MF_BYPOSITION) & MF_SEPARATOR);
    EXPECT_EQ(CheckMenuItem(menu, 1001, MF_BYCOMMAND | MF_CHECKED),
              static_cast<DWORD>(MF_UNCHECKED));
    EXPECT_EQ(CheckMenuItem(menu, 1001, MF_BYCOMMAND | MF_UNCHECKED),
              static_cast<DWORD>(MF_CHECKED));
    // An unknown id gives -1, which differs from MF_UNCHECKED (0), the answer for an existing item
    // without a check mark.
    EXPECT_EQ(CheckMenuItem(menu, 4242, MF_BYCOMMAND | MF_CHECKED), static_cast<DWORD>(-1));
    EXPECT_TRUE(DeleteMenu(menu, 0, MF_BYPOSITION));
    // With Alpha gone, Beta moves up to position 0 and three items remain. Position 9 is therefore
    // out of range, and the submenu appended below lands at position 3.
    EXPECT_EQ(GetMenuItemID(menu, 0), 1001u);
    EXPECT_FALSE(DeleteMenu(menu, 9, MF_BYPOSITION));
    HMENU sub = CreatePopupMenu();
    AppendMenuW(sub, MF_STRING, 55, W32TEXT("Deep"));
    AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), W32TEXT("More"));
    EXPECT_EQ(GetMenuItemID(menu, 3), static_cast<UINT>(-1));  // a submenu has no command id
    EXPECT_EQ(GetSubMenu(menu, 3), sub);
    // A lookup by command searches submenus too. The return value is the state before the change,
    // hence MF_ENABLED although the item is being greyed.
    EXPECT_EQ(EnableMenuItem(menu, 55, MF_BYCOMMAND | MF_GRAYED),
              MF_ENABLED);  // found in the submenu
    // For an item that opens a submenu, GetMenuState puts the submenu's item count in the high
    // byte of the low word; here that is 1, for "Deep".
    EXPECT_EQ(HIBYTE(GetMenuState(menu, 3, MF_BYPOSITION)), 1);
    EXPECT_TRUE(DestroyMenu(menu));
    EXPECT_FALSE(IsMenu(sub));  // submenus go with their menu
}

TEST_F(MenusContractTest, TrackPopupMenuIsCancelledOrRefusesDisabledItems) {
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, 10, W32TEXT("Ten"));
    AppendMenuW(menu, MF_STRING | MF_GRAYED, 11, W32TEXT("Eleven"));
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING, 12, W32TEXT("Twelve"));
    struct Case {
        const char* name;
        std::function<void()> act;
        int expected;
    };
    // Called from within the cases and not in advance, because a popup's items have screen
    // rectangles only while the menu is shown.
    auto itemCenter = [&](UINT position) {
        RECT r{};
        GetMenuItemRect(nullptr, menu, position, &r);
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    };
    const Case cases[] = {
        {"escape", [&] { mInput->KeyPress(VK_ESCAPE); }, 0},
        {"click outside", [&] { mInput->ClickAt(5, 5); }, 0},
        {"disabled item, then escape",
         [&] {
             // Clicking a greyed item neither chooses it nor closes the menu, so it takes the
             // Escape to end the loop, and the result is 0 and not 11.
             POINT p = itemCenter(1);
             mInput->ClickAt(p.x, p.y);
             mInput->KeyPress(VK_ESCAPE);
         },
         0},
        {"separator, then the last item",
         [&] {
             // The separator swallows the first click and the menu stays open, so the second click
             // can still choose Twelve.
             POINT p = itemCenter(2);
             mInput->ClickAt(p.x, p.y);
             POINT q = itemCenter(3);
             mInput->ClickAt(q.x, q.y);
         },
         12},
        {"keyboard",
         [&] {
             // This popup opens with no item selected, so the first Down selects Ten and Return
             // chooses it.
             mInput->KeyPress(VK_DOWN);
             mInput->KeyPress(VK_RETURN);
         },
         10},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        mInput->WhenMenuShown(c.act);
        EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_LEFTALIGN, 200, 200, 0, mOwner, nullptr),
                  c.expected);
        // Handles whatever input or messages the case left behind before the next menu opens.
        mInput->Pump();
    }
    DestroyMenu(menu);
}

TEST_F(MenusContractTest, WithoutReturnCmdTheChoiceArrivesAsWmCommand) {
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, 31, W32TEXT("One"));
    AppendMenuW(menu, MF_STRING, 32, W32TEXT("Two"));
    ClickItemWhenShown(menu, 1);
    mWindows->ClearLog();
    // Without TPM_RETURNCMD the result only says whether the call succeeded; the id has to be read
    // from WM_COMMAND.
    EXPECT_TRUE(TrackPopupMenu(menu, TPM_LEFTALIGN, 200, 200, 0, mOwner, nullptr));
    // The command may still be in the queue when TrackPopupMenu returns, so the log is read only
    // after pumping.
    mInput->Pump();
    auto commands = mWindows->Messages(WM_COMMAND, mOwner);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(LOWORD(commands[0].wParam), 32);
    auto order =
        mWindows->Sequence({WM_ENTERMENULOOP, WM_INITMENUPOPUP, WM_EXITMENULOOP, WM_COMMAND});
    // The fourth entry needs no check of its own: the first three are compared below and one
    // WM_COMMAND is known to have arrived, so it must be the last.
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(order[0].second, static_cast<UINT>(WM_ENTERMENULOOP));
    EXPECT_EQ(order[1].second, static_cast<UINT>(WM_INITMENUPOPUP));
    EXPECT_EQ(order[2].second, static_cast<UINT>(WM_EXITMENULOOP));
    DestroyMenu(menu);
}

}  // namespace
