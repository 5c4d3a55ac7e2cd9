#pragma once

// Trace: one-line diagnostics from anywhere in the process.
//
// Trace(line) sends a line to the one installed master trace handler, or, when none is
// installed, to DebugTrace. Each line reaches its receiver ended by CR LF (added when the line
// does not already end with LF). Any thread may trace; the handler is called on the tracing
// thread, so it must be thread-safe.
//
// DebugTrace is the end of the road: it writes to stderr, or to the sink a host installs, and
// never goes back into the master handler or streams::Debug. A handler that shows the line and
// then passes it to DebugTrace therefore makes no loop. A line that a handler traces from
// inside HandleTrace goes straight to DebugTrace instead of back into the handler.
#include <functional>
#include <sstream>

#include "platform/moxcore/Strings.h"

namespace moxcore {

class TraceHandler {
public:
    virtual void HandleTrace(UTF8String const& line) = 0;
    virtual ~TraceHandler() = default;
};

// Whether trace lines are wanted at all (on unless a host switched it off).
bool TraceEnabled();
void SetTraceEnabled(bool enabled);

void Trace(UTF8String const& line);
void Trace(UTF16String const& line);

// Makes `handler` the one receiver of trace lines, replacing any other; null is the same as
// RemoveMasterTraceHandler. When a handler is replaced or removed, the call waits until no
// other thread is still inside that handler, so the caller may destroy it afterwards. An
// exception thrown by a handler is reported through DebugTrace and goes no further.
void InstallMasterTraceHandler(TraceHandler* handler);
void RemoveMasterTraceHandler();
TraceHandler* GetMasterTraceHandler();

// Text as given, without adding a line end.
void DebugTrace(UTF8String const& text);

// Where DebugTrace writes instead of stderr; an empty function restores stderr. Returns the
// sink it had before. Text that a sink itself passes to DebugTrace goes to stderr.
using DebugTraceSink = std::function<void(UTF8String const& text)>;
DebugTraceSink SetDebugTraceSink(DebugTraceSink sink);

}  // namespace moxcore

// Traces a line built with stream syntax, for example MOX_TRACE("frames: " << count). The
// expression is evaluated only while trace is enabled. It takes UTF-8 text and numbers.
#define MOX_TRACE(expression)                      \
    do {                                           \
        if (::moxcore::TraceEnabled()) {           \
            std::ostringstream moxTraceText_;      \
            moxTraceText_ << expression;           \
            ::moxcore::Trace(moxTraceText_.str()); \
        }                                          \
    } while (false)
