#pragma once

// Debug settings: named text entries that switch diagnostic behaviour on and off without a
// rebuild. An entry comes from the environment variable MOX_DEBUG_<name> when that is set,
// else from the debug settings file, else it is the caller's default.
//
// The settings file is a property list (the stored XML form) whose keys are entry names; bool,
// integer, float and string values count, read as text ("true", "12", "0.5", the string).
// It is $MOX_DEBUG_SETTINGS when set, else "DebugSettings.xml" in the preferences folder. The
// file is read again whenever it has changed. A missing file has no entries; a file that
// cannot be read is reported once through DebugTrace and has no entries either.
#include <filesystem>
#include <map>
#include <mutex>

#include "platform/moxcore/Strings.h"

namespace moxcore::debug {

class DebugDatabase {
public:
    static DebugDatabase& Instance();

    UTF8String GetEntry(UTF8String const& name, UTF8String const& defaultValue);

    // The settings file now in effect.
    static UTF8String GetSettingsPath();

    DebugDatabase(DebugDatabase const&) = delete;
    DebugDatabase& operator=(DebugDatabase const&) = delete;

private:
    DebugDatabase() = default;
    void Refresh();

    std::mutex mMutex;
    std::map<UTF8String, UTF8String> mEntries;
    // What the entries were read from, to notice a changed file.
    UTF8String mLoadedPath;
    std::filesystem::file_time_type mLoadedTime{};
    std::uintmax_t mLoadedSize = 0;
    bool mLoaded = false;
};

}  // namespace moxcore::debug
