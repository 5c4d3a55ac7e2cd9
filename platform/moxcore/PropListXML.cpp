#include "platform/moxcore/PropListXML.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <pugixml.hpp>
#include <sstream>

#include "platform/moxcore/Error.h"

namespace moxcore::proplist::utils {

namespace {

constexpr char kEOL[] = "\r\n";

// True when `s` is exactly the literal; inlined, and never reads past the end of `s` (a
// shorter `s` differs at its terminator at the latest).
template <std::size_t N>
inline bool Is(char const* s, char const (&literal)[N]) {
    for (std::size_t i = 0; i < N; ++i) {
        if (s[i] != literal[i]) {
            return false;
        }
    }
    return true;
}

// The characters XML 1.0 can carry (its production Char).
constexpr bool IsXMLChar(char32_t cp) {
    return cp == 0x9 || cp == 0xA || cp == 0xD || (cp >= 0x20 && cp <= 0xD7FF) ||
           (cp >= 0xE000 && cp <= 0xFFFD) || (cp >= 0x10000 && cp <= 0x10FFFF);
}

// The control characters below U+0020 other than tab, LF and CR: XML 1.0 cannot carry them,
// and the stored form writes and reads them as character references (as XML 1.1 does).
constexpr bool IsReferencedControl(char32_t cp) {
    return cp >= 0x1 && cp < 0x20 && !IsXMLChar(cp);
}

// Upper-case hexadecimal of at least `digits` digits.
UTF8String Hex(std::uint32_t value, int digits) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%0*X", digits, static_cast<unsigned>(value));
    return buffer;
}

// "U+0000" for a code point.
UTF8String CodePointName(char32_t cp) {
    return "U+" + Hex(cp, 4);
}

constexpr std::uint32_t kPositiveNaN = 0x7FC00000;  // the bits "nan" stands for
constexpr std::uint32_t kNegativeNaN = 0xFFC00000;  // the bits "-nan" stands for

std::uint32_t FloatBits(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

float FloatFromBits(std::uint32_t bits) {
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// ---------------------------------------------------------------------------------------------
// Writing

// A text the stored form cannot hold: what is wrong with it, or null when nothing is.
struct TextFlaw {
    char const* reason = nullptr;
    char32_t cp = 0;
};

// Appends `text` escaped (see PropListXML.h); on a flaw appends part of it and says what it is.
TextFlaw AppendEscaped(UTF8String& out, std::string_view text) {
    auto const* s = reinterpret_cast<unsigned char const*>(text.data());
    std::size_t const n = text.size();
    std::size_t run = 0;  // start of the pending run of characters that need no escape
    std::size_t i = 0;
    while (i < n) {
        unsigned char const c = s[i];
        if (c >= 0x80) {
            char32_t cp = 0;
            std::size_t const length = DecodeUTF8Sequence(s + i, n - i, cp);
            if (cp == kNotUTF8)
                return {"bytes that are not UTF-8", 0};
            if (!IsXMLChar(cp))
                return {"the character @1, which XML cannot carry", cp};
            i += length;
            continue;
        }
        char const* entity = nullptr;
        switch (c) {
            case '&':
                entity = "&amp;";
                break;
            case '<':
                entity = "&lt;";
                break;
            case '>':
                entity = "&gt;";
                break;
            case '"':
                entity = "&quot;";
                break;
            case '\'':
                entity = "&apos;";
                break;
            case 0:
                return {"the character @1, which XML cannot carry", 0};
            default:
                if (c >= 0x20 && c != 0x7F) {
                    ++i;
                    continue;
                }
        }
        out.append(text.data() + run, i - run);
        if (entity) {
            out.append(entity);
        } else {
            out.append("&#");
            out.append(std::to_string(c));
            out.push_back(';');
        }
        run = ++i;
    }
    out.append(text.data() + run, n - run);
    return {};
}

void AppendLong(UTF8String& out, long long value) {
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

class Writer {
public:
    explicit Writer(UTF8String& out) : mOut(out) {}

    // `depth` counts the lists from the document's own, which is 1.
    void WriteList(PropList const& list, int depth) {
        mOut.append("<prop.list>\r\n");
        for (auto const& [key, value] : list) {
            mOut.append("<prop.pair>\r\n<key>");
            if (TextFlaw const flaw = AppendEscaped(mOut, key); flaw.reason) {
                CannotStore(key, "its key holds @2", flaw);
            }
            mOut.append("</key>\r\n");
            WriteValue(key, value, depth);
            mOut.append("</prop.pair>\r\n");
        }
        mOut.append("</prop.list>\r\n");
    }

private:
    [[noreturn]] static void CannotStore(UTF8String const& key, char const* reason,
                                         TextFlaw const& flaw = {}, UTF8String const& detail = {},
                                         long code = errors::kXMLBadValue) {
        UTF16String text = UTF8to16(reason);
        UTF16String flawText;
        if (flaw.reason) {
            flawText = UTF8to16(flaw.reason);
            ReplaceInString(flawText, std::vector<UTF16String>{UTF16String(),
                                                               UTF8to16(CodePointName(flaw.cp))});
        }
        ReplaceInString(text, std::vector<UTF16String>{UTF16String(), UTF8to16(detail), flawText});
        // The key as a message can show it: invalid bytes and control characters as U+FFFD.
        UTF16String shownKey = UTF8to16(key);
        for (char16_t& c : shownKey) {
            if (c < 0x20 || c == 0x7F)
                c = 0xFFFD;
        }
        ThrowError(errors::kLevel,
                   "$$$/mox/proplist/Error/CannotStore=The entry \"@0\" cannot be stored: @1.",
                   errors::kCoreGroup, code, {shownKey, text});
    }

    void WriteText(UTF8String const& key, char const* tag, std::string_view text) {
        mOut.push_back('<');
        mOut.append(tag);
        mOut.push_back('>');
        if (TextFlaw const flaw = AppendEscaped(mOut, text); flaw.reason) {
            CannotStore(key, "its text holds @2", flaw);
        }
        mOut.append("</");
        mOut.append(tag);
        mOut.append(">\r\n");
    }

    void WriteSigned(UTF8String const& key, long long value) {
        if (value < std::numeric_limits<std::int32_t>::min() ||
            value > std::numeric_limits<std::int32_t>::max()) {
            CannotStore(key, "the value @1 does not fit in 32 bits", {}, std::to_string(value));
        }
        mOut.append("<int type='signed' size='32'>");
        AppendLong(mOut, value);
        mOut.append("</int>\r\n");
    }

    // The shortest decimal text that reads back exactly; "inf", "-inf", "nan" and "-nan" for
    // the values without one.
    void WriteFloat(UTF8String const& key, float value) {
        mOut.append("<float>");
        if (std::isnan(value)) {
            std::uint32_t const bits = FloatBits(value);
            if (bits == kPositiveNaN) {
                mOut.append("nan");
            } else if (bits == kNegativeNaN) {
                mOut.append("-nan");
            } else {
                CannotStore(key, "it is a NaN with a payload (bits @1), which has no text", {},
                            Hex(bits, 8));
            }
        } else {
            char buffer[32];
            auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
            mOut.append(buffer, result.ptr);
        }
        mOut.append("</float>\r\n");
    }

    template <typename Item, typename Fn>
    void WriteArray(char const* typeElement, std::vector<Item> const& items, Fn writeItem) {
        mOut.append("<array>\r\n<array.type>\r\n");
        mOut.append(typeElement);
        mOut.append("</array.type>\r\n");
        for (auto const& item : items)
            writeItem(item);
        mOut.append("</array>\r\n");
    }

    void WriteValue(UTF8String const& key, PropValue const& value, int depth) {
        auto const& s = value.GetStorage();
        switch (value.GetKind()) {
            case PropKind::kBool:
                mOut.append(std::get<bool>(s) ? "<true/>\r\n" : "<false/>\r\n");
                break;
            case PropKind::kLong:
                WriteSigned(key, std::get<std::int32_t>(s));
                break;
            case PropKind::kUnsigned:
                mOut.append("<int type='unsigned' size='32'>");
                AppendLong(mOut, std::get<std::uint32_t>(s));
                mOut.append("</int>\r\n");
                break;
            case PropKind::kFloat:
                WriteFloat(key, std::get<float>(s));
                break;
            case PropKind::kUTF8String:
                WriteText(key, "string", std::get<UTF8String>(s));
                break;
            case PropKind::kUTF16String:
                WriteText(key, "ustring", UTF16to8(std::get<UTF16String>(s)));
                break;
            case PropKind::kLongList:
                WriteArray("<int type='signed' size='32'></int>\r\n",
                           std::get<std::vector<long>>(s),
                           [this, &key](long v) { WriteSigned(key, v); });
                break;
            case PropKind::kUTF8StringList:
                WriteArray("<string></string>\r\n", std::get<std::vector<UTF8String>>(s),
                           [this, &key](UTF8String const& v) { WriteText(key, "string", v); });
                break;
            case PropKind::kUTF16StringList:
                WriteArray(
                    "<ustring></ustring>\r\n", std::get<std::vector<UTF16String>>(s),
                    [this, &key](UTF16String const& v) { WriteText(key, "ustring", UTF16to8(v)); });
                break;
            case PropKind::kSubList:
                if (depth >= kMaxNesting) {
                    CannotStore(key, "lists nested deeper than @1 levels", {},
                                std::to_string(kMaxNesting), errors::kXMLTooDeep);
                }
                if (PropList const* sub = value.GetSubList()) {
                    WriteList(*sub, depth + 1);
                } else {
                    mOut.append("<prop.list>\r\n</prop.list>\r\n");
                }
                break;
        }
    }

    UTF8String& mOut;
};

// ---------------------------------------------------------------------------------------------
// Reading

enum class Kind { kNone, kInt, kUnsigned, kFloat, kString, kUString, kTrue, kFalse, kArray, kList };

// The index of the first byte at or after `i` that is neither printable ASCII nor a tab, LF
// or CR, or `n`: nearly all of a property list is such bytes, passed over here sixteen at a
// time where the compiler has vectors.
inline std::size_t SkipPlainBytes(unsigned char const* s, std::size_t i, std::size_t n) {
#if defined(__GNUC__) && defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    using Bytes = unsigned char __attribute__((vector_size(16)));
    using Words = std::uint64_t __attribute__((vector_size(16)));
    for (; i + sizeof(Bytes) <= n; i += sizeof(Bytes)) {
        Bytes v;
        std::memcpy(&v, s + i, sizeof v);
        // Each lane all ones where the byte needs a look.
        auto const flagged = (v - 0x20 >= 0x60) & (v != '\t') & (v != '\n') & (v != '\r');
        Words words;
        std::memcpy(&words, &flagged, sizeof words);
        if (words[0] | words[1]) {
            return i + (words[0] ? static_cast<std::size_t>(__builtin_ctzll(words[0])) / 8
                                 : 8 + static_cast<std::size_t>(__builtin_ctzll(words[1])) / 8);
        }
    }
#endif
    for (; i < n; ++i) {
        unsigned char const b = s[i];
        if ((b < 0x20 || b >= 0x80) && b != '\t' && b != '\n' && b != '\r')
            break;
    }
    return i;
}

class Reader {
public:
    explicit Reader(UTF8String const& text) : mText(text) {}

    void Read(PropList& out) {
        CheckCharacters();
        pugi::xml_document doc;
        pugi::xml_parse_result const result =
            doc.load_buffer(mText.data(), mText.size(), kParseOptions, pugi::encoding_utf8);
        if (!result) {
            Malformed(static_cast<std::size_t>(result.offset), result.description());
        }
        pugi::xml_node const map = DocumentElement(doc);
        // The parser works in place on its own copy of the text: where that copy starts tells
        // where any text of the document stands in the file.
        mParsedText = map.name() - Offset(map);
        if (!Is(map.name(), "prop.map")) {
            Fail(map, "the document element is <@1>, not <prop.map>", map.name());
        }
        std::string_view version;
        bool hasVersion = false;
        for (pugi::xml_attribute a = map.first_attribute(); a; a = a.next_attribute()) {
            if (!Is(a.name(), "version")) {
                Fail(map, "unknown attribute @1 of <prop.map>", a.name());
            }
            if (hasVersion)
                RepeatedAttribute(map, a);
            version = AttributeValue(a);
            hasVersion = true;
        }
        if (version != "4") {
            Fail(map, "<prop.map> of version \"@1\" (4 is read)", UTF8String(version));
        }
        pugi::xml_node list;
        for (pugi::xml_node n : ElementChildren(map)) {
            if (list || !Is(n.name(), "prop.list")) {
                Fail(n, "<@1> in <prop.map>, which holds exactly one <prop.list>", n.name());
            }
            list = n;
        }
        if (!list)
            Fail(map, "<prop.map> without a <prop.list>", "");
        PropList result_list;
        ReadList(list, result_list, 1);
        out = std::move(result_list);
    }

private:
    // Whitespace-only text is kept where it is an element's only content (a string of
    // blanks is a value). An element's leading text is stored as the element's own value
    // rather than as a child: about half the nodes of a property list are such texts. The
    // parser keeps the declaration, document type, comments, processing instructions and text
    // outside the document element, so that they can be checked, and leaves references to be
    // resolved and checked here.
    static constexpr unsigned kParseOptions =
        (pugi::parse_default | pugi::parse_ws_pcdata_single | pugi::parse_embed_pcdata |
         pugi::parse_fragment | pugi::parse_declaration | pugi::parse_doctype | pugi::parse_pi |
         pugi::parse_comments) &
        ~pugi::parse_escapes;

    // Every character of the text is UTF-8 that XML allows, and a byte-order mark, if any, is
    // UTF-8's.
    void CheckCharacters() const {
        auto const* s = reinterpret_cast<unsigned char const*>(mText.data());
        std::size_t const n = mText.size();
        if (n >= 2 && ((s[0] == 0xFF && s[1] == 0xFE) || (s[0] == 0xFE && s[1] == 0xFF))) {
            Malformed(0, "a UTF-16 byte-order mark (only UTF-8 is read)");
        }
        if (n >= 4 && s[0] == 0 && s[1] == 0 && s[2] == 0xFE && s[3] == 0xFF) {
            Malformed(0, "a UTF-32 byte-order mark (only UTF-8 is read)");
        }
        for (std::size_t i = SkipPlainBytes(s, 0, n); i < n; i = SkipPlainBytes(s, i, n)) {
            unsigned char const b = s[i];
            if (b < 0x80)
                BadCharacter(i, b);
            char32_t cp = 0;
            std::size_t const length = DecodeUTF8Sequence(s + i, n - i, cp);
            if (cp == kNotUTF8)
                Malformed(i, "bytes that are not UTF-8");
            if (!IsXMLChar(cp))
                BadCharacter(i, cp);
            i += length;
        }
    }

    // The one element at the document's top; around it only comments, blanks, the XML
    // declaration first of all and processing instructions before it.
    pugi::xml_node DocumentElement(pugi::xml_document const& doc) {
        pugi::xml_node map;
        for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling()) {
            switch (n.type()) {
                case pugi::node_element:
                    if (map)
                        Fail(n, "a second document element <@1>", n.name());
                    map = n;
                    break;
                case pugi::node_declaration:
                    // First of all, right after "<?" (and a byte-order mark, if any).
                    if (n != doc.first_child() || Offset(n) != ByteOrderMarkLength() + 2) {
                        Malformed(Offset(n), "an XML declaration that is not at the start");
                    }
                    CheckDeclaration(n);
                    break;
                case pugi::node_pi:
                    if (map) {
                        Malformed(Offset(n), "a processing instruction after the document element");
                    }
                    break;
                case pugi::node_pcdata:
                case pugi::node_cdata:
                    if (n.type() == pugi::node_cdata || !IsBlank(n.value())) {
                        Malformed(SkipBlanks(Offset(n)), map ? "text after the document element"
                                                             : "text before the document element");
                    }
                    break;
                default:
                    CheckMarkup(n);
                    break;
            }
        }
        if (!map)
            Malformed(mText.size(), "no document element");
        return map;
    }

    std::size_t ByteOrderMarkLength() const {
        return mText.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    }

    // The XML declaration: version 1.0, then optionally the encoding UTF-8 and standalone.
    void CheckDeclaration(pugi::xml_node decl) {
        if (!Is(decl.name(), "xml"))
            Malformed(Offset(decl), "a processing instruction named like the XML declaration");
        int next = 0;  // the first of version, encoding, standalone that may still come
        for (pugi::xml_attribute a = decl.first_attribute(); a; a = a.next_attribute()) {
            std::string_view const value = a.value();
            if (next == 0 && Is(a.name(), "version")) {
                if (value != "1.0")
                    Malformed(Offset(decl), "XML version \"@1\" (1.0 is read)", value);
                next = 1;
            } else if (next == 1 && Is(a.name(), "encoding")) {
                if (!EqualsIgnoringASCIICase(UTF8to16(value), u"UTF-8"))
                    Malformed(Offset(decl), "the encoding \"@1\" (only UTF-8 is read)", value);
                next = 2;
            } else if (next >= 1 && next <= 2 && Is(a.name(), "standalone")) {
                if (value != "yes" && value != "no")
                    Malformed(Offset(decl), "standalone \"@1\" in the XML declaration", value);
                next = 3;
            } else {
                Malformed(Offset(decl), "@1 out of place in the XML declaration", a.name());
            }
        }
        if (next == 0)
            Malformed(Offset(decl), "an XML declaration without its version");
    }

    // Nodes that are neither elements nor text: a comment must not hold "--"; a declaration
    // stands only at the very start and a document type declaration nowhere (the stored form
    // never has one, so no entity is ever defined or expanded). Processing instructions pass.
    void CheckMarkup(pugi::xml_node n) const {
        switch (n.type()) {
            case pugi::node_comment: {
                std::string_view const text = n.value();
                if (text.find("--") != std::string_view::npos ||
                    (!text.empty() && text.back() == '-')) {
                    Malformed(Offset(n), "\"--\" inside a comment");
                }
                break;
            }
            case pugi::node_declaration:
                Malformed(Offset(n), "an XML declaration that is not at the start");
            case pugi::node_doctype:
                Malformed(Offset(n), "a document type declaration");
            default:
                break;
        }
    }

    // The element children of a node; whitespace between them is skipped and any other text
    // is an error.
    std::vector<pugi::xml_node> ElementChildren(pugi::xml_node parent) {
        std::vector<pugi::xml_node> children;
        CollectElementChildren(parent, children);
        return children;
    }

    void CollectElementChildren(pugi::xml_node parent, std::vector<pugi::xml_node>& children) {
        CheckNoText(parent);
        for (pugi::xml_node n = parent.first_child(); NextElement(n, parent);
             n = n.next_sibling()) {
            children.push_back(n);
        }
    }

    // An element that holds only elements: its leading text, kept as its value, must be blank.
    void CheckNoText(pugi::xml_node n) {
        if (!IsBlank(n.value())) {
            FailText(n.value(), n);
        }
    }

    // Moves `n` to the first element at or after it among the children of `parent`, and
    // says whether there is one. Whitespace between elements is passed over; any other text
    // is an error. One call per node tells both the end and the kind of node.
    bool NextElement(pugi::xml_node& n, pugi::xml_node parent) {
        for (;; n = n.next_sibling()) {
            pugi::xml_node_type const type = n.type();
            if (type == pugi::node_element) {
                return true;
            }
            if (type == pugi::node_null) {
                return false;
            }
            if (type == pugi::node_pcdata || type == pugi::node_cdata) {
                if (!IsBlank(n.value()))
                    FailText(n.value(), parent);
            } else {
                CheckMarkup(n);
            }
        }
    }

    static bool HasElementChild(pugi::xml_node n) {
        for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
            if (c.type() == pugi::node_element)
                return true;
        }
        return false;
    }

    // Anything but blanks, comments and processing instructions: text, leading or later, or
    // an element.
    bool HasContent(pugi::xml_node n) const {
        if (!IsBlank(n.value()))
            return true;
        for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
            pugi::xml_node_type const type = c.type();
            if (type == pugi::node_element ||
                ((type == pugi::node_pcdata || type == pugi::node_cdata) && !IsBlank(c.value())))
                return true;
            CheckMarkup(c);
        }
        return false;
    }

    static bool IsBlank(char const* s) {
        for (; *s; ++s) {
            if (*s != ' ' && *s != '\t' && *s != '\r' && *s != '\n')
                return false;
        }
        return true;
    }

    void ReadList(pugi::xml_node node, PropList& list, int depth) {
        if (depth > kMaxNesting) {
            Raise(errors::kXMLTooDeep, node, "lists nested deeper than @1 levels",
                  std::to_string(kMaxNesting));
        }
        CheckNoAttributes(node);
        CheckNoText(node);
        // The children are nearly always all pairs: room for each, in one piece.
        std::size_t children = 0;
        for (pugi::xml_node n = node.first_child(); n; n = n.next_sibling()) {
            ++children;
        }
        list.Reserve(children);
        for (pugi::xml_node pair = node.first_child(); NextElement(pair, node);
             pair = pair.next_sibling()) {
            if (!Is(pair.name(), "prop.pair")) {
                Fail(pair, "<@1> in <prop.list>, which holds only <prop.pair>", pair.name());
            }
            CheckNoAttributes(pair);
            CheckNoText(pair);
            pugi::xml_node key = pair.first_child();
            if (!NextElement(key, pair)) {
                Fail(pair, "<prop.pair> without a <key>", "");
            }
            if (!Is(key.name(), "key")) {
                Fail(key, "<@1> where <prop.pair> needs its <key>", key.name());
            }
            pugi::xml_node value = key.next_sibling();
            if (!NextElement(value, pair)) {
                Fail(pair, "<prop.pair> without a value", "");
            }
            pugi::xml_node extra = value.next_sibling();
            if (NextElement(extra, pair)) {
                Fail(extra, "<@1> after the value of a <prop.pair>", extra.name());
            }
            CheckNoAttributes(key);
            UTF8String keyText(TextView(key));
            // Our own writer sorts the entries, so each one appends; anything else is sorted
            // into place, and a key given twice is an error.
            if (!list.PutNew(std::move(keyText), ReadValue(value, depth))) {
                Fail(key, "the key \"@1\" is given twice", UTF8String(TextView(key)));
            }
        }
    }

    Kind KindOf(pugi::xml_node n) {
        char const* name = n.name();
        // Dispatch on the first letter; one comparison then confirms the name.
        Kind candidate = Kind::kNone;
        char const* expected = "";
        switch (name[0]) {
            case 'i':
                candidate = Kind::kInt;
                expected = "int";
                break;
            case 'f':
                candidate = name[1] == 'l' ? Kind::kFloat : Kind::kFalse;
                expected = name[1] == 'l' ? "float" : "false";
                break;
            case 's':
                candidate = Kind::kString;
                expected = "string";
                break;
            case 'u':
                candidate = Kind::kUString;
                expected = "ustring";
                break;
            case 't':
                candidate = Kind::kTrue;
                expected = "true";
                break;
            case 'a':
                candidate = Kind::kArray;
                expected = "array";
                break;
            case 'p':
                candidate = Kind::kList;
                expected = "prop.list";
                break;
            default:
                break;
        }
        if (candidate == Kind::kNone || std::strcmp(name + 1, expected + 1) != 0) {
            Fail(n, "unknown element <@1>", name);
        }
        if (candidate == Kind::kInt) {
            return IntegerKind(n);
        }
        CheckNoAttributes(n);
        return candidate;
    }

    // <int> says by its attributes whether it is signed (the default) and that it has 32 bits.
    Kind IntegerKind(pugi::xml_node n) {
        Kind kind = Kind::kInt;
        bool hasType = false, hasSize = false;
        for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) {
            char const* const name = a.name();
            if (Is(name, "type")) {
                if (hasType)
                    RepeatedAttribute(n, a);
                hasType = true;
                std::string_view const value = AttributeValue(a);
                if (value == "signed") {
                    kind = Kind::kInt;
                } else if (value == "unsigned") {
                    kind = Kind::kUnsigned;
                } else {
                    Fail(n, "<int> of type \"@1\"", UTF8String(value));
                }
            } else if (Is(name, "size")) {
                if (hasSize)
                    RepeatedAttribute(n, a);
                hasSize = true;
                std::string_view const value = AttributeValue(a);
                if (value != "32")
                    Fail(n, "<int> of size \"@1\"", UTF8String(value));
            } else {
                Fail(n, "unknown attribute @1 of <int>", name);
            }
        }
        return kind;
    }

    PropValue ReadValue(pugi::xml_node n, int depth) {
        switch (KindOf(n)) {
            case Kind::kInt:
                return PropValue(static_cast<std::int32_t>(ParseInteger(n, true)));
            case Kind::kUnsigned:
                return PropValue(static_cast<std::uint32_t>(ParseInteger(n, false)));
            case Kind::kFloat:
                return PropValue(ParseFloat(n));
            case Kind::kString:
                return PropValue(UTF8String(TextView(n)));
            case Kind::kUString:
                return PropValue(UTF8to16(TextView(n)));
            case Kind::kTrue:
            case Kind::kFalse: {
                if (HasContent(n)) {
                    Fail(n, "<@1> with content", n.name());
                }
                return PropValue(Is(n.name(), "true"));
            }
            case Kind::kArray:
                return ReadArray(n);
            case Kind::kList: {
                auto sub = std::make_unique<PropList>();
                ReadList(n, *sub, depth + 1);
                return PropValue(std::move(sub));
            }
            case Kind::kNone:
                break;
        }
        Fail(n, "unknown element <@1>", n.name());
    }

    PropValue ReadArray(pugi::xml_node n) {
        // Arrays hold no lists, so one reused vector serves every array of the document.
        std::vector<pugi::xml_node>& children = mArrayChildren;
        children.clear();
        CollectElementChildren(n, children);
        if (children.empty() || !Is(children.front().name(), "array.type")) {
            Fail(n, "<array> without its <array.type>", "");
        }
        CheckNoAttributes(children.front());
        CheckNoText(children.front());
        pugi::xml_node typeElement = children.front().first_child();
        if (!NextElement(typeElement, children.front())) {
            Fail(children.front(), "<array.type> needs one element", "");
        }
        pugi::xml_node extra = typeElement.next_sibling();
        if (NextElement(extra, children.front())) {
            Fail(children.front(), "<array.type> needs one element", "");
        }
        Kind const itemKind = KindOf(typeElement);
        auto items = [&](auto parse) {
            using Item = decltype(parse(children.front()));
            std::vector<Item> values;
            values.reserve(children.size() - 1);
            for (std::size_t i = 1; i < children.size(); ++i) {
                if (KindOf(children[i]) != itemKind) {
                    Fail(children[i], "<@1> in an array of <@2>", children[i].name(),
                         typeElement.name());
                }
                values.push_back(parse(children[i]));
            }
            return PropValue(std::move(values));
        };
        switch (itemKind) {
            case Kind::kInt:
                return items(
                    [this](pugi::xml_node c) { return static_cast<long>(ParseInteger(c, true)); });
            case Kind::kString:
                return items([this](pugi::xml_node c) { return UTF8String(TextView(c)); });
            case Kind::kUString:
                return items([this](pugi::xml_node c) { return UTF8to16(TextView(c)); });
            default:
                Fail(typeElement, "an array of <@1>", typeElement.name());
        }
    }

    // The text of a value element, its references resolved. Nearly always all of it is the
    // element's own value, without references, used in place; text after a CDATA section or
    // a comment comes as further children.
    std::string_view TextView(pugi::xml_node n) {
        pugi::xml_node const first = n.first_child();
        if (!first) {
            return CharacterData(n.value());
        }
        if (HasElementChild(n)) {
            Fail(n, "<@1> holding elements", n.name());
        }
        mJoined.clear();
        AppendCharacterData(mJoined, n.value(), false);
        for (pugi::xml_node c = first; c; c = c.next_sibling()) {
            if (c.type() == pugi::node_pcdata) {
                AppendCharacterData(mJoined, c.value(), false);
            } else if (c.type() == pugi::node_cdata) {
                mJoined += c.value();
            } else {
                CheckMarkup(c);
            }
        }
        return mJoined;
    }

    // Character data as the parser left it: in place when it holds no reference (and so no
    // "]]>" either), else resolved into a buffer.
    std::string_view CharacterData(char const* text) {
        char const* p = text;
        while (*p && *p != '&' && *p != ']')
            ++p;
        if (!*p)
            return std::string_view(text, static_cast<std::size_t>(p - text));
        mResolved.clear();
        AppendCharacterData(mResolved, text, false);
        return mResolved;
    }

    // An attribute's value with its references resolved; the parser has already turned its
    // tabs and line ends into spaces.
    std::string_view AttributeValue(pugi::xml_attribute a) {
        char const* const text = a.value();
        char const* p = text;
        while (*p && *p != '&' && *p != '<')
            ++p;
        if (!*p)
            return std::string_view(text, static_cast<std::size_t>(p - text));
        mResolved.clear();
        AppendCharacterData(mResolved, text, true);
        return mResolved;
    }

    // Appends `text` with each reference replaced by its character. Only the five predefined
    // entities exist, and a character reference must name a character XML allows or one of the
    // control characters the stored form writes as references. "]]>" may not stand in text,
    // "<" not in an attribute value.
    void AppendCharacterData(UTF8String& out, char const* text, bool inAttribute) {
        char const* run = text;
        char const* p = text;
        for (; *p; ++p) {
            char const c = *p;
            if (c == ']' && !inAttribute && p[1] == ']' && p[2] == '>') {
                TextFault(text, p, "\"]]>\" in text", "");
            }
            if (c == '<' && inAttribute) {
                TextFault(text, p, "\"<\" in an attribute value", "");
            }
            if (c != '&')
                continue;
            out.append(run, static_cast<std::size_t>(p - run));
            char const* const start = p++;
            if (*p == '#') {
                bool const hex = *++p == 'x';
                if (hex)
                    ++p;
                char32_t cp = 0;
                int digits = 0;
                for (;; ++p, ++digits) {
                    unsigned d = 0;
                    if (*p >= '0' && *p <= '9') {
                        d = static_cast<unsigned>(*p - '0');
                    } else if (hex && *p >= 'a' && *p <= 'f') {
                        d = static_cast<unsigned>(*p - 'a' + 10);
                    } else if (hex && *p >= 'A' && *p <= 'F') {
                        d = static_cast<unsigned>(*p - 'A' + 10);
                    } else {
                        break;
                    }
                    // Past U+10FFFF one value stands for all, and nothing overflows.
                    cp = std::min<char32_t>(cp * (hex ? 16 : 10) + d, 0x110000);
                }
                if (digits == 0 || *p != ';') {
                    TextFault(text, start, "\"@1\" that is not a character reference",
                              ReferenceText(start));
                }
                if (!IsXMLChar(cp) && !IsReferencedControl(cp)) {
                    TextFault(text, start, "the reference @1 to a character XML does not allow",
                              UTF8String(start, static_cast<std::size_t>(p + 1 - start)));
                }
                AppendUTF8(out, cp);
            } else {
                char const* name = p;
                while ((*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z') ||
                       (*p >= '0' && *p <= '9') || *p == '.' || *p == '-' || *p == '_' || *p == ':')
                    ++p;
                std::string_view const entity(name, static_cast<std::size_t>(p - name));
                if (entity.empty() || *p != ';') {
                    TextFault(text, start, "\"&\" that starts no reference", "");
                }
                if (entity == "amp") {
                    out.push_back('&');
                } else if (entity == "lt") {
                    out.push_back('<');
                } else if (entity == "gt") {
                    out.push_back('>');
                } else if (entity == "quot") {
                    out.push_back('"');
                } else if (entity == "apos") {
                    out.push_back('\'');
                } else {
                    TextFault(text, start, "the reference &@1; to an undefined entity",
                              UTF8String(entity));
                }
            }
            run = p + 1;
        }
        out.append(run, static_cast<std::size_t>(p - run));
    }

    // A reference as the text has it, for a message: up to its ";", or the first blank or
    // "<", and never longer than a reference to a character can be.
    static UTF8String ReferenceText(char const* start) {
        char const* end = start;
        while (*end && *end != ';' && *end != ' ' && *end != '<' && end - start < 12)
            ++end;
        if (*end == ';')
            ++end;
        return UTF8String(start, static_cast<std::size_t>(end - start));
    }

    static std::string_view Trimmed(std::string_view v) {
        auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
        while (!v.empty() && blank(v.front()))
            v.remove_prefix(1);
        while (!v.empty() && blank(v.back()))
            v.remove_suffix(1);
        return v;
    }

    long long ParseInteger(pugi::xml_node n, bool isSigned) {
        std::string_view const raw = TextView(n);
        std::string_view const v = Trimmed(raw);
        long long value = 0;
        auto const [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
        char const* kind = isSigned ? "signed integer" : "unsigned integer";
        if (v.empty() || ec == std::errc::invalid_argument || end != v.data() + v.size()) {
            BadValue(n, "bad @1 value \"@2\"", kind, UTF8String(raw));
        }
        long long const min = isSigned ? std::numeric_limits<std::int32_t>::min() : 0;
        long long const max = isSigned ? std::numeric_limits<std::int32_t>::max()
                                       : std::numeric_limits<std::uint32_t>::max();
        if (ec == std::errc::result_out_of_range || value < min || value > max) {
            BadValue(n, "@1 value \"@2\" out of 32-bit range", kind, UTF8String(raw));
        }
        return value;
    }

    // A decimal number, or one of the writer's own spellings of the values without one.
    float ParseFloat(pugi::xml_node n) {
        std::string_view const raw = TextView(n);
        std::string_view const v = Trimmed(raw);
        float value = 0;
        auto const [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
        if (!v.empty() && ec == std::errc() && end == v.data() + v.size() && std::isfinite(value))
            return value;
        if (v == "inf")
            return std::numeric_limits<float>::infinity();
        if (v == "-inf")
            return -std::numeric_limits<float>::infinity();
        if (v == "nan")
            return FloatFromBits(kPositiveNaN);
        if (v == "-nan")
            return FloatFromBits(kNegativeNaN);
        BadValue(n, "bad float value \"@1\"", UTF8String(raw));
    }

    void CheckNoAttributes(pugi::xml_node n) {
        if (pugi::xml_attribute a = n.first_attribute()) {
            Fail(n, "unknown attribute @1 of <@2>", a.name(), n.name());
        }
    }

    std::size_t Offset(pugi::xml_node n) const {
        std::ptrdiff_t const offset = n.offset_debug();
        return offset < 0 ? 0 : static_cast<std::size_t>(offset);
    }

    // Where a text of the parsed document starts in the file. Parsing in place only ever
    // moves characters towards a text's start, so its first character has not moved.
    std::size_t TextOffset(char const* text) const {
        auto const at = reinterpret_cast<std::uintptr_t>(text);
        auto const start = reinterpret_cast<std::uintptr_t>(mParsedText);
        if (at < start || at - start > mText.size())
            return 0;
        return static_cast<std::size_t>(at - start);
    }

    // Lines end with LF, CR LF or a CR alone, as XML has them.
    long LineAt(std::size_t offset) const {
        offset = std::min(offset, mText.size());
        long line = 1;
        for (std::size_t i = 0; i < offset; ++i) {
            if (mText[i] == '\n' ||
                (mText[i] == '\r' && (i + 1 >= mText.size() || mText[i + 1] != '\n')))
                ++line;
        }
        return line;
    }

    [[noreturn]] void Malformed(std::size_t offset, char const* what) const {
        Malformed(offset, what, "");
    }

    [[noreturn]] void Malformed(std::size_t offset, char const* what,
                                std::string_view value) const {
        MalformedAtLine(LineAt(offset), what, value);
    }

    [[noreturn]] static void MalformedAtLine(long line, char const* what, std::string_view value) {
        UTF16String problem = UTF8to16(what);
        ReplaceInString(problem, std::vector<UTF16String>{UTF16String(), UTF8to16(value)});
        ThrowError(errors::kLevel,
                   "$$$/mox/proplist/Error/MalformedXML=Malformed property list at line @0: @1.",
                   errors::kCoreGroup, errors::kXMLMalformed, {line, problem});
    }

    // A character the text may not hold, raw.
    [[noreturn]] void BadCharacter(std::size_t offset, char32_t cp) const {
        Malformed(offset, "the character @1, which XML does not allow", CodePointName(cp));
    }

    // A fault at `at` inside `text`, a text of the parsed document: on the line where the
    // text starts and as many lines further as it has line ends before `at` (the parser has
    // folded each CR LF into one LF).
    [[noreturn]] void TextFault(char const* text, char const* at, char const* what,
                                UTF8String const& value) const {
        long const line = LineAt(TextOffset(text)) + static_cast<long>(std::count(text, at, '\n'));
        MalformedAtLine(line, what, value);
    }

    [[noreturn]] void RepeatedAttribute(pugi::xml_node n, pugi::xml_attribute a) const {
        Malformed(Offset(n), "the attribute @1 given twice", a.name());
    }

    template <typename... Values>
    [[noreturn]] void Fail(pugi::xml_node n, char const* problem, Values const&... values) {
        Raise(errors::kXMLUnexpected, n, problem, values...);
    }

    // The offset of the first character from `offset` on that is not a blank, counted in the
    // original text (the parser has already folded its CR LF).
    std::size_t SkipBlanks(std::size_t offset) const {
        while (offset < mText.size() && (mText[offset] == ' ' || mText[offset] == '\t' ||
                                         mText[offset] == '\r' || mText[offset] == '\n')) {
            ++offset;
        }
        return offset;
    }

    // Stray text: named without its surrounding blanks, at the line where it starts.
    [[noreturn]] void FailText(char const* text, pugi::xml_node parent) {
        std::size_t const start = SkipBlanks(TextOffset(text));
        UTF16String problem = UTF8to16("text \"@1\" in <@2>");
        ReplaceInString(problem, std::vector<UTF16String>{UTF16String(),
                                                          UTF8to16(Trimmed(std::string_view(text))),
                                                          UTF8to16(parent.name())});
        ThrowError(errors::kLevel,
                   "$$$/mox/proplist/Error/BadPropList=Bad property list at line @0: @1.",
                   errors::kCoreGroup, errors::kXMLUnexpected, {LineAt(start), problem});
    }

    template <typename... Values>
    [[noreturn]] void BadValue(pugi::xml_node n, char const* problem, Values const&... values) {
        Raise(errors::kXMLBadValue, n, problem, values...);
    }

    template <typename... Values>
    [[noreturn]] void Raise(long code, pugi::xml_node n, char const* problem,
                            Values const&... values) {
        UTF16String text = UTF8to16(problem);
        std::vector<UTF16String> fill{UTF16String(), ReplacementValue(values).GetText()...};
        ReplaceInString(text, fill);
        ThrowError(errors::kLevel,
                   "$$$/mox/proplist/Error/BadPropList=Bad property list at line @0: @1.",
                   errors::kCoreGroup, code, {LineAt(Offset(n)), text});
    }

    UTF8String const& mText;
    char const* mParsedText = nullptr;  // the parser's copy of mText
    std::vector<pugi::xml_node> mArrayChildren;
    UTF8String mJoined;    // text of a value split over several text nodes
    UTF8String mResolved;  // text whose references have been resolved
};

std::function<void(UTF8String const&)>& SaveInterruption() {
    static std::function<void(UTF8String const&)> hook;
    return hook;
}

[[noreturn]] void ThrowWriteFailed(UTF8String const& path, char const* reason) {
    ThrowError(errors::kLevel,
               "$$$/mox/proplist/Error/WriteFailed=The file \"@0\" could not be written: @1.",
               errors::kCoreGroup, errors::kFileWriteFailed, {path, reason});
}

// Writes all of `text` to `fd`, then flushes it to the disk.
bool WriteAllAndSync(int fd, UTF8String const& text) {
    char const* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t const n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return ::fsync(fd) == 0;
}

}  // namespace

void WritePropListXML(PropList const& list, UTF8String& out, bool withDeclaration) {
    std::size_t const before = out.size();
    try {
        if (withDeclaration) {
            out.append("<?xml version='1.0'?>");
            out.append(kEOL);
        }
        out.append("<prop.map version='4'>\r\n");
        Writer(out).WriteList(list, 1);
        out.append("</prop.map>\r\n");
    } catch (...) {
        out.resize(before);
        throw;
    }
}

void ReadPropList(UTF8String const& text, PropList& list) {
    Reader(text).Read(list);
}

void LoadPropList(UTF8String const& path, PropList& list) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buffer;
    if (in)
        buffer << in.rdbuf();
    if (!in || in.bad() || std::filesystem::is_directory(path)) {
        ThrowError(errors::kLevel,
                   "$$$/mox/proplist/Error/FileNotFound=The property list file \"@0\" could not be "
                   "read.",
                   errors::kCoreGroup, errors::kFileNotFound, {path});
    }
    ReadPropList(buffer.str(), list);
}

void LoadPropList(UTF16String const& path, PropList& list) {
    LoadPropList(UTF16to8(path), list);
}

void SavePropList(UTF8String const& path, PropList const& list) {
    UTF8String text;
    WritePropListXML(list, text, /*withDeclaration=*/true);

    std::filesystem::path const target(path);
    std::filesystem::path const folder =
        target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    std::string tempPath = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    int const fd = ::mkstemp(tempPath.data());
    if (fd < 0)
        ThrowWriteFailed(path, std::strerror(errno));

    bool const written = WriteAllAndSync(fd, text);
    int const savedErrno = errno;
    if (::close(fd) != 0 || !written) {
        ::unlink(tempPath.c_str());
        ThrowWriteFailed(path, std::strerror(written ? errno : savedErrno));
    }
    try {
        if (SaveInterruption())
            SaveInterruption()(tempPath);
    } catch (...) {
        ::unlink(tempPath.c_str());
        throw;
    }
    // mkstemp makes the file private; a saved list gets the usual permissions.
    ::chmod(tempPath.c_str(), 0644);
    if (::rename(tempPath.c_str(), path.c_str()) != 0) {
        int const renameErrno = errno;
        ::unlink(tempPath.c_str());
        ThrowWriteFailed(path, std::strerror(renameErrno));
    }
    // Make the rename itself durable.
    int const dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
}

void SavePropList(UTF16String const& path, PropList const& list) {
    SavePropList(UTF16to8(path), list);
}

void SetSaveInterruptionForTesting(std::function<void(UTF8String const& tempPath)> hook) {
    SaveInterruption() = std::move(hook);
}

}  // namespace moxcore::proplist::utils
