#pragma once

// The library's two string kinds and the conversions between them.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace moxcore {

// Byte string in UTF-8: tab types, property-list keys, node IDs.
using UTF8String = std::string;
// 16-bit string in UTF-16: user-visible names, paths, localised text.
using UTF16String = std::u16string;

// Lossless for valid text. Invalid input never stops the conversion: each maximal invalid
// subsequence (stray continuation byte, overlong form, surrogate code point, truncated
// sequence, code point past U+10FFFF) becomes one U+FFFD.
UTF16String UTF8to16(std::string_view text);
constexpr bool IsHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
constexpr bool IsLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}
// True when position `at` of `text` falls between the two halves of a surrogate pair, where
// a caret, a cut or a line break must never go.
inline bool SplitsSurrogatePair(std::u16string_view text, std::size_t at) {
    return at > 0 && at < text.size() && IsHighSurrogate(text[at - 1]) && IsLowSurrogate(text[at]);
}

// Lossless for valid text; a lone surrogate becomes U+FFFD.
UTF8String UTF16to8(UTF16String const& text);
// Widens each byte; bytes outside 7-bit ASCII become U+FFFD.
UTF16String AsciiToUTF16(std::string const& text);

// Decimal text without leading zeros, as numbered keys use ("Frame-" + ToDecimal(3)).
UTF8String ToDecimal(long value);
UTF16String ToDecimal16(long value);

// Replaces each "@n" placeholder with values[n]. The longest run of digits after "@" is the
// index, so "@10" is placeholder 10. "@" with no digits, or an index without a value, is kept
// as it stands. Returns the number of placeholders replaced.
std::size_t ReplaceInString(UTF16String& text, std::vector<UTF16String> const& values);
UTF16String ReplaceInString(UTF16String const& text, std::initializer_list<UTF16String> values);

// ASCII-only case folding, for command words and the like.
bool EqualsIgnoringASCIICase(UTF16String const& a, UTF16String const& b);
// Removes leading and trailing blanks (space, tab, CR, LF).
UTF16String TrimBlanks(UTF16String const& text);

}  // namespace moxcore
