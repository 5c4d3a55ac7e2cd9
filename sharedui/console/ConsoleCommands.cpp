/*
 * Supplies the console's commands as a table of name, help text and factory, together with the
 * actions behind them. The panel registers the rows; when a command is executed, its PanelCommand
 * asks CurrentPanel for the panel and passes it with the arguments to the matching function in
 * `actions`. Help prints the registry's list itself, the others forward to a panel method.
 */
#include "sharedui/console/ConsoleCommands.h"

#include "platform/moxcore/Console.h"
#include "sharedui/console/ConsolePanel.h"

namespace moxworkspace::sharedui::commands {

namespace {

// The table's rows hold references to these strings, not copies, so they must live as long as the
// table does.
UTF16String const kHelpName = u"con.help";
UTF16String const kClearName = u"con.clear";
UTF16String const kRunName = u"con.run";
UTF16String const kOpenLogName = u"con.openlog";
UTF16String const kCloseLogName = u"con.closelog";
UTF16String const kEchoName = u"con.echo";

UTF16String const kHelpHelp = u"con.help - Lists all installed commands.";
UTF16String const kClearHelp = u"con.clear - Clears the console output area.";
UTF16String const kRunHelp = u"con.run - <path> Runs a batch file of commands.";
UTF16String const kOpenLogHelp = u"con.openlog <path> - Opens a log file to echo console output.";
UTF16String const kCloseLogHelp = u"con.closelog - Closes the log file.";
UTF16String const kEchoHelp =
    u"con.echo <on | off> - Turns on or off echo of MOX_TRACE statements. Omitting arguments "
    u"will return current state of echo";

// Gives each command class a plain function of one signature, whose address can stand in the table
// as its factory.
template <typename T>
Command* Make(UTF16String const& name, UTF16String const& help) {
    return new T(name, help);
}

}  // namespace

ConsolePanel* CurrentPanel() {
    return ConsolePanel::GetInstance();
}

namespace actions {

void Help(ConsolePanel& panel, UTF16String const&) {
    // The line end comes first so that the list starts on a fresh line.
    moxcore::streams::EndLine(panel.Out());
    moxcore::console::ListCommands(panel.Out());
}

void Clear(ConsolePanel& panel, UTF16String const&) {
    panel.ClearOutput();
}

void Run(ConsolePanel& panel, UTF16String const& arguments) {
    panel.ExecuteBatchFile(arguments);
}

void OpenLog(ConsolePanel& panel, UTF16String const& arguments) {
    panel.OpenLog(arguments);
}

void CloseLog(ConsolePanel& panel, UTF16String const&) {
    panel.CloseLog();
}

void Echo(ConsolePanel& panel, UTF16String const& arguments) {
    panel.Echo(arguments);
}

}  // namespace actions

std::vector<CommandEntry> const& GetCommandTable() {
    // Built on the first call. The panel registers in this order and unregisters in reverse.
    static std::vector<CommandEntry> const table = {
        {kHelpName, kHelpHelp, &Make<Help>},
        {kClearName, kClearHelp, &Make<Clear>},
        {kRunName, kRunHelp, &Make<Run>},
        {kOpenLogName, kOpenLogHelp, &Make<OpenLog>},
        {kCloseLogName, kCloseLogHelp, &Make<CloseLog>},
        {kEchoName, kEchoHelp, &Make<Echo>},
    };
    return table;
}

}  // namespace moxworkspace::sharedui::commands
