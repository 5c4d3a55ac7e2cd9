#pragma once

// The buffer under the console panel's own output stream (ConsolePanel::Out): each chunk is
// shown in the output area. Detached, the text is dropped.
#include "sharedui/console/ConsoleDebugStreamBuffer.h"

namespace moxworkspace::sharedui {

class ConsoleStreamBuffer : public ConsoleDebugStreamBuffer {
public:
    ConsoleStreamBuffer() = default;

protected:
    void Deliver(const char16_t* text) override;
};

}  // namespace moxworkspace::sharedui
