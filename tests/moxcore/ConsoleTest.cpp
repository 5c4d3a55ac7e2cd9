/*
 * Tests the command console and its log file. Commands are registered as a name, a help text and a
 * factory function; ExecuteCommand finds one by name and runs it against a stream that the test
 * reads back. The registry is shared by the whole process and usable between Initialize and
 * Terminate, so the Console fixture brackets each test with them. The log is a single shared
 * object too, so the LogFile fixture closes it after each test and removes the temporary folder it
 * wrote to.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/moxcore/Command.h"
#include "platform/moxcore/CommandRegistry.h"
#include "platform/moxcore/Console.h"
#include "platform/moxcore/ConsoleLogFile.h"
#include "platform/moxcore/Error.h"
#include "platform/moxcore/Streams.h"

using namespace moxcore;
using namespace moxcore::console;
namespace fs = std::filesystem;

namespace {

using Output = std::basic_ostringstream<char16_t>;

// Writes "<name>|<arguments>" so a test sees how the line was split.
class ShowCommand : public Command {
public:
    using Command::Command;
    void Execute(UTF16String const& arguments, UTF16OutputStream& out) override {
        out << GetName() << u"|" << arguments;
    }
};
// Registration takes a factory rather than a command object, so each test command is paired with a
// plain function of this shape.
Command* MakeShow(UTF16String const& name, UTF16String const& help) {
    return new ShowCommand(name, help);
}

class FailingCommand : public Command {
public:
    using Command::Command;
    void Execute(UTF16String const&, UTF16OutputStream&) override {
        // The report shows only the text after the equals sign, with @0 replaced by the first list
        // entry, which gives "Broken here."
        ThrowError(errors::kLevel, "$$$/test/Broken=Broken @0.", errors::kCoreGroup, 99, {"here"});
    }
};
Command* MakeFailing(UTF16String const& name, UTF16String const& help) {
    return new FailingCommand(name, help);
}

class SelfRemovingCommand : public Command {
public:
    using Command::Command;
    void Execute(UTF16String const&, UTF16OutputStream& out) override {
        // The command drops its own registration while it is still running and then uses GetName,
        // so the object has to stay alive until Execute returns.
        CommandRegistry::UnregisterCommand(GetName());
        out << GetName() << u" gone";
    }
};
Command* MakeSelfRemoving(UTF16String const& name, UTF16String const& help) {
    return new SelfRemovingCommand(name, help);
}

class Console : public ::testing::Test {
protected:
    void SetUp() override { Initialize(); }
    void TearDown() override {
        // Loops because a test may leave more levels open than SetUp did, or none; leftover
        // commands would otherwise reach the next test.
        while (IsInitialized())
            Terminate();
    }
};

// One row: the line as typed, whether a command was found and run, and what it wrote.
struct SplitCase {
    UTF16String line;
    bool ran;
    UTF16String output;
};

// Joins the fixture with the table parameter, so each row starts from a newly initialised
// registry.
class ConsoleSplit : public Console, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(ConsoleSplit, NameEndsAtTheFirstBlank) {
    ASSERT_TRUE(CommandRegistry::RegisterCommand(u"show", u"show - shows", MakeShow));
    SplitCase const& c = GetParam();
    Output out;
    EXPECT_EQ(ExecuteCommand(c.line, out), c.ran);
    EXPECT_EQ(out.str(), c.output);
}

// Leading blanks are dropped, a blank or tab ends the name, and further blanks before the
// arguments are skipped while trailing ones stay: "show \tpath with blanks " passes on "path with
// blanks " with its last blank. Another letter case, a longer name or a mere prefix finds nothing,
// and an empty or blank line runs nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, ConsoleSplit,
    ::testing::Values(SplitCase{u"show", true, u"show|"}, SplitCase{u"show a b", true, u"show|a b"},
                      SplitCase{u"show \tpath with blanks ", true, u"show|path with blanks "},
                      SplitCase{u"show\targ", true, u"show|arg"},
                      SplitCase{u"  show x", true, u"show|x"}, SplitCase{u"showx", false, u""},
                      SplitCase{u"SHOW x", false, u""}, SplitCase{u"sho x", false, u""},
                      SplitCase{u"", false, u""}, SplitCase{u"   ", false, u""}));

TEST_F(Console, ListCommandsWritesEachHelpTextOnItsOwnLine) {
    ASSERT_TRUE(CommandRegistry::RegisterCommand(u"con.run", u"con.run - <path> Runs.", MakeShow));
    ASSERT_TRUE(CommandRegistry::RegisterCommand(u"con.clear", u"con.clear - Clears.", MakeShow));
    ASSERT_TRUE(CommandRegistry::RegisterCommand(u"bare", u"", MakeShow));
    Output out;
    ListCommands(out);
    // The list is in name order, not the order of registration, and a command with an empty help
    // text is listed by its name.
    EXPECT_EQ(out.str(), u"bare\r\ncon.clear - Clears.\r\ncon.run - <path> Runs.\r\n");
}

TEST_F(Console, RegistrationRules) {
    EXPECT_TRUE(CommandRegistry::RegisterCommand(u"one", u"first", MakeShow));
    EXPECT_FALSE(CommandRegistry::RegisterCommand(u"one", u"second", MakeShow));
    EXPECT_FALSE(CommandRegistry::RegisterCommand(u"", u"h", MakeShow));
    EXPECT_FALSE(CommandRegistry::RegisterCommand(u"two words", u"h", MakeShow));
    EXPECT_FALSE(CommandRegistry::RegisterCommand(u"null", u"h", nullptr));
    CommandRegistry::Entry entry;
    ASSERT_TRUE(CommandRegistry::FindCommand(u"one", entry));
    // The refused second registration must not have replaced the first one's help text.
    EXPECT_EQ(entry.help, u"first");
    EXPECT_TRUE(CommandRegistry::UnregisterCommand(u"one"));
    EXPECT_FALSE(CommandRegistry::UnregisterCommand(u"one"));
    Output out;
    EXPECT_FALSE(ExecuteCommand(u"one", out));
}

// With the level opened by SetUp, the count goes 2, 1, 0, stays at 0 for the extra Terminate and
// ends at 1.
TEST_F(Console, InitializeAndTerminateNest) {
    Initialize();  // second level
    ASSERT_TRUE(CommandRegistry::RegisterCommand(u"kept", u"", MakeShow));
    Terminate();
    EXPECT_TRUE(IsInitialized());
    Output out;
    EXPECT_TRUE(ExecuteCommand(u"kept", out));
    Terminate();  // the last level removes every command
    EXPECT_FALSE(IsInitialized());
    EXPECT_FALSE(ExecuteCommand(u"kept", out));
    // Registration is refused while the console is not initialised.
    EXPECT_FALSE(CommandRegistry::RegisterCommand(u"late", u"", MakeShow));
    Terminate();  // unbalanced: nothing happens
    Initialize();
    EXPECT_TRUE(CommandRegistry::GetCommands().empty());
}

TEST_F(Console, CommandErrorsAreReportedToTheStream) {
    ASSERT_TRUE(CommandRegistry::RegisterCommand(u"broken", u"", MakeFailing));
    Output out;
    // The result says that a command was found and run, not that it succeeded; the raised error
    // ends up as a line in the output.
    EXPECT_TRUE(ExecuteCommand(u"broken now", out));
    EXPECT_EQ(out.str(), u"broken failed: Broken here.\r\n");
}

TEST_F(Console, CommandMayUnregisterItself) {
    ASSERT_TRUE(CommandRegistry::RegisterCommand(u"once", u"", MakeSelfRemoving));
    Output out;
    // The run in progress still completes and writes its text; only the next lookup fails.
    EXPECT_TRUE(ExecuteCommand(u"once", out));
    EXPECT_EQ(out.str(), u"once gone");
    EXPECT_FALSE(ExecuteCommand(u"once", out));
}

class LogFile : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "moxcore-log-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs a writable buffer, and
        // afterwards the pattern holds the real folder name.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        mDir = pattern;
    }
    void TearDown() override {
        // The log object outlives the test, so its file is closed before the folder is deleted.
        ConsoleLogFile::GetInstance()->CloseLogFile();
        fs::remove_all(mDir);
    }
    static std::string Read(fs::path const& path) {
        // Binary mode keeps each \r\n as written, which lets the tests compare exact bytes.
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path mDir;
};

TEST_F(LogFile, OpeningAppendsAndNeverTruncates) {
    fs::path path = mDir / "console.log";
    // The unnamed stream is destroyed at the end of this statement, so the text is in the file
    // before the log opens it.
    std::ofstream(path, std::ios::binary) << "earlier run\r\n";
    ConsoleLogFile* log = ConsoleLogFile::GetInstance();
    ASSERT_TRUE(log->OpenLogFile(path.string()));
    EXPECT_TRUE(log->WriteToLog("Log opened.\r\n", true));
    EXPECT_EQ(Read(path), "earlier run\r\nLog opened.\r\n");  // flushed: visible at once
    log->CloseLogFile();
    EXPECT_FALSE(log->WriteToLog("after close\r\n", true));
    ASSERT_TRUE(log->OpenLogFile(path.string()));
    // Without a flush the text need not be in the file yet; closing has to bring it there, as the
    // read below checks.
    log->WriteToLog("again", /*flush=*/false);
    log->CloseLogFile();
    EXPECT_EQ(Read(path), "earlier run\r\nLog opened.\r\nagain");
}

TEST_F(LogFile, FailedOpenKeepsTheOpenLog) {
    fs::path path = mDir / "first.log";
    ConsoleLogFile* log = ConsoleLogFile::GetInstance();
    ASSERT_TRUE(log->OpenLogFile(path.string()));
    // A missing parent folder, a folder in place of a file and an empty path must each fail
    // without closing the log that is already open.
    EXPECT_FALSE(log->OpenLogFile((mDir / "missing" / "x.log").string()));
    EXPECT_FALSE(log->OpenLogFile(mDir.string()));  // a folder
    EXPECT_FALSE(log->OpenLogFile(""));
    EXPECT_TRUE(log->IsOpen());
    log->WriteToLog("still here", /*flush=*/true);
    fs::path second = mDir / "second.log";
    ASSERT_TRUE(log->OpenLogFile(second.string()));  // switching closes the first
    log->WriteToLog("new", /*flush=*/true);
    EXPECT_EQ(Read(path), "still here");
    EXPECT_EQ(Read(second), "new");
}

}  // namespace
