#pragma once

// The command console: runs registered commands (CommandRegistry) from command lines.
//
// Initialize and Terminate nest: the console is open from the first Initialize until the
// Terminate that balances it, which removes every command still registered. A Terminate
// without an open console does nothing.
#include "platform/moxcore/Streams.h"
#include "platform/moxcore/Strings.h"

namespace moxcore::console {

void Initialize();
void Terminate();
bool IsInitialized();

// Runs one command line. Blanks (spaces and tabs) in front of the line are skipped; the name
// runs up to the first blank; the blanks after it are skipped and the rest of the line, as it
// stands, is the arguments. Returns false, running nothing, when no command of that name is
// registered (or the console is not open). A command that raises an error has run: its
// message is written to `out` as "<name> failed: <message>" and the result is true.
bool ExecuteCommand(UTF16String const& line, UTF16OutputStream& out);

// Writes each registered command's help text (its name when it has none) on a line of its
// own, in the registry's order, each line ended by streams::EndLine.
void ListCommands(UTF16OutputStream& out);

}  // namespace moxcore::console
