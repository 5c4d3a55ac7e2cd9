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
