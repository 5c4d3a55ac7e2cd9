#pragma once

// Looks up the text to show for a localisation string "$$$/path/key=default text": the
// installed translation of "$$$/path/key" when there is one, else the default text.
#include <map>
#include <mutex>

#include "platform/moxcore/Strings.h"

namespace moxcore {

class PropList;

class Localizer {
public:
    static Localizer& Get();

    // The text for a localisation string. A string without the "$$$/" form is its own text.
    UTF16String Localize(UTF8String const& locString) const;

    // Installs translations from a property list of UTF-16 (or UTF-8) string entries whose keys
    // are the key paths ("$$$/path/key"). Later entries replace earlier ones.
    void InstallTranslations(PropList const& translations);
    // Loads such a property list from a file (raises the core error on a bad file).
    void LoadTranslations(UTF8String const& path);
    void SetTranslation(UTF8String const& keyPath, UTF16String const& text);
    void ClearTranslations();

private:
    Localizer() = default;

    mutable std::mutex mMutex;
    std::map<UTF8String, UTF16String> mTranslations;
};

}  // namespace moxcore
