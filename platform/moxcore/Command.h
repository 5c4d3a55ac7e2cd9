#pragma once

// One console command. The registry makes a fresh object with the command's factory for each
// run, calls Execute once and deletes it.
#include "platform/moxcore/Streams.h"
#include "platform/moxcore/Strings.h"

namespace moxcore::console {

class Command {
public:
    Command(UTF16String name, UTF16String help) : mName(std::move(name)), mHelp(std::move(help)) {}
    virtual ~Command() = default;
    Command(Command const&) = delete;
    Command& operator=(Command const&) = delete;

    // `arguments` is the command line after the name; `out` is the stream the caller of
    // ExecuteCommand gave for results.
    virtual void Execute(UTF16String const& arguments, UTF16OutputStream& out) = 0;

    UTF16String const& GetName() const { return mName; }
    UTF16String const& GetHelp() const { return mHelp; }

private:
    UTF16String mName;
    UTF16String mHelp;
};

// Makes a new command object for a registered name and help text; the caller owns it.
using CommandFactory = Command* (*)(UTF16String const& name, UTF16String const& help);

}  // namespace moxcore::console
