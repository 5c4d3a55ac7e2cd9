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

// Appends the UTF-8 form of a code point (at most U+10FFFF).
void AppendUTF8(UTF8String& out, char32_t cp);

// Marks a sequence of bytes that is not UTF-8 in DecodeUTF8Sequence.
constexpr char32_t kNotUTF8 = 0xFFFFFFFF;
// Decodes the sequence that starts at s[0], a byte of 0x80 or more, with `n` bytes available.
// Returns the bytes it takes and stores its code point in `cp`; for bytes that are not UTF-8
// (Unicode table 3-7: a stray continuation byte, an overlong form, a surrogate, a truncated
// sequence, a code point past U+10FFFF) returns the length of the maximal invalid subpart and
// stores kNotUTF8.
inline std::size_t DecodeUTF8Sequence(unsigned char const* s, std::size_t n, char32_t& cp) {
    unsigned char const b = s[0];
    // Length and the valid range of the second byte.
    std::size_t length = 0;
    unsigned char lo = 0x80, hi = 0xBF;
    if (b >= 0xC2 && b <= 0xDF) {
        length = 2;
        cp = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
        length = 3;
        cp = b & 0x0F;
        if (b == 0xE0)
            lo = 0xA0;
        if (b == 0xED)
            hi = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        length = 4;
        cp = b & 0x07;
        if (b == 0xF0)
            lo = 0x90;
        if (b == 0xF4)
            hi = 0x8F;
    } else {
        cp = kNotUTF8;
        return 1;
    }
    for (std::size_t k = 1; k < length; ++k) {
        unsigned char const min = k == 1 ? lo : 0x80;
        unsigned char const max = k == 1 ? hi : 0xBF;
        if (k >= n || s[k] < min || s[k] > max) {
            cp = kNotUTF8;
            return k;
        }
        cp = (cp << 6) | (s[k] & 0x3F);
    }
    return length;
}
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
