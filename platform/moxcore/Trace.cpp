/*
 * Routes diagnostic lines to one replaceable handler, or, when there is none, to a sink or stderr.
 * Trace counts a handler call in HandlerSlot while it runs outside the lock, and SetHandler waits
 * on that count before it returns. DebugTrace holds a shared reference to its sink instead, so
 * replacing a sink waits for nobody. Thread-local marks keep a handler or a sink from being
 * entered again by lines it writes itself.
 */
#include "platform/moxcore/Trace.h"

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <exception>
#include <memory>
#include <mutex>

namespace moxcore {

namespace {

std::atomic<bool> gTraceEnabled{true};

// The master handler and the number of its calls still running, so that replacing it can wait
// for them.
struct HandlerSlot {
    std::mutex mutex;
    std::condition_variable idle;
    TraceHandler* handler = nullptr;
    int callsInFlight = 0;
};

HandlerSlot& Slot() {
    static HandlerSlot* slot = new HandlerSlot;  // never destroyed: static destructors trace
    return *slot;
}

// Calls of a handler running on this thread.
thread_local int tHandlerDepth = 0;

void SetHandler(TraceHandler* handler) {
    HandlerSlot& slot = Slot();
    std::unique_lock<std::mutex> lock(slot.mutex);
    TraceHandler* previous = slot.handler;
    slot.handler = handler;
    if (previous != nullptr && previous != handler) {
        // Calls made on this thread (when a handler removes itself) cannot finish first.
        slot.idle.wait(lock, [&] { return slot.callsInFlight <= tHandlerDepth; });
    }
}

// "a" becomes "a\r\n" and an empty line becomes "\r\n", while "a\n" stays as it is.
UTF8String WithLineEnd(UTF8String const& line) {
    if (!line.empty() && line.back() == '\n') {
        return line;
    }
    return line + "\r\n";
}

struct SinkSlot {
    std::mutex mutex;
    std::shared_ptr<DebugTraceSink const> sink;
};

SinkSlot& Sink() {
    static SinkSlot* slot = new SinkSlot;
    return *slot;
}

thread_local bool tInSink = false;

void WriteToStderr(UTF8String const& text) {
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

}  // namespace

bool TraceEnabled() {
    return gTraceEnabled.load(std::memory_order_relaxed);
}

void SetTraceEnabled(bool enabled) {
    gTraceEnabled.store(enabled, std::memory_order_relaxed);
}

void Trace(UTF8String const& line) {
    if (!TraceEnabled()) {
        return;
    }
    UTF8String text = WithLineEnd(line);
    if (tHandlerDepth > 0) {
        DebugTrace(text);
        return;
    }
    HandlerSlot& slot = Slot();
    TraceHandler* handler = nullptr;
    {
        // Reading the pointer and counting the call under one lock leaves SetHandler no gap in
        // which it could see a count of 0 while this thread is about to use the old handler.
        std::lock_guard<std::mutex> lock(slot.mutex);
        handler = slot.handler;
        if (handler != nullptr) {
            ++slot.callsInFlight;
        }
    }
    if (handler == nullptr) {
        DebugTrace(text);
        return;
    }
    struct CallGuard {
        HandlerSlot& slot;
        explicit CallGuard(HandlerSlot& s) : slot(s) { ++tHandlerDepth; }
        // Runs after the catch blocks too, so a failed call is still counted down and a waiting
        // SetHandler wakes.
        ~CallGuard() {
            --tHandlerDepth;
            std::lock_guard<std::mutex> lock(slot.mutex);
            --slot.callsInFlight;
            slot.idle.notify_all();
        }
    } guard(slot);
    try {
        handler->HandleTrace(text);
    } catch (std::exception const& e) {
        DebugTrace(UTF8String("trace handler failed: ") + e.what() + "\r\n");
    } catch (...) {
        DebugTrace("trace handler failed\r\n");
    }
}

void Trace(UTF16String const& line) {
    if (TraceEnabled()) {
        Trace(UTF16to8(line));
    }
}

void InstallMasterTraceHandler(TraceHandler* handler) {
    SetHandler(handler);
}

void RemoveMasterTraceHandler() {
    SetHandler(nullptr);
}

TraceHandler* GetMasterTraceHandler() {
    std::lock_guard<std::mutex> lock(Slot().mutex);
    return Slot().handler;
}

void DebugTrace(UTF8String const& text) {
    if (text.empty()) {
        return;
    }
    std::shared_ptr<DebugTraceSink const> sink;
    // Inside a sink the local pointer stays null, which sends the text to stderr.
    if (!tInSink) {
        std::lock_guard<std::mutex> lock(Sink().mutex);
        // The copy keeps the sink alive if another thread replaces it during the call, which is
        // made without the lock.
        sink = Sink().sink;
    }
    if (sink == nullptr) {
        WriteToStderr(text);
        return;
    }
    tInSink = true;
    try {
        (*sink)(text);
    } catch (...) {
        // Without this reset, later text from this thread would bypass the sink for good.
        tInSink = false;
        WriteToStderr(text);
        return;
    }
    tInSink = false;
}

DebugTraceSink SetDebugTraceSink(DebugTraceSink sink) {
    std::shared_ptr<DebugTraceSink const> next;
    if (sink) {
        next = std::make_shared<DebugTraceSink const>(std::move(sink));
    }
    std::lock_guard<std::mutex> lock(Sink().mutex);
    std::shared_ptr<DebugTraceSink const> previous = std::move(Sink().sink);
    Sink().sink = std::move(next);
    return previous ? *previous : DebugTraceSink();
}

}  // namespace moxcore
