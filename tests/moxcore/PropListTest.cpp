/*
 * Checks the property list in memory and its XML form: typed access, deep copying, the exact bytes
 * written, the liberties accepted on reading and the refusal of bad input. Lists are written and
 * read back so that writer and reader check each other, while literal documents tie both to a
 * fixed format. Bad input comes from two tables, one with its text inline and one naming corpus
 * files. Their cases check the error's group, code and message, and that the list being read into
 * is left unchanged.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <set>

#include "platform/moxcore/Error.h"
#include "platform/moxcore/PropList.h"
#include "platform/moxcore/PropListXML.h"

using namespace moxcore;
using proplist::utils::ReadPropList;

namespace {

// Writes the list as a fragment and reads that into a fresh list. An error from either half passes
// through to the caller, which the nesting test relies on.
PropList RoundTrip(PropList const& list) {
    PropList back;
    ReadPropList(list.OutputAsXMLFragment(), back);
    return back;
}

TEST(PropList, TypedValuesAreKeptApart) {
    PropList list;
    // The kind of an entry is fixed by the C++ type passed in. GetValue succeeds only for a
    // variable of the same kind and converts nothing, so a long is not handed out as a float.
    list.SetValue("n", 5L);
    long asLong = 0;
    // The starting values -1 and "untouched" show that a failed GetValue leaves its output
    // variable alone.
    float asFloat = -1;
    UTF8String asString = "untouched";
    EXPECT_TRUE(list.GetValue("n", asLong));
    EXPECT_EQ(asLong, 5);
    EXPECT_FALSE(list.GetValue("n", asFloat));
    EXPECT_EQ(asFloat, -1);
    EXPECT_FALSE(list.GetValue("missing", asString));
    EXPECT_EQ(asString, "untouched");

    list.SetValue("n", UTF16String(u"now text"));  // overwrites across kinds
    EXPECT_FALSE(list.GetValue("n", asLong));
    UTF16String text;
    EXPECT_TRUE(list.GetValue("n", text));
    EXPECT_EQ(text, u"now text");
    // The text took the place of the number under the same key, so there is still one entry.
    EXPECT_EQ(list.Size(), 1u);

    unsigned long id = 0;
    // 4294967295 is the largest unsigned 32-bit value, so it is still accepted.
    list.SetValue("id", 4294967295UL);
    EXPECT_TRUE(list.GetValue("id", id));
    EXPECT_EQ(id, 4294967295UL);
    EXPECT_FALSE(list.GetValue("id", asLong));  // unsigned is its own kind

    // 4294967296 is one past the largest 32-bit value, so SetValue throws instead of cutting it
    // down. In the vector only the second element is out of range, yet the whole vector is
    // refused, and neither attempt leaves an entry behind.
    EXPECT_THROW(list.SetValue("big", 4294967296L), Error);
    EXPECT_THROW(list.SetValue("big", std::vector<long>{1, -4294967296L}), Error);
    EXPECT_FALSE(list.HasKey("big"));

    EXPECT_TRUE(list.RemoveValue("n"));
    // A second removal finds nothing and reports that by returning false, without throwing.
    EXPECT_FALSE(list.RemoveValue("n"));
    // Null covers two cases: the key holds another kind of value, as here, or there is no such
    // key.
    EXPECT_EQ(list.GetSubList("id"), nullptr);
    EXPECT_EQ(list.GetSubList("absent"), nullptr);
}

TEST(PropList, SubListsAreOwnedIteratedInKeyOrderAndCopiedDeeply) {
    PropList list;
    // The pointer leads to the sub-list stored inside the parent, so what is set through it
    // becomes part of the parent. The parent keeps ownership and the caller must not delete it.
    PropList* sub = list.NewSubList("b");
    sub->SetValue("x", true);
    list.SetValue("a", 1L);
    list.SetValue("C", 2L);  // upper case sorts first in byte order
    std::vector<UTF8String> keys;
    for (auto const& entry : list)
        keys.push_back(entry.first);
    // The keys went in as b, a, C, so this order cannot come from insertion.
    EXPECT_EQ(keys, (std::vector<UTF8String>{"C", "a", "b"}));

    PropList copy = list;
    // If the copy shared its sub-list with the original, this would turn the original's x false as
    // well.
    copy.GetSubList("b")->SetValue("x", false);
    bool x = false;
    EXPECT_TRUE(list.GetSubList("b")->GetValue("x", x));
    EXPECT_TRUE(x);
    EXPECT_NE(copy, list);

    // A new sub-list replaces whatever the key held.
    list.NewSubList("a");
    // The key held a long until now, for which GetSubList gave null.
    EXPECT_NE(list.GetSubList("a"), nullptr);
    EXPECT_TRUE(list.GetSubList("a")->IsEmpty());
}

// Every value kind, nested lists and characters that need escaping, against the exact bytes.
TEST(PropListXML, GoldenOutputAndReadBack) {
    PropList list;
    list.SetValue("Alpha", true);
    list.SetValue("Beta", -5L);
    list.SetValue("Gamma", 4294967295UL);
    // A tenth has no exact float, yet the text must be the short 0.1 and not the longer decimal
    // expansion of the stored value.
    list.SetValue("Delta", 0.1f);
    // Quotes, the tab and both line-end characters are escaped in text as well. A raw CR LF would
    // come back as a single LF under XML's line-end rules.
    list.SetValue("Eps", "a&b<c>\"d'\te\r\nf");
    // UTF-16 text goes out as UTF-8: U+00DC becomes the bytes C3 9C, and the surrogate pair for
    // U+1F600 becomes F0 9F 98 80.
    list.SetValue("Name", UTF16String(u"\u00DCn\u00EF \U0001F600"));
    // With no text to go by, only the element name says that this is a UTF-16 string, and it has
    // to read back as that kind.
    list.SetValue("Empty", UTF16String());
    list.SetValue("Longs", std::vector<long>{1, -2});
    list.SetValue("Strs", std::vector<UTF8String>{"x", ""});
    // An empty vector has no element to show its kind. The type given at the head of the array
    // carries it, which is why each array is written with one.
    list.SetValue("UStrs", std::vector<UTF16String>{});
    list.SetValue("lower", false);
    PropList* sub = list.NewSubList("Sub");
    // Written as 329 without a decimal point. The float element, not the look of the number, keeps
    // it from being read as an integer.
    sub->SetValue("Place", 329.0f);
    // An empty sub-list is still an entry, written as an opening and a closing tag with nothing
    // between them.
    sub->NewSubList("Deeper");

    // The pairs stand in byte order of their keys, not in the order they were set: Delta, Empty
    // and Eps come before Gamma, and lower comes last because lower-case letters follow the
    // upper-case ones. Within Sub the same holds, so Deeper precedes Place. A change to any of
    // these lines is a change of the stored format.
    char const* const lines[] = {
        "<?xml version='1.0'?>",
        "<prop.map version='4'>",
        "<prop.list>",
        "<prop.pair>",
        "<key>Alpha</key>",
        "<true/>",
        "</prop.pair>",
        "<prop.pair>",
        "<key>Beta</key>",
        "<int type='signed' size='32'>-5</int>",
        "</prop.pair>",
        "<prop.pair>",
        "<key>Delta</key>",
        "<float>0.1</float>",
        "</prop.pair>",
        "<prop.pair>",
        "<key>Empty</key>",
        "<ustring></ustring>",
        "</prop.pair>",
        "<prop.pair>",
        "<key>Eps</key>",
        "<string>a&amp;b&lt;c&gt;&quot;d&apos;&#9;e&#13;&#10;f</string>",
        "</prop.pair>",
        "<prop.pair>",
        "<key>Gamma</key>",
        "<int type='unsigned' size='32'>4294967295</int>",
        "</prop.pair>",
        "<prop.pair>",
        "<key>Longs</key>",
        "<array>",
        "<array.type>",
        "<int type='signed' size='32'></int>",
        "</array.type>",
        "<int type='signed' size='32'>1</int>",
        "<int type='signed' size='32'>-2</int>",
        "</array>",
        "</prop.pair>",
        "<prop.pair>",
        "<key>Name</key>",
        "<ustring>\xC3\x9Cn\xC3\xAF \xF0\x9F\x98\x80</ustring>",
        "</prop.pair>",
        "<prop.pair>",
        "<key>Strs</key>",
        "<array>",
        "<array.type>",
        "<string></string>",
        "</array.type>",
        "<string>x</string>",
        "<string></string>",
        "</array>",
        "</prop.pair>",
        "<prop.pair>",
        "<key>Sub</key>",
        "<prop.list>",
        "<prop.pair>",
        "<key>Deeper</key>",
        "<prop.list>",
        "</prop.list>",
        "</prop.pair>",
        "<prop.pair>",
        "<key>Place</key>",
        "<float>329</float>",
        "</prop.pair>",
        "</prop.list>",
        "</prop.pair>",
        "<prop.pair>",
        "<key>UStrs</key>",
        "<array>",
        "<array.type>",
        "<ustring></ustring>",
        "</array.type>",
        "</array>",
        "</prop.pair>",
        "<prop.pair>",
        "<key>lower</key>",
        "<false/>",
        "</prop.pair>",
        "</prop.list>",
        "</prop.map>",
    };
    // Line ends are added here because each line closes with CR LF, the last one included.
    UTF8String expected;
    for (char const* line : lines)
        expected += UTF8String(line) + "\r\n";

    UTF8String document;
    proplist::utils::WritePropListXML(list, document, /*withDeclaration=*/true);
    EXPECT_EQ(document, expected);
    // The fragment is the same without the declaration line.
    EXPECT_EQ("<?xml version='1.0'?>\r\n" + list.OutputAsXMLFragment(), expected);

    // Equal bytes alone would not show that the reader understands them, so the document and the
    // fragment are each read back too.
    PropList back;
    ReadPropList(document, back);
    EXPECT_EQ(back, list);
    EXPECT_EQ(RoundTrip(list), list);
}

// Each text is the shortest decimal that still reads back to the same float. One third needs the
// eight digits of 0.33333334, while the smallest subnormal comes down to 1e-45 because no other
// float lies nearer to that. Very large and very small values use an exponent, and the sign of a
// negative zero is kept.
TEST(PropListXML, FloatsRoundTripExactlyWithShortestText) {
    struct Case {
        float value;
        char const* text;
    } const cases[] = {
        {0.0f, "0"},
        {-0.0f, "-0"},
        {18.0f, "18"},
        {0.25f, "0.25"},
        {0.1f, "0.1"},
        {1.0f / 3.0f, "0.33333334"},
        {FLT_MAX, "3.4028235e+38"},
        {FLT_TRUE_MIN, "1e-45"},
        {FLT_MIN, "1.1754944e-38"},
        {123456.79f, "123456.79"},
    };
    for (auto const& c : cases) {
        PropList list;
        list.SetValue("f", c.value);
        UTF8String const xml = list.OutputAsXMLFragment();
        // The tags around the text pin all of it. Searching for a bare 18 would also accept 18.0
        // or 180.
        EXPECT_NE(xml.find(std::string("<float>") + c.text + "</float>"), std::string::npos)
            << c.text << " in " << xml;
        float back = 1234;
        ASSERT_TRUE(RoundTrip(list).GetValue("f", back));
        // The bits are compared because 0 and -0 are equal under ==, so a lost sign would pass
        // unnoticed.
        EXPECT_EQ(std::memcmp(&back, &c.value, sizeof back), 0) << c.text;
    }
}

TEST(PropListXML, ReadsTheUsualFreedomsOfXML) {
    // Indentation, LF line ends, empty-element tags, entries out of order, CDATA.
    char const* text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<prop.map version=\"4\">\n"
        "  <prop.list>\n"
        "    <prop.pair><key>z</key><string/></prop.pair>\n"
        "    <prop.pair><key>a</key><int type=\"signed\" size=\"32\"> 12 </int></prop.pair>\n"
        "    <prop.pair><key>c</key><ustring><![CDATA[<raw>]]></ustring></prop.pair>\n"
        "    <prop.pair><key>w</key><string>   </string></prop.pair>\n"
        "    <prop.pair><key>m</key><string>a<!-- note --><![CDATA[<b>]]>c</string></prop.pair>\n"
        "    <prop.pair><key>t</key><true> </true></prop.pair>\n"
        "  </prop.list>\n"
        "</prop.map>\n";
    // Blanks count differently by place: between elements they are layout, around a number they
    // are dropped, so that " 12 " gives 12, in an element for true they are ignored, and in a
    // string they are the value.
    PropList list;
    ReadPropList(text, list);
    long a = 0;
    // A starting value other than the empty string shows that the empty-element tag really stores
    // an empty string.
    UTF8String z = "x", w;
    UTF16String c;
    EXPECT_TRUE(list.GetValue("a", a));
    EXPECT_EQ(a, 12);
    EXPECT_TRUE(list.GetValue("z", z));
    EXPECT_EQ(z, "");
    EXPECT_TRUE(list.GetValue("c", c));
    // Inside CDATA the angle brackets are plain text and open no element.
    EXPECT_EQ(c, u"<raw>");
    EXPECT_TRUE(list.GetValue("w", w));
    EXPECT_EQ(w, "   ");  // whitespace-only text is a value, not layout
    UTF8String m;
    EXPECT_TRUE(list.GetValue("m", m));
    EXPECT_EQ(m, "a<b>c");  // text around a comment and a CDATA section is one value
    bool t = false;
    EXPECT_TRUE(list.GetValue("t", t));
    EXPECT_TRUE(t);
    // The document gives z first, but entries are ordered by key whatever order they are read in.
    EXPECT_EQ(list.begin()->first, "a");
}

// What XML allows around the stored form is read: a UTF-8 byte-order mark, a full
// declaration, comments and processing instructions where XML puts them, references of every
// kind (the control characters' too) in text and in attribute values.
TEST(PropListXML, ReadsWhatXMLAllowsAroundTheStoredForm) {
    // The first three bytes are the UTF-8 byte-order mark. They must be skipped before the
    // declaration is looked for, as a declaration counts only at the very start. The map version
    // is given as character reference 52, the digit 4, and the type of n starts with reference
    // 117, the letter u, so references in attribute values have to be resolved before those values
    // are compared.
    char const* text =
        "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?>\r\n"
        "<!-- before -->\r\n"
        "<?app before?>\r\n"
        "<prop.map version='&#52;'>\r\n"
        "<prop.list><?app inside?>\r\n"
        "<!-- between - pairs -->\r\n"
        "<prop.pair><key>a&#x26;b</key><string>&lt;&gt;&amp;&quot;&apos;&#65;&#x42;&#x1F600;"
        "</string></prop.pair>\r\n"
        "<prop.pair><key>c</key><string>&#1;&#x1f;&#9;&#127;] ]] > ]]</string></prop.pair>\r\n"
        "<prop.pair><key>n</key><int type='&#117;nsigned' size=\"32\">&#52;2</int></prop.pair>\r\n"
        "<prop.pair><key>t</key><true><!-- nothing --></true></prop.pair>\r\n"
        "<prop.pair><key>x</key><string>a<?app y?>b</string></prop.pair>\r\n"
        "</prop.list>\r\n"
        "</prop.map>\r\n"
        "<!-- after -->\r\n";
    PropList list;
    ReadPropList(text, list);
    UTF8String ab, c, x;
    EXPECT_TRUE(list.GetValue("a&b", ab));
    // Decimal 65 is A and hexadecimal 42 is B, and 1F600 turns into four bytes of UTF-8. The key
    // was written with reference 26 in hexadecimal, an ampersand, and is looked up in its resolved
    // form.
    EXPECT_EQ(ab, "<>&\"'AB\xF0\x9F\x98\x80");
    EXPECT_TRUE(list.GetValue("c", c));
    // Closing brackets are ordinary text as long as two of them are not followed directly by a
    // greater-than sign. The blank in the middle and the end of the text keep that from happening.
    EXPECT_EQ(c, "\x01\x1F\t\x7F] ]] > ]]");
    unsigned long n = 0;
    EXPECT_TRUE(list.GetValue("n", n));
    // Reference 52 is the digit 4, and the plain 2 after it makes 42.
    EXPECT_EQ(n, 42u);
    bool t = false;
    EXPECT_TRUE(list.GetValue("t", t));
    EXPECT_TRUE(t);
    EXPECT_TRUE(list.GetValue("x", x));
    // The processing instruction is dropped, and the text on both sides of it joins into one
    // value.
    EXPECT_EQ(x, "ab");
}

UTF8String Document(UTF8String const& pairs) {
    return "<?xml version='1.0'?>\r\n<prop.map version='4'>\r\n<prop.list>\r\n" + pairs +
           "</prop.list>\r\n</prop.map>\r\n";
}

UTF8String Pair(UTF8String const& key, UTF8String const& value) {
    return "<prop.pair>\r\n<key>" + key + "</key>\r\n" + value + "\r\n</prop.pair>\r\n";
}

TEST(PropListXML, BadInputRaisesTheCoreErrorNamingProblemAndLine) {
    // The codes sort the faults: kXMLMalformed is for text refused as XML, kXMLUnexpected for
    // elements, attributes, keys or text that do not fit the stored form, and kXMLBadValue for a
    // number whose text cannot be taken.
    struct Case {
        // The truncated case keeps 60 characters, which is 23 + 24 + 13, just the three opening
        // lines of Document with their line ends. The map and the list are thus left open and no
        // pair has begun.
        char const* name;
        // A string object and not a pointer, because some cases contain zero bytes, at which a
        // plain C string would end.
        UTF8String text;
        // The numeric cases sit just past the limits: 2147483648 is one more than the largest
        // signed 32-bit value, -1 is one below the smallest unsigned one, and 1e39 is above the
        // largest float, about 3.4e38. The digits far beyond any integer type must be reported as
        // out of range too, not wrapped round.
        long code;
        char const* messagePart;
    } const cases[] = {
        {"empty text", "", errors::kXMLMalformed, "line 1"},
        {"not xml", "hello", errors::kXMLMalformed, "Malformed"},
        {"truncated", Document(Pair("a", "<true/>")).substr(0, 60), errors::kXMLMalformed,
         "Malformed"},
        {"wrong root", "<prop.list></prop.list>", errors::kXMLUnexpected, "<prop.list>"},
        {"wrong version", "<prop.map version='5'><prop.list/></prop.map>", errors::kXMLUnexpected,
         "version \"5\""},
        {"no list", "<prop.map version='4'></prop.map>", errors::kXMLUnexpected, "without"},
        {"unknown element", Document(Pair("a", "<double>1</double>")), errors::kXMLUnexpected,
         "line 6: unknown element <double>"},
        {"int with garbage", Document(Pair("n", "<int type='signed' size='32'>12x</int>")),
         errors::kXMLBadValue, "line 6: bad signed integer value \"12x\""},
        {"empty int", Document(Pair("n", "<int type='signed' size='32'></int>")),
         errors::kXMLBadValue, "bad signed integer"},
        {"int too big", Document(Pair("n", "<int type='signed' size='32'>2147483648</int>")),
         errors::kXMLBadValue, "out of 32-bit range"},
        {"int far too big",
         Document(Pair("n", "<int type='signed' size='32'>99999999999999999999999</int>")),
         errors::kXMLBadValue, "out of 32-bit range"},
        {"negative unsigned", Document(Pair("n", "<int type='unsigned' size='32'>-1</int>")),
         errors::kXMLBadValue, "out of 32-bit range"},
        {"int size 64", Document(Pair("n", "<int type='signed' size='64'>1</int>")),
         errors::kXMLUnexpected, "size \"64\""},
        {"float NaN", Document(Pair("f", "<float>NaN</float>")), errors::kXMLBadValue,
         "bad float value \"NaN\""},
        {"float infinity", Document(Pair("f", "<float>-infinity</float>")), errors::kXMLBadValue,
         "bad float"},
        {"float nan payload", Document(Pair("f", "<float>nan(1)</float>")), errors::kXMLBadValue,
         "bad float"},
        {"float overflow", Document(Pair("f", "<float>1e39</float>")), errors::kXMLBadValue,
         "bad float"},
        {"float comma", Document(Pair("f", "<float>0,5</float>")), errors::kXMLBadValue,
         "bad float"},
        {"pair without key", Document("<prop.pair>\r\n<true/>\r\n</prop.pair>\r\n"),
         errors::kXMLUnexpected, "needs its <key>"},
        {"pair without value", Document("<prop.pair>\r\n<key>a</key>\r\n</prop.pair>\r\n"),
         errors::kXMLUnexpected, "without a value"},
        {"two values", Document(Pair("a", "<true/><false/>")), errors::kXMLUnexpected,
         "after the value"},
        {"duplicate key", Document(Pair("a", "<true/>") + Pair("a", "<false/>")),
         errors::kXMLUnexpected, "line 9: the key \"a\" is given twice"},
        {"text in list", Document("stray"), errors::kXMLUnexpected,
         "line 4: text \"stray\" in <prop.list>"},
        {"text before a key", Document("<prop.pair>\r\n stray <key>a</key><true/></prop.pair>"),
         errors::kXMLUnexpected, "line 5: text \"stray\" in <prop.pair>"},
        {"text after a value", Document(Pair("a", "<true/>after")), errors::kXMLUnexpected,
         "line 6: text \"after\" in <prop.pair>"},
        {"text in an array",
         Document(Pair("l", "<array>x<array.type><string/></array.type></array>")),
         errors::kXMLUnexpected, "text \"x\" in <array>"},
        {"bool with content", Document(Pair("b", "<true>yes</true>")), errors::kXMLUnexpected,
         "with content"},
        {"array without type", Document(Pair("l", "<array><string>x</string></array>")),
         errors::kXMLUnexpected, "without its <array.type>"},
        {"array of bools", Document(Pair("l", "<array><array.type><true/></array.type></array>")),
         errors::kXMLUnexpected, "an array of <true>"},
        {"mixed array",
         Document(
             Pair("l", "<array><array.type><string/></array.type><ustring>x</ustring></array>")),
         errors::kXMLUnexpected, "<ustring> in an array of <string>"},
        {"unknown attribute", Document(Pair("s", "<string lang='en'>x</string>")),
         errors::kXMLUnexpected, "attribute lang"},
        {"second root", "<prop.map version='4'><prop.list/></prop.map><prop.map/>",
         errors::kXMLUnexpected, "second document element"},
        {"text before the document element", "words <prop.map version='4'><prop.list/></prop.map>",
         errors::kXMLMalformed, "line 1: text before the document element"},
        {"CDATA after the document element",
         "<prop.map version='4'><prop.list/></prop.map><![CDATA[x]]>", errors::kXMLMalformed,
         "text after the document element"},
        {"declaration after blanks", " <?xml version='1.0'?><prop.map version='4'/>",
         errors::kXMLMalformed, "not at the start"},
        {"declaration without version", "<?xml encoding='UTF-8'?><prop.map version='4'/>",
         errors::kXMLMalformed, "encoding out of place in the XML declaration"},
        {"declaration out of order",
         "<?xml version='1.0' standalone='yes' encoding='UTF-8'?><prop.map version='4'/>",
         errors::kXMLMalformed, "encoding out of place"},
        {"declaration inside", Document("<?xml version='1.0'?>"), errors::kXMLMalformed,
         "line 4: Error parsing document declaration"},
        {"comment ending in a hyphen", Document("<!-- x --->"), errors::kXMLMalformed,
         "line 4: \"--\" inside a comment"},
        {"bad comment in a bool", Document(Pair("b", "<true><!-- -- --></true>")),
         errors::kXMLMalformed, "inside a comment"},
        {"bad comment in a value", Document(Pair("s", "<string>a<!-- -- -->b</string>")),
         errors::kXMLMalformed, "inside a comment"},
        {"undefined entity after a comment",
         Document(Pair("s", "<string>a<!-- c -->&bogus;</string>")), errors::kXMLMalformed,
         "line 6: the reference &bogus; to an undefined entity"},
        {"reference on a later line of a value",
         Document(Pair("s", "<string>a\r\nb\r\n&</string>")), errors::kXMLMalformed,
         "line 8: \"&\" that starts no reference"},
        {"reference after CR line ends",
         "<prop.map version='4'>\r<prop.list>\r<prop.pair><key>a</key><string>&</string>"
         "</prop.pair></prop.list></prop.map>",
         errors::kXMLMalformed, "line 3: \"&\" that starts no reference"},
        {"empty character reference", Document(Pair("s", "<string>&#;</string>")),
         errors::kXMLMalformed, "\"&#;\" that is not a character reference"},
        {"huge character reference",
         Document(Pair("s", "<string>&#99999999999999999999;</string>")), errors::kXMLMalformed,
         "to a character XML does not allow"},
        {"reference to NUL in an attribute", Document(Pair("n", "<int type='signed&#0;'>1</int>")),
         errors::kXMLMalformed, "the reference &#0; to a character XML does not allow"},
        {"ampersand in the map version", "<prop.map version='&'><prop.list/></prop.map>",
         errors::kXMLMalformed, "\"&\" that starts no reference"},
        {"raw escape character", Document(Pair("s", "<string>\x1B[0m</string>")),
         errors::kXMLMalformed, "line 6: the character U+001B, which XML does not allow"},
        {"raw NUL", Document(Pair("s", UTF8String("<string>a\0b</string>", 16))),
         errors::kXMLMalformed, "line 6: the character U+0000"},
        {"UTF-32 byte-order mark", UTF8String("\0\0\xFE\xFF<prop.map/>", 14), errors::kXMLMalformed,
         "line 1: a UTF-32 byte-order mark"},
        {"not UTF-8 in a key", Document(Pair("\x80", "<true/>")), errors::kXMLMalformed,
         "line 5: bytes that are not UTF-8"},
        {"not UTF-8 in an element name", Document(Pair("k", "<tr\xFFue/>")), errors::kXMLMalformed,
         "line 6: bytes that are not UTF-8"},
    };
    for (auto const& c : cases) {
        PropList list;
        // An entry to begin with, so that a read which emptied the list before failing would be
        // noticed.
        list.SetValue("before", true);
        try {
            ReadPropList(c.text, list);
            ADD_FAILURE() << c.name << ": no error";
        } catch (Error const& e) {
            EXPECT_EQ(e.GetGroup(), errors::kCoreGroup) << c.name;
            // The group and the code are what a caller can branch on, so they are compared
            // exactly, unlike the message.
            EXPECT_EQ(e.GetCode(), c.code) << c.name << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find(c.messagePart), std::string::npos)
                << c.name << ": " << e.what();
        }
        // A failed read leaves the list as it was.
        EXPECT_EQ(list.Size(), 1u) << c.name;
        // The size alone would not do, since a list that had swapped this entry for one from the
        // document would also hold 1. In the duplicate key case a whole pair has been read before
        // the fault appears, so what is parsed must not reach the caller's list until the document
        // is accepted.
        EXPECT_TRUE(list.HasKey("before")) << c.name;
    }
}

TEST(PropListXML, DeepNestingIsAnErrorNotAStackOverflow) {
    // A thousand times the nesting limit, so a reader that went one call deeper per level without
    // a check would overrun the stack.
    constexpr int kDepth = 1000000;
    UTF8String text = "<prop.map version='4'>";
    // Asking for some 56 million bytes at once keeps the text from being copied again and again
    // while it grows.
    text.reserve(static_cast<std::size_t>(kDepth) * 56);
    for (int i = 0; i < kDepth; ++i)
        text += "<prop.list><prop.pair><key>k</key>";
    // An empty list ends the chain and the loop after it closes each level, so the document is
    // well formed and its depth is the one thing wrong with it.
    text += "<prop.list/>";
    for (int i = 0; i < kDepth; ++i)
        text += "</prop.pair></prop.list>";
    text += "</prop.map>";
    PropList list;
    try {
        ReadPropList(text, list);
        FAIL() << "no error";
    } catch (Error const& e) {
        EXPECT_EQ(e.GetCode(), errors::kXMLTooDeep) << e.what();
    }
    // None of the outer levels read before the limit was met may be left in the list.
    EXPECT_TRUE(list.IsEmpty());

    // The limit itself is still read.
    PropList deep;
    // The pointer moves down one level per step. The outer list counts as the first level, so
    // kMaxNesting - 1 steps end exactly on the limit, where the leaf makes sure that the innermost
    // list is really read back.
    PropList* at = &deep;
    for (int i = 1; i < proplist::utils::kMaxNesting; ++i)
        at = at->NewSubList("k");
    at->SetValue("leaf", 1L);
    EXPECT_EQ(RoundTrip(deep), deep);
    at->NewSubList("k");  // one more level is past the limit
    // Either half of RoundTrip may raise this error. The test asks only that a list past the limit
    // does not get through.
    EXPECT_THROW(RoundTrip(deep), Error);
}

// Each file of the corpus holds one fault, named on a line of its own; each is refused with
// the core error naming the problem and its line, and the list read into stays as it was.
TEST(PropListXML, EveryCorpusFileIsRefusedNamingProblemAndLine) {
    // The same scheme as the inline table, with the text taken from a file, so these faults also
    // pass through LoadPropList and have to come out of it with their code and line intact.
    struct Case {
        char const* file;
        long code;
        // Several rows sit on the edge of what a reference may name: 1114112 is hexadecimal
        // 110000, one past the last code point U+10FFFF, while FFFE is a noncharacter and D800 a
        // surrogate. The reference written with a capital X fails for its spelling, as XML allows
        // only the small x there.
        char const* messagePart;
    } const cases[] = {
        {"bare-ampersand.xml", errors::kXMLMalformed, "line 6: \"&\" that starts no reference"},
        {"cdata-end-in-text.xml", errors::kXMLMalformed, "line 6: \"]]>\" in text"},
        {"declaration-not-at-start.xml", errors::kXMLMalformed,
         "line 2: an XML declaration that is not at the start"},
        {"declaration-other-encoding.xml", errors::kXMLMalformed,
         "line 1: the encoding \"ISO-8859-1\" (only UTF-8 is read)"},
        {"declaration-other-version.xml", errors::kXMLMalformed, "line 1: XML version \"1.1\""},
        {"doctype-external.xml", errors::kXMLMalformed, "line 2: a document type declaration"},
        {"doctype-internal-entity.xml", errors::kXMLMalformed,
         "line 2: a document type declaration"},
        {"double-hyphen-in-comment.xml", errors::kXMLMalformed, "line 5: \"--\" inside a comment"},
        {"duplicate-key.xml", errors::kXMLUnexpected, "line 9: the key \"Vis\" is given twice"},
        {"element-after-document-element.xml", errors::kXMLUnexpected,
         "line 6: a second document element <prop.map>"},
        {"float-other-spelling.xml", errors::kXMLBadValue, "line 6: bad float value \"NaN\""},
        {"int-out-of-range.xml", errors::kXMLBadValue,
         "line 6: signed integer value \"4294967296\" out of 32-bit range"},
        {"int-trailing-garbage.xml", errors::kXMLBadValue,
         "line 6: bad signed integer value \"12x\""},
        {"invalid-utf8-encoded-surrogate.xml", errors::kXMLMalformed,
         "line 6: bytes that are not UTF-8"},
        {"invalid-utf8-in-comment.xml", errors::kXMLMalformed, "line 2: bytes that are not UTF-8"},
        {"invalid-utf8-latin1-byte.xml", errors::kXMLMalformed, "line 6: bytes that are not UTF-8"},
        {"invalid-utf8-overlong.xml", errors::kXMLMalformed, "line 6: bytes that are not UTF-8"},
        {"invalid-utf8-truncated.xml", errors::kXMLMalformed, "line 6: bytes that are not UTF-8"},
        {"less-than-in-attribute.xml", errors::kXMLMalformed,
         "line 6: \"<\" in an attribute value"},
        {"mismatched-end-tag.xml", errors::kXMLMalformed, "line 4: Start-end tags mismatch"},
        {"no-document-element.xml", errors::kXMLMalformed, "no document element"},
        {"processing-instruction-after-document-element.xml", errors::kXMLMalformed,
         "line 6: a processing instruction after the document element"},
        {"raw-control-character.xml", errors::kXMLMalformed,
         "line 6: the character U+0001, which XML does not allow"},
        {"raw-noncharacter.xml", errors::kXMLMalformed,
         "line 6: the character U+FFFF, which XML does not allow"},
        {"reference-past-unicode.xml", errors::kXMLMalformed,
         "line 6: the reference &#1114112; to a character XML does not allow"},
        {"reference-to-noncharacter.xml", errors::kXMLMalformed,
         "line 6: the reference &#xFFFE; to a character XML does not allow"},
        {"reference-to-nul.xml", errors::kXMLMalformed,
         "line 6: the reference &#0; to a character XML does not allow"},
        {"reference-to-surrogate.xml", errors::kXMLMalformed,
         "line 6: the reference &#xD800; to a character XML does not allow"},
        {"reference-unterminated.xml", errors::kXMLMalformed,
         "line 6: \"&#65\" that is not a character reference"},
        {"reference-upper-case-x.xml", errors::kXMLMalformed,
         "line 6: \"&#X41;\" that is not a character reference"},
        {"repeated-attribute.xml", errors::kXMLMalformed, "line 6: the attribute type given twice"},
        {"repeated-map-version.xml", errors::kXMLMalformed,
         "line 2: the attribute version given twice"},
        {"text-after-document-element.xml", errors::kXMLMalformed,
         "line 6: text after the document element"},
        {"text-in-list.xml", errors::kXMLUnexpected, "line 4: text \"loose text\" in <prop.list>"},
        {"truncated-element.xml", errors::kXMLMalformed, "line 6:"},
        {"undefined-entity-in-attribute.xml", errors::kXMLMalformed,
         "line 6: the reference &signed; to an undefined entity"},
        {"undefined-entity.xml", errors::kXMLMalformed,
         "line 6: the reference &nbsp; to an undefined entity"},
        {"unknown-value-element.xml", errors::kXMLUnexpected, "line 6: unknown element <double>"},
        {"utf16-byte-order-mark.xml", errors::kXMLMalformed, "line 1: a UTF-16 byte-order mark"},
        {"utf16be-byte-order-mark.xml", errors::kXMLMalformed, "line 1: a UTF-16 byte-order mark"},
        {"wrong-map-version.xml", errors::kXMLUnexpected,
         "line 2: <prop.map> of version \"3\" (4 is read)"},
    };
    namespace fs = std::filesystem;
    // MOX_TEST_CORPUS_DIR has to be defined at compile time as the path of the folder that
    // contains proplist.
    fs::path const folder = fs::path(MOX_TEST_CORPUS_DIR) / "proplist";
    std::set<std::string> listed;
    for (auto const& c : cases) {
        // Collects the names for the check in the other direction after the loop. A row whose file
        // does not exist fails within the loop, because the load then raises kFileNotFound and not
        // the code expected.
        listed.insert(c.file);
        PropList list;
        list.SetValue("before", true);
        try {
            proplist::utils::LoadPropList((folder / c.file).string(), list);
            ADD_FAILURE() << c.file << ": read without error";
        } catch (Error const& e) {
            EXPECT_EQ(e.GetGroup(), errors::kCoreGroup) << c.file;
            EXPECT_EQ(e.GetCode(), c.code) << c.file << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find(c.messagePart), std::string::npos)
                << c.file << ": " << e.what();
        }
        EXPECT_EQ(list.Size(), 1u) << c.file;
        EXPECT_TRUE(list.HasKey("before")) << c.file;
    }
    // Every file of the corpus is in the table.
    for (auto const& entry : fs::directory_iterator(folder)) {
        // A file added to the folder without a row above fails the test, so no corpus file goes
        // unchecked. The count is 0 or 1, as a set holds a name at most once.
        EXPECT_EQ(listed.count(entry.path().filename().string()), 1u)
            << entry.path().filename() << " is not in the table";
    }
}

}  // namespace
