/*
 * Builds and throws the library's exception. The message is localised, filled in and converted to
 * UTF-8 once, in the constructor, so what() can hand out stored text without doing work that might
 * throw.
 */
#include "platform/moxcore/Error.h"

#include "platform/moxcore/Localizer.h"

namespace moxcore {

Error::Error(long level, UTF8String key, long group, long code, std::vector<UTF16String> values)
    : mLevel(level), mKey(std::move(key)), mGroup(group), mCode(code), mValues(std::move(values)) {
    // Reads mKey because the parameter `key` has been moved from by now.
    mMessage = Localizer::Get().Localize(mKey);
    ReplaceInString(mMessage, mValues);
    mMessageUTF8 = UTF16to8(mMessage);
}

void ThrowError(long level, UTF8String const& key, long group, long code,
                std::vector<ReplacementValue> const& values) {
    std::vector<UTF16String> texts;
    texts.reserve(values.size());
    for (auto const& v : values)
        texts.push_back(v.GetText());
    throw Error(level, key, group, code, std::move(texts));
}

void ThrowError(long level, UTF8String const& key, long group, long code,
                std::initializer_list<ReplacementValue> values) {
    // The explicit vector selects the other overload; passing the list on as it is would call this
    // function again without end.
    ThrowError(level, key, group, code, std::vector<ReplacementValue>(values));
}

}  // namespace moxcore
