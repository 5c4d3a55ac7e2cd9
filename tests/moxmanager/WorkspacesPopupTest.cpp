// The workspaces popups driven on screen: the names with the current one checked, a switch by
// choosing a name, the commands handed to the workspace's hooks, Delete and Reset enabled only
// when they apply; the delete dialog answered through the desktop; the version.
#include "manager/Version.h"
#include "manager/WorkspaceNameForDelete.h"
#include "manager/WorkspacesPopup.h"
#include "manager/mox_v1/WorkspacesPopup.h"
#include "platform/moxui/utility/UI_MessageBox.h"
#include "tests/moxmanager/MemoryManager.h"
#include "tests/moxui/DesktopFixture.h"

namespace moxworkspace::testing {
namespace {

namespace automation = win32::automation;
using moxui::controls::UI_Popup;
using Strings = std::vector<std::string>;

// The host's workspace: the command hooks are counted.
class CommandHost : public RestoreWorkspaceHost {
public:
    // The log is borrowed, so it must outlive the host. The tests read the lines the hooks add
    // here back through the fixture's mLog.lines.
    explicit CommandHost(HookLog* log) : RestoreWorkspaceHost(log), mLog(log) {}
    void DoWorkspaceCmdNew() override { mLog->Add("cmd new"); }
    void DoWorkspaceCmdDelete() override { mLog->Add("cmd delete"); }
    void DoWorkspaceCmdReset() override { mLog->Add("cmd reset"); }

private:
    HookLog* mLog;
};

// One item of the popup's menu as the screen's menu has it.
struct ShownItem {
    std::string text;  // "-" for the divider
    bool checked;
    bool enabled;
    // All three fields count, so comparing two vectors of items checks the order, the texts, the
    // check marks and the enabled states in one expectation.
    friend bool operator==(ShownItem const& a, ShownItem const& b) {
        return a.text == b.text && a.checked == b.checked && a.enabled == b.enabled;
    }
    // GoogleTest prints items with this when a comparison fails. Only the unusual states are
    // written out: a checked name gives "{Review checked}", a greyed command "{Delete Workspace...
    // disabled}".
    friend std::ostream& operator<<(std::ostream& out, ShownItem const& i) {
        return out << "{" << i.text << (i.checked ? " checked" : "")
                   << (i.enabled ? "" : " disabled") << "}";
    }
};

class WorkspacesPopupTest : public ManagerTest {
protected:
    // The window is wide and high enough for the popup that Show places at (10, 20) with 200 by
    // 22, and it lies inside the 1920 by 1080 area that TextPixelsShown captures. Pumping at the
    // end lets the window appear before a test clicks on it.
    WorkspacesPopupTest() {
        AttachWorkspace<CommandHost>();
        RegisterTypes();
        mWindow.reset(new moxui::testing::TestWindow());
        mWindow->UI_CreateWindow(u"Palette", nullptr, RectT<long>(1100, 100, 320, 60),
                                 WS_POPUP | WS_VISIBLE, 0);
        automation::PumpUntilIdle();
    }
    // Takes things down from the user to the used: the popup leaves its window, then the window
    // goes, then the manager the popup was built on. A test may already have dropped the popup or
    // the manager, hence the check on mPopup; resetting an empty pointer does nothing.
    ~WorkspacesPopupTest() override {
        if (mPopup) {
            mWindow->ChildRemove(mPopup.get());
            mPopup.reset();
        }
        mWindow.reset();
        mMemory.reset();
    }
    // Must run before Show, which dereferences mMemory. The names are put into the provider first
    // because the manager is given only a pointer to it and is initialised right after.
    MemoryManager& Start(std::vector<UTF16String> names) {
        mProvider.mNames = std::move(names);
        mMemory = std::make_unique<MemoryManager>(*mWorkspace, &mProvider);
        mMemory->Initialize();
        return *mMemory;
    }
    // Extra arguments go to the popup's constructor after the manager. The returned raw pointer is
    // good only while mPopup or the window still holds the popup. A second call replaces mPopup
    // but does not take the earlier popup out of the window, so a test that shows two removes the
    // first itself.
    template <typename Popup, typename... Args>
    Popup* Show(Args&&... args) {
        boost::intrusive_ptr<Popup> popup(new Popup(*mMemory, std::forward<Args>(args)...));
        popup->UI_SetLocalRectF(moxcore::RectT<float>(10, 20, 200, 22));
        mWindow->ChildPushBack(popup);
        popup->UI_Show(true);
        mPopup = popup;
        automation::PumpUntilIdle();
        return popup.get();
    }
    // Dark pixels in the text part of the popup (left of its arrow), as the screen shows it.
    int TextPixelsShown() const {
        // Pending repaints have to reach the screen before the screenshot, or the count would
        // describe the popup as it was before the last change.
        automation::PumpUntilIdle();
        RectT<long> const r = mPopup->UI_LocalToGlobal(mPopup->UI_GetLocalRect(false));
        cairo_surface_t* shot = automation::Screenshot(RECT{0, 0, 1920, 1080});
        int dark = 0;
        // The 3 pixel margin keeps the frame out of the count and the 30 pixels at the right keep
        // the arrow out. A popup of 200 by 22 pixels on screen leaves 167 columns by 16 rows, so
        // an empty popup can be expected to give exactly 0.
        for (long y = r.top + 3; y < r.top + r.height - 3; ++y) {
            for (long x = r.left + 3; x < r.left + r.width - 30; ++x) {
                moxui::testing::RGB const c =
                    moxui::testing::PixelAt(shot, static_cast<int>(x), static_cast<int>(y));
                // A pixel is dark when its channels add up to less than 300: (90, 90, 90) gives
                // 270 and counts, (100, 100, 100) gives 300 and does not.
                dark += (c.r + c.g + c.b) < 3 * 100 ? 1 : 0;
            }
        }
        cairo_surface_destroy(shot);
        return dark;
    }
    POINT PopupCentre() const {
        RectT<long> const r = mPopup->UI_LocalToGlobal(mPopup->UI_GetLocalRect(false));
        return POINT{static_cast<LONG>(r.left + r.width / 2),
                     static_cast<LONG>(r.top + r.height / 2)};
    }
    // Opens the popup with a click, reads its menu off the screen and chooses item `choose`
    // (-1: Escape).
    std::vector<ShownItem> ClickAndChoose(int choose) {
        std::vector<ShownItem> shown;
        // Set up before the click that opens the menu. The callback fills the local list by
        // reference, so the menu has to open and close within the click and the pumping below,
        // before this method returns.
        automation::OnNextMenu([&shown, choose](HWND, HMENU menu) {
            int const count = GetMenuItemCount(menu);
            for (int i = 0; i < count; ++i) {
                UINT const state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
                WCHAR text[80] = {};
                GetMenuStringW(menu, static_cast<UINT>(i), text, 80, MF_BYPOSITION);
                // A divider has no text of its own and is recorded as "-". Either of the grey and
                // disabled flags makes an item count as disabled.
                shown.push_back(ShownItem{(state & MF_SEPARATOR) ? "-" : moxcore::UTF16to8(text),
                                          (state & MF_CHECKED) != 0,
                                          (state & (MF_GRAYED | MF_DISABLED)) == 0});
            }
            if (choose < 0) {
                automation::KeyPress(VK_ESCAPE);
                return;
            }
            // Positions count the divider too: with two names, 0 and 1 are the names, 2 is the
            // divider and 3 is the first command. An index past the end throws from at() instead
            // of clicking somewhere else.
            std::vector<RECT> const rects = automation::ShownMenuItemRects();
            RECT const r = rects.at(static_cast<size_t>(choose));
            automation::ClickAt((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        });
        POINT const centre = PopupCentre();
        automation::ClickAt(centre.x, centre.y);
        automation::PumpUntilIdle();
        return shown;
    }

    std::unique_ptr<MemoryManager> mMemory;
    boost::intrusive_ptr<moxui::testing::TestWindow> mWindow;
    boost::intrusive_ptr<UI_Popup> mPopup;
};

ShownItem Name(char const* text, bool checked = false) {
    return ShownItem{text, checked, true};
}
// Commands are expected unchecked throughout, as only a name can be the current workspace.
ShownItem Command(char const* text, bool enabled) {
    return ShownItem{text, false, enabled};
}
ShownItem const kDivider{"-", false, true};

TEST_F(WorkspacesPopupTest, ChoosingANameSwitchesAndTheListShowsTheCurrentOne) {
    // The names go in unsorted and differ partly by case alone. The menu is expected to list them
    // as A, a, b, so "b" is item 2, the divider 3 and Reset 6.
    Start({u"b", u"A", u"a"});
    ASSERT_TRUE(mMemory->SetCurrentWorkspace(u"a"));
    auto* popup = Show<sharedui::WorkspacesPopup>();
    EXPECT_EQ(popup->UI_GetNodeID(), "WorkspacesPopup");
    EXPECT_EQ(popup->GetDisplayedText(), u"a");
    std::vector<ShownItem> const shown = ClickAndChoose(2);  // "b"
    // The list was read before the click on "b" took effect, so it still has "a" checked and named
    // in the Reset command. The popup itself is asked afterwards for the new state.
    EXPECT_EQ(shown, (std::vector<ShownItem>{Name("A"), Name("a", true), Name("b"), kDivider,
                                             Command("New Workspace...", true),
                                             Command("Delete Workspace...", true),
                                             Command("Reset \"a\"...", true)}));
    EXPECT_EQ(mMemory->GetCurrentWorkspace(), u"b");
    EXPECT_EQ(popup->GetDisplayedText(), u"b");
    EXPECT_TRUE(popup->IsItemChecked(2));
    EXPECT_FALSE(popup->IsItemChecked(1));
    EXPECT_EQ(popup->GetItemText(6), u"Reset \"b\"...");
    // Cancelling the menu changes nothing.
    ClickAndChoose(-1);
    EXPECT_EQ(mMemory->GetCurrentWorkspace(), u"b");
}

TEST_F(WorkspacesPopupTest, CommandsGoToTheWorkspaceAndThePopupKeepsShowingTheCurrentName) {
    Start({u"Editing", u"Review"});
    ASSERT_TRUE(mMemory->SetCurrentWorkspace(u"Review"));
    auto* popup = Show<sharedui::WorkspacesPopup>();
    mLog.Clear();
    struct Case {
        int item;
        char const* hook;
    };
    // Two names and the divider come first, so the commands start at item 3. The hooks only write
    // to the log, so "Review" stays current and the popup has to return from the chosen command to
    // value 1, the index of that name.
    for (Case const c : {Case{3, "cmd new"}, Case{4, "cmd delete"}, Case{5, "cmd reset"}}) {
        mLog.Clear();
        ClickAndChoose(c.item);
        EXPECT_EQ(mLog.lines, (Strings{c.hook}));
        EXPECT_EQ(popup->GetDisplayedText(), u"Review");
        EXPECT_EQ(popup->GetValue(), 1);
        EXPECT_TRUE(popup->IsItemChecked(1));
        EXPECT_EQ(mMemory->GetCurrentWorkspace(), u"Review");
    }
}

TEST_F(WorkspacesPopupTest, DeleteAndResetAreEnabledOnlyWhenTheyApply) {
    // With a single name the menu has five items: 0 the name, 1 the divider, 2 New, 3 Delete, 4
    // Reset.
    Start({u"Editing"});
    Show<sharedui::WorkspacesPopup>();
    // No current workspace: nothing checked, nothing shown, Delete and Reset disabled.
    EXPECT_TRUE(mPopup->IsValueUnknown());
    EXPECT_EQ(mPopup->GetDisplayedText(), u"");
    EXPECT_EQ(TextPixelsShown(), 0);
    mLog.Clear();
    std::vector<ShownItem> shown = ClickAndChoose(4);  // the disabled Delete
    EXPECT_EQ(shown,
              (std::vector<ShownItem>{Name("Editing"), kDivider, Command("New Workspace...", true),
                                      Command("Delete Workspace...", false),
                                      Command("Reset Workspace...", false)}));
    EXPECT_TRUE(mLog.lines.empty());

    // One workspace, current: Delete stays disabled, Reset is enabled.
    ASSERT_TRUE(mMemory->SetCurrentWorkspace(u"Editing"));
    EXPECT_GT(TextPixelsShown(), 20);  // the current name is drawn
    shown = ClickAndChoose(-1);
    EXPECT_EQ(shown.at(0), Name("Editing", true));
    EXPECT_EQ(shown.at(3), Command("Delete Workspace...", false));
    EXPECT_EQ(shown.at(4), Command("Reset \"Editing\"...", true));

    // Two: Delete enabled too; back to none: everything unchecked again.
    mMemory->CreateUserWorkspace(u"Mine");
    // The created workspace becomes the current one. The second name moves each command down by
    // one, so Delete is now item 4 and Reset item 5.
    shown = ClickAndChoose(-1);
    EXPECT_EQ(shown.at(1), Name("Mine", true));
    EXPECT_EQ(shown.at(4), Command("Delete Workspace...", true));
    // Two names remain but none is current, and Delete is disabled again: it needs both a current
    // workspace and a second one, while Reset needs just a current one.
    mMemory->DefaultingToProjectWorkspace();
    EXPECT_TRUE(mPopup->IsValueUnknown());
    EXPECT_EQ(TextPixelsShown(), 0);
    EXPECT_FALSE(mPopup->IsItemChecked(0));
    EXPECT_FALSE(mPopup->IsItemChecked(1));
    EXPECT_FALSE(mPopup->IsItemEnabled(4));
    EXPECT_FALSE(mPopup->IsItemEnabled(5));
    // A command chosen with no current workspace leaves no name checked or shown.
    mLog.Clear();
    ClickAndChoose(3);
    EXPECT_EQ(mLog.lines, (Strings{"cmd new"}));
    EXPECT_TRUE(mPopup->IsValueUnknown());
    EXPECT_FALSE(mPopup->IsItemChecked(0));
}

TEST_F(WorkspacesPopupTest, TheSecondKindHasOptionalCommandsAndAnExternalBehaviour) {
    Start({u"Editing", u"Review"});
    ASSERT_TRUE(mMemory->SetCurrentWorkspace(u"Editing"));
    // The false argument leaves out the divider and the three commands, so the menu holds the
    // names alone.
    auto* bare = Show<sharedui::mox_v1::WorkspacesPopup>(false);
    std::vector<ShownItem> shown = ClickAndChoose(1);
    EXPECT_EQ(shown, (std::vector<ShownItem>{Name("Editing", true), Name("Review")}));
    EXPECT_EQ(mMemory->GetCurrentWorkspace(), u"Review");
    // Without this the first popup would stay in the window at the same place as the next one, and
    // the clicks would be ambiguous.
    mWindow->ChildRemove(mPopup.get());
    mPopup.reset();
    (void)bare;

    auto* popup = Show<sharedui::mox_v1::WorkspacesPopup>(true);
    shown = ClickAndChoose(-1);
    EXPECT_EQ(shown, (std::vector<ShownItem>{Name("Editing"), Name("Review", true), kDivider,
                                             Command("New Workspace...", true),
                                             Command("Delete Workspace...", true),
                                             Command("Reset \"Review\"...", true)}));
    mLog.Clear();
    ClickAndChoose(3);
    EXPECT_EQ(mLog.lines, (Strings{"cmd new"}));
    EXPECT_EQ(popup->GetDisplayedText(), u"Review");

    // External behaviour: names only, a choice does nothing, a switch elsewhere is not shown.
    popup->SetExternalBehavior(true);
    EXPECT_EQ(popup->GetItemCount(), 2);
    ClickAndChoose(0);
    EXPECT_EQ(mMemory->GetCurrentWorkspace(), u"Review");
    ASSERT_TRUE(mMemory->SetCurrentWorkspace(u"Editing"));
    // "Review" stays checked although item 0 was clicked and the manager has since moved to
    // "Editing". Turning the external behaviour off makes the popup take up the manager's state
    // again, with two names, the divider and three commands making 6 items.
    EXPECT_TRUE(popup->IsItemChecked(1));
    popup->SetExternalBehavior(false);
    EXPECT_TRUE(popup->IsItemChecked(0));
    EXPECT_EQ(popup->GetItemCount(), 6);
}

TEST_F(WorkspacesPopupTest, APopupThatOutlivesItsManagerIsLeftAlone) {
    Start({u"Editing"});
    auto* popup = Show<sharedui::WorkspacesPopup>();
    // The manager goes while the popup is still in the window, the reverse of the fixture's own
    // order. Rebuilding the menu and destroying the popup must then both work without it.
    mMemory.reset();
    EXPECT_TRUE(popup->IsManagerGone());
    popup->RebuildMenu();
    mWindow->ChildRemove(mPopup.get());
    mPopup.reset();  // its destructor does not reach for the manager
}

class DeleteDialogTest : public WorkspacesPopupTest {
protected:
    // Answers the next message box: picks item `choose` of its popup (-1: leaves it), then
    // presses the button `button` (0: Escape).
    void AnswerDialog(int choose, unsigned long button) {
        // Call this before opening the dialog: the call under test returns only once the dialog
        // has been answered, so the answer has to be waiting. It also records the title and the
        // listed names for the test to compare.
        automation::OnNextWindowShown([this, choose, button](HWND window) {
            WCHAR title[64] = {};
            GetWindowTextW(window, title, 64);
            mTitle = moxcore::UTF16to8(title);
            auto* box = dynamic_cast<moxui::ui::UI_MessageBox*>(
                moxui::ui::OS_Window::FromPlatformWindow(window));
            ASSERT_NE(box, nullptr);
            UI_Popup* popup = nullptr;
            for (auto const& child : box->GetChildren()) {
                if (child->UI_GetNodeID() == "Workspaces Popup") {
                    popup = dynamic_cast<UI_Popup*>(child.get());
                }
            }
            ASSERT_NE(popup, nullptr);
            mShownNames.clear();
            for (long i = 0; i < popup->GetItemCount(); ++i) {
                mShownNames.push_back(moxcore::UTF16to8(popup->GetItemText(i)));
            }
            // Holds copies of its values because the menu callback below may run it after the
            // enclosing callback has returned.
            auto press = [box, button] {
                if (button == 0) {
                    automation::KeyPress(VK_ESCAPE);
                    return;
                }
                RectT<long> const b = box->GetButtonRectForTesting(button);
                automation::ClickAt(b.left + b.width / 2, b.top + b.height / 2);
            };
            if (choose >= 0) {
                // Choosing from the popup opens a menu inside the dialog, so a second callback is
                // set up before the click on the popup. The button is pressed from there, after
                // the name has been clicked.
                automation::OnNextMenu([choose, press](HWND, HMENU) {
                    RECT const r = automation::ShownMenuItemRects().at(static_cast<size_t>(choose));
                    automation::ClickAt((r.left + r.right) / 2, (r.top + r.bottom) / 2);
                    press();  // taken by the box once the menu is gone
                });
                RectT<long> const p = popup->UI_LocalToGlobal(popup->UI_GetLocalRect(false));
                automation::ClickAt(p.left + p.width / 2, p.top + p.height / 2);
            } else {
                press();
            }
        });
    }
    std::string mTitle;
    Strings mShownNames;
};

TEST_F(DeleteDialogTest, TheChosenNameIsGivenOnlyWhenTheUserAnswersOK) {
    using moxui::ui::UI_MessageBox;
    // Deliberately out of alphabetical order: the dialog keeps the order it is given, unlike the
    // workspaces menu. Item 2 is therefore "Mine", and OK without a choice gives "Zeta".
    std::vector<UTF16String> const names{u"Zeta", u"Alpha", u"Mine"};
    struct Case {
        char const* what;
        int choose;
        unsigned long button;
        bool result;
        UTF16String name;
    };
    Case const cases[] = {
        {"the third name and OK", 2, UI_MessageBox::kButtonOK, true, u"Mine"},
        {"OK at once gives the first", -1, UI_MessageBox::kButtonOK, true, u"Zeta"},
        {"a name, then Cancel", 1, UI_MessageBox::kButtonCancel, false, u"unchanged"},
        {"Escape", -1, 0, false, u"unchanged"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh marker value for each case shows whether the call wrote to the name. After
        // Cancel it must still be there, even though "Alpha" had been picked.
        UTF16String name = u"unchanged";
        AnswerDialog(c.choose, c.button);
        EXPECT_EQ(workspaceutils::GetWorkspaceNameForDelete(*mWorkspace, names, name), c.result);
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(mTitle, "Delete Workspace");
        EXPECT_EQ(mShownNames, (Strings{"Zeta", "Alpha", "Mine"}));
        // The host window must accept input again after the dialog, whichever way it was closed.
        EXPECT_TRUE(IsWindowEnabled(mHost));
    }
}

// No answer is prepared here, so with an empty list the call has to return by itself, give false
// and leave the name as it was.
TEST_F(DeleteDialogTest, NoNamesNoDialog) {
    size_t const windows = automation::ListWindows().size();
    UTF16String name = u"unchanged";
    EXPECT_FALSE(workspaceutils::GetWorkspaceNameForDelete(*mWorkspace, {}, name));
    EXPECT_EQ(name, u"unchanged");
    EXPECT_EQ(automation::ListWindows().size(), windows);
}

TEST(VersionTest, TheVersionStringNamesNumberAndName) {
    EXPECT_EQ(config::GetVersionString(), u"2.0.0.Tarsel");
}

}  // namespace
}  // namespace moxworkspace::testing
