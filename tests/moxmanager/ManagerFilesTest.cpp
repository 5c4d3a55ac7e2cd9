// The manager over its folders: first run, built-ins getting their files, a splitter the user
// moved kept across switches and restarts, create, revert, delete and reset with the files in
// both folders, failed saves, stored copies that cannot be removed, refused names.
#include "tests/moxmanager/ManagerFixture.h"

namespace moxworkspace::testing {
namespace {

namespace automation = win32::automation;
using Files = std::map<std::string, std::string>;
using Strings = std::vector<std::string>;

class ManagerFilesTest : public ManagerTest {
protected:
    // Drags the main window's bar by `dx` through the left frame's border strip, as a user.
    void DragBar(long dx) {
        Splitter* bar = MainSplitter();
        ASSERT_NE(bar, nullptr);
        long const x = bar->GetPixelPlacement();
        automation::MoveMouse(kClientLeft + x - 1, kClientTop + 300);
        automation::MouseDown();
        automation::PumpUntilIdle();
        automation::MoveMouse(kClientLeft + x + dx, kClientTop + 300);
        automation::PumpUntilIdle();
        automation::MouseUp();
        automation::PumpUntilIdle();
        ASSERT_EQ(MainSplitter()->GetPixelPlacement(), x + dx);
    }
    long BarX() const {
        return MainSplitter() != nullptr ? MainSplitter()->GetPixelPlacement() : -1;
    }
    std::string FileText(UTF16String const& dir, std::string const& name) {
        Files const files = FilesByName(dir);
        auto it = files.find(name);
        return it == files.end() ? std::string()
                                 : ReadText(fs::path(moxcore::UTF16to8(dir)) / it->second);
    }
    static void InjectSaveFailure() {
        moxcore::proplist::utils::SetSaveInterruptionForTesting([](std::string const&) {
            moxcore::ThrowError(1, "$$$/test/Injected=The disk is full.", 100, 6);
        });
    }
};

TEST_F(ManagerFilesTest, FirstRunWritesTheSettingsAndEachBuiltInGetsItsFileOnFirstUse) {
    StartManager();
    EXPECT_EQ(StoredBuiltIns(), (Strings{"Editing", "Review"}));
    EXPECT_TRUE(FilesByName(mSavedDir).empty());
    EXPECT_EQ(Listed(), (Strings{"Editing", "Review"}));
    EXPECT_FALSE(mManager->HasCurrentWorkspace());

    ASSERT_TRUE(Switch(u"Editing"));
    EXPECT_EQ(MainFrames(), (Strings{"red", "green"}));
    Files files = FilesByName(mSavedDir);
    EXPECT_EQ(Names(files), (Strings{"Editing"}));
    std::string const editingFile = files["Editing"];
    EXPECT_EQ(editingFile.rfind("UserWorkspace", 0), 0u) << editingFile;
    EXPECT_EQ(fs::path(editingFile).extension(), ".xml");

    ASSERT_TRUE(Switch(u"Review"));
    EXPECT_EQ(MainFrames(), (Strings{"blue", "red"}));
    files = FilesByName(mSavedDir);
    EXPECT_EQ(Names(files), (Strings{"Editing", "Review"}));
    EXPECT_NE(files["Review"], editingFile);

    // The second switch to a built-in loads its file; the builder is not asked again.
    ASSERT_TRUE(Switch(u"Editing"));
    EXPECT_EQ(MainFrames(), (Strings{"red", "green"}));
    EXPECT_EQ(mProvider.builders[u"Editing"], 1);
    EXPECT_EQ(FilesByName(mSavedDir)["Editing"], editingFile);
    EXPECT_TRUE(FilesByName(mArchivedDir).empty());  // built-ins have no archived copy
}

TEST_F(ManagerFilesTest, AMovedSplitterIsWhereTheUserLeftItAfterSwitchingAndAfterARestart) {
    StartManager();
    ASSERT_TRUE(Switch(u"Editing"));
    long const start = BarX();
    DragBar(120);
    long const moved = BarX();
    ASSERT_NE(moved, start);

    ASSERT_TRUE(Switch(u"Review"));
    EXPECT_EQ(MainFrames(), (Strings{"blue", "red"}));
    ASSERT_TRUE(Switch(u"Editing"));
    EXPECT_EQ(BarX(), moved);

    // Moved again, then the application quits while another workspace is current.
    DragBar(-60);
    long const last = BarX();
    ASSERT_TRUE(Switch(u"Review"));
    Restart();
    EXPECT_FALSE(mManager->HasCurrentWorkspace());
    ASSERT_TRUE(Switch(u"Editing"));
    EXPECT_EQ(MainFrames(), (Strings{"red", "green"}));
    EXPECT_EQ(BarX(), last);
    EXPECT_EQ(mProvider.builders[u"Editing"], 1);
}

TEST_F(ManagerFilesTest, CreateRevertDeleteAndResetKeepBothFoldersInStep) {
    StartManager();
    ASSERT_TRUE(Switch(u"Editing"));
    DragBar(100);
    long const created = BarX();

    // Create: the live layout under a new name, a working copy and an archived copy.
    mManager->CreateUserWorkspace(u"Mine");
    EXPECT_EQ(mManager->GetCurrentWorkspace(), u"Mine");
    EXPECT_EQ(Names(FilesByName(mSavedDir)), (Strings{"Editing", "Mine"}));
    EXPECT_EQ(Names(FilesByName(mArchivedDir)), (Strings{"Mine"}));
    EXPECT_EQ(Listed(), (Strings{"Editing", "Mine", "Review"}));
    // The workspace left was saved first: Editing's file has the bar where it was moved.
    ASSERT_TRUE(Switch(u"Review"));
    ASSERT_TRUE(Switch(u"Editing"));
    EXPECT_EQ(BarX(), created);

    ASSERT_TRUE(Switch(u"Mine"));
    DragBar(-150);
    long const modified = BarX();
    ASSERT_TRUE(Switch(u"Review"));
    std::string const modifiedText = FileText(mSavedDir, "Mine");
    std::string const archivedText = FileText(mArchivedDir, "Mine");
    ASSERT_TRUE(Switch(u"Mine"));
    EXPECT_EQ(BarX(), modified);

    // Revert: the as-created layout is shown; the working copy is only replaced on leaving.
    mManager->RevertWorkspace(u"Mine");
    automation::PumpUntilIdle();
    EXPECT_EQ(BarX(), created);
    EXPECT_EQ(FileText(mSavedDir, "Mine"), modifiedText);
    EXPECT_EQ(FileText(mArchivedDir, "Mine"), archivedText);
    ASSERT_TRUE(Switch(u"Review"));
    EXPECT_NE(FileText(mSavedDir, "Mine"), modifiedText);
    ASSERT_TRUE(Switch(u"Mine"));
    EXPECT_EQ(BarX(), created);

    // Delete the current user workspace: both copies go, nothing is current.
    mManager->DeleteUserWorkspace(u"Mine");
    EXPECT_FALSE(mManager->HasCurrentWorkspace());
    EXPECT_EQ(Names(FilesByName(mSavedDir)), (Strings{"Editing", "Review"}));
    EXPECT_TRUE(FilesByName(mArchivedDir).empty());
    EXPECT_EQ(Listed(), (Strings{"Editing", "Review"}));

    // Delete a built-in: its file goes and it leaves "BuiltIns", for good.
    mManager->DeleteUserWorkspace(u"Review");
    EXPECT_EQ(Names(FilesByName(mSavedDir)), (Strings{"Editing"}));
    EXPECT_EQ(StoredBuiltIns(), (Strings{"Editing"}));
    mManager->FlushManagerSettings();
    Restart();
    EXPECT_EQ(Listed(), (Strings{"Editing"}));

    // Reset: every stored copy and the settings go; the provider's built-ins come back.
    ASSERT_TRUE(Switch(u"Editing"));
    mManager->CreateUserWorkspace(u"Other");
    mManager->ResetWorkspaceMgr();
    EXPECT_TRUE(FilesByName(mSavedDir).empty());
    EXPECT_TRUE(FilesByName(mArchivedDir).empty());
    EXPECT_EQ(StoredBuiltIns(), (Strings{"Editing", "Review"}));
    moxcore::PropList settings;
    moxcore::proplist::utils::LoadPropList(SettingsPath().string(), settings);
    EXPECT_EQ(settings.GetSubList("MainWndPos"), nullptr);
    EXPECT_EQ(Listed(), (Strings{"Editing", "Review"}));
    EXPECT_FALSE(mManager->HasCurrentWorkspace());
}

TEST_F(ManagerFilesTest, AFailedSaveDuringASwitchLeavesThePreviousFileAndTheLayout) {
    StartManager();
    ASSERT_TRUE(Switch(u"Editing"));
    ASSERT_TRUE(Switch(u"Review"));
    ASSERT_TRUE(Switch(u"Editing"));
    std::string const before = FileText(mSavedDir, "Editing");
    DragBar(80);
    long const moved = BarX();

    InjectSaveFailure();
    EXPECT_EQ(ErrorCode([&] { mManager->SetCurrentWorkspace(u"Review"); }), 100006);
    moxcore::proplist::utils::SetSaveInterruptionForTesting({});
    EXPECT_EQ(FileText(mSavedDir, "Editing"), before);
    EXPECT_EQ(mManager->GetCurrentWorkspace(), u"Editing");
    EXPECT_EQ(MainFrames(), (Strings{"red", "green"}));
    EXPECT_EQ(BarX(), moved);
    EXPECT_FALSE(mManager->CheckWorkspaceLoading());
    // Nothing but the two workspace files: no temporary file is left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(moxcore::UTF16to8(mSavedDir)),
                            fs::directory_iterator()),
              2);

    // The settings file too is replaced in one step or not at all.
    mManager->FlushManagerSettings();
    std::string const settings = ReadText(SettingsPath());
    InjectSaveFailure();
    EXPECT_EQ(ErrorCode([&] { mManager->FlushManagerSettings(); }), 100006);
    EXPECT_EQ(ReadText(SettingsPath()), settings);
}

TEST_F(ManagerFilesTest, AFailedFirstWriteLeavesNoEmptyFileAndNoWrongCurrentWorkspace) {
    StartManager();
    ASSERT_TRUE(Switch(u"Review"));
    InjectSaveFailure();
    // The switch saves Review (fails first): nothing changes.
    EXPECT_EQ(ErrorCode([&] { mManager->SetCurrentWorkspace(u"Editing"); }), 100006);
    EXPECT_EQ(mManager->GetCurrentWorkspace(), u"Review");

    // A built-in shown for the first time whose first copy cannot be written: the file made
    // for it goes again, and the shown built-in is current, so that its layout never ends
    // up in the file of the workspace that was left.
    moxcore::proplist::utils::SetSaveInterruptionForTesting({});
    std::string const review = FileText(mSavedDir, "Review");
    mManager->DefaultingToProjectWorkspace();
    InjectSaveFailure();
    EXPECT_EQ(ErrorCode([&] { mManager->SetCurrentWorkspace(u"Editing"); }), 100006);
    moxcore::proplist::utils::SetSaveInterruptionForTesting({});
    EXPECT_EQ(Names(FilesByName(mSavedDir)), (Strings{"Review"}));
    EXPECT_EQ(mManager->GetCurrentWorkspace(), u"Editing");
    EXPECT_EQ(MainFrames(), (Strings{"red", "green"}));
    ASSERT_TRUE(Switch(u"Review"));
    EXPECT_EQ(FileText(mSavedDir, "Review"), review);
    EXPECT_EQ(MainFrames(), (Strings{"blue", "red"}));
    // Next time the built-in is built again and stored.
    ASSERT_TRUE(Switch(u"Editing"));
    EXPECT_EQ(mProvider.builders[u"Editing"], 2);
    EXPECT_EQ(Names(FilesByName(mSavedDir)), (Strings{"Editing", "Review"}));

    // A user workspace whose archived copy cannot be written leaves no empty archived file.
    int writes = 0;
    moxcore::proplist::utils::SetSaveInterruptionForTesting([&](std::string const&) {
        if (++writes == 3) {  // the workspace left, the working copy, then the archived copy
            moxcore::ThrowError(1, "$$$/test/Injected=The disk is full.", 100, 6);
        }
    });
    EXPECT_EQ(ErrorCode([&] { mManager->CreateUserWorkspace(u"Mine"); }), 100006);
    moxcore::proplist::utils::SetSaveInterruptionForTesting({});
    EXPECT_TRUE(fs::is_empty(moxcore::UTF16to8(mArchivedDir)));
}

// A manager whose working copies cannot be removed (a file held open by another program).
class StuckFilesManager : public Manager {
public:
    using Manager::Manager;
    bool stuck = true;

protected:
    bool DeleteWorkspaceEntry(UTF16String const& name, WorkspaceEntryImplData* entry) override {
        if (stuck) {
            return false;
        }
        return Manager::DeleteWorkspaceEntry(name, entry);
    }
};

TEST_F(ManagerFilesTest, ADeleteWhoseWorkingCopyStaysStopsAndSaysSo) {
    auto* manager = new StuckFilesManager(*mWorkspace, mSavedDir, mArchivedDir, mSettingsFile,
                                          &mProvider, true);
    mManager.reset(manager);
    manager->Initialize();
    ASSERT_TRUE(Switch(u"Editing"));
    manager->CreateUserWorkspace(u"Mine");
    EXPECT_EQ(ErrorCode([&] { manager->DeleteUserWorkspace(u"Mine"); }), 102029);
    EXPECT_EQ(Listed(), (Strings{"Editing", "Mine", "Review"}));
    EXPECT_EQ(manager->GetCurrentWorkspace(), u"Mine");
    EXPECT_EQ(Names(FilesByName(mSavedDir)), (Strings{"Editing", "Mine"}));
    EXPECT_EQ(Names(FilesByName(mArchivedDir)), (Strings{"Mine"}));
    // The archived copy is still there to revert to; once the file can go, the delete works.
    manager->RevertWorkspace(u"Mine");
    manager->stuck = false;
    manager->DeleteUserWorkspace(u"Mine");
    EXPECT_TRUE(FilesByName(mArchivedDir).empty());
    EXPECT_EQ(Listed(), (Strings{"Editing", "Review"}));
}

TEST_F(ManagerFilesTest, EmptyAndBlankNamesAreRefused) {
    StartManager();
    ASSERT_TRUE(Switch(u"Editing"));
    for (UTF16String const name : {u"", u" ", u"\t \u3000"}) {
        EXPECT_EQ(ErrorCode([&] { mManager->CreateUserWorkspace(name); }), 102030)
            << moxcore::UTF16to8(name);
    }
    EXPECT_EQ(Names(FilesByName(mSavedDir)), (Strings{"Editing"}));
    EXPECT_TRUE(FilesByName(mArchivedDir).empty());
    EXPECT_EQ(mManager->GetCurrentWorkspace(), u"Editing");
    // A name with text around its spaces is a name.
    mManager->CreateUserWorkspace(u" My layout ");
    EXPECT_EQ(Listed(), (Strings{" My layout ", "Editing", "Review"}));

    // Built-in names the host gives empty or blank are not offered.
    mProvider.mNames = {u"", u"Review", u"  "};
    mManager->ResetWorkspaceMgr();
    EXPECT_EQ(Listed(), (Strings{"Review"}));
    EXPECT_EQ(StoredBuiltIns(), (Strings{"Review"}));
}

TEST_F(ManagerFilesTest, RevertingAnotherWorkspaceMakesItCurrentAndKeepsTheFilesApart) {
    StartManager();
    RecordingHelper helper;
    mManager->AddMenuHelper(&helper);
    ASSERT_TRUE(Switch(u"Editing"));
    DragBar(90);
    long const created = BarX();
    mManager->CreateUserWorkspace(u"Mine");
    ASSERT_TRUE(Switch(u"Review"));
    std::string const review = FileText(mSavedDir, "Review");

    helper.calls.clear();
    mManager->RevertWorkspace(u"Mine");
    automation::PumpUntilIdle();
    EXPECT_EQ(mManager->GetCurrentWorkspace(), u"Mine");
    EXPECT_EQ(helper.calls, (Strings{"active Mine"}));
    EXPECT_EQ(MainFrames(), (Strings{"red", "green"}));
    EXPECT_EQ(BarX(), created);
    // Review was saved as it was shown; the next switch writes Mine's layout into Mine's file.
    EXPECT_EQ(FileText(mSavedDir, "Review"), review);
    ASSERT_TRUE(Switch(u"Review"));
    EXPECT_EQ(MainFrames(), (Strings{"blue", "red"}));
    EXPECT_EQ(FileText(mSavedDir, "Review"), review);

    // A built-in reverted while another is current: built again, current, helpers told.
    ASSERT_TRUE(Switch(u"Mine"));
    helper.calls.clear();
    mManager->RevertWorkspace(u"Review");
    automation::PumpUntilIdle();
    EXPECT_EQ(helper.calls, (Strings{"active Review"}));
    EXPECT_EQ(MainFrames(), (Strings{"blue", "red"}));
    ASSERT_TRUE(Switch(u"Mine"));
    EXPECT_EQ(MainFrames(), (Strings{"red", "green"}));
    mManager->RemoveMenuHelper(&helper);
}

TEST_F(ManagerFilesTest, TheMainWindowStateIsKeptBesideTheBuiltIns) {
    StartManager();
    RECT const before = ScreenRect(mHost);
    mManager->FlushManagerSettings();
    moxcore::PropList settings;
    moxcore::proplist::utils::LoadPropList(SettingsPath().string(), settings);
    ASSERT_NE(settings.GetSubList("MainWndPos"), nullptr);
    EXPECT_EQ(StoredBuiltIns(), (Strings{"Editing", "Review"}));

    SetWindowPos(mHost, nullptr, 300, 200, 700, 500, SWP_NOZORDER | SWP_NOACTIVATE);
    automation::PumpUntilIdle();
    mManager->ApplyDefaultMainWindowSize();
    automation::PumpUntilIdle();
    RECT const after = ScreenRect(mHost);
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.right, before.right);
    EXPECT_EQ(after.bottom, before.bottom);

    // Without a stored state the window takes its default state: maximised.
    fs::remove(SettingsPath());
    mManager->ApplyDefaultMainWindowSize();
    automation::PumpUntilIdle();
    EXPECT_TRUE(IsZoomed(mHost));
}

TEST_F(ManagerFilesTest, TheFoldersLieInThePreferencesFolder) {
    fs::path const prefs = mRoot / "prefs";
    EXPECT_EQ(moxcore::UTF16to8(mSavedDir), (prefs / "SavedWorkspaces").string());
    EXPECT_EQ(moxcore::UTF16to8(mArchivedDir), (prefs / "ArchivedWorkspaces").string());
    EXPECT_EQ(moxcore::UTF16to8(mSettingsFile), (prefs / "WSMgrCfg").string());
    EXPECT_TRUE(fs::is_directory(prefs / "SavedWorkspaces"));
    EXPECT_TRUE(fs::is_directory(prefs / "ArchivedWorkspaces"));
    EXPECT_FALSE(fs::exists(prefs / "WSMgrCfg"));
}

}  // namespace
}  // namespace moxworkspace::testing
