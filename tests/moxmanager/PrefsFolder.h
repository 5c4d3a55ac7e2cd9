#pragma once

// A preferences folder of the test's own: a fresh temporary folder whose "prefs" sub-folder the
// library takes for the user's preferences (MOX_PREFS_DIR) while it lives; the setting before it
// comes back and the folder goes with it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace moxworkspace::testing {

class PrefsFolder {
public:
    explicit PrefsFolder(char const* prefix) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            ADD_FAILURE() << "no temporary folder";
        }
        mRoot = pattern;
        char const* old = ::getenv("MOX_PREFS_DIR");
        mOldPrefs = old != nullptr ? std::optional<std::string>(old) : std::nullopt;
        ::setenv("MOX_PREFS_DIR", (mRoot / "prefs").c_str(), 1);
    }
    ~PrefsFolder() {
        if (mOldPrefs) {
            ::setenv("MOX_PREFS_DIR", mOldPrefs->c_str(), 1);
        } else {
            ::unsetenv("MOX_PREFS_DIR");
        }
        std::error_code ignored;
        std::filesystem::remove_all(mRoot, ignored);
    }
    PrefsFolder(PrefsFolder const&) = delete;
    PrefsFolder& operator=(PrefsFolder const&) = delete;

    // The temporary folder; the preferences are in its "prefs" sub-folder.
    std::filesystem::path const& Root() const { return mRoot; }

private:
    std::filesystem::path mRoot;
    std::optional<std::string> mOldPrefs;
};

}  // namespace moxworkspace::testing
