// Crafted definitions: values a writer never produces, counts far beyond what is stored and
// trees nested deeper than any stored form. Each restores in bounded time to a sound workspace
// or is refused with the workspace unchanged, and leaves no stray window behind.
#include <chrono>
#include <cmath>
#include <functional>
#include <limits>

#include "layout/NodeCast.h"
#include "layout/Splitter.h"
#include "tests/moxworkspace/DefinitionFixture.h"

namespace moxworkspace::testing {
namespace {

using moxcore::PropList;
using moxcore::UTF8String;

// A definition with one main window whose tree is the given child of the root holder.
PropList Definition(std::function<void(PropList& sub1)> const& fill) {
    PropList list;
    list.SetValue("MOX_Wrkspce", "1.2");
    // The count agrees with the single window list stored below. Cases that need a false count
    // overwrite it after this function returns.
    list.SetValue("SerCfgMax", 1L);
    PropList* window = list.NewSubList("TopLevelFrame-0");
    window->SetValue("SzPos", std::vector<long>{50, 40, 900, 700});
    PropList* holder = window->NewSubList("Splitter");
    // This outermost splitter is only a holder: its first side carries the real tree and its
    // second side is marked hidden. RootSplitter() steps over it for that reason.
    holder->SetValue("Orient", false);
    holder->SetValue("Place", 0.5f);
    holder->SetValue("Sub1Vis", true);
    holder->SetValue("Sub2Vis", false);
    fill(*holder->NewSubList("Sub1"));
    return list;
}

// Stores the front index exactly as given, without comparing it with the number of types, so that
// cases can write -4 or 7 for a frame of three tabs.
void Frame(PropList& child, std::vector<UTF8String> types, long front) {
    PropList* frame = child.NewSubList("Frame");
    frame->SetValue("TabIDs", std::move(types));
    frame->SetValue("CurrTab", front);
    frame->SetValue("Vis", true);
}

// Adds a splitter with both sides visible and lets the two callbacks fill them. The placement is
// stored unchecked, which is how the NaN and infinite values get into a definition.
void Split(PropList& child, float place, std::function<void(PropList&)> const& first,
           std::function<void(PropList&)> const& second) {
    PropList* splitter = child.NewSubList("Splitter");
    splitter->SetValue("Orient", true);
    splitter->SetValue("Place", place);
    splitter->SetValue("Sub1Vis", true);
    splitter->SetValue("Sub2Vis", true);
    first(*splitter->NewSubList("Sub1"));
    second(*splitter->NewSubList("Sub2"));
}

class CraftedDefinitionTest : public DefinitionTest {
protected:
    // Takes the first child of the root holder, the node that Definition() lets its callback fill.
    // Tests with a split tree check the result for null before they use it.
    Splitter* RootSplitter() const {
        return AsSplitter(Main()->GetLayoutManager()->GetRootSplitter()->GetLeftOrTop());
    }
};

TEST_F(CraftedDefinitionTest, CraftedValuesRestoreToASoundWorkspace) {
    float const nan = std::numeric_limits<float>::quiet_NaN();
    float const inf = std::numeric_limits<float>::infinity();
    struct Case {
        char const* name;
        PropList list;
        std::function<void(CraftedDefinitionTest&)> check;
    };
    // All cases run one after another on the same workspace, so a case starts from whatever the
    // one before it left there. Restoring must replace that state completely for the checks to
    // hold.
    std::vector<Case> cases;
    cases.push_back({"two billion windows, one stored",
                     [] {
                         PropList l = Definition([](PropList& c) { Frame(c, {"red"}, 0); });
                         // Only TopLevelFrame-0 exists, so the restore has to go by the lists it
                         // finds. Walking all 2,000,000,000 numbers would run into the time limit
                         // below.
                         l.SetValue("SerCfgMax", 2000000000L);
                         return l;
                     }(),
                     [this](CraftedDefinitionTest&) {
                         EXPECT_EQ(mWorkspace->GetTopLevelWindows().size(), 1u);
                         EXPECT_EQ(Main()->GetFrameCount(), 1u);
                     }});
    cases.push_back({"two billion records, none stored",
                     [] {
                         PropList l = Definition([](PropList& c) { Frame(c, {"red"}, 0); });
                         // The list holds a count and no records, so the expected result is an
                         // empty record list, again within the time limit.
                         l.NewSubList("WSInstanceData")->SetValue("FrameReanimMax", 2000000000L);
                         return l;
                     }(),
                     [this](CraftedDefinitionTest&) {
                         EXPECT_TRUE(mWorkspace->GetRemovedWindowData().empty());
                     }});
    // An index below zero falls back to the first tab: -4 becomes 0.
    cases.push_back({"negative front tab", Definition([](PropList& c) {
                         Frame(c, {"red", "green", "blue"}, -4);
                     }),
                     [this](CraftedDefinitionTest&) {
                         EXPECT_EQ(Main()->GetFrame(0)->GetFrontTabIndex(), 0u);
                     }});
    // An index past the end falls back to the last tab: with three tabs, 7 becomes 2.
    cases.push_back({"front tab past the last", Definition([](PropList& c) {
                         Frame(c, {"red", "green", "blue"}, 7);
                     }),
                     [this](CraftedDefinitionTest&) {
                         EXPECT_EQ(Main()->GetFrame(0)->GetFrontTabIndex(), 2u);
                     }});
    // None of the three values is a usable fraction, and all of them must come back as 0.5. The
    // exact comparison works because 0.5 has an exact float form, and a NaN that slipped through
    // would fail it, as NaN equals nothing.
    for (float const place : {nan, inf, -inf}) {
        cases.push_back({"non-finite placement", Definition([place](PropList& c) {
                             Split(
                                 c, place, [](PropList& s) { Frame(s, {"red"}, 0); },
                                 [](PropList& s) { Frame(s, {"green"}, 0); });
                         }),
                         [this](CraftedDefinitionTest&) {
                             ASSERT_NE(RootSplitter(), nullptr);
                             EXPECT_EQ(RootSplitter()->GetStoredPlacementForTesting(), 0.5f);
                         }});
    }
    // The root holder takes a single child. The green frame written to its second side must be
    // dropped, which leaves the red one as the only frame.
    cases.push_back(
        {"second side on the root holder",
         [] {
             PropList l = Definition([](PropList& c) { Frame(c, {"red"}, 0); });
             PropList* holder = l.GetSubList("TopLevelFrame-0")->GetSubList("Splitter");
             Frame(*holder->NewSubList("Sub2"), {"green"}, 0);
             return l;
         }(),
         [this](CraftedDefinitionTest&) {
             EXPECT_EQ(Main()->GetLayoutManager()->GetRootSplitter()->GetRightOrBottom(), nullptr);
             EXPECT_EQ(Main()->GetFrameCount(), 1u);
         }});
    // The count promises three windows but no list is stored for them. The main window stays,
    // emptied, and the floating window made before the restore has to go.
    cases.push_back({"no window list at all",
                     [] {
                         PropList l;
                         l.SetValue("MOX_Wrkspce", "1.2");
                         l.SetValue("SerCfgMax", 3L);
                         return l;
                     }(),
                     [this](CraftedDefinitionTest&) {
                         // The main window keeps no frame of its old tree.
                         EXPECT_EQ(Main()->GetFrameCount(), 0u);
                         EXPECT_EQ(Main()->GetRootFrame(), nullptr);
                     }});
    cases.push_back({"every tab of a frame unknown, its closed tabs kept",
                     Definition([](PropList& c) {
                         Split(
                             c, 0.5f, [](PropList& s) { Frame(s, {"red"}, 0); },
                             [](PropList& s) {
                                 // No creator is known for this type, so the frame has no tab to
                                 // show. Its closed green tab is still worth keeping, so a hidden
                                 // placeholder takes the frame's position and red remains the only
                                 // counted frame.
                                 Frame(s, {"nobody"}, 0);
                                 PropList* f = s.GetSubList("Frame");
                                 f->SetValue("ReanimTabs", std::vector<UTF8String>{"green"});
                                 f->SetValue("HidTabState-0", "");
                             });
                     }),
                     [this](CraftedDefinitionTest&) {
                         Splitter* root = RootSplitter();
                         ASSERT_NE(root, nullptr);
                         EXPECT_TRUE(root->GetRightOrBottom()->IsPlaceholderNode());
                         EXPECT_FALSE(root->IsRightOrBottomSubtreeVisible());
                         EXPECT_EQ(Main()->GetFrameCount(), 1u);
                     }});
    // A chain of splitters as deep as a stored definition may be.
    cases.push_back({"deep stored chain", Definition([](PropList& c) {
                         // Points at the list that receives the next level. Each turn adds a
                         // splitter with a green frame on its second side and moves down into the
                         // first, so 400 turns give 400 green frames, and the red one at the
                         // bottom makes 401.
                         PropList* child = &c;
                         for (int i = 0; i < 400; ++i) {
                             PropList* s = child->NewSubList("Splitter");
                             s->SetValue("Orient", i % 2 == 0);
                             s->SetValue("Place", 0.9f);
                             Frame(*s->NewSubList("Sub2"), {"green"}, 0);
                             child = s->NewSubList("Sub1");
                         }
                         Frame(*child, {"red"}, 0);
                     }),
                     [this](CraftedDefinitionTest&) { EXPECT_EQ(Main()->GetFrameCount(), 401u); }});

    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A floating window to be taken over or removed.
        RectT<long> const rect(1200, 200, 300, 300);
        mWorkspace->AddTopLevelWindow(false, &rect)->CreateRootFrame("blue", true, false);
        auto const start = std::chrono::steady_clock::now();
        Restore(c.list);
        // The limit is wide on purpose: it catches work that grows with a false count, not small
        // differences in speed.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
        // The checks reach the fixture through the pointer they captured, so the argument passed
        // here goes unused.
        c.check(*this);
        // No window is left that the definition does not hold.
        EXPECT_LE(mWorkspace->GetTopLevelWindows().size(), 1u);
        for (TopLevelWindow* window : mWorkspace->GetTopLevelWindows()) {
            EXPECT_EQ(window->GetLayoutManager()->CheckStructure(), "");
        }
        // What was restored saves and restores to the same text.
        std::string const text = SaveText();
        // The text compared is the one saved after the first restore, not the crafted input.
        // Corrected values, such as a front index of 7 turned into 2, would differ from the input
        // but must stay stable from here on.
        Restore(Parse(text));
        EXPECT_EQ(SaveText(), text);
    }
}

TEST_F(CraftedDefinitionTest, NestingBeyondTheStoredFormIsRefused) {
    // Gives the workspace some content, so that the comparison at the end would notice a restore
    // that cleared it before failing.
    Main()->CreateRootFrame("red", true, false);
    std::string const before = SaveText();
    // Built in memory, deeper than any stored form could be.
    PropList list = Definition([](PropList& c) {
        PropList* child = &c;
        // Each turn goes down two lists, a splitter and its first side, so the frame ends up
        // 40,000 lists below the starting child.
        for (int i = 0; i < 20000; ++i) {
            child = child->NewSubList("Splitter")->NewSubList("Sub1");
        }
        Frame(*child, {"green"}, 0);
    });
    // Drops what the setup logged, because the log is compared as a whole below.
    mLog.Clear();
    try {
        RestoreWorkspace(*mWorkspace, list, true, true, false);
        ADD_FAILURE() << "no error";
    } catch (moxcore::Error const& error) {
        EXPECT_EQ(error.GetGroup(), 102);
        EXPECT_EQ(error.GetCode(), 22);
    }
    // Exactly these two lines: the end hook has to run even though the restore threw, and nothing
    // else may be logged between them.
    EXPECT_EQ(mLog.lines, (std::vector<std::string>{"restore begin", "restore end"}));
    EXPECT_EQ(SaveText(), before);
}

TEST_F(CraftedDefinitionTest, MaximizedFramePaths) {
    auto two = [] {
        // Builds a new list on each call, so a path set for one case cannot carry over into the
        // next.
        return Definition([](PropList& c) {
            Split(
                c, 0.5f, [](PropList& s) { Frame(s, {"red"}, 0); },
                [](PropList& s) { Frame(s, {"green"}, 0); });
        });
    };
    struct Case {
        char const* path;
        char const* maximized;  // tab type of the maximized frame's panel, or null
    };
    // Each digit picks a side on the way down from the root holder, 0 for the first and 1 for the
    // second. "01" goes to the splitter and then to its second side, the green frame. "0" stops at
    // the splitter, which is no frame, "02" names no side, "010" goes on below a frame, and "1"
    // takes the holder's empty second side. None of these four maximizes anything.
    for (Case const c :
         {Case{"01", "green"}, Case{"00", "red"}, Case{"0", nullptr}, Case{"02", nullptr},
          Case{"010", nullptr}, Case{"", nullptr}, Case{"1", nullptr}}) {
        SCOPED_TRACE(c.path);
        PropList list = two();
        list.GetSubList("TopLevelFrame-0")->SetValue("MaxFramePath", c.path);
        Restore(list);
        // The order of the cases matters a little: "0" follows "00", which maximized the red
        // frame, so a null here also shows that the earlier maximized frame was given up.
        workspace::Frame const* frame = Main()->GetLayoutManager()->GetMaximizedFrame();
        if (c.maximized == nullptr) {
            EXPECT_EQ(frame, nullptr);
            continue;
        }
        ASSERT_NE(frame, nullptr);
        auto const* window = dynamic_cast<WorkspaceFrame const*>(frame->GetHostInterface());
        EXPECT_EQ(window->GetFrontTabPanel()->GetTabType(), c.maximized);
    }
    // A one-frame tree maximizes its root frame with "0".
    PropList one = Definition([](PropList& c) { Frame(c, {"red"}, 0); });
    one.GetSubList("TopLevelFrame-0")->SetValue("MaxFramePath", "0");
    Restore(one);
    EXPECT_NE(Main()->GetLayoutManager()->GetMaximizedFrame(), nullptr);
}

TEST_F(CraftedDefinitionTest, EachTabGetsTheStateOfItsOwnPosition) {
    // Returns a small property list as XML text, the form in which a tab's state sits as a string
    // inside the definition.
    auto state = [](long value) {
        PropList s;
        s.SetValue("Value", value);
        return s.OutputAsXMLFragment();
    };
    PropList list = Definition([&](PropList& c) {
        // The unknown type stands in the middle on purpose. Once it drops out, green moves from
        // position 2 to tab 1, but it must still get the state stored for position 2, which is 30.
        // Matching states to the surviving tabs by their new index would give it 20.
        Frame(c, {"red", "nobody", "green"}, 1);
        PropList* f = c.GetSubList("Frame");
        f->SetValue("VisTabState-0", state(10));
        f->SetValue("VisTabState-1", state(20));
        f->SetValue("VisTabState-2", state(30));
    });
    Restore(list);
    WorkspaceFrame* frame = Main()->GetFrame(0);
    // The count is asserted first because the next lines fetch tabs 0 and 1 and use them without a
    // null check.
    ASSERT_EQ(frame->GetTabCount(), 2u);
    EXPECT_EQ(static_cast<StatePanel*>(frame->GetTabPanel(0))->value, 10);
    EXPECT_EQ(static_cast<StatePanel*>(frame->GetTabPanel(1))->value, 30);
}

}  // namespace
}  // namespace moxworkspace::testing
