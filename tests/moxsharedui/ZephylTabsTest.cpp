// Delay-loaded player tabs: tab types registered from a folder, the tab made without content,
// its player view made once when it is initialised, and the view following the tab's size on
// the screen.
#include <cairo.h>

#include <boost/bind/bind.hpp>

#include "platform/moxcore/Dir.h"
#include "platform/moxcore/Error.h"
#include "platform/moxui/player/ZephylPlayerView.h"
#include "sharedui/zephyltabs/ZephylTabs.h"
#include "tests/moxsharedui/SharedUIFixture.h"

namespace moxworkspace::testing {
namespace {

using zephyltabs::DelayLoadedZephylTab;
using zephyltabs::ZephylTabManager;

// Marks every key it is given, so that a text which went through this function can be told from
// one that did not. The test on player errors looks for the mark in the view's message.
std::string Localise(char const* key) {
    return std::string("localised: ") + key;
}

class ZephylTabsTest : public SharedUITest {
protected:
    // Three of these five files become tab types: Red.png, readme.txt and Broken.png. The .md file
    // and the dot file are passed over. Broken.png has an accepted name but no image data, so it
    // still becomes a type and a tab, and fails only when its content is made.
    ZephylTabsTest() {
        WritePNG("Red.png", 40, 30);
        WriteFile("notes.md", "not for the player\n");
        WriteFile("readme.txt", "some text\n");
        WriteFile(".hidden.png", "hidden\n");
        WriteFile("Broken.png", "no image at all");
    }
    // The whole surface is painted opaque red, so that a pixel taken from the shown picture passes
    // IsRed. Destroying the context gives up only its own reference; the surface stays usable for
    // the write until its own destroy call.
    void WritePNG(std::string const& name, int w, int h) const {
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cairo_t* cr = cairo_create(s);
        cairo_set_source_rgb(cr, 1, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_write_to_png(s, Path(name).c_str());
        cairo_surface_destroy(s);
    }
    // The manager a host keeps for player tabs, with its own localisation.
    std::unique_ptr<ZephylTabManager> MakeManager() {
        using namespace boost::placeholders;
        // The bind leaves three arguments for the manager to fill and fixes the fourth to
        // Localise, so each tab created through this manager carries the test's localisation.
        return std::make_unique<ZephylTabManager>(
            mWorkspace.get(), boost::bind(&zephyltabs::CreateDelayLoadedZephylTab, _1, _2, _3,
                                          moxui::zephyl::LocalizeFunction(&Localise)));
    }
    moxcore::Dir Folder() const { return moxcore::Dir(moxcore::UTF8to16(mFolder.string())); }

    // The tab of `type` opened in the main window.
    DelayLoadedZephylTab* Open(std::string const& type) {
        // The type has to be registered already, through a manager that is still alive: a creator
        // whose manager is gone makes no panel.
        mWorkspace->NewTabInFocused(type);
        win32::automation::PumpUntilIdle();
        WorkspaceFrame* const root = Main()->GetRootFrame();
        if (root == nullptr) {
            return nullptr;
        }
        // Only the root frame is searched, and the first panel of the type wins. The cast gives
        // null when that panel is of another class, so callers check the result before using it.
        for (unsigned long i = 0; i < root->GetTabCount(); ++i) {
            if (root->GetTabPanel(i)->GetTabType() == type) {
                return dynamic_cast<DelayLoadedZephylTab*>(root->GetTabPanel(i));
            }
        }
        return nullptr;
    }
    // Null means that the tab has no content yet: it has no children until InitializeTabPanel
    // runs, and then the player view is child 0.
    static moxui::zephyl::ZephylPlayerView* View(DelayLoadedZephylTab* tab) {
        return tab->GetChildCount() == 0
                   ? nullptr
                   : dynamic_cast<moxui::zephyl::ZephylPlayerView*>(tab->GetChild(0));
    }
    static bool IsRed(moxui::testing::RGB const& c) { return moxui::testing::Near(c, 255, 0, 0); }
};

TEST_F(ZephylTabsTest, EachAcceptedFileOfTheFolderBecomesATabTypeOnce) {
    std::unique_ptr<ZephylTabManager> manager = MakeManager();
    zephyltabs::LoadTabsFromDir(manager.get(), Folder());
    // The order counts too. It follows the character codes, B (66), R (82), r (114), and not the
    // order in which the fixture wrote the files.
    std::vector<UTF8String> const types{"Broken.png", "Red.png", "readme.txt"};
    EXPECT_EQ(manager->GetTabTypes(), types);
    EXPECT_EQ(mWorkspace->FindCreator("notes.md"), nullptr);
    EXPECT_EQ(mWorkspace->FindCreator(".hidden.png"), nullptr);
    TabCreator const* const red = mWorkspace->FindCreator("Red.png");
    ASSERT_NE(red, nullptr);

    // Loaded again: the first creators stay, each type is listed twice.
    zephyltabs::LoadTabsFromDir(manager.get(), Folder());
    EXPECT_EQ(manager->GetTabTypes().size(), 6u);
    // Each load lists three types, so the second load fills indexes 3 to 5. Red.png is the second
    // of its load, hence 3 + 1 = 4.
    EXPECT_EQ(manager->GetTabTypes()[4], "Red.png");
    // Compares pointers and not names, so a new creator put in place of the first one would fail
    // here.
    EXPECT_EQ(mWorkspace->FindCreator("Red.png"), red);
}

TEST_F(ZephylTabsTest, ATabIsMadeEmptyAndItsViewOnceWhenItIsInitialised) {
    std::unique_ptr<ZephylTabManager> manager = MakeManager();
    zephyltabs::LoadTabsFromDir(manager.get(), Folder());
    DelayLoadedZephylTab* const tab = Open("Red.png");
    ASSERT_NE(tab, nullptr);
    // The type keeps the file's extension and the tab's name drops it: type "Red.png", name "Red".
    EXPECT_EQ(tab->GetName(), u"Red");
    EXPECT_EQ(tab->GetFile().FullPath(), moxcore::UTF8to16(Path("Red.png")));
    // The empty tab already has its platform window; what is delayed is only the content.
    EXPECT_NE(tab->GetPlatformWindow(false), nullptr);
    EXPECT_EQ(tab->GetChildCount(), 0u);
    // Resizing before the content exists changes nothing.
    tab->UI_SizeChanged(RectT<float>(0, 0, 10, 10));
    EXPECT_EQ(tab->GetChildCount(), 0u);

    tab->InitializeTabPanel();
    moxui::zephyl::ZephylPlayerView* const view = View(tab);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->UI_IsShown());
    EXPECT_EQ(view->GetContentKind(), moxui::zephyl::ContentKind::kImage);
    EXPECT_EQ(view->GetFile(), tab->GetFile());
    EXPECT_EQ(view->UI_GetLocalRectF(), tab->UI_GetLocalRectF(false));
    // A second initialisation keeps the one view.
    tab->InitializeTabPanel();
    EXPECT_EQ(tab->GetChildCount(), 1u);
    EXPECT_EQ(View(tab), view);
}

TEST_F(ZephylTabsTest, TheViewFillsTheTabOnTheScreenAndFollowsItsSize) {
    std::unique_ptr<ZephylTabManager> manager = MakeManager();
    zephyltabs::LoadTabsFromDir(manager.get(), Folder());
    DelayLoadedZephylTab* const tab = Open("Red.png");
    ASSERT_NE(tab, nullptr);
    tab->InitializeTabPanel();
    tab->UI_Invalidate();
    win32::automation::PumpUntilIdle();

    // Works the point out afresh on each call, because the tab's rectangle changes when the host
    // grows. The result is in screen coordinates, as ScreenPixel needs.
    auto centre = [tab] {
        RectT<long> const r = tab->UI_LocalToGlobal(tab->UI_GetLocalRect(false));
        return PointT<long>(r.left + r.width / 2, r.top + r.height / 2);
    };
    PointT<long> const before = centre();
    EXPECT_TRUE(IsRed(ScreenPixel(before.x, before.y))) << ScreenPixel(before.x, before.y);

    // The host makes its window larger: the tab and its view grow with it.
    RectT<float> const small = tab->UI_GetLocalRectF(false);
    RECT host{};
    GetWindowRect(mHost, &host);
    // The corner stays in place and the size grows by 300 and 200, which the tab must take up
    // exactly. With SWP_NOZORDER the null window argument is ignored. The pump afterwards lets the
    // size messages arrive before the rectangles are read.
    SetWindowPos(mHost, nullptr, host.left, host.top, host.right - host.left + 300,
                 host.bottom - host.top + 200, SWP_NOZORDER);
    win32::automation::PumpUntilIdle();
    RectT<float> const large = tab->UI_GetLocalRectF(false);
    EXPECT_EQ(large.width, small.width + 300);
    EXPECT_EQ(large.height, small.height + 200);
    // The view was made before the resize, so it can have this size only if the tab passed its own
    // change on.
    EXPECT_EQ(View(tab)->UI_GetLocalRectF(), large);
    PointT<long> const after = centre();
    EXPECT_TRUE(IsRed(ScreenPixel(after.x, after.y))) << ScreenPixel(after.x, after.y);
}

TEST_F(ZephylTabsTest, ErrorsOfThePlayerReachTheCallerAndTheViewUsesTheTabsLocalisation) {
    std::unique_ptr<ZephylTabManager> manager = MakeManager();
    zephyltabs::LoadTabsFromDir(manager.get(), Folder());
    DelayLoadedZephylTab* const tab = Open("Broken.png");
    ASSERT_NE(tab, nullptr);
    EXPECT_THROW(tab->InitializeTabPanel(), moxcore::Error);
    // The view is already the tab's child when the error is thrown, and it stays there to show the
    // message.
    ASSERT_NE(View(tab), nullptr);
    // With 0 as the start, rfind can match only at index 0, which makes this a test for the
    // beginning of the message: the mark from Localise, then the start of a key.
    EXPECT_EQ(moxcore::UTF16to8(View(tab)->GetMessage()).rfind("localised: $$$/", 0), 0u)
        << moxcore::UTF16to8(View(tab)->GetMessage());
}

TEST_F(ZephylTabsTest, CreatorsAndTheirManagerMayGoInEitherOrder) {
    // The manager goes first: its creators stay registered and make nothing.
    std::unique_ptr<ZephylTabManager> manager = MakeManager();
    zephyltabs::LoadTabsFromDir(manager.get(), Folder());
    // A plain pointer that the workspace keeps valid, so it can still be called after the manager
    // is gone.
    TabCreator const* const red = mWorkspace->FindCreator("Red.png");
    ASSERT_NE(red, nullptr);
    boost::intrusive_ptr<WorkspaceFrame> frame = Main()->CreateWorkspaceFrame();
    manager.reset();
    EXPECT_EQ(red->CreateTabPanel(mWorkspace.get(), frame.get()), nullptr);
    // The frame is let go before the workspace it belongs to is destroyed below.
    frame.reset();

    // The workspace goes first: it deletes the creators, which leave the manager.
    manager = MakeManager();
    // The folder's types are still held by the first manager's creators, and a type that is
    // registered again keeps its first creator. A new name gives this manager a creator of its
    // own.
    manager->AddDelayLoadedTab("Other.png", moxcore::File(moxcore::UTF8to16(Path("Red.png"))));
    // There is no expectation after this: the test passes if both resets run through without one
    // side touching the destroyed other.
    mWorkspace.reset();
    manager.reset();
}

}  // namespace
}  // namespace moxworkspace::testing
