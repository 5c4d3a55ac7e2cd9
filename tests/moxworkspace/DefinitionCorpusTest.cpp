// Stored definitions from files, each holding one fault named on its first line: read from its
// file and restored over a workspace with a few panels, each is refused with its error and the
// workspace exactly as it was, or restores to a sound workspace that saves and restores to the
// same text.
#include <filesystem>
#include <functional>
#include <set>

#include "layout/NodeCast.h"
#include "layout/Splitter.h"
#include "persistence/WindowReanimateData.h"
#include "tests/moxworkspace/DefinitionFixture.h"

namespace moxworkspace::testing {
namespace {

namespace fs = std::filesystem;
using moxcore::PropList;

// The checks in the table receive the fixture as a DefinitionCorpusTest reference. A test class
// derived from it may not use protected members through such a reference, so what the checks need
// is made public here.
class DefinitionCorpusTest : public DefinitionTest {
public:
    // For the checks of the table.
    using DefinitionTest::Main;
    using DefinitionTest::mWorkspace;

    // A workspace as a host starts it: red | (green, blue) under a tool bar, a hidden keeper
    // tab in the red frame, and a floating window with another keeper.
    void Restart() {
        // Attaches a new workspace, so nothing a previous file restored can affect the next one.
        // The types have to be registered before the frames below are made from their names.
        AttachWorkspace<RestoreWorkspaceHost>();
        RegisterTypes();
        WorkspaceFrame* left = Main()->CreateRootFrame("red", true, false).get();
        WorkspaceFrame* right =
            Main()->AddTabbedFrame(left, "green", LayoutManager::kInsertRight).get();
        right->AddTab(moxcore::UTF8String("blue"));
        Main()->SetStaticElement("toolbar", LayoutManager::kInsertTop, true);
        left->AddTab(moxcore::UTF8String("keeper"));
        // The keeper was added second, so it is tab 1. The local pointer holds a reference to the
        // panel between its leaving the frame and its being stored there as a hidden tab.
        boost::intrusive_ptr<TabPanel> hidden = left->DetachTabPanel(1);
        left->CacheTabData(hidden, true);
        RectT<long> const rect(1200, 200, 400, 300);
        mWorkspace->AddTopLevelWindow(false, &rect)->CreateRootFrame("keeper", true, false);
        win32::automation::PumpUntilIdle();
        // Comes last because building the workspace may log lines of its own, and the tests
        // compare the log from this point on.
        mLog.Clear();
    }

    // The main window's tree below its root holder.
    Splitter* Inner() const {
        return AsSplitter(Main()->GetLayoutManager()->GetRootSplitter()->GetLeftOrTop());
    }
    // Gives null both for a node that is no frame and for a frame whose host is not a
    // WorkspaceFrame, so callers check the result before using it.
    static WorkspaceFrame* FrameWindow(LayoutManagerElement* node) {
        workspace::Frame* const frame = AsFrame(node);
        return frame != nullptr ? dynamic_cast<WorkspaceFrame*>(frame->GetHostInterface())
                                : nullptr;
    }
};

// What a corpus file comes to: refused while loading, refused by the restore, or restored.
enum class Outcome { kRefusedAtLoad, kRefused, kRestored };

// The group and code matter for the two refused outcomes and the check for a restored one. The
// helpers in the test below fill in just the fields that fit, and a missing check is skipped.
struct Case {
    char const* file;
    Outcome outcome;
    long group = 0;
    long code = 0;
    // For a restored file: what the workspace shows.
    std::function<void(DefinitionCorpusTest&)> check;
};

TEST_F(DefinitionCorpusTest, EveryCorpusFileIsRefusedUnchangedOrRestoresSoundly) {
    using moxcore::errors::kCoreGroup;
    using moxcore::errors::kXMLMalformed;
    using moxcore::errors::kXMLTooDeep;
    using moxcore::errors::kXMLUnexpected;
    // Errors raised while loading all carry the core group, so a row only has to name the code.
    auto refusedAtLoad = [](char const* file, long code) {
        return Case{file, Outcome::kRefusedAtLoad, kCoreGroup, code, {}};
    };
    // The group is given per row because a restore can fail in two ways: with group 102 for the
    // definition itself, or with a core XML error when an XML text stored inside it does not
    // parse.
    auto refused = [](char const* file, long group, long code) {
        return Case{file, Outcome::kRefused, group, code, {}};
    };
    auto restored = [](char const* file, std::function<void(DefinitionCorpusTest&)> check) {
        return Case{file, Outcome::kRestored, 0, 0, std::move(check)};
    };
    // Makes a check for one expected value. The value is captured by copy because the check runs
    // long after this call has returned.
    auto placementIs = [](float expected) {
        return [expected](DefinitionCorpusTest& t) {
            // A failed ASSERT leaves only this lambda. The loop then carries on with the structure
            // and round-trip checks for the same file.
            ASSERT_NE(t.Inner(), nullptr);
            EXPECT_EQ(t.Inner()->GetStoredPlacementForTesting(), expected);
        };
    };
    // The right frame's tabs all failed: its closed tabs stand as a placeholder, the keeper as a
    // hidden frame of the window.
    auto rightIsPlaceholder = [](DefinitionCorpusTest& t) {
        ASSERT_NE(t.Inner(), nullptr);
        EXPECT_TRUE(t.Inner()->GetRightOrBottom()->IsPlaceholderNode());
        EXPECT_FALSE(t.Inner()->IsRightOrBottomSubtreeVisible());
        EXPECT_EQ(t.Main()->GetFrameCount(), 1u);
        EXPECT_TRUE(t.Main()->CanReanimateFrame(moxcore::UTF8String("red")));
        // Makes sure there is a hidden frame before the next line dereferences the iterator.
        ASSERT_NE(t.Main()->HiddenFramesBegin(), t.Main()->HiddenFramesEnd());
        WorkspaceFrame& hidden = **t.Main()->HiddenFramesBegin();
        ASSERT_EQ(hidden.GetHiddenTabs().size(), 1u);
        EXPECT_EQ(hidden.GetHiddenTabs().front()->GetTabType(), "keeper");
    };
    std::vector<Case> const cases = {
        refusedAtLoad("truncated.xml", kXMLMalformed),
        refusedAtLoad("no-document.xml", kXMLMalformed),
        refusedAtLoad("nesting-past-the-limit.xml", kXMLTooDeep),
        refused("no-version.xml", 102, 22),
        refused("version-not-a-string.xml", 102, 22),
        refused("version-1.3.xml", 102, 23),
        refused("version-with-suffix.xml", 102, 23),
        refused("corrupted-visible-state.xml", kCoreGroup, kXMLMalformed),
        refused("foreign-hidden-state.xml", kCoreGroup, kXMLUnexpected),
        refused("corrupted-placeholder-state.xml", kCoreGroup, kXMLMalformed),
        refused("corrupted-record-window.xml", kCoreGroup, kXMLMalformed),
        refused("record-window-without-rectangle.xml", 102, 22),
        refused("rectangle-of-three.xml", 102, 22),
        refused("rectangle-of-five.xml", 102, 22),
        refused("rectangle-without-width.xml", 102, 22),
        refused("rectangle-negative-height.xml", 102, 22),
        refused("rectangle-missing.xml", 102, 22),
        refused("rectangle-not-a-list.xml", 102, 22),
        restored("huge-window-count.xml",
                 [](DefinitionCorpusTest& t) {
                     EXPECT_EQ(t.mWorkspace->GetTopLevelWindows().size(), 2u);
                 }),
        restored("huge-record-count.xml",
                 [](DefinitionCorpusTest& t) {
                     EXPECT_TRUE(t.mWorkspace->GetRemovedWindowData().empty());
                 }),
        restored("negative-window-count.xml",
                 [](DefinitionCorpusTest& t) {
                     // The main window outlives any restore, so the smallest result is one window,
                     // here without a single frame.
                     EXPECT_EQ(t.mWorkspace->GetTopLevelWindows().size(), 1u);
                     EXPECT_EQ(t.Main()->GetFrameCount(), 0u);
                 }),
        restored("window-list-not-a-list.xml",
                 [](DefinitionCorpusTest& t) {
                     // One window again, but in contrast to the case above, its two frames are
                     // restored. Only the second window is lost.
                     EXPECT_EQ(t.mWorkspace->GetTopLevelWindows().size(), 1u);
                     EXPECT_EQ(t.Main()->GetFrameCount(), 2u);
                 }),
        restored("negative-front-tab.xml",
                 [](DefinitionCorpusTest& t) {
                     ASSERT_NE(t.Inner(), nullptr);
                     WorkspaceFrame* right = FrameWindow(t.Inner()->GetRightOrBottom());
                     ASSERT_NE(right, nullptr);
                     EXPECT_EQ(right->GetFrontTabIndex(), 0u);
                 }),
        restored("front-tab-past-the-last.xml",
                 [](DefinitionCorpusTest& t) {
                     ASSERT_NE(t.Inner(), nullptr);
                     WorkspaceFrame* right = FrameWindow(t.Inner()->GetRightOrBottom());
                     ASSERT_NE(right, nullptr);
                     // An index past the end settles on the last tab, here 1, while the negative
                     // one above settles on 0.
                     EXPECT_EQ(right->GetFrontTabIndex(), 1u);
                 }),
        restored("placement-nan.xml", placementIs(0.5f)),
        restored("placement-infinite.xml", placementIs(0.5f)),
        restored("placement-minus-infinite.xml", placementIs(0.5f)),
        restored("placement-beyond-one.xml",
                 [](DefinitionCorpusTest& t) {
                     ASSERT_NE(t.Inner(), nullptr);
                     // Only the range is fixed, not the exact value. A NaN would fail both
                     // comparisons as well.
                     EXPECT_GE(t.Inner()->GetStoredPlacementForTesting(), 0.0f);
                     EXPECT_LE(t.Inner()->GetStoredPlacementForTesting(), 1.0f);
                 }),
        restored("second-side-on-root-holder.xml",
                 [](DefinitionCorpusTest& t) {
                     EXPECT_EQ(t.Main()->GetLayoutManager()->GetRootSplitter()->GetRightOrBottom(),
                               nullptr);
                     EXPECT_EQ(t.Main()->GetFrameCount(), 2u);
                 }),
        restored("child-of-no-kind.xml",
                 [](DefinitionCorpusTest& t) {
                     ASSERT_NE(t.Inner(), nullptr);
                     // The splitter stays with an empty second side instead of being folded away,
                     // and the structure check after the restore has to accept that form.
                     EXPECT_EQ(t.Inner()->GetRightOrBottom(), nullptr);
                     EXPECT_EQ(t.Main()->GetFrameCount(), 1u);
                 }),
        restored("unknown-tab-types.xml", rightIsPlaceholder),
        restored("tab-ids-not-a-list.xml", rightIsPlaceholder),
        restored("maximized-path-off-the-tree.xml",
                 [](DefinitionCorpusTest& t) {
                     EXPECT_EQ(t.Main()->GetLayoutManager()->GetMaximizedFrame(), nullptr);
                 }),
        restored("state-past-the-tabs.xml",
                 [](DefinitionCorpusTest& t) {
                     ASSERT_NE(t.Inner(), nullptr);
                     WorkspaceFrame* left = FrameWindow(t.Inner()->GetLeftOrTop());
                     ASSERT_NE(left, nullptr);
                     EXPECT_EQ(static_cast<StatePanel*>(left->GetTabPanel(0))->value, 5);
                 }),
        restored("static-element-unknown-type.xml",
                 [](DefinitionCorpusTest& t) {
                     EXPECT_EQ(t.Main()->GetStaticElement(LayoutManager::kInsertTop), nullptr);
                 }),
        restored("record-without-window.xml",
                 [](DefinitionCorpusTest& t) {
                     ASSERT_EQ(t.mWorkspace->GetRemovedWindowData().size(), 1u);
                     auto const& record = *t.mWorkspace->GetRemovedWindowData().front();
                     // A record may lack its window definition and still be kept, since its hidden
                     // panel and the types it can bring back are of use without it.
                     EXPECT_TRUE(record.GetWindowDefinition().empty());
                     ASSERT_EQ(record.GetHiddenPanels().size(), 1u);
                     EXPECT_EQ(record.GetHiddenPanels().front()->GetTabType(), "keeper");
                     EXPECT_TRUE(t.mWorkspace->CanReanimateWindow("green"));
                 }),
        restored("deep-chain-at-the-limit.xml",
                 [](DefinitionCorpusTest& t) {
                     EXPECT_EQ(t.mWorkspace->GetTopLevelWindows().size(), 1u);
                     ASSERT_EQ(t.Main()->GetFrameCount(), 1u);
                     EXPECT_EQ(t.Main()->GetFrame(0)->GetFrontTabPanel()->GetTabType(), "red");
                 }),
    };

    fs::path const folder = fs::path(MOX_TEST_CORPUS_DIR) / "workspace";
    // Collects the names of the rows as they run, for the comparison with the folder after the
    // loop.
    std::set<std::string> listed;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.file);
        listed.insert(c.file);
        Restart();
        // The state before the attempt is taken in three ways. The text covers the stored content,
        // the panel pointers would reveal panels that were destroyed and made again with equal
        // content, and the rectangles cover the windows' places on the screen.
        std::string const before = SaveText();
        std::vector<TabPanel*> const panels = VisiblePanels();
        std::vector<RECT> const rects = WindowRects();

        PropList list;
        // Loading and restoring throw the same error type. This flag is set between the two calls,
        // so the handler can tell which one failed.
        bool loaded = false;
        try {
            moxcore::proplist::utils::LoadPropList((folder / c.file).string(), list);
            loaded = true;
            RestoreWorkspace(*mWorkspace, list, true, true, false);
            win32::automation::PumpUntilIdle();
            // Reached only when neither call threw, so a file that the table lists as refused
            // fails here.
            EXPECT_EQ(c.outcome, Outcome::kRestored) << "restored without error";
        } catch (moxcore::Error const& error) {
            EXPECT_EQ(c.outcome, loaded ? Outcome::kRefused : Outcome::kRefusedAtLoad)
                << error.what();
            // For a row marked as restored these are 0 and 0, so an unexpected error is reported
            // with its real group and code.
            EXPECT_EQ(error.GetGroup(), c.group) << error.what();
            EXPECT_EQ(error.GetCode(), c.code) << error.what();
        }
        if (c.outcome != Outcome::kRestored) {
            // Refused: exactly as before, and every begin hook had its end.
            std::vector<std::string> const hooks =
                loaded ? std::vector<std::string>{"restore begin", "restore end"}
                       : std::vector<std::string>{};
            // A file refused at load never gets as far as the restore, so its log must be empty.
            // One refused by the restore must show both hooks and nothing between them.
            EXPECT_EQ(mLog.lines, hooks);
            EXPECT_EQ(SaveText(), before);
            EXPECT_EQ(VisiblePanels(), panels);
            std::vector<RECT> const after = WindowRects();
            // Guards the indexing below. Being an ASSERT in the test body, it ends the whole test,
            // and the remaining files are not tried.
            ASSERT_EQ(after.size(), rects.size());
            for (std::size_t i = 0; i < rects.size(); ++i) {
                EXPECT_TRUE(EqualRect(&after[i], &rects[i])) << "window " << i;
            }
            // The checks below are for restored files only, as a refused one has already been
            // compared with its earlier state.
            continue;
        }
        // Two lines are needed so that front and back are different entries. Further lines may
        // stand between them, as panels can log while their state is loaded.
        ASSERT_TRUE(mLog.lines.size() >= 2u);
        EXPECT_EQ(mLog.lines.front(), "restore begin");
        EXPECT_EQ(mLog.lines.back(), "restore end");
        if (c.check) {
            c.check(*this);
        }
        for (TopLevelWindow* window : mWorkspace->GetTopLevelWindows()) {
            EXPECT_EQ(window->GetLayoutManager()->CheckStructure(), "");
        }
        // What was restored saves and restores to the same text.
        std::string const text = SaveText();
        // Parses the text just saved, not the file, because a faulty value may have been corrected
        // on the first restore. From then on, saving and restoring must change nothing.
        Restore(Parse(text));
        EXPECT_EQ(SaveText(), text);
    }
    // Every file of the folder is in the table.
    for (auto const& entry : fs::directory_iterator(folder)) {
        EXPECT_EQ(listed.count(entry.path().filename().string()), 1u)
            << entry.path().filename() << " is not in the table";
    }
}

// The property-list files of the corpus never become a definition: each is refused while it
// loads, before the workspace hears of a restore.
TEST_F(DefinitionCorpusTest, PropertyListCorpusFilesAreRefusedBeforeAnyChange) {
    // One workspace serves all the files. As none of them may change anything, a single comparison
    // after the loop covers them together.
    Restart();
    std::string const before = SaveText();
    for (auto const& entry : fs::directory_iterator(fs::path(MOX_TEST_CORPUS_DIR) / "proplist")) {
        SCOPED_TRACE(entry.path().filename().string());
        PropList list;
        try {
            moxcore::proplist::utils::LoadPropList(entry.path().string(), list);
            // Runs only if a file loads after all. The failure below is then recorded, and the
            // hook lines would also upset the empty log expected at the end.
            RestoreWorkspace(*mWorkspace, list, true, true, false);
            ADD_FAILURE() << "read without error";
        } catch (moxcore::Error const& error) {
            // Only the group is compared, since the files are taken from the folder without a
            // table that could name a code for each.
            EXPECT_EQ(error.GetGroup(), moxcore::errors::kCoreGroup);
        }
    }
    // An empty log shows that not even the begin hook ran for any of the files.
    EXPECT_EQ(mLog.lines, std::vector<std::string>{});
    EXPECT_EQ(SaveText(), before);
}

}  // namespace
}  // namespace moxworkspace::testing
