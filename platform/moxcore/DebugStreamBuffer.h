#pragma once

// The buffer kind that sits under streams::Debug. By default its chunks go to DebugTrace; the
// console panel derives from it to show the text in its output area.
#include "platform/moxcore/Strings.h"
#include "platform/moxcore/Trace.h"
#include "platform/moxcore/UTF16StreamBufferImpl.h"

namespace moxcore {

class DebugStreamBuffer : public UTF16StreamBufferImpl {
protected:
    void Deliver(const char16_t* text) override { DebugTrace(UTF16to8(text)); }
};

}  // namespace moxcore
