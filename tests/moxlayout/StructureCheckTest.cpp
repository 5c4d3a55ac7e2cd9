// The structure check names the node and the fault, in every build (the tests run with assert
// off): faults planted in a small tree, each undone again.
#include <gtest/gtest.h>

#include <functional>

#include "layout/FrameDataProxy.h"
#include "tests/moxlayout/LayoutFixture.h"

namespace moxworkspace::workspace::testing {
namespace {

using StructureCheckTest = LayoutFixture;

TEST_F(StructureCheckTest, NamesTheNodeAndWhatIsWrong) {
    // [a | [b / c]]
    TestFrame& a = NewFrame();
    TestFrame& b = NewFrame();
    TestFrame& c = NewFrame();
    manager.SetRootFrame(&a.frame, kWindow);
    manager.AddFrame(&a.frame, LayoutManager::kInsertRight, &b.frame);
    manager.AddFrame(&b.frame, LayoutManager::kInsertBottom, &c.frame);
    ASSERT_EQ(manager.CheckStructure(), "");
    Splitter* root = RootSplitter();
    auto* column = dynamic_cast<Splitter*>(root->GetRightOrBottom());
    ASSERT_NE(column, nullptr);
    FrameDataProxy stray(&manager, TabDataList{});

    struct Fault {
        const char* what;
        std::function<void()> plant;
        std::function<void()> undo;
        const char* expected;
    } const faults[] = {
        {"a frame with a wrong parent", [&] { c.frame.SetParent(root); },
         [&] { c.frame.SetParent(column); },
         "frame root.2.2: its parent is not the splitter holding it"},
        {"a node in two places", [&] { column->SetRightOrBottom(&a.frame); },
         [&] { column->SetRightOrBottom(&c.frame); }, "frame root.2.2: already in the tree"},
        {"a placeholder nobody listed",
         [&] {
             stray.SetParent(column);
             column->SetRightOrBottom(&stray);
         },
         [&] { column->SetRightOrBottom(&c.frame); },
         "placeholder root.2.2: not listed for reanimation"},
        {"a second child of the holder",
         [&] { manager.GetRootSplitter()->SetRightOrBottom(&stray); },
         [&] { manager.GetRootSplitter()->SetRightOrBottom(nullptr); },
         "root holder: has a second child"},
    };
    for (Fault const& fault : faults) {
        fault.plant();
        std::string found = manager.CheckStructure();
        EXPECT_NE(found.find(fault.expected), std::string::npos) << fault.what << ": " << found;
        fault.undo();
        EXPECT_EQ(manager.CheckStructure(), "") << fault.what << " undone";
    }
}

// Sizes kept on a splitter must be those of its children: a child whose sizes are to be worked
// out again while its parent keeps sizes counting it is a fault the check reports.
TEST_F(StructureCheckTest, KeptSizesFollowTheChildren) {
    TestFrame& a = NewFrame(Point(50, 10), {Point(120, 0)});
    TestFrame& b = NewFrame(Point(30, 10));
    TestFrame& c = NewFrame(Point(40, 10));
    manager.SetRootFrame(&a.frame, kWindow);
    manager.AddFrame(&a.frame, LayoutManager::kInsertRight, &b.frame);
    manager.AddFrame(&b.frame, LayoutManager::kInsertRight, &c.frame);
    Splitter* root = RootSplitter();
    ASSERT_TRUE(root->AreSubtreeSizesKnown());
    EXPECT_EQ(root->GetSubtreeSizes().minimum, Point(120, 10));
    // A frame's new constraint reaches every splitter above it.
    c.host.snapSizes = {Point(90, 0)};
    c.frame.SetConstraintSize(true);
    EXPECT_FALSE(root->AreSubtreeSizesKnown());
    EXPECT_EQ(manager.CheckStructure(), "");
    PointT<long> constraint;
    root->GetConstraintSize(constraint);
    EXPECT_EQ(constraint, Point(120 + 30 + 90, 10));
    EXPECT_EQ(manager.CheckStructure(), "");
}

// A constraint size and stretchiness are worked out when first asked for and kept; a side the
// refresh finds hidden no longer counts even when the hidden frame's own constraint stays the
// same.
TEST_F(StructureCheckTest, KeptConstraintFollowsTheVisibleSides) {
    // [a | [b / c]]: b has no minimum and no snap size, so it is stretchy and has no constraint
    // whether shown or hidden; a and c have a preferred height.
    TestFrame& a = NewFrame(Point(50, 10), {Point(0, 60)});
    TestFrame& b = NewFrame();
    TestFrame& c = NewFrame(Point(30, 10), {Point(0, 80)});
    manager.SetRootFrame(&a.frame, kWindow);
    manager.AddFrame(&a.frame, LayoutManager::kInsertRight, &b.frame);
    manager.AddFrame(&b.frame, LayoutManager::kInsertBottom, &c.frame);
    manager.ReLayout(true, true, false);
    auto* column = dynamic_cast<Splitter*>(RootSplitter()->GetRightOrBottom());
    ASSERT_NE(column, nullptr);
    EXPECT_TRUE(column->IsStretchy(/*vertical=*/true));
    ASSERT_TRUE(column->IsSubtreeConstraintKnown());
    ASSERT_TRUE(RootSplitter()->IsStretchy(/*vertical=*/true));

    b.host.shown = false;
    manager.ReLayout(false, true, false);
    EXPECT_EQ(manager.CheckStructure(), "");
    EXPECT_FALSE(column->IsStretchy(/*vertical=*/true));
    EXPECT_FALSE(RootSplitter()->IsStretchy(/*vertical=*/true));
    PointT<long> constraint;
    column->GetConstraintSize(constraint);
    EXPECT_EQ(constraint, Point(30, 80));

    b.host.shown = true;
    manager.ReLayout(false, true, false);
    EXPECT_EQ(manager.CheckStructure(), "");
    EXPECT_TRUE(column->IsStretchy(/*vertical=*/true));
    EXPECT_TRUE(RootSplitter()->IsStretchy(/*vertical=*/true));
}

}  // namespace
}  // namespace moxworkspace::workspace::testing
