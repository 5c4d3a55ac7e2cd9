// Bad files in the manager's folders: workspace files that are no workspace are passed over,
// named workspaces whose definition is broken are refused when switched to, with the layout
// and the files as they were, and an unreadable settings file is set aside.
#include "platform/moxcore/Trace.h"
#include "tests/moxmanager/ManagerFixture.h"

namespace moxworkspace::testing {
namespace {

using Strings = std::vector<std::string>;

// Feeds the manager bad files from the test corpus, one subfolder per kind of damage. Each test
// copies its files into the folders the manager reads, starts a manager over them and checks that
// the good workspaces still work. The copies are then compared with the originals to show whether
// the manager wrote to them. Files must be in place before StartManager, because the list of
// workspaces and the settings are expected to be ready right after it.
fs::path CorpusDir(char const* name) {
    return fs::path(MOX_TEST_CORPUS_DIR) / "manager" / name;
}

std::vector<fs::path> CorpusFiles(char const* name) {
    std::vector<fs::path> files;
    for (auto const& item : fs::directory_iterator(CorpusDir(name))) {
        files.push_back(item.path());
    }
    // A directory iterator promises no order; sorting makes the files come in the same order on
    // each run.
    std::sort(files.begin(), files.end());
    return files;
}

// Collects trace lines for as long as the object lives, since the constructor installs it as the
// master handler and the destructor removes it.
class TraceLines : public moxcore::TraceHandler {
public:
    TraceLines() { moxcore::InstallMasterTraceHandler(this); }
    ~TraceLines() override { moxcore::RemoveMasterTraceHandler(); }
    void HandleTrace(moxcore::UTF8String const& line) override { lines.push_back(line); }
    std::vector<std::string> lines;
};

class ManagerCorpusTest : public ManagerTest {
protected:
    // Keeps the file's name. copy_file without options fails if the target exists, so a corpus
    // file can't silently replace one the manager wrote.
    void CopyInto(UTF16String const& dir, fs::path const& file) {
        fs::copy_file(file, fs::path(moxcore::UTF16to8(dir)) / file.filename());
    }
};

TEST_F(ManagerCorpusTest, FilesThatAreNoWorkspaceArePassedOver) {
    std::vector<fs::path> const bad = CorpusFiles("workspaces");
    // Guards against a missing or thinned-out corpus, with which the loops below would pass
    // without testing much.
    ASSERT_GE(bad.size(), 7u);
    // A good user workspace between them, in both folders.
    StartManager();
    ASSERT_TRUE(Switch(u"Review"));
    // Made from the live Review layout, so Mine must later show Review's frames, blue and red.
    mManager->CreateUserWorkspace(u"Mine");
    // The first manager is gone before the bad files arrive, so the next one meets them at its
    // start.
    mManager.reset();
    for (fs::path const& file : bad) {
        CopyInto(mSavedDir, file);
        CopyInto(mArchivedDir, file);
    }
    StartManager();
    EXPECT_EQ(Listed(), (Strings{"Editing", "Mine", "Review"}));
    ASSERT_TRUE(Switch(u"Editing"));
    ASSERT_TRUE(Switch(u"Mine"));
    EXPECT_EQ(MainFrames(), (Strings{"blue", "red"}));
    // Reverting brings back the layout as created, which tests the archived folder with bad files
    // in it as well.
    mManager->RevertWorkspace(u"Mine");
    EXPECT_EQ(MainFrames(), (Strings{"blue", "red"}));
    // The bad files are left as they were.
    for (fs::path const& file : bad) {
        EXPECT_EQ(ReadText(SavedPath(file.filename().string())), ReadText(file)) << file;
    }
}

TEST_F(ManagerCorpusTest, SwitchingToABrokenDefinitionLeavesTheLayoutAndTheFiles) {
    std::vector<fs::path> const broken = CorpusFiles("unrestorable");
    ASSERT_GE(broken.size(), 2u);
    for (fs::path const& file : broken) {
        CopyInto(mSavedDir, file);
    }
    StartManager();
    // The broken workspaces are listed because their names can be read; the damage only shows when
    // one is switched to.
    EXPECT_EQ(Listed(), (Strings{"Broken Panel State", "Broken Rectangle", "Editing", "Review"}));
    ASSERT_TRUE(Switch(u"Editing"));
    ASSERT_TRUE(Switch(u"Review"));
    // Editing has now been saved on leaving and loaded again, so its file has settled text to
    // compare with after each refused switch.
    ASSERT_TRUE(Switch(u"Editing"));
    std::string const editing = ReadText(SavedPath(FilesByName(mSavedDir)["Editing"]));
    long const bar = MainSplitter()->GetPixelPlacement();
    for (UTF16String const name : {u"Broken Rectangle", u"Broken Panel State"}) {
        EXPECT_NE(ErrorCode([&] { mManager->SetCurrentWorkspace(name); }), 0)
            << moxcore::UTF16to8(name);
        // Lets waiting window messages run first, so that a late change to the layout would still
        // be caught.
        win32::automation::PumpUntilIdle();
        EXPECT_EQ(mManager->GetCurrentWorkspace(), u"Editing");
        EXPECT_EQ(MainFrames(), (Strings{"red", "green"}));
        EXPECT_EQ(MainSplitter()->GetPixelPlacement(), bar);
        EXPECT_EQ(ReadText(SavedPath(FilesByName(mSavedDir)["Editing"])), editing);
        // The loading state has to be cleared on the failing path too.
        EXPECT_FALSE(mManager->CheckWorkspaceLoading());
    }
    for (fs::path const& file : broken) {
        EXPECT_EQ(ReadText(SavedPath(file.filename().string())), ReadText(file)) << file;
    }
}

TEST_F(ManagerCorpusTest, AnUnreadableSettingsFileIsSetAsideAndTreatedAsAbsent) {
    std::vector<fs::path> const bad = CorpusFiles("settings");
    ASSERT_GE(bad.size(), 4u);
    for (fs::path const& file : bad) {
        SCOPED_TRACE(file.filename().string());
        // A stale file set aside before is replaced by the latest.
        fs::copy_file(file, SettingsPath(), fs::copy_options::overwrite_existing);
        // Created before StartManager, so that it catches what is traced while the settings are
        // read.
        TraceLines trace;
        StartManager();
        fs::path const aside = moxcore::UTF16to8(Manager::BadSettingsFile(mSettingsFile));
        EXPECT_EQ(aside.filename(), "WSMgrCfg.bad");
        EXPECT_EQ(ReadText(aside), ReadText(file));
        // The damaged settings count as absent, so the built-ins are stored afresh, as on a first
        // run.
        EXPECT_EQ(StoredBuiltIns(), (Strings{"Editing", "Review"}));
        EXPECT_EQ(Listed(), (Strings{"Editing", "Review"}));
        ASSERT_EQ(trace.lines.size(), 1u);
        EXPECT_NE(trace.lines[0].find("WSMgrCfg"), std::string::npos) << trace.lines[0];
        // Ends this manager while its trace handler is still installed and lets the next pass
        // start a new one. The settings file written in this pass is why the copy above must
        // overwrite.
        mManager.reset();
    }
}

}  // namespace
}  // namespace moxworkspace::testing
