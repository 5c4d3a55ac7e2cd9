#pragma once

// A folder named by its full path, with the user's preferences folder and an iteration over
// the files it holds.
#include <cstddef>
#include <iterator>
#include <memory>
#include <vector>

#include "platform/moxcore/File.h"
#include "platform/moxcore/Strings.h"

namespace moxcore {

class Dir {
public:
    // Walks one listing of a folder. Iterators stay valid however often the folder is listed
    // again; each compares equal only to iterators of its own listing.
    class FileIterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = File;
        using difference_type = std::ptrdiff_t;
        using pointer = File const*;
        using reference = File const&;

        FileIterator() = default;
        reference operator*() const { return (*mListing)[mIndex]; }
        pointer operator->() const { return &(*mListing)[mIndex]; }
        FileIterator& operator++() {
            ++mIndex;
            return *this;
        }
        FileIterator operator++(int) {
            FileIterator before = *this;
            ++mIndex;
            return before;
        }
        friend bool operator==(FileIterator const& a, FileIterator const& b) {
            return a.mListing == b.mListing && a.mIndex == b.mIndex;
        }
        friend bool operator!=(FileIterator const& a, FileIterator const& b) { return !(a == b); }

    private:
        friend class Dir;
        FileIterator(std::shared_ptr<std::vector<File> const> listing, std::size_t index)
            : mListing(std::move(listing)), mIndex(index) {}

        std::shared_ptr<std::vector<File> const> mListing;
        std::size_t mIndex = 0;
    };

    Dir() = default;
    // Trailing slashes are dropped ("/a/b/" is "/a/b").
    explicit Dir(UTF16String fullPath);

    // The user's writable preferences folder: $MOX_PREFS_DIR when set, else
    // $XDG_CONFIG_HOME/moxworkspace (when that is an absolute path), else
    // $HOME/.config/moxworkspace. Created when missing; the core error (kFileWriteFailed) when
    // it cannot be, or when no home folder is known.
    static Dir PrefDir();

    // The folder `name` inside this one (not created). `name` is a relative path without ".."
    // parts; anything else raises the core error (FileUtils::kBadFileName).
    Dir SubDir(UTF16String const& name) const;

    UTF16String const& FullPath() const { return mFullPath; }
    bool Exists() const;
    // Creates the folder and any missing parents; true when the folder exists afterwards.
    bool Create() const;

    // The files of the folder (not its sub-folders; links count as what they point to), in
    // byte order of their UTF-8 names. With `skipHidden`, names starting with "." are left out.
    // Each call lists the folder afresh; EndFiles is the end of the latest listing. A folder
    // that does not exist or cannot be read raises the core error (kFileNotFound). Names that
    // are not valid UTF-8 cannot be named as UTF-16 paths and are left out.
    FileIterator BeginFiles(bool skipHidden) const;
    FileIterator EndFiles() const;
    std::vector<File> GetFiles(bool skipHidden) const;

private:
    UTF16String mFullPath;
    mutable std::shared_ptr<std::vector<File> const> mListing;
};

}  // namespace moxcore
