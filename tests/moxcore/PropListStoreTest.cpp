// Everything a list can hold is either stored and read back equal, or refused when it is
// written, naming the entry, with nothing written.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>

#include "platform/moxcore/Error.h"
#include "platform/moxcore/PropList.h"
#include "platform/moxcore/PropListXML.h"

using namespace moxcore;
namespace fs = std::filesystem;
namespace utils = proplist::utils;

namespace {

// Builds a float from an exact bit pattern, which is how a particular NaN is chosen here. Copying
// the bytes avoids the undefined behaviour of reading an integer through a float pointer.
float FromBits(std::uint32_t bits) {
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// The inverse of FromBits. A NaN is unequal even to itself, so its sign can only be asserted on
// the bits.
std::uint32_t Bits(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// A list whose innermost sub-list sits `depth` lists deep, counting the outer list as one.
PropList Nested(int depth) {
    PropList list;
    PropList* at = &list;
    // Starting at 1 counts the outer list, so depth - 1 sub-lists are added. Nested(3) gives the
    // outer list, a sub-list and one more inside that, which holds the leaf.
    for (int i = 1; i < depth; ++i)
        at = at->NewSubList("k");
    at->SetValue("leaf", 1L);
    return list;
}

// Gives each test an empty folder of its own and removes it afterwards. The table test counts the
// folder's entries to notice a temporary file that a refused save left behind.
class PropListStore : public ::testing::Test {
protected:
    void SetUp() override {
        mDir = fs::temp_directory_path() /
               ("moxcore-proplist-store-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(mDir);
        fs::create_directories(mDir);
    }
    void TearDown() override { fs::remove_all(mDir); }

    static std::string ReadBytes(fs::path const& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path mDir;
};

TEST_F(PropListStore, EveryValueReadsBackEqualOrTheWriteRefusesIt) {
    // One value and what must become of it. In the nesting cases the list being filled is itself
    // level 1, so a sub-list of kMaxNesting - 1 levels lands exactly on the limit, 1 + 999 = 1000,
    // and one of kMaxNesting levels goes one past it.
    struct Case {
        char const* name;
        std::function<void(PropList&)> fill;  // stores the value under "Entry" or a key of its own
        // Otherwise a part of the message, which begins with the quoted key of the entry at fault.
        // Bytes in a key that cannot be shown appear there as U+FFFD.
        char const* refusal;                  // null when the value reads back equal
    } const cases[] = {
        {"infinity",
         [](PropList& l) { l.SetValue("Entry", std::numeric_limits<float>::infinity()); }, nullptr},
        {"minus infinity",
         [](PropList& l) { l.SetValue("Entry", -std::numeric_limits<float>::infinity()); },
         nullptr},
        {"quiet NaN", [](PropList& l) { l.SetValue("Entry", FromBits(0x7FC00000)); }, nullptr},
        {"negative quiet NaN (what 0/0 gives)",
         [](PropList& l) { l.SetValue("Entry", FromBits(0xFFC00000)); }, nullptr},
        {"NaN with a payload", [](PropList& l) { l.SetValue("Entry", FromBits(0x7FC00001)); },
         "\"Entry\" cannot be stored: it is a NaN with a payload (bits 7FC00001)"},
        {"signalling NaN", [](PropList& l) { l.SetValue("Entry", FromBits(0x7F800001)); },
         "\"Entry\" cannot be stored: it is a NaN with a payload"},
        {"largest and smallest floats",
         [](PropList& l) {
             l.SetValue("Entry", std::numeric_limits<float>::max());
             // The smallest positive float is a subnormal and must not be flushed to zero on its
             // way through text.
             l.SetValue("Tiny", std::numeric_limits<float>::denorm_min());
         },
         nullptr},
        {"control characters as references",
         [](PropList& l) {
             // A raw carriage return would be turned into a line feed by XML's line-end rules, so
             // it needs a reference as much as the control characters do.
             l.SetValue("Entry", UTF8String("\x01\x08\x0B\x0C\x1F\x7F\t\r\n x"));
             l.SetValue("Wide", UTF16String(u"\u0002\u001B\u0085"));
         },
         nullptr},
        {"NUL in a string", [](PropList& l) { l.SetValue("Entry", UTF8String("a\0b", 3)); },
         "\"Entry\" cannot be stored: its text holds the character U+0000, which XML cannot "
         "carry"},
        {"NUL in a UTF-16 string",
         [](PropList& l) { l.SetValue("Entry", UTF16String(u"a\0b", 3)); },
         "\"Entry\" cannot be stored: its text holds the character U+0000"},
        {"NUL in a key", [](PropList& l) { l.SetValue(UTF8String("En\0try", 6), true); },
         "\"En\xEF\xBF\xBDtry\" cannot be stored: its key holds the character U+0000"},
        {"U+FFFE in a string", [](PropList& l) { l.SetValue("Entry", "a\xEF\xBF\xBE"); },
         "\"Entry\" cannot be stored: its text holds the character U+FFFE"},
        {"U+FFFF in a list of UTF-16 strings",
         [](PropList& l) {
             // Only the second string is at fault, so the writer has to check each element and not
             // just the first.
             l.SetValue("Entry", std::vector<UTF16String>{u"fine", u"\uFFFF"});
         },
         "\"Entry\" cannot be stored: its text holds the character U+FFFF"},
        {"a byte that is not UTF-8", [](PropList& l) { l.SetValue("Entry", "caf\xE9"); },
         "\"Entry\" cannot be stored: its text holds bytes that are not UTF-8"},
        {"an overlong form", [](PropList& l) { l.SetValue("Entry", "\xC0\xAF"); },
         "\"Entry\" cannot be stored: its text holds bytes that are not UTF-8"},
        {"an encoded surrogate", [](PropList& l) { l.SetValue("Entry", "\xED\xA0\x80"); },
         "\"Entry\" cannot be stored: its text holds bytes that are not UTF-8"},
        {"a truncated sequence in a list of strings",
         [](PropList& l) {
             // E2 82 begins a three-byte sequence, so the second string ends in the middle of a
             // character.
             l.SetValue("Entry", std::vector<UTF8String>{"ok", "\xE2\x82"});
         },
         "\"Entry\" cannot be stored: its text holds bytes that are not UTF-8"},
        {"a key that is not UTF-8", [](PropList& l) { l.SetValue("Ke\xFF", 1L); },
         "\"Ke\xEF\xBF\xBD\" cannot be stored: its key holds bytes that are not UTF-8"},
        {"all of Unicode's planes and the characters to escape",
         [](PropList& l) {
             // These sit on the edges: U+10000 is the first character that needs a surrogate pair,
             // U+10FFFD the last before the final two noncharacters, and U+D7FF and U+E000 are the
             // neighbours of the surrogate range.
             l.SetValue("Entry", UTF16String(u"\U00010000\U0010FFFD\uFFFD\uE000\uD7FF&<>\"'"));
             // The key starts with U+10FFFD in UTF-8. The value holds the sequence that ends a
             // CDATA section, which XML forbids in plain text, so it must be escaped.
             l.SetValue("\xF4\x8F\xBF\xBD key", "]]> is text too");
             l.SetValue("", "the empty key");
         },
         nullptr},
        {"a long past 32 bits in a list",
         [](PropList& l) {
             // Put accepts the value as it is, where SetValue throws at once for a long past 32
             // bits, so here the refusal has to come from the writer. 1 shifted left by 40 is
             // 1099511627776. Where long has 32 bits the cast leaves 0, which is stored like any
             // other number, hence the choice of refusal below.
             l.Put("Entry", PropValue(std::vector<long>{1, static_cast<long>(1LL << 40)}));
         },
         sizeof(long) > 4 ? "\"Entry\" cannot be stored: the value 1099511627776 does not fit in "
                            "32 bits"
                          : nullptr},
        {"a null sub-list, taken as an empty one",
         [](PropList& l) { l.Put("Entry", PropValue(PropValue::SubListPtr())); }, nullptr},
        {"nesting at the limit",
         [](PropList& l) { *l.NewSubList("Entry") = Nested(utils::kMaxNesting - 1); }, nullptr},
        {"nesting past the limit",
         [](PropList& l) { *l.NewSubList("Entry") = Nested(utils::kMaxNesting); },
         "\"k\" cannot be stored: lists nested deeper than 1000 levels"},
    };
    std::string const path = (mDir / "Workspace.xml").string();
    PropList previous;
    previous.SetValue("Version", 1L);
    // A good file is in place first, so that each refused save can be shown to leave it untouched.
    utils::SavePropList(path, previous);
    std::string const before = ReadBytes(path);

    for (auto const& c : cases) {
        PropList list;
        list.SetValue("Other", "kept");
        c.fill(list);
        // The writer appends, so this text must survive in front of the output. Reading skips its
        // six letters with substr(6).
        UTF8String out = "prefix";
        if (!c.refusal) {
            utils::WritePropListXML(list, out, true);
            PropList back;
            utils::ReadPropList(out.substr(6), back);
            // This has to hold for the NaN cases too, so comparing lists cannot rest on the float
            // ==, under which a NaN differs from itself.
            EXPECT_EQ(back, list) << c.name;
            PropList fromFragment;
            utils::ReadPropList(list.OutputAsXMLFragment(), fromFragment);
            EXPECT_EQ(fromFragment, list) << c.name;
            continue;
        }
        try {
            utils::WritePropListXML(list, out, true);
            ADD_FAILURE() << c.name << ": written";
        } catch (Error const& e) {
            EXPECT_EQ(e.GetGroup(), errors::kCoreGroup) << c.name;
            EXPECT_NE(std::string(e.what()).find(c.refusal), std::string::npos)
                << c.name << ": " << e.what();
        }
        EXPECT_EQ(out, "prefix") << c.name;  // nothing half-written
        // The same fault met on the way to a file: the save must throw, keep the old bytes and
        // leave the old file as the folder's one entry.
        EXPECT_THROW(utils::SavePropList(path, list), Error) << c.name;
        EXPECT_EQ(ReadBytes(path), before) << c.name;
        EXPECT_EQ(std::distance(fs::directory_iterator(mDir), fs::directory_iterator()), 1)
            << c.name << ": a temporary file is left";
    }
}

TEST(PropListStoreForms, NonFiniteFloatsAndControlCharactersHaveTheirDocumentedText) {
    PropList list;
    list.SetValue("a", std::numeric_limits<float>::infinity());
    list.SetValue("b", -std::numeric_limits<float>::infinity());
    list.SetValue("c", FromBits(0x7FC00000));
    // The same quiet NaN as the one above with the sign bit set, written with a minus so that the
    // sign is not lost.
    list.SetValue("d", FromBits(0xFFC00000));
    // The references are expected in decimal: 0x1F becomes 31 and 0x7F becomes 127.
    list.SetValue("e", "\x01\x1F\x7F");
    UTF8String const xml = list.OutputAsXMLFragment();
    for (char const* part : {"<float>inf</float>", "<float>-inf</float>", "<float>nan</float>",
                             "<float>-nan</float>", "<string>&#1;&#31;&#127;</string>"}) {
        EXPECT_NE(xml.find(part), std::string::npos) << part << " in " << xml;
    }
    PropList back;
    utils::ReadPropList(xml, back);
    float d = 0;
    ASSERT_TRUE(back.GetValue("d", d));
    EXPECT_EQ(Bits(d), 0xFFC00000u);
}

// A lone surrogate cannot be stored and becomes U+FFFD, the one documented change.
TEST(PropListStoreForms, ALoneSurrogateReadsBackAsTheReplacementCharacter) {
    PropList list;
    list.SetValue("s", UTF16String(u"a") + char16_t(0xD800) + u"b" + char16_t(0xDC00));
    PropList back;
    utils::ReadPropList(list.OutputAsXMLFragment(), back);
    UTF16String s;
    ASSERT_TRUE(back.GetValue("s", s));
    EXPECT_EQ(s, u"a\uFFFDb\uFFFD");
}

// Every character a UTF-16 string or a UTF-8 string can hold and XML can carry, in one value.
TEST(PropListStoreForms, EveryStorableCharacterReadsBackEqual) {
    UTF16String all;
    // The range leaves out NUL, U+FFFE and U+FFFF, which the writer refuses, and the test below
    // skips the surrogates, which are not characters by themselves.
    for (char32_t cp = 1; cp <= 0xFFFD; ++cp) {
        if (cp < 0xD800 || cp > 0xDFFF)
            all.push_back(static_cast<char16_t>(cp));
    }
    all += u"\U00010000\U0001F600\U0010FFFF";
    PropList list;
    list.SetValue("wide", all);
    list.SetValue("narrow", UTF16to8(all));
    // Index 0 holds U+0001, so index 0x20 is U+0021, and 0x2000 characters reach U+2020. That
    // stays below the surrogate pairs at the end, so none is cut in half.
    list.SetValue(UTF16to8(all.substr(0x20, 0x2000)), true);  // as a key
    PropList back;
    utils::ReadPropList(list.OutputAsXMLFragment(), back);
    EXPECT_EQ(back, list);
}

// A list far deeper than any document may be: copying, comparing, assigning and destroying it
// walk it without recursion, and the writer refuses it.
TEST(PropListStoreForms, AHundredThousandLevelsAreCopiedDestroyedAndRefusedByTheWriter) {
    // A hundred times the nesting limit. A walk that made one call per level could run out of
    // stack here.
    constexpr int kDepth = 100000;
    // Held by pointer so that the destructor can be run at a chosen moment, with the reset at the
    // end.
    auto deep = std::make_unique<PropList>(Nested(kDepth));
    {
        PropList copy = *deep;
        EXPECT_EQ(copy, *deep);
        PropList* at = &copy;
        for (int i = 1; i < kDepth; ++i)
            at = at->GetSubList("k");
        at->SetValue("leaf", 2L);
        EXPECT_NE(copy, *deep);  // the copy is deep: the change is at the bottom only
        PropList assigned;
        assigned = copy;
        EXPECT_EQ(assigned, copy);
        assigned = Nested(kDepth);  // replaces, and so destroys, a deep list
        EXPECT_EQ(assigned, *deep);
        // A PropValue that owns a deep sub-list has its own copying, comparing and destroying, so
        // these are taken through the same depth. All the lists of this block are destroyed at its
        // closing brace.
        PropValue value(std::make_unique<PropList>(*deep));
        PropValue copiedValue = value;
        EXPECT_EQ(copiedValue, value);
    }
    try {
        UTF8String out;
        utils::WritePropListXML(*deep, out, true);
        FAIL() << "written";
    } catch (Error const& e) {
        EXPECT_EQ(e.GetCode(), errors::kXMLTooDeep) << e.what();
        EXPECT_NE(std::string(e.what()).find("\"k\" cannot be stored: lists nested deeper"),
                  std::string::npos)
            << e.what();
    }
    // From here a deep list is torn down in three ways: by removing its entry, by Clear and by the
    // destructor. It is built anew in between, because the first two leave it empty.
    EXPECT_TRUE(deep->RemoveValue("k"));
    *deep = Nested(kDepth);
    deep->Clear();
    *deep = Nested(kDepth);
    deep.reset();
}

}  // namespace
