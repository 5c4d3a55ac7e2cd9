/*
 * Keeps the console's commands in one mutex-guarded map that is created on first use. Each
 * operation takes the lock for its own duration and hands results out as copies, so callers never
 * hold a reference into the map. The factories are only stored here; running them is left to the
 * console code.
 */
#include "platform/moxcore/CommandRegistry.h"

#include <map>
#include <mutex>

#include "platform/moxcore/Console.h"

namespace moxcore::console {

namespace {

struct Registry {
    std::mutex mutex;
    std::map<UTF16String, CommandRegistry::Entry> commands;
};

Registry& TheRegistry() {
    static Registry* registry = new Registry;  // never destroyed: usable at exit
    return *registry;
}

}  // namespace

bool CommandRegistry::RegisterCommand(UTF16String const& name, UTF16String const& help,
                                      CommandFactory factory) {
    // IsInitialized takes the console's own mutex, so it is asked before the registry is locked.
    // Terminate locks in that same order, console first and registry second; asking under the
    // registry lock could deadlock with it.
    if (!IsInitialized() || name.empty() || factory == nullptr ||
        name.find_first_of(u" \t\r\n") != UTF16String::npos) {
        return false;
    }
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    // emplace leaves an existing entry alone, so a taken name keeps its first factory and the
    // result is false.
    return registry.commands.emplace(name, Entry{name, help, factory}).second;
}

bool CommandRegistry::UnregisterCommand(UTF16String const& name) {
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    return registry.commands.erase(name) > 0;
}

bool CommandRegistry::FindCommand(UTF16String const& name, Entry& entry) {
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    auto it = registry.commands.find(name);
    if (it == registry.commands.end()) {
        return false;
    }
    entry = it->second;
    return true;
}

std::vector<CommandRegistry::Entry> CommandRegistry::GetCommands() {
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    std::vector<Entry> entries;
    entries.reserve(registry.commands.size());
    for (auto const& command : registry.commands) {
        entries.push_back(command.second);
    }
    return entries;
}

void CommandRegistry::UnregisterAllCommands() {
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    registry.commands.clear();
}

}  // namespace moxcore::console
