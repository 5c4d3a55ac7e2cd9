#pragma once

// A file named by its full path. The path need not exist; nothing here touches the disk.
#include "platform/moxcore/Strings.h"

namespace moxcore {

class File {
public:
    File() = default;
    explicit File(UTF16String fullPath) : mFullPath(std::move(fullPath)) {}

    UTF16String const& FullPath() const { return mFullPath; }
    // The last part of the path: "Tools.swf" of "/a/b/Tools.swf".
    UTF16String GetName() const;
    // The name without its extension: "Tools" of "Tools.swf", "archive.tar" of
    // "archive.tar.gz". A name that starts with its only dot (".profile") is all title.
    UTF16String GetTitle() const;
    // The extension, with its dot when `withDot` is true (".swf"), else without it ("swf");
    // empty when the name has none.
    UTF16String GetExtension(bool withDot) const;

    bool Exists() const;

    friend bool operator==(File const& a, File const& b) { return a.mFullPath == b.mFullPath; }
    friend bool operator!=(File const& a, File const& b) { return !(a == b); }

private:
    UTF16String mFullPath;
};

}  // namespace moxcore
