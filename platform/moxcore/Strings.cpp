/*
 * Converts text between UTF-8 and UTF-16 and offers small helpers for numbers, placeholders,
 * comparison and trimming. Both Unicode conversions go through whole code points, and whatever
 * does not form one becomes U+FFFD, so malformed input never stops them. Results are built in a
 * separate string, and only the first ReplaceInString changes its argument, by swapping the
 * finished text in.
 */
#include "platform/moxcore/Strings.h"

#include <cstdint>

namespace moxcore {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

}  // namespace

// The size of the code point picks one to four bytes: U+20AC takes three, E2 82 AC. Surrogates are
// not filtered here, so UTF16to8 replaces lone ones before calling.
void AppendUTF8(UTF8String& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

UTF16String UTF8to16(std::string_view text) {
    // Never more units than bytes: write into a buffer of that size, then cut it to length.
    UTF16String out(text.size(), u'\0');
    // The bound holds because one to three bytes yield one unit, four bytes yield two, and an
    // invalid subpart of at least one byte yields one.
    char16_t* o = out.data();
    auto const* s = reinterpret_cast<unsigned char const*>(text.data());
    std::size_t const n = text.size();
    std::size_t i = 0;
    while (i < n) {
        unsigned char const b = s[i];
        if (b < 0x80) {
            *o++ = b;
            ++i;
            continue;
        }
        char32_t cp = 0;
        // Needs a byte of 0x80 or more, which the ASCII branch ensures, and returns at least 1, so
        // the loop always advances. For E2 82 41 it returns 2 with kNotUTF8; the 41 is then read
        // afresh as "A".
        i += DecodeUTF8Sequence(s + i, n - i, cp);
        if (cp == kNotUTF8) {
            // The maximal invalid subpart is replaced as one unit.
            *o++ = static_cast<char16_t>(kReplacement);
        } else if (cp < 0x10000) {
            *o++ = static_cast<char16_t>(cp);
        } else {
            // The 20 bits left are split in halves: U+1F600 gives 0xF600, hence D83D and DE00.
            cp -= 0x10000;
            *o++ = static_cast<char16_t>(0xD800 + (cp >> 10));
            *o++ = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        }
    }
    out.resize(static_cast<std::size_t>(o - out.data()));
    return out;
}

UTF8String UTF16to8(UTF16String const& text) {
    UTF8String out;
    out.reserve(text.size());
    std::size_t const n = text.size();
    for (std::size_t i = 0; i < n; ++i) {
        char32_t const u = text[i];
        if (IsHighSurrogate(text[i]) && i + 1 < n && IsLowSurrogate(text[i + 1])) {
            char32_t const cp = 0x10000 + ((u - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            AppendUTF8(out, cp);
            // The low half was consumed with the high one; without this step it would be read
            // again as a lone surrogate.
            ++i;
        } else if (IsHighSurrogate(text[i]) || IsLowSurrogate(text[i])) {
            AppendUTF8(out, kReplacement);
        } else {
            AppendUTF8(out, u);
        }
    }
    return out;
}

UTF16String AsciiToUTF16(std::string const& text) {
    UTF16String out;
    out.reserve(text.size());
    for (char c : text) {
        auto const b = static_cast<unsigned char>(c);
        // Works byte by byte, so a two-byte UTF-8 character becomes two U+FFFD.
        out.push_back(b < 0x80 ? static_cast<char16_t>(b) : static_cast<char16_t>(kReplacement));
    }
    return out;
}

UTF8String ToDecimal(long value) {
    return std::to_string(value);
}

UTF16String ToDecimal16(long value) {
    return AsciiToUTF16(std::to_string(value));
}

// One pass from left to right: "@1 of @0" with {"3", "5"} becomes "5 of 3" and returns 2. Inserted
// values go straight to the output and are not scanned, so an "@0" inside a value stays as text.
std::size_t ReplaceInString(UTF16String& text, std::vector<UTF16String> const& values) {
    UTF16String out;
    out.reserve(text.size());
    std::size_t replaced = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != u'@') {
            out.push_back(text[i++]);
            continue;
        }
        std::size_t j = i + 1;
        std::size_t index = 0;
        bool overflow = false;
        while (j < text.size() && text[j] >= u'0' && text[j] <= u'9') {
            // Tested before the multiplication, so the flag is set long before the index could
            // wrap round to a valid one. The loop still runs on to take in the whole digit run.
            if (index > 100000)
                overflow = true;  // far past any list of values
            index = index * 10 + static_cast<std::size_t>(text[j] - u'0');
            ++j;
        }
        if (j > i + 1 && !overflow && index < values.size()) {
            out += values[index];
            ++replaced;
        } else {
            // Copies the "@" together with its digits; for a bare "@" the length is 1.
            out.append(text, i, j - i);
        }
        i = j;
    }
    text.swap(out);
    return replaced;
}

UTF16String ReplaceInString(UTF16String const& text, std::initializer_list<UTF16String> values) {
    UTF16String copy = text;
    ReplaceInString(copy, std::vector<UTF16String>(values));
    return copy;
}

bool EqualsIgnoringASCIICase(UTF16String const& a, UTF16String const& b) {
    if (a.size() != b.size())
        return false;
    // Folds A to Z only, so accented letters must match exactly; no locale is involved.
    auto fold = [](char16_t c) -> char16_t {
        return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c;
    };
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (fold(a[i]) != fold(b[i]))
            return false;
    }
    return true;
}

UTF16String TrimBlanks(UTF16String const& text) {
    auto blank = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; };
    std::size_t b = 0, e = text.size();
    while (b < e && blank(text[b]))
        ++b;
    // Stopping at b keeps text made up only of blanks from running past the start; it yields an
    // empty string.
    while (e > b && blank(text[e - 1]))
        --e;
    return text.substr(b, e - b);
}

}  // namespace moxcore
