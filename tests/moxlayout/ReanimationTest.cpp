// Placeholders, reanimation and the Graphviz dump.
#include <gtest/gtest.h>

#include <sstream>

#include "layout/FrameDataProxy.h"
#include "tests/moxlayout/LayoutFixture.h"

namespace moxworkspace::workspace::testing {
namespace {

using ReanimationTest = LayoutFixture;

// Two placeholders hold the same tab type, and the tab data tells them apart. b is removed before
// c, so its placeholder comes first in the list and is the one the search returns.
TEST_F(ReanimationTest, TheOldestPlaceholderHoldingATabTypeIsFound) {
    TestFrame& a = NewFrame();
    TestFrame& b = NewFrame();
    TestFrame& c = NewFrame();
    manager.SetRootFrame(&a.frame, kWindow);
    manager.AddFrame(&a.frame, LayoutManager::kInsertRight, &b.frame);
    manager.AddFrame(&a.frame, LayoutManager::kInsertBottom, &c.frame);
    b.host.shownTabs = {{"console", "<b/>"}};
    c.host.shownTabs = {{"console", "<c/>"}};
    manager.RemoveFrame(&b.frame, true, false);
    manager.RemoveFrame(&c.frame, true, false);
    auto const& proxies = manager.GetReanimationProxiesForTesting();
    ASSERT_EQ(proxies.size(), 2u);
    FrameDataProxy* found = manager.FindFrameForReanimation("console");
    EXPECT_EQ(found, proxies.front());
    EXPECT_EQ(found->GetAllTabData(), b.host.shownTabs);
    EXPECT_EQ(manager.FindFrameForReanimation("Console"), nullptr);  // byte-wise
    // With both neighbours replaced by hidden placeholders, the remaining frame takes the whole
    // window.
    EXPECT_EQ(a.rect(), kWindow);
}

// Compares the two kinds of placeholder, chosen by the last argument of RemoveFrame. One made from
// a frame refers back to that frame and gets the frame's own tabs through it; the other holds all
// the tab data itself and has no link to the frame.
TEST_F(ReanimationTest, PlaceholdersKeepTheTabsTheyWereMadeWith) {
    TestFrame& a = NewFrame();
    TestFrame& kept = NewFrame();
    TestFrame& gone = NewFrame();
    manager.SetRootFrame(&a.frame, kWindow);
    manager.AddFrame(&a.frame, LayoutManager::kInsertRight, &kept.frame);
    manager.AddFrame(&a.frame, LayoutManager::kInsertLeft, &gone.frame);
    for (TestFrame* f : {&kept, &gone}) {
        f->host.shownTabs = {{"A", "a"}};
        f->host.removedTabs = {{"B", "b"}};
        f->host.hiddenTabs = {{"C", "c"}};
    }
    // Made from a frame: only its removed tabs are held; its own tabs come after them.
    manager.RemoveFrame(&kept.frame, true, true);
    kept.host.shown = false;
    FrameDataProxy* fromFrame = manager.FindFrameForReanimation(&kept.frame);
    ASSERT_NE(fromFrame, nullptr);
    EXPECT_TRUE(fromFrame->IsMadeFromFrame());
    EXPECT_EQ(fromFrame->GetProxiedFrame(), &kept.frame);
    EXPECT_EQ(manager.FindFrameForReanimation("A"), nullptr);
    EXPECT_EQ(manager.FindFrameForReanimation("C"), nullptr);
    EXPECT_EQ(manager.FindFrameForReanimation("B"), fromFrame);
    // The held B comes first, then the frame's own shown A, removed B and hidden C, so B is listed
    // twice.
    EXPECT_EQ(fromFrame->GetAllTabData(),
              (TabDataList{{"B", "b"}, {"A", "a"}, {"B", "b"}, {"C", "c"}}));

    // Not made from a frame: shown, removed and hidden tabs in that order.
    manager.RemoveFrame(&gone.frame, true, false);
    // The older placeholder is passed over here: it is searched by its held tabs only, and those
    // contain B but not A.
    FrameDataProxy* fromData = manager.FindFrameForReanimation("A");
    ASSERT_NE(fromData, nullptr);
    EXPECT_FALSE(fromData->IsMadeFromFrame());
    EXPECT_EQ(fromData->GetProxiedFrame(), nullptr);
    EXPECT_EQ(fromData->GetAllTabData(), (TabDataList{{"A", "a"}, {"B", "b"}, {"C", "c"}}));
    // Search by frame matches the frame a placeholder was made from, so this one can be found by
    // tab type only.
    EXPECT_EQ(manager.FindFrameForReanimation(&gone.frame), nullptr);
}

// Reanimating swaps a frame back into its placeholder's slot and marks that side visible on the
// splitters above, as far as needed. Here c's return shows column's lower side and then root's
// right side, while b's side stays hidden.
TEST_F(ReanimationTest, ReanimatingMakesThePathVisibleUpToAnAncestorShowingBothSides) {
    // [a | [b / c]], then b and c removed with placeholders.
    TestFrame& a = NewFrame();
    TestFrame& b = NewFrame();
    TestFrame& c = NewFrame();
    manager.SetRootFrame(&a.frame, kWindow);
    manager.AddFrame(&a.frame, LayoutManager::kInsertRight, &b.frame);
    manager.AddFrame(&b.frame, LayoutManager::kInsertBottom, &c.frame);
    Splitter* root = RootSplitter();
    // Removal with a placeholder keeps the splitter in the tree, so this pointer stays usable
    // after both frames are gone.
    auto* column = dynamic_cast<Splitter*>(root->GetRightOrBottom());
    ASSERT_NE(column, nullptr);
    manager.RemoveFrame(&b.frame, true, true);
    b.host.shown = false;
    manager.RemoveFrame(&c.frame, true, true);
    c.host.shown = false;
    EXPECT_EQ(a.rect(), kWindow);
    EXPECT_FALSE(column->IsLeftOrTopSubtreeVisible());
    EXPECT_FALSE(column->IsRightOrBottomSubtreeVisible());
    EXPECT_FALSE(root->IsRightOrBottomSubtreeVisible());

    FrameDataProxy* proxy = manager.FindFrameForReanimation(&c.frame);
    ASSERT_NE(proxy, nullptr);
    c.host.shown = true;
    manager.ReanimateFrame(proxy, &c.frame);
    EXPECT_EQ(column->GetRightOrBottom(), &c.frame);
    EXPECT_TRUE(column->IsRightOrBottomSubtreeVisible());
    EXPECT_FALSE(column->IsLeftOrTopSubtreeVisible());
    EXPECT_TRUE(root->IsVisible());
    EXPECT_EQ(manager.GetReanimationProxiesForTesting().size(), 1u);
    EXPECT_EQ(manager.FindFrameForReanimation(&c.frame), nullptr);
    EXPECT_TRUE(manager.LayoutNewFrame(&c.frame));
    // The root's bar is back at the middle, 400 / 2 = 200, and c gets the full height because the
    // upper side of its column is still hidden.
    EXPECT_EQ(a.rect(), Rect(0, 0, 200, 300));
    EXPECT_EQ(c.rect(), Rect(200, 0, 200, 300));

    FrameDataProxy* last = manager.FindFrameForReanimation(&b.frame);
    b.host.shown = true;
    manager.ReanimateFrame(last, &b.frame);
    EXPECT_FALSE(manager.HasAnyReanimatableFrames());
    manager.LayoutNewFrame(&b.frame);
    EXPECT_EQ(CheckTiling({a.rect(), b.rect(), c.rect()}, kWindow), "");

    // A placeholder that is no longer listed is refused.
    manager.ReanimateFrame(last, &b.frame);
    EXPECT_EQ(column->GetLeftOrTop(), &b.frame);
}

// An empty tree still yields a complete graph, and the last brace has no newline after it.
TEST_F(ReanimationTest, GraphvizDumpOfAOneFrameTree) {
    TestFrame& a = NewFrame();
    std::ostringstream empty;
    manager.DumpToGraphvis(empty);
    EXPECT_EQ(empty.str(), "digraph MOXLayoutManager {\n}");
    manager.SetRootFrame(&a.frame, kWindow);
    std::ostringstream out;
    manager.DumpToGraphvis(out);
    // Node names are element addresses in decimal, so the expected text has to be built at run
    // time.
    std::string id = std::to_string(reinterpret_cast<std::uintptr_t>(&a.frame));
    EXPECT_EQ(out.str(), "digraph MOXLayoutManager {\n" + id + " [shape=box,label=\"Frame\"];\n}");
}

TEST_F(ReanimationTest, GraphvizDumpOfSplittersAndPlaceholders) {
    TestFrame& a = NewFrame();
    TestFrame& b = NewFrame();
    TestFrame& c = NewFrame();
    manager.SetRootFrame(&a.frame, kWindow);
    manager.AddFrame(&a.frame, LayoutManager::kInsertRight, &b.frame);
    manager.AddFrame(&b.frame, LayoutManager::kInsertBottom, &c.frame);
    manager.RemoveFrame(&c.frame, true, false);
    auto id = [](void const* p) { return std::to_string(reinterpret_cast<std::uintptr_t>(p)); };
    Splitter* root = RootSplitter();
    Splitter* column = dynamic_cast<Splitter*>(root->GetRightOrBottom());
    ASSERT_NE(column, nullptr);
    LayoutManagerElement* proxy = column->GetRightOrBottom();
    std::ostringstream out;
    manager.DumpToGraphvis(out);
    // Each splitter writes its own node and both edges before its first and then its second
    // subtree. The bar s is a pixel position: 400 / 2 = 200 for root and 300 / 2 = 150 for column,
    // even though column's lower side is hidden.
    std::string expected = "digraph MOXLayoutManager {\n" + id(root) +
                           " [label=\"V Split s:200 l:0 t:0 b:300 r:400\"];\n" + id(root) + " -> " +
                           id(&a.frame) + ";\n" + id(root) + " -> " + id(column) + ";\n" +
                           id(&a.frame) + " [shape=box,label=\"Frame\"];\n" + id(column) +
                           " [label=\"--H Split-- s:150 l:200 t:0 b:300 r:400\"];\n" + id(column) +
                           " -> " + id(&b.frame) + ";\n" + id(column) + " -> " + id(proxy) + ";\n" +
                           id(&b.frame) + " [shape=box,label=\"Frame\"];\n" + id(proxy) +
                           " [shape=box,style=dashed,label=\"Placeholder\"];\n}";
    EXPECT_EQ(out.str(), expected);
}

}  // namespace
}  // namespace moxworkspace::workspace::testing
