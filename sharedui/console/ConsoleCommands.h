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

namespace moxworkspace::sharedui::commands {

using moxcore::UTF16OutputStream;
using moxcore::UTF16String;
using moxcore::console::Command;

class Help : public Command {
public:
    using Command::Command;
    void Execute(UTF16String const& arguments, UTF16OutputStream& out) override;
};

class Clear : public Command {
public:
    using Command::Command;
    void Execute(UTF16String const& arguments, UTF16OutputStream& out) override;
};

class Run : public Command {
public:
    using Command::Command;
    void Execute(UTF16String const& arguments, UTF16OutputStream& out) override;
};

class OpenLog : public Command {
public:
    using Command::Command;
    void Execute(UTF16String const& arguments, UTF16OutputStream& out) override;
};

class CloseLog : public Command {
public:
    using Command::Command;
    void Execute(UTF16String const& arguments, UTF16OutputStream& out) override;
};

class Echo : public Command {
public:
    using Command::Command;
    void Execute(UTF16String const& arguments, UTF16OutputStream& out) override;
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
