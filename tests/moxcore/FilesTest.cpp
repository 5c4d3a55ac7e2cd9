/*
 * Tests folders, file names, unique names and debug settings against real files. The Files fixture
 * makes a new temporary folder for each test and points MOX_PREFS_DIR inside it, so preference and
 * settings lookups land there unless a test overrides the variable. Environment variables belong
 * to the whole process, so they are changed through ScopedEnv, which puts the old state back.
 * ErrorCode turns a raised core error into its number, so that failures can be compared like other
 * results.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/moxcore/DebugDatabase.h"
#include "platform/moxcore/Dir.h"
#include "platform/moxcore/Error.h"
#include "platform/moxcore/File.h"
#include "platform/moxcore/FileUtils.h"
#include "platform/moxcore/PropList.h"
#include "platform/moxcore/PropListXML.h"

using namespace moxcore;
namespace fs = std::filesystem;

namespace {

// Sets or clears an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(char const* name, std::optional<std::string> value) : mName(name) {
        // The old text is copied before Set runs, because changing the environment can invalidate
        // the pointer from getenv. A variable that was not set leaves mOld without a value, so the
        // destructor unsets it again instead of leaving an empty string.
        if (char const* old = std::getenv(name))
            mOld = old;
        Set(value);
    }
    ~ScopedEnv() { Set(mOld); }

private:
    void Set(std::optional<std::string> const& value) {
        if (value) {
            ::setenv(mName, value->c_str(), 1);
        } else {
            ::unsetenv(mName);
        }
    }
    // Only the pointer is kept, so the name must outlive this object; the tests pass string
    // literals.
    char const* mName;
    std::optional<std::string> mOld;
};

// A fresh temporary folder, with the preferences folder pointed inside it (not yet created).
class Files : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "moxcore-files-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        mRoot = pattern;
        // Built late through the optional, because the path is known only once mkdtemp has made
        // the folder.
        mPrefs.emplace("MOX_PREFS_DIR", (mRoot / "prefs").string());
    }
    void TearDown() override {
        // The variable is restored before the folder it points into is deleted.
        mPrefs.reset();
        fs::remove_all(mRoot);
    }
    UTF16String Path(fs::path const& path) const { return UTF8to16(path.string()); }
    static void Write(fs::path const& path, std::string const& text) {
        // Replaces earlier content. The unnamed stream closes at the end of the statement, so the
        // file is complete when Write returns.
        std::ofstream(path, std::ios::binary) << text;
    }
    static std::string Read(fs::path const& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path mRoot;
    std::optional<ScopedEnv> mPrefs;
};

// Returns 0 when the action raises nothing, so a test that expects an error code fails on the
// comparison. The error must also belong to the core group; exceptions of other types pass through
// to the test framework.
long ErrorCode(std::function<void()> const& action) {
    try {
        action();
    } catch (Error const& error) {
        EXPECT_EQ(error.GetGroup(), errors::kCoreGroup);
        return error.GetCode();
    }
    return 0;
}

TEST_F(Files, PrefDirIsChosenFromTheEnvironmentAndCreated) {
    struct Case {
        std::optional<std::string> prefs, xdg, home;
        fs::path expected;
    };
    // MOX_PREFS_DIR comes first and is used as it stands; next is XDG_CONFIG_HOME with
    // "moxworkspace" added, then .config/moxworkspace under HOME. In the third row an empty first
    // variable and a relative second one are both passed over, so HOME decides.
    std::vector<Case> cases = {
        {(mRoot / "p").string(), (mRoot / "x").string(), (mRoot / "h").string(), mRoot / "p"},
        {std::nullopt, (mRoot / "x").string(), (mRoot / "h").string(), mRoot / "x/moxworkspace"},
        {std::string(), "relative/xdg", (mRoot / "h").string(), mRoot / "h/.config/moxworkspace"},
        {std::nullopt, std::nullopt, (mRoot / "h").string(), mRoot / "h/.config/moxworkspace"},
    };
    for (Case const& c : cases) {
        // These override the fixture's MOX_PREFS_DIR for one row and are undone at the end of each
        // pass.
        ScopedEnv prefs("MOX_PREFS_DIR", c.prefs), xdg("XDG_CONFIG_HOME", c.xdg),
            home("HOME", c.home);
        Dir dir = Dir::PrefDir();
        EXPECT_EQ(dir.FullPath(), Path(c.expected));
        EXPECT_TRUE(fs::is_directory(c.expected)) << c.expected;
    }
    ScopedEnv prefs("MOX_PREFS_DIR", std::nullopt), xdg("XDG_CONFIG_HOME", std::nullopt),
        home("HOME", std::nullopt);
    // With none of the three variables set there is no folder to choose, which is reported as a
    // write failure.
    EXPECT_EQ(ErrorCode([] { Dir::PrefDir(); }), errors::kFileWriteFailed);
}

TEST_F(Files, SubDirStaysInside) {
    Dir prefs = Dir::PrefDir();
    Dir saved = prefs.SubDir(u"SavedWorkspaces");
    EXPECT_EQ(saved.FullPath(), prefs.FullPath() + u"/SavedWorkspaces");
    // SubDir only forms the path; the folder appears on disk with Create.
    EXPECT_FALSE(saved.Exists());
    EXPECT_TRUE(saved.Create());
    EXPECT_TRUE(saved.Exists());
    // Trailing slashes are dropped, so both spellings give the same path.
    EXPECT_EQ(Dir(saved.FullPath() + u"//").FullPath(), saved.FullPath());
    // An empty name, the parent, a path that climbs out and an absolute path are refused.
    // "a/../../b" enters a, returns, and then goes one level above the start.
    for (UTF16String bad : {u"", u"..", u"a/../../b", u"/etc"}) {
        EXPECT_EQ(ErrorCode([&] { prefs.SubDir(bad); }), FileUtils::kBadFileName);
    }
}

TEST(File, NameTitleAndExtension) {
    struct Case {
        UTF16String path, name, title, withDot, withoutDot;
    };
    // The last dot of the name splits it unless it is the first character: "archive.tar.gz" gives
    // "archive.tar" and ".gz", while ".profile" has no extension. A dot in a folder name does not
    // count, and a trailing dot is an extension of "." or, without the dot, an empty one.
    for (Case const& c : std::vector<Case>{
             {u"/a/b/Tools.swf", u"Tools.swf", u"Tools", u".swf", u"swf"},
             {u"/a/archive.tar.gz", u"archive.tar.gz", u"archive.tar", u".gz", u"gz"},
             {u"/a/.profile", u".profile", u".profile", u"", u""},
             {u"/a/noext", u"noext", u"noext", u"", u""},
             {u"/a/dir.d/file", u"file", u"file", u"", u""},
             {u"/a/trailing.", u"trailing.", u"trailing", u".", u""},
             {u"plain.txt", u"plain.txt", u"plain", u".txt", u"txt"},
         }) {
        File file(c.path);
        EXPECT_EQ(file.FullPath(), c.path);
        EXPECT_EQ(file.GetName(), c.name);
        EXPECT_EQ(file.GetTitle(), c.title);
        EXPECT_EQ(file.GetExtension(true), c.withDot);
        EXPECT_EQ(file.GetExtension(false), c.withoutDot);
    }
}

TEST_F(Files, IterationListsFilesInNameOrder) {
    for (char const* name : {"b.swf", "a.txt", "C.swf", ".hidden.swf", "\xC3\xA9t\xC3\xA9.swf"}) {
        Write(mRoot / name, "x");
    }
    // A folder must stay out of the listing even when its name ends like a player file.
    fs::create_directory(mRoot / "folder.swf");
    Dir dir(Path(mRoot));

    std::vector<UTF16String> names, players;
    for (auto it = dir.BeginFiles(true); it != dir.EndFiles(); ++it) {
        names.push_back(it->GetName());
        if (it->GetExtension(true) == u".swf")
            players.push_back(it->GetTitle());
    }
    EXPECT_EQ(names,
              (std::vector<UTF16String>{u"C.swf", u"a.txt", u"b.swf", u"\u00E9t\u00E9.swf"}));
    EXPECT_EQ(players, (std::vector<UTF16String>{u"C", u"b", u"\u00E9t\u00E9"}));

    std::vector<UTF16String> all = FileUtils::ContainedFiles(dir.FullPath());
    // The four visible files and the hidden one; the folder is not counted. The entries are full
    // paths, and the leading dot sorts before the letters.
    ASSERT_EQ(all.size(), 5u);
    EXPECT_EQ(all.front(), Path(mRoot / ".hidden.swf"));

    // An iteration in progress survives a new listing of the same folder.
    auto first = dir.BeginFiles(false);
    // The end is fetched before the second listing, so it pairs with the first iterator. The first
    // range still counts 5 files, while the second sees d.txt as well and counts 6.
    auto firstEnd = dir.EndFiles();
    Write(mRoot / "d.txt", "x");
    auto second = dir.BeginFiles(false);
    EXPECT_EQ(std::distance(first, firstEnd), 5);
    EXPECT_EQ(std::distance(second, dir.EndFiles()), 6);
}

TEST_F(Files, ListingAMissingFolderRaises) {
    // Making a Dir for a folder that does not exist raises nothing; the error comes from listing
    // it.
    Dir missing(Path(mRoot / "nowhere"));
    EXPECT_EQ(ErrorCode([&] { missing.BeginFiles(true); }), errors::kFileNotFound);
    EXPECT_EQ(ErrorCode([&] { FileUtils::ContainedFiles(missing.FullPath()); }),
              errors::kFileNotFound);
}

TEST_F(Files, UniqueFileNameNeverReusesAPath) {
    UTF16String dir = Path(mRoot);
    // A file that already has a numbered name of the same pattern; it must be neither returned nor
    // changed.
    Write(mRoot / "UserWorkspace1.xml", "somebody's workspace");
    std::set<UTF16String> names;
    for (int i = 0; i < 20; ++i) {
        UTF16String name = FileUtils::UniqueFileName(dir, u"UserWorkspace", u".xml");
        // The insertion reports false for a name seen before, so each repeat among the 20 names is
        // caught.
        EXPECT_TRUE(names.insert(name).second) << UTF16to8(name);
        File file(name);
        EXPECT_EQ(file.GetExtension(true), u".xml");
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        EXPECT_EQ(file.GetTitle().rfind(u"UserWorkspace", 0), 0u);
        // The caller then creates the file, as the workspace manager does.
        EXPECT_TRUE(FileUtils::CreateNewFile(name));
    }
    EXPECT_EQ(names.count(Path(mRoot / "UserWorkspace1.xml")), 0u);
    EXPECT_EQ(Read(mRoot / "UserWorkspace1.xml"), "somebody's workspace");
}

TEST_F(Files, UniqueFileNameIsSafeAcrossThreads) {
    UTF16String dir = Path(mRoot);
    std::mutex mutex;
    std::vector<UTF16String> names;
    std::vector<std::thread> threads;
    // Eight threads ask for 15 names each, 120 in all. The loop creates no file itself, so it does
    // not rely on earlier names being taken on disk.
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 15; ++i) {
                UTF16String name = FileUtils::UniqueFileName(dir, u"Race", u".xml");
                // The lock is taken after the name is made and guards only the shared vector, so
                // the calls under test can overlap.
                std::lock_guard<std::mutex> lock(mutex);
                names.push_back(name);
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    // The set drops duplicates, so equal sizes mean that no name was given out twice.
    EXPECT_EQ(std::set<UTF16String>(names.begin(), names.end()).size(), names.size());
}

TEST_F(Files, UniqueFileNameRejectsBadInput) {
    UTF16String dir = Path(mRoot);
    EXPECT_EQ(ErrorCode([&] { FileUtils::UniqueFileName(dir, u"../escape", u".xml"); }),
              FileUtils::kBadFileName);
    EXPECT_EQ(ErrorCode([&] { FileUtils::UniqueFileName(u"", u"a", u".xml"); }),
              FileUtils::kBadFileName);
    // The name is acceptable here but the folder is missing, so the code is the write failure and
    // not the bad name.
    EXPECT_EQ(ErrorCode([&] { FileUtils::UniqueFileName(dir + u"/missing", u"a", u".xml"); }),
              errors::kFileWriteFailed);
}

TEST_F(Files, CreateExistsAndRemove) {
    UTF16String file = Path(mRoot / "settings");
    UTF16String folder = Path(mRoot);
    EXPECT_FALSE(FileUtils::FileExists(file));
    EXPECT_TRUE(FileUtils::CreateNewFile(file));
    EXPECT_TRUE(FileUtils::CreateNewFile(file));  // already there and empty
    EXPECT_TRUE(FileUtils::FileExists(file));
    Write(mRoot / "settings", "content");
    EXPECT_FALSE(FileUtils::CreateNewFile(file));  // never truncates
    EXPECT_EQ(Read(mRoot / "settings"), "content");
    // A folder is not treated as a file: creating over it fails, it does not count as an existing
    // file, and RemoveFile leaves it in place.
    EXPECT_FALSE(FileUtils::CreateNewFile(folder));
    EXPECT_FALSE(FileUtils::FileExists(folder));
    EXPECT_FALSE(FileUtils::RemoveFile(folder));
    EXPECT_TRUE(fs::is_directory(mRoot));
    EXPECT_TRUE(FileUtils::RemoveFile(file));
    EXPECT_FALSE(FileUtils::RemoveFile(file));
    EXPECT_FALSE(FileUtils::FileExists(file));
}

TEST_F(Files, DebugEntriesFromEnvironmentThenSettingsFile) {
    auto& database = debug::DebugDatabase::Instance();
    // No settings file has been written yet, so the caller's default comes back.
    EXPECT_EQ(database.GetEntry("MOX_syncWindowEnablement", "false"), "false");

    PropList settings;
    // Entries of different types are read back as text: true becomes "true" and 12 becomes "12".
    // The sublist has no such text, so its lookup gives the default.
    settings.SetValue("MOX_syncWindowEnablement", true);
    settings.SetValue("Level", 12L);
    settings.SetValue("Name", u"wide");
    settings.NewSubList("Ignored");
    fs::path file = mRoot / "prefs" / "DebugSettings.xml";
    EXPECT_EQ(database.GetSettingsPath(), file.string());
    proplist::utils::SavePropList(file.string(), settings);
    EXPECT_EQ(database.GetEntry("MOX_syncWindowEnablement", "false"), "true");
    EXPECT_EQ(database.GetEntry("Level", ""), "12");
    EXPECT_EQ(database.GetEntry("Name", ""), "wide");
    EXPECT_EQ(database.GetEntry("Ignored", "default"), "default");

    {
        // The variable's name is MOX_DEBUG_ followed by the whole entry name, hence the second
        // MOX_. It wins over the "true" in the file, for this scope only.
        ScopedEnv env("MOX_DEBUG_MOX_syncWindowEnablement", "no");
        EXPECT_EQ(database.GetEntry("MOX_syncWindowEnablement", "false"), "no");
    }
    // A changed file is read again.
    settings.SetValue("Level", 123456L);
    proplist::utils::SavePropList(file.string(), settings);
    // The database object is the same one that returned "12" before, so this shows it does not
    // hold on to the old value.
    EXPECT_EQ(database.GetEntry("Level", ""), "123456");
    // A broken file counts as none.
    Write(file, "<prop.map");
    // The text breaks off inside its opening tag and cannot be parsed; the default comes back
    // rather than the 123456 read earlier.
    EXPECT_EQ(database.GetEntry("Level", "none"), "none");
}

TEST_F(Files, DebugSettingsPathFromTheEnvironment) {
    fs::path file = mRoot / "elsewhere.xml";
    // This variable names the settings file itself, so the entry is found outside the preferences
    // folder and under another file name.
    ScopedEnv env("MOX_DEBUG_SETTINGS", file.string());
    PropList settings;
    settings.SetValue("Where", "elsewhere");
    proplist::utils::SavePropList(file.string(), settings);
    EXPECT_EQ(debug::DebugDatabase::Instance().GetEntry("Where", ""), "elsewhere");
}

}  // namespace
