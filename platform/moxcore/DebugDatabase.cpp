/*
 * Answers a named setting from the environment, then from a map filled from the settings file,
 * then with the caller's default. A lookup that gets past the environment calls Refresh under
 * mMutex, which compares the file's path, time and size with those of the last read and returns
 * early when they match. Values become text while loading, so a lookup is a plain map search.
 */
#include "platform/moxcore/DebugDatabase.h"

#include <charconv>
#include <cstdlib>
#include <system_error>

#include "platform/moxcore/Dir.h"
#include "platform/moxcore/Error.h"
#include "platform/moxcore/PropList.h"
#include "platform/moxcore/PropListXML.h"
#include "platform/moxcore/Trace.h"

namespace fs = std::filesystem;

namespace moxcore::debug {

namespace {

// The entry's value as text, or false when the value is not of a kind read as text.
bool ValueAsText(PropValue const& value, UTF8String& text) {
    if (auto flag = value.GetIf<bool>()) {
        text = *flag ? "true" : "false";
    } else if (auto number = value.GetIf<std::int32_t>()) {
        text = std::to_string(*number);
    } else if (auto positive = value.GetIf<std::uint32_t>()) {
        text = std::to_string(*positive);
    } else if (auto real = value.GetIf<float>()) {
        char buffer[64];
        // Without a precision, to_chars gives the shortest text that reads back as the same float,
        // whatever the locale: 0.5f becomes "0.5". It writes no terminator, so the text ends at
        // result.ptr.
        auto result = std::to_chars(buffer, buffer + sizeof buffer, *real);
        text.assign(buffer, result.ptr);
    } else if (auto utf8 = value.GetIf<UTF8String>()) {
        text = *utf8;
    } else if (auto utf16 = value.GetIf<UTF16String>()) {
        text = UTF16to8(*utf16);
    } else {
        return false;
    }
    return true;
}

}  // namespace

DebugDatabase& DebugDatabase::Instance() {
    static DebugDatabase* instance = new DebugDatabase;  // never destroyed: usable at exit
    return *instance;
}

UTF8String DebugDatabase::GetSettingsPath() {
    char const* path = std::getenv("MOX_DEBUG_SETTINGS");
    if (path != nullptr && *path != '\0') {
        return path;
    }
    return UTF16to8(Dir::PrefDir().FullPath()) + "/DebugSettings.xml";
}

UTF8String DebugDatabase::GetEntry(UTF8String const& name, UTF8String const& defaultValue) {
    // No variable name can contain "=", and getenv would stop at a NUL and look up a shorter name.
    // Such names are still searched for in the file's entries.
    if (!name.empty() && name.find('=') == UTF8String::npos &&
        name.find('\0') == UTF8String::npos) {
        UTF8String variable = "MOX_DEBUG_" + name;
        // A variable set to empty text counts as set: the answer is then "", not the default.
        if (char const* value = std::getenv(variable.c_str())) {
            return value;
        }
    }
    std::lock_guard<std::mutex> lock(mMutex);
    // Refresh takes no lock itself, so mMutex must be held here and until the map has been read.
    Refresh();
    auto it = mEntries.find(name);
    return it != mEntries.end() ? it->second : defaultValue;
}

// Rereads the settings file when it is another file than last time or has changed since.
void DebugDatabase::Refresh() {
    UTF8String path;
    try {
        path = GetSettingsPath();
    } catch (Error const& error) {
        // Reported on the first lookup or when a path was known before; while the path stays
        // unavailable, further lookups are silent.
        if (!mLoaded || !mLoadedPath.empty()) {
            DebugTrace(UTF8String("debug settings unavailable: ") + error.what() + "\r\n");
        }
        mEntries.clear();
        mLoadedPath.clear();
        mLoaded = true;
        return;
    }
    std::error_code ec;
    fs::file_time_type time = fs::last_write_time(path, ec);
    std::uintmax_t size = ec ? 0 : fs::file_size(path, ec);
    bool present = !ec;
    if (mLoaded && path == mLoadedPath && time == mLoadedTime && size == mLoadedSize) {
        return;
    }
    mEntries.clear();
    mLoaded = true;
    // Recorded before loading, so a file that fails to load is neither read nor reported again
    // until it changes.
    mLoadedPath = path;
    mLoadedTime = present ? time : fs::file_time_type{};
    mLoadedSize = present ? size : 0;
    if (!present) {
        return;
    }
    PropList settings;
    try {
        proplist::utils::LoadPropList(path, settings);
    } catch (Error const& error) {
        DebugTrace("debug settings file " + path + " ignored: " + error.what() + "\r\n");
        return;
    }
    for (auto const& entry : settings) {
        UTF8String text;
        // An entry of another kind is skipped, so a lookup of its name gives the default.
        if (ValueAsText(entry.second, text)) {
            mEntries[entry.first] = text;
        }
    }
}

}  // namespace moxcore::debug
