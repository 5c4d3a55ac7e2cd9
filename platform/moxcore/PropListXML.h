#pragma once

// The stored XML form of property lists, and the files that hold them.
//
// The form, one element per line, every line ended by CR LF:
//   <?xml version='1.0'?>                  first line of a whole document (files only)
//   <prop.map version='4'>                 document element, holding exactly one prop.list
//   <prop.list>                            entries as prop.pair, sorted by key in byte order
//   <prop.pair>                            one entry: a key, then one value
//   <key>Name</key>
//   <int type='signed' size='32'>-5</int>  (type 'unsigned' for unsigned values)
//   <float>0.25</float>                    shortest decimal text that reads back exactly (for
//                                          values without one, see writing below)
//   <string>utf-8 text</string>
//   <ustring>utf-16 text, stored as utf-8</ustring>
//   <true/> and <false/>
//   <array> then <array.type> holding one empty element of the item kind </array.type>, then
//           the items, </array>
//   a nested <prop.list> ... </prop.list> as a sub-list value
//   </prop.pair>, </prop.list>, </prop.map>
// Container elements (prop.map, prop.list, prop.pair, array, array.type) open and close on
// lines of their own; every other element stands on one line. Empty text values are written
// with start and end tag. There is no indentation. Attribute values are in single quotes.
//
// Text escaping: & < > " ' become &amp; &lt; &gt; &quot; &apos;; every control character
// from U+0001 to U+001F (tab, CR and LF included) and U+007F is written as a decimal character
// reference, so that a value keeps its exact text and never spans lines. A UTF-16 value is
// written as UTF-8; a lone surrogate in it cannot be stored and becomes U+FFFD.
//
// Writing is total: every value either reads back equal or the write raises the core error
// naming the entry's key and the reason, leaves the output text as it was, and SavePropList
// leaves the previous file untouched. Per case:
//   - infinite floats are written "inf" and "-inf"; a NaN is written "nan" (bits 7FC00000) or
//     "-nan" (bits FFC00000, what 0/0 gives) and read back with those bits. A NaN with any
//     other payload has no text and is refused.
//   - the control characters U+0001 to U+001F other than tab, LF and CR cannot stand in XML
//     1.0 at all; they keep their references (&#1; and so on, as XML 1.1 allows), which
//     this reader accepts, so that no such text is lost. Another XML 1.0 reader may refuse a
//     document holding them.
//   - U+0000, U+FFFE and U+FFFF, which no XML can carry even as a reference, and bytes that are
//     not UTF-8 in a UTF-8 string (overlong forms and encoded surrogates included) are refused,
//     in keys as in values: there is no text that would read back as the same bytes.
//   - an integer in a list of longs that does not fit in 32 bits is refused.
//   - a list nested deeper than kMaxNesting lists (the document's own list is the first) is
//     refused, naming the key of the list one level too deep. The same limit applies to
//     reading.
//   - a null sub-list (as PropValue's storage allows) is written as an empty list, which it
//     equals.
//
// Reading accepts this form, what the writer produces, and these freedoms of XML: other
// whitespace between elements, LF or CR line ends, empty-element tags for empty values,
// entries in any order, CDATA, comments and processing instructions (the latter not after the
// document element), the five predefined entities and character references anywhere text or
// an attribute value stands, either quote around attribute values, a UTF-8 byte-order mark, and
// an XML declaration at the very start with version 1.0, optionally encoding UTF-8 and
// standalone. Everything else is refused with the core error, naming the problem and its line:
// bytes that are not UTF-8 anywhere, raw characters XML does not allow, a byte-order mark
// other than UTF-8's, a bare "&", a reference to an entity other than the five, a character
// reference to U+0000, a surrogate, U+FFFE, U+FFFF or past U+10FFFF, "]]>" in text, "<" in an
// attribute value, "--" in a comment, an attribute given twice, anything but blanks and
// comments after the document element, any document type declaration (the stored form never
// has one, so no entity is ever defined or expanded), a declaration elsewhere or of another
// version or encoding, other malformed XML, unknown elements or attributes, a duplicate key,
// value text that is not exactly a number of its kind (or one of the four non-finite
// spellings above), numbers out of 32-bit range, and nesting past kMaxNesting lists. A failed
// read leaves the output list untouched.
#include <functional>

#include "platform/moxcore/PropList.h"

namespace moxcore::proplist::utils {

// Nested lists a document may have, its own list included; the limit of writing and reading.
constexpr int kMaxNesting = 1000;

// Appends the XML of `list` to `out`; with `withDeclaration` the XML declaration line first.
// Raises the core error, with `out` as it was, for a value the form cannot hold (see above).
void WritePropListXML(PropList const& list, UTF8String& out, bool withDeclaration);

// Replaces `list` with the property list in `text` (with or without the declaration line).
void ReadPropList(UTF8String const& text, PropList& list);

// Replaces `list` with the property list stored in a file.
void LoadPropList(UTF8String const& path, PropList& list);
void LoadPropList(UTF16String const& path, PropList& list);

// Writes `list` to a file atomically: the text goes to a temporary file in the same folder,
// which is flushed to disk and then renamed over the target. Until the rename the previous
// file stays as it was; on any failure the temporary file is removed and the core error raised.
void SavePropList(UTF8String const& path, PropList const& list);
void SavePropList(UTF16String const& path, PropList const& list);

// Test hook: called after the temporary file is complete and before it replaces the target;
// a hook that throws simulates a crash or failure at that point. Pass an empty function to
// remove it.
void SetSaveInterruptionForTesting(std::function<void(UTF8String const& tempPath)> hook);

}  // namespace moxcore::proplist::utils
