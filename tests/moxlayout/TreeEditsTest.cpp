// Tree edits: additions, removals, majorizing, maximize, previews and bad input.
#include <gtest/gtest.h>

#include "layout/FrameDataProxy.h"
#include "tests/moxlayout/LayoutFixture.h"

namespace moxworkspace::workspace::testing {
namespace {

using TreeEditsTest = LayoutFixture;

// Edits a layout tree of splitters and frames through the fixture's manager, then reads the result
// back from the tree's links and from the rectangles the frames' hosts received. The window is 400
// by 300 at the origin, so even splits give 200 or 150 pixels. Trees start from SetRootFrame, from
// SplitTwo or from splitters linked by hand under a holder. Hidden frames and placeholders keep
// their slots but take no space, which is why a frame beside a splitter can still fill the window.
// In an addition, a null target stands for the whole tree.
TEST_F(TreeEditsTest, AddingBesideTheWholeTreeMakesANewRoot) {
    TestFrame& a = NewFrame();
    TestFrame& f = NewFrame();
    manager.SetRootFrame(&a.frame, kWindow);
    manager.AddFrame(nullptr, LayoutManager::kInsertLeft, &f.frame);
    Splitter* root = RootSplitter();
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->IsVertical());
    EXPECT_EQ(root->GetPlacement(), 0.5f);
    EXPECT_EQ(root->GetLeftOrTop(), &f.frame);
    EXPECT_EQ(root->GetRightOrBottom(), &a.frame);
    EXPECT_EQ(f.rect(), Rect(0, 0, 200, 300));
    EXPECT_EQ(a.rect(), Rect(200, 0, 200, 300));
    EXPECT_EQ(f.frame.GetLayoutManager(), &manager);
}

// One side of the target, with the splitter direction, child order and rectangles (x, y, width,
// height) that an even split on that side must give.
struct InsertionCase {
    LayoutManager::InsertionType where;
    bool vertical;
    // True when the new frame must become the left or top child, as it does for insertion at the
    // left or top.
    bool newIsFirst;
    Rect newRect;
    Rect targetRect;
};

TEST_F(TreeEditsTest, EachSideMakesItsSplitterAndChildOrder) {
    // The value 7 is none of the four sides above it and must come out like kInsertBottom: no
    // vertical splitter, new frame below. Inserting at the top shows the arithmetic: 300 / 2 =
    // 150, so the new frame covers y 0 to 150 and the target starts at 150.
    InsertionCase const cases[] = {
        {LayoutManager::kInsertTop, false, true, {0, 0, 400, 150}, {0, 150, 400, 150}},
        {LayoutManager::kInsertLeft, true, true, {0, 0, 200, 300}, {200, 0, 200, 300}},
        {LayoutManager::kInsertBottom, false, false, {0, 150, 400, 150}, {0, 0, 400, 150}},
        {LayoutManager::kInsertRight, true, false, {200, 0, 200, 300}, {0, 0, 200, 300}},
        {static_cast<LayoutManager::InsertionType>(7),
         false,
         false,
         {0, 150, 400, 150},
         {0, 0, 400, 150}},
    };
    for (InsertionCase const& c : cases) {
        // The tree points to the frames, so it is emptied before they are cleared. The empty root
        // also lets SetRootFrame below take effect, since a tree that shows a frame ignores a new
        // root.
        manager.SwapRoot(nullptr);
        frames.clear();
        TestFrame& t = NewFrame();
        TestFrame& f = NewFrame();
        manager.SetRootFrame(&t.frame, kWindow);
        manager.AddFrame(&t.frame, c.where, &f.frame);
        Splitter* root = RootSplitter();
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->IsVertical(), c.vertical) << c.where;
        EXPECT_EQ(root->GetLeftOrTop(), c.newIsFirst ? &f.frame : &t.frame) << c.where;
        EXPECT_EQ(f.rect(), c.newRect) << c.where;
        EXPECT_EQ(t.rect(), c.targetRect) << c.where;
    }
}

// Splitting t alone would give [a / [t / f]]. The new splitter runs in the same direction as its
// parent, so it is rotated to the top, and both placements must be worked out again for the bars
// to keep their pixel positions.
TEST_F(TreeEditsTest, AddedSplitterMovesUpItsColumnWithoutMovingABar) {
    TestFrame& a = NewFrame();
    TestFrame& t = NewFrame();
    TestFrame& f = NewFrame();
    manager.SetRootFrame(&a.frame, kWindow);
    manager.AddFrame(&a.frame, LayoutManager::kInsertBottom, &t.frame);
    Splitter* oldRoot = RootSplitter();
    ASSERT_EQ(oldRoot->GetRightOrBottom(), &t.frame);

    manager.AddFrame(&t.frame, LayoutManager::kInsertBottom, &f.frame);
    // The new splitter divides the whole column now: [[a / t] / f].
    Splitter* root = RootSplitter();
    EXPECT_NE(root, oldRoot);
    EXPECT_FALSE(root->IsVertical());
    EXPECT_EQ(root->GetLeftOrTop(), oldRoot);
    EXPECT_EQ(root->GetRightOrBottom(), &f.frame);
    EXPECT_EQ(oldRoot->GetLeftOrTop(), &a.frame);
    EXPECT_EQ(oldRoot->GetRightOrBottom(), &t.frame);
    // The old bar stays at 150; the new one sits in the middle of t's old place.
    EXPECT_EQ(a.rect(), Rect(0, 0, 400, 150));
    EXPECT_EQ(t.rect(), Rect(0, 150, 400, 75));
    EXPECT_EQ(f.rect(), Rect(0, 225, 400, 75));
    // Placement is a fraction of the splitter's own extent: a bar at 225 of 300 gives 0.75. The
    // old splitter is now only 225 high, so its bar at 150 needs about 0.667 where 0.5 was enough
    // before.
    EXPECT_FLOAT_EQ(root->GetPlacement(), 0.75f);
}

// The rotation hands b from inner to outer and swaps which of the two is the parent. The order a,
// b, c from left to right is the same in both shapes, so the rectangles can stay unchanged.
TEST_F(TreeEditsTest, MajorizingRotatesWhileTheScreenStaysPut) {
    // [a | [b | c]] built by hand, then its inner splitter made the root.
    TestFrame& a = NewFrame();
    TestFrame& b = NewFrame();
    TestFrame& c = NewFrame();
    // The holder stands above the tree, and its left or top child is the real root. SwapRoot is
    // given the holder, not the root itself.
    auto* holder = new Splitter(&manager, false);
    auto* outer = new Splitter(&manager, true);
    auto* inner = new Splitter(&manager, true);
    holder->SetLeftOrTop(outer);
    // A link built by hand has to be set at both ends: the child slot in the parent and the parent
    // in the child.
    outer->SetParent(holder);
    outer->SetLeftOrTop(&a.frame);
    outer->SetRightOrBottom(inner);
    a.frame.SetParent(outer);
    inner->SetParent(outer);
    inner->SetLeftOrTop(&b.frame);
    inner->SetRightOrBottom(&c.frame);
    b.frame.SetParent(inner);
    c.frame.SetParent(inner);
    // A quarter of 400 puts the outer bar at 100. The inner splitter keeps its starting placement
    // of one half, so the remaining 300 pixels give b and c 150 each and the inner bar lies at
    // 250.
    outer->SetPlacement(0.25f);
    manager.SwapRoot(holder);
    manager.Layout(kWindow, false, true, false);
    Rect before[] = {a.rect(), b.rect(), c.rect()};
    EXPECT_EQ(before[0], Rect(0, 0, 100, 300));
    EXPECT_EQ(before[1], Rect(100, 0, 150, 300));

    // inner's parent runs in the same direction, so the major splitter is outer. Once inner has
    // been rotated to the top, the same question gives inner itself.
    EXPECT_EQ(manager.FindMajorSplitter(inner), outer);
    manager.MajorizeSplitter(inner);
    // On top, inner needs 250 / 400 = 0.625 for its bar. outer is now 250 wide and needs 100 / 250
    // = 0.4 to keep its own at 100.
    EXPECT_EQ(Root(), inner);
    EXPECT_EQ(inner->GetLeftOrTop(), outer);
    EXPECT_EQ(outer->GetRightOrBottom(), &b.frame);
    EXPECT_EQ(a.rect(), before[0]);
    EXPECT_EQ(b.rect(), before[1]);
    EXPECT_EQ(c.rect(), before[2]);
    EXPECT_EQ(manager.FindMajorSplitter(inner), inner);
}

// With no placeholder asked for, a splitter with one child left has nothing to divide. b takes its
// place directly under the holder, and nothing remains to reanimate.
TEST_F(TreeEditsTest, RemovingOneOfTwoFramesDissolvesTheSplitter) {
    TestFrame& a = NewFrame();
    TestFrame& b = NewFrame();
    SplitTwo(a, b, true, 0.3f);
    manager.RemoveFrame(&a.frame, false, false);
    EXPECT_EQ(Root(), &b.frame);
    EXPECT_EQ(b.frame.GetParent(), manager.GetRootSplitter());
    EXPECT_EQ(b.rect(), kWindow);
    EXPECT_FALSE(manager.HasAnyReanimatableFrames());
}

// A true second argument to RemoveFrame leaves a placeholder in the frame's slot. The splitter
// survives, but that side counts as invisible and the neighbour gets its space.
TEST_F(TreeEditsTest, RemovingWithAPlaceholderKeepsTheSlot) {
    TestFrame& a = NewFrame();
    TestFrame& b = NewFrame();
    TestFrame& c = NewFrame();
    SplitTwo(a, b, true, 0.5f);
    manager.RemoveFrame(&c.frame, true, true);  // not in the tree: ignored
    EXPECT_FALSE(manager.HasAnyReanimatableFrames());

    manager.RemoveFrame(&b.frame, true, false);
    // The test plays the host's part and marks the removed frame as hidden itself.
    b.host.shown = false;
    Splitter* root = RootSplitter();
    ASSERT_NE(root, nullptr);
    EXPECT_FALSE(root->IsRightOrBottomSubtreeVisible());
    EXPECT_NE(root->GetRightOrBottom(), &b.frame);
    EXPECT_EQ(a.rect(), kWindow);
    EXPECT_EQ(manager.GetFrames(), std::vector<Frame*>{&a.frame});
    EXPECT_TRUE(manager.GetSplitters().empty());  // one side holds only a placeholder

    TestFrame& d = NewFrame();
    manager.AddFrame(&a.frame, LayoutManager::kInsertBottom, &d.frame);
    // d's slot turns into a placeholder too, so a is the only shown frame beside two empty slots
    // and fills the window again.
    manager.RemoveFrame(&d.frame, true, true);
    d.host.shown = false;
    auto const& proxies = manager.GetReanimationProxiesForTesting();
    ASSERT_EQ(proxies.size(), 2u);
    // New placeholders go to the end of the list, so the last one is d's, and looking up the frame
    // must lead to that same object.
    EXPECT_EQ(proxies.back(), manager.FindFrameForReanimation(&d.frame));
    EXPECT_EQ(a.rect(), kWindow);
}

TEST_F(TreeEditsTest, RemovingTheOnlyFrameEmptiesTheTree) {
    TestFrame& a = NewFrame();
    TestFrame& b = NewFrame();
    manager.SetRootFrame(&a.frame, kWindow);
    manager.RemoveFrame(&a.frame, false, false);
    EXPECT_EQ(Root(), nullptr);
    EXPECT_TRUE(manager.GetFrames().empty());
    // Nothing to add beside: the edit is refused.
    manager.AddFrame(nullptr, LayoutManager::kInsertLeft, &b.frame);
    EXPECT_EQ(Root(), nullptr);
    // An emptied tree is started again with SetRootFrame; AddFrame needs something to split.
    manager.SetRootFrame(&b.frame, kWindow);
    EXPECT_EQ(Root(), &b.frame);
    EXPECT_EQ(b.rect(), kWindow);
}

TEST_F(TreeEditsTest, RootFrameGoesOnTopOfAnAllHiddenTree) {
    TestFrame& a = NewFrame();
    TestFrame& b = NewFrame();
    TestFrame& c = NewFrame();
    manager.SetRootFrame(&a.frame, kWindow);
    // A tree that shows a frame ignores a new root.
    manager.SetRootFrame(&c.frame, kWindow);
    EXPECT_EQ(Root(), &a.frame);

    // The tree now holds a frame but shows none. In this state a tree that isn't empty accepts a
    // new root frame.
    a.host.shown = false;
    manager.ReLayout(false, true, false);
    manager.SetRootFrame(&b.frame, kWindow);
    Splitter* root = RootSplitter();
    ASSERT_NE(root, nullptr);
    EXPECT_FALSE(root->IsVertical());
    EXPECT_EQ(root->GetLeftOrTop(), &b.frame);
    // a is kept as the lower child rather than thrown away, so its slot survives. While it is
    // hidden it takes no height, and b gets all 300 pixels.
    EXPECT_EQ(root->GetRightOrBottom(), &a.frame);
    EXPECT_EQ(b.rect(), kWindow);
}

TEST_F(TreeEditsTest, MaximizeAndRestoreShowExactlyTheFramesShownBefore) {
    TestFrame& a = NewFrame();
    TestFrame& b = NewFrame();
    TestFrame& c = NewFrame();
    manager.SetRootFrame(&a.frame, kWindow);
    manager.AddFrame(&a.frame, LayoutManager::kInsertRight, &b.frame);
    manager.AddFrame(&b.frame, LayoutManager::kInsertBottom, &c.frame);
    // The flag is set directly, which adds nothing to showCalls, so an entry found there later
    // comes from a show or hide call. A frame already hidden must be left alone both when another
    // is maximized and when the layout is restored.
    c.host.shown = false;
    manager.ReLayout(false, true, false);

    manager.SetMaximizedFrame(&a.frame);
    EXPECT_TRUE(manager.HasMaximizedFrame());
    EXPECT_TRUE(manager.IsTheMaximizedFrame(&a.frame));
    EXPECT_EQ(a.rect(), kWindow);
    EXPECT_FALSE(b.host.shown);
    EXPECT_TRUE(c.host.showCalls.empty());

    // Maximizing another frame gives the first one's hidden frames back first.
    manager.SetMaximizedFrame(&b.frame);
    EXPECT_EQ(b.rect(), kWindow);
    // The first maximize hid b, so b must be shown again to fill the window, while a is hidden in
    // its turn.
    EXPECT_TRUE(b.host.shown);
    EXPECT_FALSE(a.host.shown);

    manager.SetMaximizedFrame(nullptr);
    EXPECT_FALSE(manager.HasMaximizedFrame());
    EXPECT_TRUE(a.host.shown);
    EXPECT_TRUE(b.host.shown);
    EXPECT_FALSE(c.host.shown);
    EXPECT_TRUE(c.host.showCalls.empty());
    EXPECT_EQ(a.rect(), Rect(0, 0, 200, 300));
    // c is still hidden, so b has the right half at its full height of 300, not 150.
    EXPECT_EQ(b.rect(), Rect(200, 0, 200, 300));
}

TEST_F(TreeEditsTest, AnEditEndsTheMaximize) {
    TestFrame& a = NewFrame();
    TestFrame& b = NewFrame();
    TestFrame& f = NewFrame();
    SplitTwo(a, b, true, 0.5f);
    manager.SetMaximizedFrame(&a.frame);
    // The addition works on the real split, so the maximize has to end first. b's half starts at x
    // 200, and f gets the lower 150 of its 300 pixels.
    manager.AddFrame(&b.frame, LayoutManager::kInsertBottom, &f.frame);
    EXPECT_FALSE(manager.HasMaximizedFrame());
    EXPECT_TRUE(b.host.shown);
    EXPECT_EQ(f.rect(), Rect(200, 150, 200, 150));
}

// Every host's received rectangles and every splitter's state, to see that nothing changed.
struct Snapshot {
    // One count per frame: sending a host even the rectangle it already has raises its count and
    // shows up as a change.
    std::vector<std::size_t> counts;
    std::vector<float> placements;
    std::vector<Rect> locations;
    // Floats are compared exactly on purpose. A placement nobody wrote keeps its value, so even a
    // rounding difference means that something changed.
    bool operator==(Snapshot const& o) const {
        return counts == o.counts && placements == o.placements && locations == o.locations;
    }
};

TEST_F(TreeEditsTest, PreviewsReportTheRectangleAndChangeNothing) {
    TestFrame& a = NewFrame({40, 40});
    TestFrame& b = NewFrame({40, 40});
    TestFrame& c = NewFrame();
    TestFrame& f = NewFrame();
    manager.SetRootFrame(&a.frame, kWindow);
    manager.AddFrame(&a.frame, LayoutManager::kInsertRight, &b.frame);
    manager.AddFrame(&b.frame, LayoutManager::kInsertBottom, &c.frame);
    // The bar moves to 100, so the column [b / c] is 300 wide and c lies at (100, 150, 300, 150).
    // The previews below start from these numbers.
    RootSplitter()->SetPlacement(0.25f);
    manager.ReLayout(false, true, false);

    auto snapshot = [&] {
        Snapshot s;
        for (auto const& frame : frames) {
            s.counts.push_back(frame->host.received.size());
        }
        for (Splitter* splitter : manager.GetSplitters()) {
            s.placements.push_back(splitter->GetStoredPlacementForTesting());
            s.locations.push_back(splitter->GetLocation());
        }
        return s;
    };
    Snapshot before = snapshot();
    // Copied rather than referenced, so that placeholders added or dropped by a previewed removal
    // would show in the comparison.
    auto const proxiesBefore = manager.GetReanimationProxiesForTesting();

    // c's right half starts at 100 + 150 = 250 and keeps c's height of 150.
    EXPECT_EQ(manager.PreviewAddFrame(&c.frame, LayoutManager::kInsertRight, &f.frame),
              Rect(250, 150, 150, 150));
    EXPECT_EQ(manager.PreviewAddFrame(nullptr, LayoutManager::kInsertTop, &f.frame),
              Rect(0, 0, 400, 150));
    // With a null second argument the answer is the rectangle of the removed frame's sibling: c
    // grows over b's place to the full height of 300.
    EXPECT_EQ(manager.PreviewRemoveFrame(&b.frame, nullptr), Rect(100, 0, 300, 300));
    // Naming c asks for that frame instead. Without a, the column spans all 400 pixels and c keeps
    // its lower half.
    EXPECT_EQ(manager.PreviewRemoveFrame(&a.frame, &c.frame), Rect(0, 150, 400, 150));
    // a's sibling is a splitter, not a frame: no rectangle.
    EXPECT_EQ(manager.PreviewRemoveFrame(&a.frame, nullptr), Rect());
    // A frame outside the tree has no clone.
    EXPECT_EQ(manager.PreviewAddFrame(&f.frame, LayoutManager::kInsertTop, &c.frame), Rect());

    EXPECT_TRUE(snapshot() == before);
    EXPECT_EQ(manager.GetReanimationProxiesForTesting(), proxiesBefore);
    // f took part in previews only, so no parent link may remain on it.
    EXPECT_EQ(f.frame.GetParent(), nullptr);

    // The real addition gives what the preview said.
    manager.AddFrame(&c.frame, LayoutManager::kInsertRight, &f.frame);
    EXPECT_EQ(f.rect(), Rect(250, 150, 150, 150));
}

TEST_F(TreeEditsTest, PreviewsLayOutInsideStaticBorderStrips) {
    TestFrame& a = NewFrame();
    TestFrame& top = NewFrame({0, 30});
    TestFrame& f = NewFrame();
    // The strip takes 30 of the 300 pixels and leaves (0, 30, 400, 270) for the tree. Half of 270
    // is 135, so the new lower frame starts at 30 + 135 = 165; a preview over the bare window
    // would give 150.
    manager.SetStaticBorderFrame(&top.frame, kWindow, LayoutManager::kInsertTop, false);
    manager.SetRootFrame(&a.frame, kWindow);
    // Compared before the real addition, which is free to send the strip its rectangle again.
    std::size_t topCount = top.host.received.size();
    Rect preview = manager.PreviewAddFrame(&a.frame, LayoutManager::kInsertBottom, &f.frame);
    EXPECT_EQ(top.host.received.size(), topCount);
    manager.AddFrame(&a.frame, LayoutManager::kInsertBottom, &f.frame);
    EXPECT_EQ(f.rect(), Rect(0, 165, 400, 135));
    EXPECT_EQ(preview, f.rect());
}

TEST_F(TreeEditsTest, BadInputChangesNothing) {
    TestFrame& a = NewFrame();
    TestFrame& b = NewFrame();
    TestFrame& stranger = NewFrame();
    TestFrame& f = NewFrame();
    SplitTwo(a, b, true, 0.5f);
    // One text dump covers the five calls that follow, so a mismatch says that one of them changed
    // the tree, but not which.
    std::string before = DumpTree(manager);
    manager.AddFrame(&stranger.frame, LayoutManager::kInsertLeft, &f.frame);  // target elsewhere
    manager.AddFrame(&a.frame, LayoutManager::kInsertLeft, &b.frame);         // already in the tree
    manager.AddFrame(&a.frame, LayoutManager::kInsertLeft, nullptr);
    manager.RemoveFrame(&stranger.frame, false, false);
    // Refused because the tree already shows frames, even though a itself is a valid frame.
    manager.SetRootFrame(&a.frame, kWindow);
    EXPECT_EQ(DumpTree(manager), before);
    // The refusal must come before f is linked anywhere, or f would keep a parent from an edit
    // that never happened.
    EXPECT_EQ(f.frame.GetParent(), nullptr);
    EXPECT_FALSE(manager.LayoutNewFrame(&stranger.frame));
}

TEST_F(TreeEditsTest, SwapRootInstallsATreeAndListsItsPlaceholders) {
    TestFrame& a = NewFrame();
    TestFrame& old = NewFrame();
    manager.SetRootFrame(&old.frame, kWindow);
    auto* holder = new Splitter(&manager, false);
    auto* root = new Splitter(&manager, true);
    auto* inner = new Splitter(&manager, false);
    // Each placeholder gets one tab; its first string is the name that the lookup at the end of
    // the test uses.
    auto* p1 = new FrameDataProxy(&manager, TabDataList{{"one", ""}});
    auto* p2 = new FrameDataProxy(&manager, TabDataList{{"two", ""}});
    holder->SetLeftOrTop(root);
    root->SetParent(holder);
    root->SetLeftOrTop(inner);
    inner->SetParent(root);
    root->SetRightOrBottom(&a.frame);
    a.frame.SetParent(root);
    inner->SetLeftOrTop(p1);
    inner->SetRightOrBottom(p2);
    p1->SetParent(inner);
    p2->SetParent(inner);
    manager.SwapRoot(holder);
    // The placeholders are expected in tree order, top before bottom. CheckStructure answers with
    // text, and an empty string means it found nothing wrong.
    std::vector<LayoutManagerElement*> expected{p1, p2};
    EXPECT_EQ(CheckStructure(manager, &expected), "");
    manager.Layout(kWindow, false, true, false);
    // The left side holds placeholders only, so it takes no width and a gets all 400 pixels.
    EXPECT_EQ(a.rect(), kWindow);
    EXPECT_EQ(manager.FindFrameForReanimation("two"), p2);
}

}  // namespace
}  // namespace moxworkspace::workspace::testing
