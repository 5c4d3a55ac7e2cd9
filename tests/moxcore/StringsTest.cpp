#include <gtest/gtest.h>

#include "platform/moxcore/Error.h"
#include "platform/moxcore/Localizer.h"
#include "platform/moxcore/Strings.h"

using namespace moxcore;

namespace {

struct Utf8Case {
    char const* name;
    std::string utf8;
    std::u16string utf16;
};

TEST(Strings, ValidTextRoundTripsLosslessly) {
    Utf8Case const cases[] = {
        {"ascii", "Frame-12", u"Frame-12"},
        {"two-byte", "\xC3\xA9t\xC3\xA9", u"\u00E9t\u00E9"},
        {"three-byte", "\xE2\x82\xAC", u"\u20AC"},
        {"surrogate pair", "\xF0\x9F\x98\x80", u"\U0001F600"},
        {"highest code point", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
        {"embedded nul", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
    };
    for (auto const& c : cases) {
        EXPECT_EQ(UTF8to16(c.utf8), c.utf16) << c.name;
        EXPECT_EQ(UTF16to8(c.utf16), c.utf8) << c.name;
    }
}

TEST(Strings, InvalidUTF8BecomesReplacementCharacters) {
    Utf8Case const cases[] = {
        {"stray continuation", "a\x80z", u"a\uFFFDz"},
        {"overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD"},
        {"overlong three-byte", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"truncated at end", "ab\xE2\x82", u"ab\uFFFD"},
        {"truncated before ascii", "\xE2\x82z", u"\uFFFDz"},
        {"invalid lead byte", "\xFF", u"\uFFFD"},
    };
    for (auto const& c : cases) {
        EXPECT_EQ(UTF8to16(c.utf8), c.utf16) << c.name;
    }
}

TEST(Strings, LoneSurrogatesBecomeReplacementCharacters) {
    EXPECT_EQ(UTF16to8(std::u16string(u"a") + char16_t(0xD800) + u"b"),
              "a\xEF\xBF\xBD"
              "b");
    EXPECT_EQ(UTF16to8(std::u16string(1, char16_t(0xDC00))), "\xEF\xBF\xBD");
    EXPECT_EQ(UTF16to8(std::u16string(1, char16_t(0xD83D))), "\xEF\xBF\xBD");
}

TEST(Strings, AsciiToUTF16WidensOnlySevenBitText) {
    EXPECT_EQ(AsciiToUTF16("con.run x"), u"con.run x");
    EXPECT_EQ(AsciiToUTF16("\xE9"), u"\uFFFD");
}

TEST(Strings, DecimalNumbersForNumberedKeys) {
    EXPECT_EQ("TopLevelFrame-" + ToDecimal(0), "TopLevelFrame-0");
    EXPECT_EQ(ToDecimal(42), "42");
    EXPECT_EQ(ToDecimal(-7), "-7");
    EXPECT_EQ(ToDecimal16(10), u"10");
}

TEST(Strings, ReplaceInStringFillsNumberedPlaceholders) {
    std::vector<UTF16String> values;
    for (int i = 0; i <= 10; ++i)
        values.push_back(u"v" + ToDecimal16(i));
    struct Case {
        std::u16string in, out;
    } const cases[] = {
        {u"Reset \"@0\"...", u"Reset \"v0\"..."},
        {u"@1 and @0", u"v1 and v0"},
        {u"@10", u"v10"},  // placeholder 10, not "@1" then "0"
        {u"@0@0", u"v0v0"},
        {u"mail@ example", u"mail@ example"},
        {u"@99 stays", u"@99 stays"},
        {u"trailing @", u"trailing @"},
    };
    for (auto const& c : cases) {
        UTF16String text = c.in;
        ReplaceInString(text, values);
        EXPECT_EQ(text, c.out) << UTF16to8(c.in);
    }
    EXPECT_EQ(ReplaceInString(u"Reset \"@0\"", {u"Mine"}), u"Reset \"Mine\"");
}

TEST(Localizer, DefaultTextUnlessTranslated) {
    auto& loc = Localizer::Get();
    char const* key = "$$$/mox/test/Greeting=Hello = world";
    EXPECT_EQ(loc.Localize(key), u"Hello = world");
    loc.SetTranslation("$$$/mox/test/Greeting", u"Bonjour");
    EXPECT_EQ(loc.Localize(key), u"Bonjour");
    loc.ClearTranslations();
    EXPECT_EQ(loc.Localize(key), u"Hello = world");
    EXPECT_EQ(loc.Localize("plain text"), u"plain text");
}

TEST(Error, CarriesEverythingAndFormatsItsMessage) {
    try {
        ThrowError(1, "$$$/mox/test/Error/Thing=Cannot open @0 (@1).", 102, 22,
                   {UTF8String("file.xml"), 7L});
        FAIL() << "ThrowError returned";
    } catch (Error const& e) {
        EXPECT_EQ(e.GetLevel(), 1);
        EXPECT_EQ(e.GetGroup(), 102);
        EXPECT_EQ(e.GetCode(), 22);
        EXPECT_EQ(e.GetKey(), "$$$/mox/test/Error/Thing=Cannot open @0 (@1).");
        ASSERT_EQ(e.GetReplacementValues().size(), 2u);
        EXPECT_EQ(e.GetMessage(), u"Cannot open file.xml (7).");
        EXPECT_STREQ(e.what(), "Cannot open file.xml (7).");
    }
}

}  // namespace
