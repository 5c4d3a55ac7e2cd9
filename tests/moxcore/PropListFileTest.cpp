/*
 * Checks saving and loading property lists on disk: an equal list comes back, an interrupted save
 * leaves the old file byte for byte, and failures raise the core error with a fitting code. Each
 * test has a temporary folder named after the process and the test, so counting its entries shows
 * whether a save left anything behind.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/moxcore/Error.h"
#include "platform/moxcore/PropList.h"
#include "platform/moxcore/PropListXML.h"

using namespace moxcore;
namespace fs = std::filesystem;
namespace utils = proplist::utils;

namespace {

class PropListFile : public ::testing::Test {
protected:
    void SetUp() override {
        mDir = fs::temp_directory_path() /
               ("moxcore-proplist-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Entries left by an earlier run with the same process id would upset the file counts.
        fs::remove_all(mDir);
        fs::create_directories(mDir);
    }
    void TearDown() override {
        // The hook is not part of the fixture, so it is cleared here even when a test stops early
        // and cannot fire in a later save.
        utils::SetSaveInterruptionForTesting({});
        fs::remove_all(mDir);
    }

    static std::string ReadBytes(fs::path const& p) {
        // Binary mode keeps CR LF as it is, so comparisons see the exact bytes.
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::size_t FileCount() const {
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(mDir), fs::directory_iterator()));
    }

    fs::path mDir;
};

TEST_F(PropListFile, SaveThenLoadGivesAnEqualList) {
    PropList list;
    list.SetValue("MOX_Wrkspce", "1.2");
    list.NewSubList("TopLevelFrame-0")->SetValue("SzPos", std::vector<long>{10, 20, 800, 600});
    std::string const path = (mDir / "UserWorkspace.xml").string();
    utils::SavePropList(path, list);

    std::string const bytes = ReadBytes(path);
    // A search backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(bytes.rfind("<?xml version='1.0'?>\r\n<prop.map version='4'>\r\n", 0), 0u);
    PropList back;
    utils::LoadPropList(path, back);
    EXPECT_EQ(back, list);
    utils::LoadPropList(UTF8to16(path), back);  // the UTF-16 path form too
    EXPECT_EQ(back, list);
    EXPECT_EQ(FileCount(), 1u);  // no temporary file left behind
}

TEST_F(PropListFile, InterruptedSaveLeavesThePreviousFileIntact) {
    std::string const path = (mDir / "Settings.xml").string();
    PropList first;
    first.SetValue("Version", 1L);
    utils::SavePropList(path, first);
    std::string const before = ReadBytes(path);

    PropList second;
    second.SetValue("Version", 2L);
    std::string seenTemp;
    // The hook runs inside SavePropList once the temporary file is written. Throwing from it
    // stands for a failure before the target is replaced, and the exception has to reach the
    // caller unchanged.
    utils::SetSaveInterruptionForTesting([&](UTF8String const& temp) {
        seenTemp = temp;
        // The temporary file is complete, in the same folder, and the target still old.
        EXPECT_EQ(fs::path(temp).parent_path(), mDir);
        PropList written;
        utils::LoadPropList(temp, written);
        EXPECT_EQ(written, second);
        EXPECT_EQ(ReadBytes(path), before);
        throw std::runtime_error("power failure");
    });
    EXPECT_THROW(utils::SavePropList(path, second), std::runtime_error);
    EXPECT_FALSE(seenTemp.empty());
    EXPECT_EQ(ReadBytes(path), before);
    EXPECT_FALSE(fs::exists(seenTemp));
    EXPECT_EQ(FileCount(), 1u);

    // The same save goes through without the hook, so the interrupted one left nothing in its way.
    utils::SetSaveInterruptionForTesting({});
    utils::SavePropList(path, second);
    PropList back;
    utils::LoadPropList(path, back);
    EXPECT_EQ(back, second);
}

TEST_F(PropListFile, FailuresRaiseTheCoreError) {
    PropList list;
    try {
        utils::LoadPropList((mDir / "missing.xml").string(), list);
        FAIL();
    } catch (Error const& e) {
        EXPECT_EQ(e.GetCode(), errors::kFileNotFound);
        EXPECT_NE(std::string(e.what()).find("missing.xml"), std::string::npos);
    }
    EXPECT_THROW(utils::LoadPropList(mDir.string(), list), Error);  // a folder is no file
    try {
        utils::SavePropList((mDir / "no-such-folder" / "x.xml").string(), list);
        FAIL();
    } catch (Error const& e) {
        EXPECT_EQ(e.GetCode(), errors::kFileWriteFailed);
    }
    EXPECT_EQ(FileCount(), 0u);
}

}  // namespace
