/*
 * Creates, tests, lists and removes files named by UTF-16 paths, converting them with ToPath and
 * FromPath around the std::filesystem calls. Both creating operations rest on CreateExclusive,
 * which tests for the name and takes it in one step, so they can tell "already there" from other
 * failures by its errno. UniqueFileName and ContainedFiles raise core errors; the creating,
 * testing and removing functions that return bool report failure as false.
 */
#include "platform/moxcore/FileUtils.h"

#include <cerrno>
#include <cstdio>
#include <system_error>

#include "platform/moxcore/Dir.h"
#include "platform/moxcore/Error.h"

namespace fs = std::filesystem;

namespace moxcore {

namespace {

// Numbers tried before UniqueFileName gives up on a folder.
constexpr long kMaxUniqueAttempts = 1000000;

// Creates `path` empty if nothing is there, atomically: 0 on success, else the errno.
int CreateExclusive(fs::path const& path) {
    // Cleared so that an older errno is not taken for the cause; EIO stands in when fopen sets
    // none, because 0 means success here.
    errno = 0;
    // The "x" makes fopen fail when the name exists; "w" without it would empty the existing file.
    std::FILE* file = std::fopen(path.c_str(), "wbx");
    if (file == nullptr) {
        return errno != 0 ? errno : EIO;
    }
    return std::fclose(file) == 0 ? 0 : EIO;
}

}  // namespace

fs::path FileUtils::ToPath(UTF16String const& path) {
    return fs::path(UTF16to8(path));
}

UTF16String FileUtils::FromPath(fs::path const& path) {
    return UTF8to16(path.string());
}

std::vector<UTF16String> FileUtils::ContainedFiles(UTF16String const& directory) {
    std::vector<UTF16String> paths;
    for (File const& file : Dir(directory).GetFiles(false)) {
        paths.push_back(file.FullPath());
    }
    return paths;
}

UTF16String FileUtils::UniqueFileName(UTF16String const& directory, UTF16String const& prefix,
                                      UTF16String const& extension) {
    if (directory.empty() || prefix.find(u'/') != UTF16String::npos ||
        extension.find(u'/') != UTF16String::npos || prefix + extension == u"." ||
        prefix + extension == u"..") {
        ThrowError(errors::kLevel, "$$$/mox/files/Error/BadFileName=@0 is not a file name.",
                   errors::kCoreGroup, kBadFileName, {prefix + extension});
    }
    fs::path folder = ToPath(directory);
    int lastError = 0;
    // The lowest free number wins: with UserWorkspace1.xml and UserWorkspace2.xml present, two
    // attempts end in EEXIST and the third creates UserWorkspace3.xml.
    for (long number = 1; number <= kMaxUniqueAttempts; ++number) {
        fs::path candidate = folder / ToPath(prefix + ToDecimal16(number) + extension);
        lastError = CreateExclusive(candidate);
        if (lastError == 0) {
            return FromPath(candidate);
        }
        // Another failure, such as a missing folder, would meet the next numbers too, so the
        // search stops and the message carries this error.
        if (lastError != EEXIST) {
            break;
        }
    }
    ThrowError(errors::kLevel,
               "$$$/mox/files/Error/NoUniqueName=No new file can be made in @0: @1.",
               errors::kCoreGroup, errors::kFileWriteFailed,
               {directory, std::generic_category().message(lastError)});
}

bool FileUtils::CreateNewFile(UTF16String const& path) {
    if (path.empty()) {
        return false;
    }
    fs::path target = ToPath(path);
    int error = CreateExclusive(target);
    if (error == 0) {
        return true;
    }
    std::error_code ec;
    // This accepts a name UniqueFileName has just reserved. The conditions run left to right, so
    // the size is asked only of a regular file.
    return error == EEXIST && fs::is_regular_file(target, ec) && fs::file_size(target, ec) == 0 &&
           !ec;
}

bool FileUtils::FileExists(UTF16String const& path) {
    if (path.empty()) {
        return false;
    }
    std::error_code ec;
    // Follows links: a link to a folder counts as a folder, and a link to nothing as missing.
    fs::file_status status = fs::status(ToPath(path), ec);
    return fs::exists(status) && !fs::is_directory(status);
}

bool FileUtils::RemoveFile(UTF16String const& path) {
    if (path.empty()) {
        return false;
    }
    fs::path target = ToPath(path);
    std::error_code ec;
    // Looks at the link itself, so a link to a folder can be removed and its target stays. The
    // folder test is needed because fs::remove would also delete an empty folder.
    fs::file_status status = fs::symlink_status(target, ec);
    if (!fs::exists(status) || fs::is_directory(status)) {
        return false;
    }
    return fs::remove(target, ec) && !ec;
}

}  // namespace moxcore
