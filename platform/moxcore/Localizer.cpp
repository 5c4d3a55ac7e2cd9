/*
 * Turns a localisation string into the text to show, from a map of installed translations with the
 * string's own default as the fallback. Single translations and property lists both end in
 * SetTranslation. One mutex guards the map.
 */
#include "platform/moxcore/Localizer.h"

#include "platform/moxcore/PropList.h"
#include "platform/moxcore/PropListXML.h"

namespace moxcore {

namespace {
constexpr char kPrefix[] = "$$$/";
}

Localizer& Localizer::Get() {
    static Localizer instance;
    return instance;
}

UTF16String Localizer::Localize(UTF8String const& locString) const {
    if (locString.compare(0, sizeof kPrefix - 1, kPrefix) != 0) {
        return UTF8to16(locString);
    }
    // The key path ends at the first "="; the default text may hold further "=".
    std::size_t const eq = locString.find('=');
    UTF8String const keyPath = locString.substr(0, eq);
    {
        std::lock_guard<std::mutex> lock(mMutex);
        auto it = mTranslations.find(keyPath);
        if (it != mTranslations.end())
            return it->second;
    }
    // Without "=" the key path is the whole string and there is no default, so the result is
    // empty; "$$$/a/b=x=y" gives "x=y".
    return eq == UTF8String::npos ? UTF16String() : UTF8to16(locString.substr(eq + 1));
}

void Localizer::InstallTranslations(PropList const& translations) {
    // SetTranslation locks for each entry, so a concurrent Localize may see a partly installed
    // list; taking mMutex around the loop would lock it twice.
    for (auto const& [key, value] : translations) {
        if (auto const* text16 = value.GetIf<UTF16String>()) {
            SetTranslation(key, *text16);
        } else if (auto const* text8 = value.GetIf<UTF8String>()) {
            SetTranslation(key, UTF8to16(*text8));
        }
    }
}

void Localizer::LoadTranslations(UTF8String const& path) {
    PropList list;
    proplist::utils::LoadPropList(path, list);
    InstallTranslations(list);
}

void Localizer::SetTranslation(UTF8String const& keyPath, UTF16String const& text) {
    std::lock_guard<std::mutex> lock(mMutex);
    mTranslations[keyPath] = text;
}

void Localizer::ClearTranslations() {
    std::lock_guard<std::mutex> lock(mMutex);
    mTranslations.clear();
}

}  // namespace moxcore
