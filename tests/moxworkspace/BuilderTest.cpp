// Workspaces described in code: the tree, the tabs that are shown, hidden or kept as removed,
// the tool bar, checked on the screen; building again reuses the windows and panels.
#include "layout/NodeCast.h"
#include "layout/Splitter.h"
#include "persistence/FrameBuilder.h"
#include "persistence/SplitterBuilder.h"
#include "persistence/WorkspaceBuilder.h"
#include "tests/moxworkspace/DefinitionFixture.h"

namespace moxworkspace::testing {
namespace {

namespace automation = win32::automation;

class BuilderTest : public DefinitionTest {
protected:
    // Main window: red | (green, blue; front index 5) split at 0.3, a tool bar; a floating
    // window with a keeper frame and a frame whose tabs are all kept closed.
    void Build() {
        WorkspaceBuilder builder(*mWorkspace, false, false);
        std::unique_ptr<BuilderBase> left = std::make_unique<FrameBuilder>("red");
        auto right =
            std::make_unique<FrameBuilder>(std::list<moxcore::UTF8String>{"green", "blue"});
        right->SetFrontTabIdx(5);
        std::unique_ptr<BuilderBase> second = std::move(right);
        auto split = std::make_unique<SplitterBuilder>(true, left, second);
        split->SetSplitVal(0.3f);
        std::unique_ptr<BuilderBase> root = std::move(split);
        builder.AddWindow(root, RectT<long>(0, 0, 1000, 700), "toolbar");

        auto keeper = std::make_unique<FrameBuilder>("keeper");
        auto closed = std::make_unique<FrameBuilder>(std::list<moxcore::UTF8String>{"nobody"});
        closed->AddTab("green", true);
        closed->AddTab("keeper", true);
        auto floating = std::make_unique<SplitterBuilder>(false);
        std::unique_ptr<BuilderBase> a = std::move(keeper);
        std::unique_ptr<BuilderBase> b = std::move(closed);
        floating->AddElement(a, true);
        floating->AddElement(b, false);
        std::unique_ptr<BuilderBase> floatingRoot = std::move(floating);
        builder.AddWindow(floatingRoot, RectT<long>(1200, 100, 400, 300), "");
        EXPECT_FALSE(builder.UsePropList());
        builder.BuildWorkspace();
        automation::PumpUntilIdle();
    }
};

TEST_F(BuilderTest, BuildsTheDescribedWorkspaceAndReusesItsPanels) {
    Build();
    std::vector<TopLevelWindow*> windows = mWorkspace->GetTopLevelWindows();
    ASSERT_EQ(windows.size(), 2u);
    Splitter* root = AsSplitter(Main()->GetLayoutManager()->GetRootSplitter()->GetLeftOrTop());
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->IsVertical());
    EXPECT_NEAR(root->GetStoredPlacementForTesting(), 0.3f, 0.002f);
    // The front index past the last tab fronts the last one.
    EXPECT_EQ(Main()->GetFrame(1)->GetFrontTabPanel()->GetTabType(), "blue");
    ASSERT_NE(Main()->GetStaticElement(LayoutManager::kInsertTop), nullptr);

    // On the screen: the tool bar along the top of the client area, red in the left third,
    // blue in the right part.
    RECT client{};
    GetClientRect(Native(Main()), &client);
    POINT origin{0, 0};
    ClientToScreen(Native(Main()), &origin);
    long const y = origin.y + client.bottom / 2;
    EXPECT_TRUE(Shows(ScreenPixel(origin.x + 10, origin.y + 12), Yellow()));
    EXPECT_TRUE(Shows(ScreenPixel(origin.x + client.right * 15 / 100, y), Red()));
    EXPECT_TRUE(Shows(ScreenPixel(origin.x + client.right * 70 / 100, y), Blue()));

    // The floating window: the keeper frame fills it; the closed frame is a placeholder that
    // keeps a hidden keeper panel and a removed green tab.
    TopLevelWindow* floating = windows[1];
    EXPECT_EQ(floating->GetFrameCount(), 1u);
    Splitter* fsplit = AsSplitter(floating->GetLayoutManager()->GetRootSplitter()->GetLeftOrTop());
    ASSERT_NE(fsplit, nullptr);
    ASSERT_NE(fsplit->GetRightOrBottom(), nullptr);
    EXPECT_TRUE(fsplit->GetRightOrBottom()->IsPlaceholderNode());
    EXPECT_FALSE(fsplit->IsRightOrBottomSubtreeVisible());
    auto* proxy = static_cast<FrameDataProxy*>(fsplit->GetRightOrBottom());
    EXPECT_TRUE(proxy->HoldsTabType("green"));
    ASSERT_TRUE(proxy->IsMadeFromFrame());
    ASSERT_NE(floating->HiddenFramesBegin(), floating->HiddenFramesEnd());
    EXPECT_EQ((*floating->HiddenFramesBegin())->GetHiddenTabs().size(), 1u);
    RECT const fr = ScreenRect(Native(floating));
    EXPECT_TRUE(Shows(ScreenPixel((fr.left + fr.right) / 2, (fr.top + fr.bottom) / 2 + 20),
                      ColorRGBA(1, 0, 1, 1)));
    for (TopLevelWindow* window : windows) {
        EXPECT_EQ(window->GetLayoutManager()->CheckStructure(), "");
    }

    // Building again: the same windows and panels, nothing new made.
    std::vector<TabPanel*> const panels = VisiblePanels();
    std::map<std::string, int> created;
    for (auto const& entry : mCreators) {
        created[entry.first] = entry.second->created;
    }
    std::vector<unsigned char> const screen = ScreenBytes();
    Build();
    EXPECT_EQ(mWorkspace->GetTopLevelWindows(), windows);
    EXPECT_EQ(VisiblePanels(), panels);
    for (auto const& entry : mCreators) {
        EXPECT_EQ(entry.second->created, created[entry.first]) << entry.first;
    }
    EXPECT_TRUE(ScreenBytes() == screen);

    // And the built workspace saves and restores to the same text.
    std::string const text = SaveText();
    Restore(Parse(text));
    EXPECT_EQ(SaveText(), text);
}

TEST_F(BuilderTest, FewerWindowsRemoveTheSurplus) {
    Build();
    WorkspaceBuilder builder(*mWorkspace, false, false);
    std::unique_ptr<BuilderBase> root = std::make_unique<FrameBuilder>("green");
    builder.AddWindow(root, RectT<long>(0, 0, 800, 600), "");
    builder.BuildWorkspace();
    ASSERT_EQ(mWorkspace->GetTopLevelWindows().size(), 1u);
    EXPECT_TRUE(mWorkspace->GetTopLevelWindows()[0]->IsMain());
    EXPECT_FALSE(Main()->HasStaticElement(LayoutManager::kInsertTop));
    EXPECT_EQ(Main()->GetFrameCount(), 1u);
    EXPECT_EQ(Main()->GetLayoutManager()->CheckStructure(), "");
}

}  // namespace
}  // namespace moxworkspace::testing
