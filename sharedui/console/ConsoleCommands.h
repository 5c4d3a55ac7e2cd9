#pragma once

// The console panel's own commands, registered while a console panel exists. Each acts on the
// current panel (ConsolePanel::GetInstance) and writes to the panel's output stream; with no
// panel a command does nothing.
//   con.help      lists the installed commands
//   con.clear     empties the output area
//   con.run       runs a batch file of commands
//   con.openlog   opens the console log file
//   con.closelog  closes it
//   con.echo      switches the echo of trace lines on or off, or tells its state
#include <vector>

#include "platform/moxcore/Command.h"

namespace moxworkspace::sharedui {
class ConsolePanel;
}  // namespace moxworkspace::sharedui

namespace moxworkspace::sharedui::commands {

using moxcore::UTF16OutputStream;
using moxcore::UTF16String;
using moxcore::console::Command;

// The current console panel, or null.
ConsolePanel* CurrentPanel();

// What each command does to the current panel, with the command's arguments.
namespace actions {
void Help(ConsolePanel& panel, UTF16String const& arguments);
void Clear(ConsolePanel& panel, UTF16String const& arguments);
void Run(ConsolePanel& panel, UTF16String const& arguments);
void OpenLog(ConsolePanel& panel, UTF16String const& arguments);
void CloseLog(ConsolePanel& panel, UTF16String const& arguments);
void Echo(ConsolePanel& panel, UTF16String const& arguments);
}  // namespace actions

// A command that runs `Act` on the current console panel and does nothing without one; the
// stream the registry passes is not used (the commands write to the panel's own stream).
template <void (*Act)(ConsolePanel&, UTF16String const&)>
class PanelCommand : public Command {
public:
    using Command::Command;
    void Execute(UTF16String const& arguments, UTF16OutputStream&) override {
        if (ConsolePanel* const panel = CurrentPanel()) {
            Act(*panel, arguments);
        }
    }
};

class Help : public PanelCommand<&actions::Help> {
    using PanelCommand::PanelCommand;
};
class Clear : public PanelCommand<&actions::Clear> {
    using PanelCommand::PanelCommand;
};
class Run : public PanelCommand<&actions::Run> {
    using PanelCommand::PanelCommand;
};
class OpenLog : public PanelCommand<&actions::OpenLog> {
    using PanelCommand::PanelCommand;
};
class CloseLog : public PanelCommand<&actions::CloseLog> {
    using PanelCommand::PanelCommand;
};
class Echo : public PanelCommand<&actions::Echo> {
    using PanelCommand::PanelCommand;
};

// One row of the command table: name, help text and the factory the registry takes.
struct CommandEntry {
    UTF16String const& name;
    UTF16String const& help;
    moxcore::console::CommandFactory factory;
};

// The six commands in registration order.
std::vector<CommandEntry> const& GetCommandTable();

}  // namespace moxworkspace::sharedui::commands
