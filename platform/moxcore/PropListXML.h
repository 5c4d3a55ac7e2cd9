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
//   <float>0.25</float>                    shortest decimal text that reads back exactly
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
// below U+0020 (tab, CR and LF included) and U+007F is written as a decimal character
// reference, so that a value keeps its exact text and never spans lines. A UTF-16 value is
// written as UTF-8; a lone surrogate in it cannot be stored and becomes U+FFFD.
//
// Reading accepts this form and the usual freedoms of XML (other whitespace between elements,
// empty-element tags for empty values, entries in any order, CDATA) and rejects everything
// else with the core error, naming the problem and its line: malformed XML, unknown elements
// or attributes, a duplicate key, value text that is not exactly a number of its kind, numbers
// out of 32-bit range, non-finite floats, and nesting past kMaxNesting lists. A failed read
// leaves the output list untouched.
#include <functional>

#include "platform/moxcore/PropList.h"

namespace moxcore::proplist::utils {

// Nested lists (sub-lists and array-free prop.list levels) a document may have.
constexpr int kMaxNesting = 1000;

// Appends the XML of `list` to `out`; with `withDeclaration` the XML declaration line first.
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
