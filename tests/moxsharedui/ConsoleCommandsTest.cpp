// The console's six commands as a user types them: their help texts, echo, the log file and
// batch files.
#include "tests/moxsharedui/SharedUIFixture.h"

namespace moxworkspace::testing {
namespace {

// Each test sends command lines to a fresh console panel and compares the exact text that the
// output area gains. SetUp opens the panel and empties it, Run feeds one line through
// ProcessCommand and cuts out the reply, and U turns UTF-8 paths into the UTF-16 that the command
// line takes. State such as echo, the open log and the history carries over from one Run to the
// next within a test, so the order of the calls matters.
class ConsoleCommandsTest : public SharedUITest {
protected:
    void SetUp() override {
        // A fatal failure here keeps the test body from running, so the tests use mPanel without
        // checking it again.
        mPanel = OpenConsole();
        ASSERT_NE(mPanel, nullptr);
        mPanel->ClearOutput();
    }
    // Runs one command line and returns what it added to the output area.
    std::string Run(UTF16String const& line) {
        std::string const before = OutputText(mPanel);
        mPanel->ProcessCommand(line);
        std::string const after = OutputText(mPanel);
        // A text shorter than before means the area was emptied, and then all of it is returned.
        // Cutting at the old length would throw std::out_of_range.
        return after.substr(before.size() <= after.size() ? before.size() : 0);
    }
    static UTF16String U(std::string const& text) { return moxcore::UTF8to16(text); }

    ConsolePanel* mPanel = nullptr;
};

TEST_F(ConsoleCommandsTest, HelpListsTheCommandsWithTheirTexts) {
    EXPECT_EQ(Run(u"con.help"),
              "\n"
              "con.clear - Clears the console output area.\n"
              "con.closelog - Closes the log file.\n"
              "con.echo <on | off> - Turns on or off echo of MOX_TRACE statements. Omitting "
              "arguments will return current state of echo\n"
              "con.help - Lists all installed commands.\n"
              "con.openlog <path> - Opens a log file to echo console output.\n"
              "con.run - <path> Runs a batch file of commands.\n");
    EXPECT_EQ(Run(u"con.clear"), "");
    // Run gives "" both for an emptied area and for a command that prints nothing, so the clearing
    // itself is checked here.
    EXPECT_TRUE(mPanel->GetOutput()->GetValue().empty());
    EXPECT_EQ(mPanel->GetLineCount(), 0);
}

TEST_F(ConsoleCommandsTest, EchoSwitchesTraceInAnyCaseAndRefusesOtherWords) {
    struct Case {
        UTF16String line;
        std::string shown;
        bool echoAfter;
    };
    // The order counts, as each case starts with the echo state the one before left. Refused words
    // stand once after off and once after on, to show that they change neither state.
    Case const cases[] = {
        {u"con.echo", "Echo is currently on!\n", true},
        {u"con.echo Off", "Echo is now off!\n", false},
        {u"con.echo off", "Echo is now off!\n", false},  // off again: same message
        {u"con.echo", "Echo is currently off!\n", false},
        {u"con.echo maybe", "Echo - invalid argument: maybe!\n", false},
        {u"con.echo o", "Echo - invalid argument: o!\n", false},
        {u"con.echo ON", "Echo is now on!\n", true},
        {u"con.echo oN", "Echo is now on!\n", true},
        {u"con.echo offf", "Echo - invalid argument: offf!\n", true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(moxcore::UTF16to8(c.line));
        EXPECT_EQ(Run(c.line), c.shown);
        // Both sinks are emptied after the command has replied, so that the probe is the only text
        // either can hold.
        mCaught->Clear();
        mPanel->ClearOutput();
        moxcore::Trace("probe");
        EXPECT_EQ(OutputText(mPanel), c.echoAfter ? "probe\n" : "");
        // Trace reaches DebugTrace either way, once.
        EXPECT_EQ(mCaught->Text(), "probe\r\n");
    }
}

TEST_F(ConsoleCommandsTest, TheLogAppendsToWhatTheFileHoldsAndRefusesAFolder) {
    std::string const log = WriteFile("console.log", "earlier content\n");
    EXPECT_EQ(Run(U("con.openlog " + log)), "Log opened.\n");
    Run(u"con.echo");
    // Text posted straight to the panel is logged too, not only the replies of commands.
    mPanel->PostBuffer("posted\r\n");
    EXPECT_EQ(Run(u"con.closelog"), "Log closed.\n");
    Run(u"con.echo");  // not logged any more
    // "Log opened." is in the file but "Log closed." is not. The log keeps CR LF, while OutputText
    // gives LF alone.
    EXPECT_EQ(ReadFile(log), "earlier content\nLog opened.\r\nEcho is currently on!\r\nposted\r\n");

    // Opened again, the log keeps everything and goes on at its end.
    EXPECT_EQ(Run(U("con.openlog " + log)), "Log opened.\n");
    Run(u"con.closelog");
    EXPECT_EQ(ReadFile(log),
              "earlier content\nLog opened.\r\nEcho is currently on!\r\nposted\r\nLog opened.\r\n");

    std::string const failed = "Log failed to open. Likely a bad path or file already in use.\n";
    EXPECT_EQ(Run(U("con.openlog " + mFolder.string())), failed);
    EXPECT_EQ(Run(U("con.openlog " + Path("missing/folder/x.log"))), failed);
    EXPECT_EQ(Run(u"con.openlog"), failed);
    EXPECT_FALSE(moxcore::console::ConsoleLogFile::GetInstance()->IsOpen());
    // Closing with no log open still says so.
    EXPECT_EQ(Run(u"con.closelog"), "Log closed.\n");

    // CR and LF inside the path are removed before the file is opened.
    mPanel->OpenLog(U(Path("split") + "\r\n.log"));
    // OpenLog is called directly because ProcessCommand already takes line breaks out of a typed
    // line, which would hide the removal done here.
    EXPECT_EQ(moxcore::console::ConsoleLogFile::GetInstance()->GetPath(), Path("split.log"));
    mPanel->CloseLog();
}

TEST_F(ConsoleCommandsTest, ABatchFileWithCRLFLinesAndBlankLinesRunsEachLine) {
    std::string const batch =
        WriteFile("commands.txt", "con.echo\r\n\r\n   \r\ncon.echo off\r\nno.such x\r\ncon.echo");
    // Blank lines are not skipped: each runs as a command with an empty name, hence the two spaces
    // after "Command". The last line runs although no line end follows it.
    EXPECT_EQ(Run(U("con.run " + batch)),
              "Echo is currently on!\n"
              "Command  unknown!. Try 'con.help'.\n"
              "Command  unknown!. Try 'con.help'.\n"
              "Echo is now off!\n"
              "Command no.such x unknown!. Try 'con.help'.\n"
              "Echo is currently off!\n");
    // The batch file's lines stand in the history before the line that ran it.
    std::deque<UTF16String> const history = mPanel->GetHistory();
    // Six lines leave five entries: the empty line and the one of three blanks both trim to "",
    // and a repeat directly after its equal is not recorded. The two con.echo lines are not
    // neighbours, so both stay.
    std::vector<UTF16String> const expected{u"con.echo",  u"",         u"con.echo off",
                                            u"no.such x", u"con.echo", U("con.run " + batch)};
    EXPECT_EQ(std::vector<UTF16String>(history.begin(), history.end()), expected);

    // A missing file, or a folder, runs nothing.
    std::string const missing = Path("no such file.txt");
    EXPECT_EQ(Run(U("con.run " + missing)), "File " + missing + " not found!\n");
    EXPECT_EQ(Run(U("con.run " + mFolder.string())), "File " + mFolder.string() + " not found!\n");
}

TEST_F(ConsoleCommandsTest, BatchFilesAreNamedInUnicodeAndReadAsUTF8) {
    std::string const batch =
        WriteFile("b\xC3\xA4tch \xE2\x82\xAC.txt", "\xC3\xBC.cmd \xE2\x82\xAC\n");
    // Read in a single-byte code page, each of these characters would come out as two or three,
    // and the reply would differ.
    EXPECT_EQ(Run(U("con.run " + batch)),
              "Command \xC3\xBC.cmd \xE2\x82\xAC unknown!. Try 'con.help'.\n");
}

TEST_F(ConsoleCommandsTest, ABatchFileThatRunsItselfStopsAtTheNestingBound) {
    std::string const path = Path("self.txt");
    WriteFile("self.txt", "con.echo\ncon.run " + path + "\n");
    std::string const shown = Run(U("con.run " + path));
    // The 16 is written out here while the loop below reads kMaxBatchNesting, so a new bound means
    // changing this text too.
    std::string const bound =
        "Batch file " + path + " not run: batch files nest at most 16 deep!\n";
    std::string expected;
    // The typed con.run is the first level. Each level echoes once and then runs the file again,
    // until the run past the bound is refused. That message comes once and last, as no file has a
    // line after its con.run.
    for (int i = 0; i < ConsolePanel::kMaxBatchNesting; ++i) {
        expected += "Echo is currently on!\n";
    }
    expected += bound;
    EXPECT_EQ(shown, expected);
    // The console is usable afterwards, batch files included.
    EXPECT_EQ(Run(u"con.echo"), "Echo is currently on!\n");
    std::string const once = WriteFile("once.txt", "con.echo\n");
    // This fails if the nesting count does not come back down once the refused run has unwound.
    EXPECT_EQ(Run(U("con.run " + once)), "Echo is currently on!\n");
}

}  // namespace
}  // namespace moxworkspace::testing
