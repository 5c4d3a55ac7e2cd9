#pragma once

// The process-wide table of console commands, by name. Names are matched exactly. Commands can
// be registered only while the console is initialised (console::Initialize); the last
// console::Terminate removes every command still registered.
#include <vector>

#include "platform/moxcore/Command.h"

namespace moxcore::console {

class CommandRegistry {
public:
    struct Entry {
        UTF16String name;
        UTF16String help;
        CommandFactory factory = nullptr;
    };

    // False (nothing changes) when the console is not initialised, the name is empty or holds
    // a blank (it could never be typed), the factory is null, or the name is taken.
    static bool RegisterCommand(UTF16String const& name, UTF16String const& help,
                                CommandFactory factory);
    // True when the name was registered.
    static bool UnregisterCommand(UTF16String const& name);

    static bool FindCommand(UTF16String const& name, Entry& entry);
    // Every registered command, in byte order of the names' UTF-16 units.
    static std::vector<Entry> GetCommands();
    static void UnregisterAllCommands();
};

}  // namespace moxcore::console
