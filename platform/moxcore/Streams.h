#pragma once

// The library's 16-bit output streams and the process-wide debug stream.
//
// A UTF16OutputStream writes UTF-16 text: UTF16String, char16_t const* and char16_t all work
// with operator<<. The standard library carries no number formatting or character widening
// for char16_t, so two things do not work on these streams and must not be used:
//   - numbers through operator<< (the stream cannot format them and goes bad, dropping
//     everything after): write ToDecimal16(n) instead;
//   - std::endl, std::ends and the stream's fill or widen (they raise std::bad_cast): end a
//     line with streams::EndLine.
#include <ostream>
#include <streambuf>

namespace moxcore {

using UTF16OutputStream = std::basic_ostream<char16_t>;
using UTF16StreamBuffer = std::basic_streambuf<char16_t>;

namespace streams {

// The debug stream. Text written to it goes, by default, to DebugTrace in chunks (on each
// flush and whenever 255 units have been collected). A host replaces its buffer with
// SetStreamBuffer (the console panel does, to show the text). Any thread may write to it.
extern UTF16OutputStream& Debug;

// Flushes `stream` into its current buffer, then gives it `buffer` (null detaches it: writes
// are then dropped) and clears its error state. Returns the buffer it had before.
UTF16StreamBuffer* SetStreamBuffer(UTF16OutputStream& stream, UTF16StreamBuffer* buffer);

// The line end of console and debug text: CR LF, then a flush, so that every finished line
// reaches the stream's buffer as one piece.
UTF16OutputStream& EndLine(UTF16OutputStream& stream);

// Makes streams::Debug usable from the constructors and destructors of other files' static
// objects: every file that includes this header constructs one before its own statics.
class DebugStreamInitializer {
public:
    DebugStreamInitializer();
    ~DebugStreamInitializer();
    DebugStreamInitializer(DebugStreamInitializer const&) = delete;
    DebugStreamInitializer& operator=(DebugStreamInitializer const&) = delete;
};
static DebugStreamInitializer sDebugStreamInitializer;

}  // namespace streams
}  // namespace moxcore
