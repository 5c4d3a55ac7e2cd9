/*
 * Takes a path apart as text: the name follows the last slash, and title and extension split that
 * name at the dot ExtensionDot finds, so title plus dotted extension give the name back. Exists
 * alone asks the file system.
 */
#include "platform/moxcore/File.h"

#include "platform/moxcore/FileUtils.h"

namespace moxcore {

namespace {

// Position of the extension's dot in `name`, or npos. A leading dot does not start one.
std::size_t ExtensionDot(UTF16String const& name) {
    // The last dot counts: "archive.tar.gz" gives 11, while ".profile" gives 0 and so has no
    // extension.
    std::size_t dot = name.rfind(u'.');
    if (dot == UTF16String::npos || dot == 0 || name == u"..") {
        return UTF16String::npos;
    }
    return dot;
}

}  // namespace

UTF16String File::GetName() const {
    std::size_t slash = mFullPath.find_last_of(u'/');
    return slash == UTF16String::npos ? mFullPath : mFullPath.substr(slash + 1);
}

UTF16String File::GetTitle() const {
    UTF16String name = GetName();
    std::size_t dot = ExtensionDot(name);
    return dot == UTF16String::npos ? name : name.substr(0, dot);
}

UTF16String File::GetExtension(bool withDot) const {
    UTF16String name = GetName();
    std::size_t dot = ExtensionDot(name);
    if (dot == UTF16String::npos) {
        return UTF16String();
    }
    // For "Tools.swf" the dot is at 5, giving ".swf" or "swf"; for "Tools." the text after the dot
    // is empty.
    return name.substr(withDot ? dot : dot + 1);
}

bool File::Exists() const {
    return FileUtils::FileExists(mFullPath);
}

}  // namespace moxcore
