// The native workspace menu read back through Win32: item order, ids, the separator, the check
// mark, the host's own items kept, the id pool and generator; a choice made through
// TrackPopupMenu and through the window's menu bar switches the workspace.
#include "manager/CommandCheckStyle.h"
#include "manager/PlatformMenuHelper.h"
#include "tests/moxmanager/MemoryManager.h"

namespace moxworkspace::testing {
namespace {

namespace automation = win32::automation;
using Strings = std::vector<std::string>;
using Range = std::pair<unsigned long, unsigned long>;

// One menu item as Win32 reports it.
struct Item {
    std::string text;  // "-" for a separator
    UINT id;
    bool checked;
    friend bool operator==(Item const& a, Item const& b) {
        return a.text == b.text && a.id == b.id && a.checked == b.checked;
    }
    // GoogleTest uses this to print the items when two lists differ.
    friend std::ostream& operator<<(std::ostream& out, Item const& i) {
        return out << "{" << i.text << ", " << i.id << (i.checked ? ", checked}" : "}");
    }
};

// GetMenuItemCount gives -1 for a handle that is no menu, so the loop does not run and the result
// is empty.
std::vector<Item> ReadMenu(HMENU menu) {
    std::vector<Item> items;
    int const count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        UINT const state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
        if (state & MF_SEPARATOR) {
            items.push_back(Item{"-", 0, false});
            continue;
        }
        // Room for 63 characters and the terminator; longer texts would come back cut.
        WCHAR text[64] = {};
        GetMenuStringW(menu, static_cast<UINT>(i), text, 64, MF_BYPOSITION);
        items.push_back(
            Item{moxcore::UTF16to8(text), GetMenuItemID(menu, i), (state & MF_CHECKED) != 0});
    }
    return items;
}

class MenuHelperTest : public ManagerTest {
protected:
    // Helpers are unregistered and destroyed while the manager still exists, then the manager
    // goes, before the workspace and provider of the base fixtures.
    ~MenuHelperTest() override {
        for (auto& helper : mHelpers) {
            if (mMemory) {
                mMemory->RemoveMenuHelper(helper.get());
            }
        }
        mHelpers.clear();
        mMemory.reset();
    }
    // Replaces the provider's names before the manager is made. The log is not cleared here, since
    // these tests look at menus and not at storage calls.
    MemoryManager& Start(std::vector<UTF16String> names) {
        mProvider.mNames = std::move(names);
        mMemory = std::make_unique<MemoryManager>(*mWorkspace, &mProvider);
        mMemory->Initialize();
        return *mMemory;
    }
    // A popup menu holding the host's own items.
    static HMENU HostMenu(int hostItems) {
        HMENU menu = CreatePopupMenu();
        for (int i = 1; i <= hostItems; ++i) {
            AppendMenuW(menu, MF_STRING, static_cast<UINT_PTR>(i),
                        moxcore::UTF8to16("Host " + std::to_string(i)).c_str());
        }
        return menu;
    }
    // Takes ownership before registering, because the manager is given only a raw pointer. The
    // returned pointer stays valid when mHelpers grows, since that moves the owning pointers and
    // not the helpers.
    PlatformMenuHelperBase* Register(std::unique_ptr<PlatformMenuHelperBase> helper) {
        mHelpers.push_back(std::move(helper));
        mMemory->AddMenuHelper(mHelpers.back().get());
        return mHelpers.back().get();
    }
    // The items HostMenu makes, in the form ReadMenu reports them, for use in expected lists.
    static std::vector<Item> Host(int from, int to) {
        std::vector<Item> items;
        for (int i = from; i <= to; ++i) {
            items.push_back(Item{"Host " + std::to_string(i), static_cast<UINT>(i), false});
        }
        return items;
    }
    static std::vector<Item> Join(std::vector<Item> a, std::vector<Item> const& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }

    std::unique_ptr<MemoryManager> mMemory;
    std::vector<std::unique_ptr<PlatformMenuHelperBase>> mHelpers;
};

TEST_F(MenuHelperTest, ARangeGivesTheFirstNamesNoItemAndTheRestAscendingIds) {
    Start({u"d", u"b", u"a", u"c"});
    HMENU menu = HostMenu(2);
    // The range is a first id and a count: 1000 to 1002. With four names and three ids, "a" goes
    // without an item, while b, c and d take 1000, 1001 and 1002.
    PlatformMenuHelperBase* helper =
        Register(PlatformMenuHelper::NewPlatformMenuHelper(menu, *mMemory, Range(1000, 3), true));
    EXPECT_EQ(helper->GetInitialMenuItemCount(), 2u);
    EXPECT_EQ(ReadMenu(menu),
              Join({{"b", 1000, false}, {"c", 1001, false}, {"d", 1002, false}, {"-", 0, false}},
                   Host(1, 2)));
    // Starts at 7 to show that a failed lookup writes 0 to the id. The lookup the other way,
    // below, leaves its name untouched on failure.
    unsigned long id = 7;
    EXPECT_FALSE(helper->WorkspaceCmdForName(u"a", id));
    EXPECT_EQ(id, 0u);
    EXPECT_TRUE(helper->WorkspaceCmdForName(u"c", id));
    EXPECT_EQ(id, 1001u);
    UTF16String name = u"unchanged";
    EXPECT_FALSE(helper->WorkspaceNameForCmd(1, name));  // a host item
    EXPECT_EQ(name, u"unchanged");
    EXPECT_TRUE(helper->WorkspaceNameForCmd(1002, name));
    EXPECT_EQ(name, u"d");
    // The first id past the range.
    EXPECT_FALSE(helper->IsWorkspaceCommand(1003));
    EXPECT_FALSE(helper->HandleCommand(1));

    // A single name takes the first id; the others stay unused.
    mMemory->DeleteUserWorkspace(u"a");
    mMemory->DeleteUserWorkspace(u"b");
    mMemory->DeleteUserWorkspace(u"c");
    // Ids are handed out afresh at each rebuild: "d" moves from 1002 down to 1000 once it is the
    // only name left.
    EXPECT_EQ(ReadMenu(menu), Join({{"d", 1000, false}, {"-", 0, false}}, Host(1, 2)));
    // No name at all: not even the separator.
    mMemory->DeleteUserWorkspace(u"d");
    EXPECT_EQ(ReadMenu(menu), Host(1, 2));
    EXPECT_FALSE(IsCommandCheckStyleRadio(1000));
}

TEST_F(MenuHelperTest, TheCheckMarkFollowsTheCurrentWorkspace) {
    Start({u"Editing", u"Review"});
    HMENU menu = HostMenu(1);
    // The switch comes before the helper exists, so the check mark cannot come from an
    // announcement the helper heard at the time.
    ASSERT_TRUE(mMemory->SetCurrentWorkspace(u"Review"));
    // Added while a workspace is current: rebuilt and checked at once.
    PlatformMenuHelperBase* helper =
        Register(PlatformMenuHelper::NewPlatformMenuHelper(menu, *mMemory, Range(500, 10), true));
    EXPECT_EQ(ReadMenu(menu),
              Join({{"Editing", 500, false}, {"Review", 501, true}, {"-", 0, false}}, Host(1, 1)));
    // Id 500 is "Editing". The command switches the workspace, and the announcement that follows
    // moves the mark off 501.
    EXPECT_TRUE(helper->HandleCommand(500));
    EXPECT_EQ(mMemory->GetCurrentWorkspace(), u"Editing");
    EXPECT_EQ(ReadMenu(menu),
              Join({{"Editing", 500, true}, {"Review", 501, false}, {"-", 0, false}}, Host(1, 1)));
    // "Alpha" sorts first and pushes "Editing" from 500 to 501, so an id stands for a name only
    // until the next rebuild.
    mMemory->CreateUserWorkspace(u"Alpha");
    EXPECT_EQ(ReadMenu(menu), Join({{"Alpha", 500, true},
                                    {"Editing", 501, false},
                                    {"Review", 502, false},
                                    {"-", 0, false}},
                                   Host(1, 1)));
    // Announces an empty name, which matches no item, so every mark is cleared.
    mMemory->DefaultingToProjectWorkspace();
    for (Item const& item : ReadMenu(menu)) {
        EXPECT_FALSE(item.checked) << item;
    }
    // The registry of check styles: workspace items are check marks, not radio marks.
    EXPECT_FALSE(IsCommandCheckStyleRadio(500));
    // Uses an id no menu here has, and then checks that its neighbour is unaffected.
    SetCommandCheckStyle(77001, true);
    EXPECT_TRUE(IsCommandCheckStyleRadio(77001));
    EXPECT_FALSE(IsCommandCheckStyleRadio(77002));
}

TEST_F(MenuHelperTest, AGeneratorIsAskedOnceForEachShortfall) {
    Start({u"a", u"b", u"c", u"d", u"e"});
    std::vector<unsigned long> asked;
    // The generator receives the number of missing ids and returns the first of a consecutive
    // block. The first call yields 5000 and any later one 6000, so the ids reveal which call they
    // came from.
    auto generator = boost::make_shared<PlatformMenuHelperBase::IdGenerator>(
        [&asked](unsigned long n) -> unsigned long {
            asked.push_back(n);
            return asked.size() == 1 ? 5000 : 6000;
        });
    HMENU menu = CreatePopupMenu();
    PlatformMenuHelperBase* helper =
        Register(PlatformMenuHelper::NewPlatformMenuHelper(menu, *mMemory, generator, true));
    // Registration rebuilds the menu at once: five names against an empty pool is one request for
    // five, giving 5000 to 5004.
    EXPECT_EQ(asked, (std::vector<unsigned long>{5}));
    EXPECT_EQ(GetMenuItemID(menu, 0), 5000u);
    EXPECT_EQ(GetMenuItemID(menu, 4), 5004u);
    helper->RebuildMenu();
    EXPECT_EQ(asked.size(), 1u);  // the pool is large enough

    mProvider.mNames = {u"a", u"b", u"c", u"d", u"e", u"f", u"g"};
    mMemory->ResetWorkspaceMgr();
    // Seven names against a pool of five leaves two short, so only two are requested. The old
    // block is kept and the new one follows it, which gives "f" 6000 and "g" 6001.
    EXPECT_EQ(asked, (std::vector<unsigned long>{5, 2}));
    // Seven names and the separator, which is there even though this menu has no host items.
    EXPECT_EQ(ReadMenu(menu).size(), 8u);
    EXPECT_EQ(GetMenuItemID(menu, 4), 5004u);
    EXPECT_EQ(GetMenuItemID(menu, 5), 6000u);  // "f"
    EXPECT_EQ(GetMenuItemID(menu, 6), 6001u);  // "g"

    // An empty function in the shared pointer is a bad call, passed to the manager's caller.
    auto empty = boost::make_shared<PlatformMenuHelperBase::IdGenerator>();
    HMENU other = CreatePopupMenu();
    auto failing = PlatformMenuHelper::NewPlatformMenuHelper(other, *mMemory, empty, true);
    // AddMenuHelper rebuilds at once, so the exception of the empty function comes out of this
    // call.
    EXPECT_THROW(mMemory->AddMenuHelper(failing.get()), boost::bad_function_call);
    mMemory->RemoveMenuHelper(failing.get());
    DestroyMenu(other);
}

TEST_F(MenuHelperTest, TheHostsItemsAreKeptOnlyWhenTheHelperWasToldOfThem) {
    Start({u"Editing", u"Review"});
    HMENU kept = HostMenu(4);
    // The factory function notes the four items already in the menu, and a rebuild then leaves
    // that many at the end.
    Register(PlatformMenuHelper::NewPlatformMenuHelper(kept, *mMemory, Range(900, 5), true));
    HMENU cleared = HostMenu(4);
    // Constructed directly, the helper knows of no host items, so its first rebuild removes all
    // four.
    mHelpers.push_back(
        std::make_unique<PlatformMenuHelper>(cleared, *mMemory, Range(900, 5), true));
    mMemory->AddMenuHelper(mHelpers.back().get());
    for (int round = 0; round < 3; ++round) {
        mMemory->CreateUserWorkspace(moxcore::UTF8to16("User " + std::to_string(round)));
        // Four host items, two built-ins, the separator and round + 1 user workspaces: 8, 9 and
        // 10. The last round has five names, exactly as many as the range has ids.
        EXPECT_EQ(GetMenuItemCount(kept), 4 + 3 + round + 1);
        std::vector<Item> const items = ReadMenu(kept);
        EXPECT_EQ(std::vector<Item>(items.end() - 4, items.end()), Host(1, 4));
        EXPECT_EQ(GetMenuItemCount(cleared), 3 + round + 1);
    }
    // A helper without a menu makes its own.
    auto own = std::make_unique<PlatformMenuHelper>(nullptr, *mMemory, Range(1, 3), true);
    ASSERT_TRUE(IsMenu(own->GetMenu()));
    mMemory->AddMenuHelper(own.get());
    // Five names exist by now, but the range holds three ids, so there are three items and the
    // separator.
    EXPECT_EQ(GetMenuItemCount(own->GetMenu()), 4);
    mMemory->RemoveMenuHelper(own.get());
    // The test destroys the menu itself, after the helper is unregistered and will not be asked to
    // rebuild it again.
    DestroyMenu(own->GetMenu());
}

// A menu whose items cannot be deleted.
class StuckMenuHelper : public PlatformMenuHelper {
public:
    using PlatformMenuHelper::PlatformMenuHelper;
    // Counts the attempt and leaves the menu as it is, so the item count never goes down.
    void DeleteFirstItem() override { ++deletes; }
    int deletes = 0;
};

TEST_F(MenuHelperTest, ClearingStopsWhenNothingCanBeDeletedAndAGoneMenuCountsAsEmpty) {
    Start({u"Editing", u"Review"});
    HMENU menu = HostMenu(3);
    StuckMenuHelper stuck(menu, *mMemory, Range(100, 5), true);
    mMemory->AddMenuHelper(&stuck);
    // The clearing loop must notice that the count did not fall after a deletion; a loop waiting
    // only for the target count would never end.
    EXPECT_EQ(stuck.deletes, 1);  // the rebuild tried once and stopped
    // The helper is a local object, so it is taken off the manager before the later calls that
    // notify helpers.
    mMemory->RemoveMenuHelper(&stuck);

    PlatformMenuHelperBase* helper =
        Register(PlatformMenuHelper::NewPlatformMenuHelper(menu, *mMemory, Range(100, 5), true));
    ASSERT_TRUE(DestroyMenu(menu));
    // Win32 reports -1 items for a destroyed menu, which would be a huge number if taken as
    // unsigned; the helper must give 0.
    EXPECT_EQ(helper->GetNumberMenuItems(), 0u);
    mMemory->CreateUserWorkspace(u"After");  // rebuilds over the destroyed menu and ends
    // The ids are still assigned to names even though no item could be inserted.
    EXPECT_TRUE(helper->IsWorkspaceCommand(100));
}

class MenuChoiceTest : public MenuHelperTest {
protected:
    // The host's window procedure hands menu commands to the helper, as a host does.
    static inline PlatformMenuHelperBase* sHelper = nullptr;
    static inline WNDPROC sPrevious = nullptr;
    static inline std::vector<UINT> sCommands;
    static LRESULT CALLBACK CommandProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
        // The high word is 0 for a menu choice and 1 for an accelerator. Ids are recorded before
        // the helper is asked, so the host's own items show up in sCommands too.
        if (msg == WM_COMMAND && HIWORD(wParam) == 0) {
            sCommands.push_back(LOWORD(wParam));
            if (sHelper != nullptr && sHelper->IsWorkspaceCommand(LOWORD(wParam))) {
                sHelper->HandleCommand(LOWORD(wParam));
                return 0;
            }
        }
        // Everything the helper does not claim goes on to the procedure that was installed before.
        return CallWindowProcW(sPrevious, hwnd, msg, wParam, lParam);
    }
    // Call this once per test: a second call would store CommandProc as its own predecessor, and
    // CallWindowProcW would then recurse without end.
    void HandCommandsTo(PlatformMenuHelperBase* helper) {
        sHelper = helper;
        sCommands.clear();
        sPrevious = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
            mHost, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&MenuChoiceTest::CommandProc)));
    }
    // Runs before the base destructor frees the helpers, so the window no longer reaches sHelper
    // by then. The check covers a test that stopped before HandCommandsTo.
    ~MenuChoiceTest() override {
        if (sPrevious != nullptr) {
            SetWindowLongPtrW(mHost, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(sPrevious));
        }
        sHelper = nullptr;
        sPrevious = nullptr;
    }
};

TEST_F(MenuChoiceTest, AChoiceThroughTrackPopupMenuSwitchesTheWorkspace) {
    Start({u"Editing", u"Review"});
    ASSERT_TRUE(mMemory->SetCurrentWorkspace(u"Editing"));
    HMENU menu = HostMenu(1);
    PlatformMenuHelperBase* helper =
        Register(PlatformMenuHelper::NewPlatformMenuHelper(menu, *mMemory, Range(300, 4), true));
    HandCommandsTo(helper);
    // Set up beforehand because TrackPopupMenu runs its own message loop and returns only when the
    // menu closes. Position 1, counted from 0, is "Review" with id 301.
    automation::ClickNextMenuItem(1);  // "Review", under the pointer as the user sees it
    ASSERT_TRUE(TrackPopupMenu(menu, TPM_LEFTALIGN, 400, 300, 0, mHost, nullptr));
    // Without TPM_RETURNCMD the choice is posted as WM_COMMAND, so it reaches CommandProc only
    // once messages are pumped.
    automation::PumpUntilIdle();
    EXPECT_EQ(sCommands, (std::vector<UINT>{301}));
    EXPECT_EQ(mMemory->GetCurrentWorkspace(), u"Review");
    EXPECT_EQ(MainFrames(), (Strings{"blue", "red"}));
    EXPECT_TRUE(ReadMenu(menu)[1].checked);

    // The host's own item is no workspace command.
    automation::AnswerNextMenu(1);
    ASSERT_TRUE(TrackPopupMenu(menu, TPM_LEFTALIGN, 400, 300, 0, mHost, nullptr));
    automation::PumpUntilIdle();
    EXPECT_EQ(sCommands, (std::vector<UINT>{301, 1}));
    EXPECT_EQ(mMemory->GetCurrentWorkspace(), u"Review");
}

TEST_F(MenuChoiceTest, AChoiceFromTheWindowsMenuBarSwitchesTheWorkspace) {
    Start({u"Editing", u"Review"});
    ASSERT_TRUE(mMemory->SetCurrentWorkspace(u"Review"));
    automation::PumpUntilIdle();
    HMENU windowMenu = HostMenu(2);
    HMENU bar = CreateMenu();
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(windowMenu), u"&Window");
    ASSERT_TRUE(SetMenu(mHost, bar));
    automation::PumpUntilIdle();
    PlatformMenuHelperBase* helper = Register(
        PlatformMenuHelper::NewPlatformMenuHelper(windowMenu, *mMemory, Range(300, 4), true));
    HandCommandsTo(helper);

    RECT item{};
    ASSERT_TRUE(GetMenuItemRect(mHost, bar, 0, &item));
    // The callback has to be in place before the click on the bar, because the open menu holds
    // control until a choice is made.
    automation::OnNextMenu([](HWND, HMENU shown) {
        std::vector<RECT> const rects = automation::ShownMenuItemRects();
        // "Editing", "Review", the separator and two host items. The first rectangle therefore
        // belongs to id 300.
        ASSERT_EQ(GetMenuItemCount(shown), 5);
        automation::ClickAt((rects[0].left + rects[0].right) / 2,
                            (rects[0].top + rects[0].bottom) / 2);  // "Editing"
    });
    automation::ClickAt((item.left + item.right) / 2, (item.top + item.bottom) / 2);
    automation::PumpUntilIdle();
    EXPECT_EQ(sCommands, (std::vector<UINT>{300}));
    EXPECT_EQ(mMemory->GetCurrentWorkspace(), u"Editing");
    EXPECT_EQ(MainFrames(), (Strings{"red", "green"}));

    // From the keyboard: Alt+W opens on the first item, Down, Return.
    {
        // W is the mnemonic set by "&Window". The scope ends the Alt hold before Down and Return
        // are pressed.
        automation::HeldKeys alt({VK_MENU});
        automation::KeyPress('W');
    }
    automation::KeyPress(VK_DOWN);
    automation::KeyPress(VK_RETURN);
    automation::PumpUntilIdle();
    // The order of items is unchanged by the switch, so one step down from "Editing" is "Review",
    // id 301.
    EXPECT_EQ(sCommands, (std::vector<UINT>{300, 301}));
    EXPECT_EQ(mMemory->GetCurrentWorkspace(), u"Review");
    // The bar is detached from the window first; destroying it then also destroys windowMenu, its
    // submenu.
    SetMenu(mHost, nullptr);
    DestroyMenu(bar);
}

}  // namespace
}  // namespace moxworkspace::testing
