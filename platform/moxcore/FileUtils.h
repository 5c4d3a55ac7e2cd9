#pragma once

// File operations on full paths (UTF-16, as the library keeps paths).
#include <filesystem>
#include <vector>

#include "platform/moxcore/Error.h"
#include "platform/moxcore/Strings.h"

namespace moxcore {

class FileUtils {
public:
    // Error code of a file or folder name that would leave its folder or is not a name at all.
    static constexpr long kBadFileName = errors::kBadFileName;

    // Full paths of the files in `directory`, in the order of Dir::BeginFiles (hidden files
    // included). A folder that does not exist or cannot be read raises the core error.
    static std::vector<UTF16String> ContainedFiles(UTF16String const& directory);

    // A full path in `directory` named `prefix`, a number and `extension` ("UserWorkspace1.xml")
    // that nothing else uses. The name is reserved by creating the file, empty and exclusively,
    // so two callers (threads or processes) never get the same path; CreateNewFile on it then
    // succeeds. The folder must be given and the prefix and extension must not contain "/"
    // (the core error kBadFileName otherwise); a folder that cannot take the file raises
    // kFileWriteFailed.
    static UTF16String UniqueFileName(UTF16String const& directory, UTF16String const& prefix,
                                      UTF16String const& extension);

    // Makes sure an empty file stands at `path`: true when it created one, or one (empty) is
    // there already. An existing file with content is never truncated: false. False as well
    // when the path is a folder or cannot be created.
    static bool CreateNewFile(UTF16String const& path);

    // Whether something other than a folder exists at `path`.
    static bool FileExists(UTF16String const& path);

    // Removes the file at `path` (never a folder); true when it was removed.
    static bool RemoveFile(UTF16String const& path);

    static std::filesystem::path ToPath(UTF16String const& path);
    static UTF16String FromPath(std::filesystem::path const& path);
};

}  // namespace moxcore
