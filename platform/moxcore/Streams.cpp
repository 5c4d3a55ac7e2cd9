#include "platform/moxcore/Streams.h"

#include <new>

#include "platform/moxcore/DebugStreamBuffer.h"

namespace moxcore::streams {

namespace {

// Storage for the debug stream and its default buffer. The storage is constant-initialised,
// so the reference below is valid before any constructor runs; the objects themselves are
// built by the first DebugStreamInitializer and taken down by the last.
union DebugStreamStorage {
    constexpr DebugStreamStorage() : mNothing() {}
    ~DebugStreamStorage() {}
    char mNothing;
    UTF16OutputStream mStream;
};

union DebugBufferStorage {
    constexpr DebugBufferStorage() : mNothing() {}
    ~DebugBufferStorage() {}
    char mNothing;
    DebugStreamBuffer mBuffer;
};

DebugStreamStorage gDebugStream;
DebugBufferStorage gDebugBuffer;
int gInitializerCount = 0;

}  // namespace

UTF16OutputStream& Debug = gDebugStream.mStream;

DebugStreamInitializer::DebugStreamInitializer() {
    if (gInitializerCount++ == 0) {
        new (&gDebugBuffer.mBuffer) DebugStreamBuffer();
        new (&gDebugStream.mStream) UTF16OutputStream(&gDebugBuffer.mBuffer);
    }
}

DebugStreamInitializer::~DebugStreamInitializer() {
    if (--gInitializerCount == 0) {
        // Whatever a host installed may be gone by now: hand the last text to the default
        // buffer's destination only when the default buffer is still in place.
        if (gDebugStream.mStream.rdbuf() == &gDebugBuffer.mBuffer) {
            gDebugStream.mStream.flush();
        }
        gDebugStream.mStream.~UTF16OutputStream();
        gDebugBuffer.mBuffer.~DebugStreamBuffer();
    }
}

UTF16StreamBuffer* SetStreamBuffer(UTF16OutputStream& stream, UTF16StreamBuffer* buffer) {
    if (stream.rdbuf() != nullptr) {
        stream.flush();
    }
    return stream.rdbuf(buffer);
}

UTF16OutputStream& EndLine(UTF16OutputStream& stream) {
    stream.write(u"\r\n", 2);
    return stream.flush();
}

}  // namespace moxcore::streams
