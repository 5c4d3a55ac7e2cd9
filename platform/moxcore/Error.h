#pragma once

// The core library's error: every failure the library raises carries an error level, a
// localisation key with its default text, an error group, a code and the values that fill
// the message's "@0", "@1" … placeholders.
#include <exception>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/moxcore/Strings.h"

namespace moxcore {

// One value for a message placeholder, made from text or a number.
class ReplacementValue {
public:
    ReplacementValue(UTF16String text) : mText(std::move(text)) {}
    ReplacementValue(UTF8String const& text) : mText(UTF8to16(text)) {}
    ReplacementValue(char const* text) : mText(UTF8to16(text)) {}
    ReplacementValue(char16_t const* text) : mText(text) {}
    ReplacementValue(long value) : mText(ToDecimal16(value)) {}
    ReplacementValue(int value) : mText(ToDecimal16(value)) {}
    ReplacementValue(unsigned long value) : mText(AsciiToUTF16(std::to_string(value))) {}

    UTF16String const& GetText() const { return mText; }

private:
    UTF16String mText;
};

class Error : public std::exception {
public:
    Error(long level, UTF8String key, long group, long code, std::vector<UTF16String> values);

    long GetLevel() const { return mLevel; }
    UTF8String const& GetKey() const { return mKey; }
    long GetGroup() const { return mGroup; }
    long GetCode() const { return mCode; }
    std::vector<UTF16String> const& GetReplacementValues() const { return mValues; }
    // The localised message with the placeholders filled.
    UTF16String const& GetMessage() const { return mMessage; }
    // The same message in UTF-8.
    char const* what() const noexcept override { return mMessageUTF8.c_str(); }

private:
    long mLevel;
    UTF8String mKey;
    long mGroup;
    long mCode;
    std::vector<UTF16String> mValues;
    UTF16String mMessage;
    UTF8String mMessageUTF8;
};

// Raises the library's error; never returns.
[[noreturn]] void ThrowError(long level, UTF8String const& key, long group, long code,
                             std::initializer_list<ReplacementValue> values = {});
[[noreturn]] void ThrowError(long level, UTF8String const& key, long group, long code,
                             std::vector<ReplacementValue> const& values);

// Error groups and codes of the core library itself.
namespace errors {
constexpr long kLevel = 1;
constexpr long kCoreGroup = 100;
constexpr long kXMLMalformed = 1;     // not well-formed XML, or not a property-list document
constexpr long kXMLUnexpected = 2;    // an element or attribute the stored form does not have
constexpr long kXMLBadValue = 3;      // value text that does not parse as its kind
constexpr long kXMLTooDeep = 4;       // nesting past the sane limit
constexpr long kFileNotFound = 5;     // a file to load is missing or unreadable
constexpr long kFileWriteFailed = 6;  // a file could not be written completely
constexpr long kLockFailed = 7;       // a thread lock could not be acquired
constexpr long kBadFileName = 8;      // a file or folder name that may not be used
}  // namespace errors

}  // namespace moxcore
