// The tool map: buttons, tabs and tools found by tool id and button id, the error for ids it
// does not know, first registrations kept, and tabs kept alive by the map: after the workspace
// closes the palette, and across workspace switches in which the palette stays along the main
// window's top.
#include "frames/WorkspaceFrame.h"
#include "tests/moxsharedui/ToolsFixture.h"

namespace moxworkspace::testing {
namespace {

constexpr long kSharedUIGroup = 108;
constexpr long kInvalidAccess = 20;

class ToolMapTest : public ToolsTest {
protected:
    // Every look-up answers for the default palette in `tab`.
    void ExpectDefaultEntries(ToolsTab* tab) {
        struct Entry {
            long toolID;
            long buttonID;
            int toolIndex;
            int buttonIndex;
            char16_t const* name;
        };
        for (Entry const& e :
             {Entry{1, kBrushButton, 0, 0, u"Brush"}, Entry{2, kSelectButton, 0, 1, u"Marquee"},
              Entry{3, kSelectButton, 1, 1, u"Lasso"}, Entry{4, kSelectButton, 2, 1, u"Wand"},
              Entry{5, kEraserButton, 0, 2, u"Eraser"}}) {
            SCOPED_TRACE(e.toolID);
            EXPECT_EQ(mToolMap->GetToolButtonFromToolID(e.toolID).get(),
                      tab->GetToolPictureButton(e.buttonIndex));
            EXPECT_EQ(mToolMap->GetToolButtonIDFromToolID(e.toolID), e.buttonID);
            EXPECT_EQ(mToolMap->GetToolIndexFromToolID(e.toolID), e.toolIndex);
            EXPECT_EQ(mToolMap->GetToolsTabFromToolID(e.toolID), tab);
            EXPECT_EQ(mToolMap->GetToolFromToolID(e.toolID)->GetName(), e.name);
            EXPECT_EQ(mToolMap->GetToolButtonFromToolButtonID(e.buttonID).get(),
                      tab->GetToolPictureButton(e.buttonIndex));
            EXPECT_EQ(mToolMap->GetToolsTabFromToolButtonID(e.buttonID), tab);
        }
    }
};

TEST_F(ToolMapTest, LooksUpButtonsTabsAndToolsByEitherID) {
    ToolsTab* tab = OpenToolsTab();
    ExpectDefaultEntries(tab);
}

TEST_F(ToolMapTest, AnIDItDoesNotKnowRaisesTheInvalidAccessError) {
    OpenToolsTab();
    std::vector<std::function<void()>> const lookUps{
        [&] { mToolMap->GetToolButtonFromToolID(99); },
        [&] { mToolMap->GetToolButtonIDFromToolID(99); },
        [&] { mToolMap->GetToolsTabFromToolID(99); },
        [&] { mToolMap->GetToolFromToolID(99); },
        [&] { mToolMap->GetToolIndexFromToolID(kBrushButton); },  // a button id is no tool id
        [&] { mToolMap->GetToolButtonFromToolButtonID(1); },      // nor the other way round
        [&] { mToolMap->GetToolsTabFromToolButtonID(1); },
    };
    for (std::size_t i = 0; i < lookUps.size(); ++i) {
        SCOPED_TRACE(i);
        ExpectError(lookUps[i], kSharedUIGroup, kInvalidAccess);
    }
    try {
        mToolMap->GetToolFromToolID(99);
    } catch (moxcore::Error const& e) {
        EXPECT_EQ(e.GetLevel(), 1);
        EXPECT_EQ(e.GetMessage(), u"Invalid tool map access.");
    }
    // An empty map knows nothing.
    ToolMap empty;
    ExpectError([&] { empty.GetToolFromToolID(1); }, kSharedUIGroup, kInvalidAccess);
}

TEST_F(ToolMapTest, TheFirstRegistrationOfAnIDStays) {
    ToolsTab* tab = OpenToolsTab();
    // A second button with Brush's button id and the Eraser tool.
    boost::intrusive_ptr<ToolPictureButton> again = NewButton(kBrushButton, 4);
    mToolMap->AddButtonToToolTab(tab, again);
    EXPECT_EQ(again->UI_GetIndex(), 4);  // after the separator
    ExpectDefaultEntries(tab);
    // Sub-tools added to a registered button are not looked up.
    tab->GetToolPictureButton(0)->AddSubTool(
        boost::intrusive_ptr<Tool>(new Tool(77, u"Pen", "pen")));
    ExpectError([&] { mToolMap->GetToolFromToolID(77); }, kSharedUIGroup, kInvalidAccess);
}

TEST_F(ToolMapTest, TheMapKeepsATabTheWorkspaceHasClosed) {
    ToolsTab* tab = OpenToolsTab();
    auto* frame = dynamic_cast<WorkspaceFrame*>(tab->GetFrame());
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(mWorkspace->RemoveTab(frame, tab, /*cacheTab=*/false, /*applyClosePolicy=*/true));
    win32::automation::PumpUntilIdle();
    EXPECT_EQ(tab->GetFrame(), nullptr);
    EXPECT_GE(tab->GetRefCount(), 1);
    ExpectDefaultEntries(tab);
    // The buttons still work from code.
    mToolMap->GetToolButtonFromToolID(4)->ActivateButton(2);
    EXPECT_EQ(tab->GetActiveToolID(), 4);
}

TEST_F(ToolMapTest, ThePaletteStaysAlongTheTopAcrossWorkspaceSwitches) {
    ASSERT_TRUE(mNamed->SetCurrentWorkspace(u"Painting"));
    win32::automation::PumpUntilIdle();
    ToolsTab* tab = mTab;
    ASSERT_NE(tab, nullptr);
    ASSERT_EQ(mTabsCreated, 1);
    for (char16_t const* name : {u"Reviewing", u"Painting", u"Reviewing"}) {
        SCOPED_TRACE(moxcore::UTF16to8(name));
        ASSERT_TRUE(mNamed->SetCurrentWorkspace(name));
        win32::automation::PumpUntilIdle();
        EXPECT_EQ(mNamed->GetCurrentWorkspace(), name);
        // The same palette, a border element along the top, and the map's entries are its.
        EXPECT_EQ(mTabsCreated, 1);
        EXPECT_EQ(Main()->GetStaticElement(LayoutManager::kInsertTop), tab);
        EXPECT_TRUE(tab->IsRegularTab());
        EXPECT_EQ(tab->GetToolsContainer()->UI_GetLocalRectF(true).width, 84.0f + 45.0f);
        ExpectDefaultEntries(tab);
    }
    // Its buttons take clicks in the restored window.
    mMessages.clear();
    ClickOn(mToolMap->GetToolButtonFromToolButtonID(kEraserButton).get());
    EXPECT_EQ(mMessages, std::vector<long>{kEraserButton});
    EXPECT_EQ(tab->GetActiveToolID(), 5);
    RectT<long> const eraser = ScreenRectOf(tab->GetToolPictureButton(2));
    win32::automation::MoveMouse(eraser.left + 300, eraser.top + 200);  // over the blank frame
    win32::automation::PumpUntilIdle();
    cairo_surface_t* shot = Shot();
    EXPECT_TRUE(IsColour(Pixel(shot, eraser.left + 12, eraser.top + 10), HostTools()[4].normal));
    cairo_surface_destroy(shot);
}

}  // namespace
}  // namespace moxworkspace::testing
