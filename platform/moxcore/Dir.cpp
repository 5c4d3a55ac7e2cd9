/*
 * Lists folders, builds sub-folder paths and finds the preferences folder, leaving the disk work
 * to std::filesystem. BeginFiles stores what GetFiles returns in mListing and EndFiles points at
 * the end of that same vector, so a loop must call BeginFiles first. Exists and Create answer
 * failure with false, while PrefDir, SubDir and the listing raise core errors.
 */
#include "platform/moxcore/Dir.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/moxcore/Error.h"
#include "platform/moxcore/FileUtils.h"

namespace fs = std::filesystem;

namespace moxcore {

namespace {

UTF8String EnvValue(char const* name) {
    char const* value = std::getenv(name);
    // A string cannot be built from a null pointer, so an unset variable becomes empty text and is
    // treated like one set to nothing.
    return value != nullptr ? UTF8String(value) : UTF8String();
}

UTF8String PrefDirPath() {
    UTF8String path = EnvValue("MOX_PREFS_DIR");
    if (!path.empty()) {
        return path;
    }
    UTF8String config = EnvValue("XDG_CONFIG_HOME");
    if (!config.empty() && config.front() == '/') {
        return config + "/moxworkspace";
    }
    UTF8String home = EnvValue("HOME");
    if (!home.empty()) {
        return home + "/.config/moxworkspace";
    }
    ThrowError(errors::kLevel,
               "$$$/mox/files/Error/NoPrefDir=The preferences folder cannot be found: neither "
               "MOX_PREFS_DIR, XDG_CONFIG_HOME nor HOME is set.",
               errors::kCoreGroup, errors::kFileWriteFailed);
}

[[noreturn]] void RaiseNotReadable(UTF16String const& path) {
    ThrowError(errors::kLevel,
               "$$$/mox/files/Error/DirNotReadable=The folder @0 does not exist or cannot be read.",
               errors::kCoreGroup, errors::kFileNotFound, {path});
}

}  // namespace

Dir::Dir(UTF16String fullPath) : mFullPath(std::move(fullPath)) {
    // The size test keeps the root: "/" stays as it is and "//" becomes "/".
    while (mFullPath.size() > 1 && mFullPath.back() == u'/') {
        mFullPath.pop_back();
    }
}

Dir Dir::PrefDir() {
    Dir dir(UTF8to16(PrefDirPath()));
    if (!dir.Create()) {
        ThrowError(errors::kLevel,
                   "$$$/mox/files/Error/PrefDirNotCreated=The preferences folder @0 cannot be "
                   "created.",
                   errors::kCoreGroup, errors::kFileWriteFailed, {dir.FullPath()});
    }
    return dir;
}

Dir Dir::SubDir(UTF16String const& name) const {
    fs::path relative = FileUtils::ToPath(name);
    // Joining with an absolute path would replace this folder's path instead of extending it, so
    // such names are refused.
    bool bad = name.empty() || relative.is_absolute() || relative.has_root_path();
    for (auto const& part : relative) {
        // Whole parts are compared: "a/../b" is refused, "a..b" is accepted.
        bad = bad || part == "..";
    }
    if (bad) {
        ThrowError(errors::kLevel,
                   "$$$/mox/files/Error/BadSubDir=@0 is not a folder name inside @1.",
                   errors::kCoreGroup, FileUtils::kBadFileName, {name, mFullPath});
    }
    return Dir(FileUtils::FromPath(FileUtils::ToPath(mFullPath) / relative));
}

bool Dir::Exists() const {
    std::error_code ec;
    return !mFullPath.empty() && fs::is_directory(FileUtils::ToPath(mFullPath), ec);
}

bool Dir::Create() const {
    if (mFullPath.empty()) {
        return false;
    }
    std::error_code ec;
    fs::create_directories(FileUtils::ToPath(mFullPath), ec);
    // create_directories returns false when the folder was there already, so its result cannot
    // tell success; the check afterwards can.
    return Exists();
}

std::vector<File> Dir::GetFiles(bool skipHidden) const {
    std::vector<std::pair<UTF8String, File>> found;
    std::error_code ec;
    fs::directory_iterator it(FileUtils::ToPath(mFullPath), ec);
    // After a failed open the iterator equals the end, so without this test an unreadable folder
    // would look empty.
    if (ec || mFullPath.empty()) {
        RaiseNotReadable(mFullPath);
    }
    // A failed increment also moves the iterator to the end; ec keeps the reason and is tested
    // after the loop. Errors about a single entry go to statusError and merely skip that entry.
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        std::error_code statusError;
        if (!it->is_regular_file(statusError)) {
            continue;
        }
        UTF8String name = it->path().filename().string();
        if (skipHidden && !name.empty() && name.front() == '.') {
            continue;
        }
        UTF16String name16 = UTF8to16(name);
        // A name that changes on the way to UTF-16 and back could not be reached through its
        // UTF-16 path.
        if (UTF16to8(name16) != name) {
            continue;
        }
        found.emplace_back(name, File(FileUtils::FromPath(it->path())));
    }
    if (ec) {
        RaiseNotReadable(mFullPath);
    }
    // The directory iterator promises no order. Bytes are compared, so "Zoo" comes before "apple".
    std::sort(found.begin(), found.end(),
              [](auto const& a, auto const& b) { return a.first < b.first; });
    std::vector<File> files;
    files.reserve(found.size());
    for (auto& entry : found) {
        files.push_back(std::move(entry.second));
    }
    return files;
}

Dir::FileIterator Dir::BeginFiles(bool skipHidden) const {
    // Replacing the pointer leaves earlier iterators intact, since they share ownership of their
    // own vector. This writes a member of a const object, so threads sharing one Dir must not list
    // it at the same time.
    mListing = std::make_shared<std::vector<File> const>(GetFiles(skipHidden));
    return FileIterator(mListing, 0);
}

Dir::FileIterator Dir::EndFiles() const {
    // Makes the dereference below valid when nothing has been listed yet.
    if (mListing == nullptr) {
        mListing = std::make_shared<std::vector<File> const>();
    }
    return FileIterator(mListing, mListing->size());
}

}  // namespace moxcore
