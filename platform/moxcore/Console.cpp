/*
 * Counts console users and runs command lines. Initialize and Terminate must be paired; commands
 * can be found and run only while the count is above zero. ExecuteCommand splits a line into name
 * and arguments, looks the name up in the registry, makes a command object for this one run and
 * reports its failures on the output stream.
 */
#include "platform/moxcore/Console.h"

#include <exception>
#include <memory>
#include <mutex>

#include "platform/moxcore/CommandRegistry.h"
#include "platform/moxcore/Error.h"

namespace moxcore::console {

namespace {

std::mutex gInitMutex;
long gInitCount = 0;

bool IsBlank(char16_t unit) {
    return unit == u' ' || unit == u'\t';
}

void ReportFailure(UTF16OutputStream& out, UTF16String const& name, UTF16String const& message) {
    out << name << u" failed: " << message << streams::EndLine;
}

}  // namespace

void Initialize() {
    std::lock_guard<std::mutex> lock(gInitMutex);
    ++gInitCount;
}

void Terminate() {
    std::lock_guard<std::mutex> lock(gInitMutex);
    // A surplus Terminate is ignored, so the count never goes below zero and a later Initialize
    // still takes effect.
    if (gInitCount == 0) {
        return;
    }
    // After two Initialize calls the first Terminate leaves the count at 1 and the commands in
    // place; the second clears them.
    if (--gInitCount == 0) {
        CommandRegistry::UnregisterAllCommands();
    }
}

bool IsInitialized() {
    std::lock_guard<std::mutex> lock(gInitMutex);
    return gInitCount > 0;
}

// Returns false only when no command was found to run; a command that fails is reported on the
// stream and still gives true.
bool ExecuteCommand(UTF16String const& line, UTF16OutputStream& out) {
    std::size_t nameBegin = 0;
    while (nameBegin < line.size() && IsBlank(line[nameBegin])) {
        ++nameBegin;
    }
    std::size_t nameEnd = nameBegin;
    while (nameEnd < line.size() && !IsBlank(line[nameEnd])) {
        ++nameEnd;
    }
    std::size_t argumentsBegin = nameEnd;
    while (argumentsBegin < line.size() && IsBlank(line[argumentsBegin])) {
        ++argumentsBegin;
    }
    UTF16String name = line.substr(nameBegin, nameEnd - nameBegin);
    // For "  echo  a b " the name is "echo" and the arguments are "a b ": blanks around the name
    // are dropped, trailing ones are kept.
    UTF16String arguments = line.substr(argumentsBegin);

    CommandRegistry::Entry entry;
    if (name.empty() || !IsInitialized() || !CommandRegistry::FindCommand(name, entry)) {
        return false;
    }
    // The registry lock is not held while the command runs, so a command may use the console
    // (list or run commands) or change the registry, even unregister itself.
    try {
        // The entry is a copy, so its name and help stay valid even if the command unregisters
        // itself.
        std::unique_ptr<Command> command(entry.factory(entry.name, entry.help));
        if (command == nullptr) {
            ReportFailure(out, name, u"the command could not be made");
            return true;
        }
        command->Execute(arguments, out);
    } catch (Error const& error) {
        ReportFailure(out, name, error.GetMessage());
    } catch (std::exception const& error) {
        ReportFailure(out, name, UTF8to16(error.what()));
    }
    return true;
}

void ListCommands(UTF16OutputStream& out) {
    for (CommandRegistry::Entry const& entry : CommandRegistry::GetCommands()) {
        out << (entry.help.empty() ? entry.name : entry.help) << streams::EndLine;
    }
}

}  // namespace moxcore::console
