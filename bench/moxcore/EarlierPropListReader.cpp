#include "bench/moxcore/EarlierPropListReader.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <pugixml.hpp>

#include "platform/moxcore/Error.h"
#include "platform/moxcore/PropListXML.h"

namespace moxbench {

using namespace moxcore;
using moxcore::proplist::utils::kMaxNesting;

namespace {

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

// ---------------------------------------------------------------------------------------------
// Reading

enum class Kind { kNone, kInt, kUnsigned, kFloat, kString, kUString, kTrue, kFalse, kArray, kList };

class Reader {
public:
    explicit Reader(UTF8String const& text) : mText(text) {}

    void Read(PropList& out) {
        pugi::xml_document doc;
        pugi::xml_parse_result const result =
            doc.load_buffer(mText.data(), mText.size(), kParseOptions, pugi::encoding_utf8);
        if (!result) {
            Malformed(static_cast<std::size_t>(result.offset), result.description());
        }
        pugi::xml_node map;
        for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling()) {
            if (n.type() == pugi::node_element) {
                if (map)
                    Fail(n, "a second document element <@1>", n.name());
                map = n;
            } else if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) {
                Malformed(Offset(n), "text outside the document element");
            }
        }
        if (!map)
            Malformed(mText.size(), "no document element");
        // The parser works in place on its own copy of the text: where that copy starts tells
        // where any text of the document stands in the file.
        mParsedText = map.name() - Offset(map);
        if (!Is(map.name(), "prop.map")) {
            Fail(map, "the document element is <@1>, not <prop.map>", map.name());
        }
        for (pugi::xml_attribute a = map.first_attribute(); a; a = a.next_attribute()) {
            if (!Is(a.name(), "version")) {
                Fail(map, "unknown attribute @1 of <prop.map>", a.name());
            }
        }
        pugi::xml_attribute const version = map.attribute("version");
        if (!version || !Is(version.value(), "4")) {
            Fail(map, "<prop.map> of version \"@1\" (4 is read)", version ? version.value() : "");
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
    // rather than as a child: about half the nodes of a property list are such texts.
    static constexpr unsigned kParseOptions =
        pugi::parse_default | pugi::parse_ws_pcdata_single | pugi::parse_embed_pcdata;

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
            if ((type == pugi::node_pcdata || type == pugi::node_cdata) && !IsBlank(n.value())) {
                FailText(n.value(), parent);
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

    // Anything but blanks: text, leading or later, or an element.
    static bool HasContent(pugi::xml_node n) {
        if (!IsBlank(n.value()))
            return true;
        for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
            if (c.type() == pugi::node_element || !IsBlank(c.value()))
                return true;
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
        for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) {
            char const* const name = a.name();
            char const* const value = a.value();
            if (Is(name, "type")) {
                if (Is(value, "signed")) {
                    kind = Kind::kInt;
                } else if (Is(value, "unsigned")) {
                    kind = Kind::kUnsigned;
                } else {
                    Fail(n, "<int> of type \"@1\"", value);
                }
            } else if (Is(name, "size")) {
                if (!Is(value, "32"))
                    Fail(n, "<int> of size \"@1\"", value);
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

    // The text of a value element. Nearly always all of it is the element's own value, used
    // in place; text after a CDATA section or a comment comes as further children.
    std::string_view TextView(pugi::xml_node n) {
        pugi::xml_node const first = n.first_child();
        if (!first) {
            return std::string_view(n.value());
        }
        if (HasElementChild(n)) {
            Fail(n, "<@1> holding elements", n.name());
        }
        mJoined.assign(n.value());
        for (pugi::xml_node c = first; c; c = c.next_sibling()) {
            if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) {
                mJoined += c.value();
            }
        }
        return mJoined;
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

    float ParseFloat(pugi::xml_node n) {
        std::string_view const raw = TextView(n);
        std::string_view const v = Trimmed(raw);
        float value = 0;
        auto const [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
        if (v.empty() || ec != std::errc() || end != v.data() + v.size() || !std::isfinite(value)) {
            BadValue(n, "bad float value \"@1\"", UTF8String(raw));
        }
        return value;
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

    long LineAt(std::size_t offset) const {
        offset = std::min(offset, mText.size());
        long line = 1;
        for (std::size_t i = 0; i < offset; ++i) {
            if (mText[i] == '\n')
                ++line;
        }
        return line;
    }

    [[noreturn]] void Malformed(std::size_t offset, char const* what) {
        ThrowError(errors::kLevel,
                   "$$$/mox/proplist/Error/MalformedXML=Malformed property list at line @0: @1.",
                   errors::kCoreGroup, errors::kXMLMalformed, {LineAt(offset), what});
    }

    template <typename... Values>
    [[noreturn]] void Fail(pugi::xml_node n, char const* problem, Values const&... values) {
        Raise(errors::kXMLUnexpected, n, problem, values...);
    }

    // Stray text: named without its surrounding blanks, at the line where it starts.
    [[noreturn]] void FailText(char const* text, pugi::xml_node parent) {
        // Count the blanks in the original text: the parser has already folded its CR LF.
        std::size_t start = TextOffset(text);
        while (start < mText.size() && (mText[start] == ' ' || mText[start] == '\t' ||
                                        mText[start] == '\r' || mText[start] == '\n')) {
            ++start;
        }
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
    UTF8String mJoined;  // text of a value split over several text nodes
};

}  // namespace

void ReadPropListWithoutXMLChecks(UTF8String const& text, PropList& list) {
    Reader(text).Read(list);
}

}  // namespace moxbench
