#pragma once

// The buffer the console panel installs under the core library's debug stream: each chunk of
// debug text is shown in the panel's output area and then goes on to DebugTrace as before.
// Detached (no panel), the text is dropped.
#include "platform/moxcore/DebugStreamBuffer.h"

namespace moxworkspace::sharedui {

class ConsolePanel;

class ConsoleDebugStreamBuffer : public moxcore::DebugStreamBuffer {
public:
    ConsoleDebugStreamBuffer() = default;

    // Links the buffer to `panel` (null detaches it). Guarded with the panel's instance lock,
    // so that no chunk still on its way reaches a panel once it is detached.
    void Attach(ConsolePanel* panel);
    ConsolePanel* GetPanel() const;

protected:
    void Deliver(const char16_t* text) override;
    // Hands the chunk, in UTF-8, to the panel; false when detached.
    bool PostToPanel(const char16_t* text, moxcore::UTF8String& utf8);

private:
    ConsolePanel* mPanel = nullptr;
};

}  // namespace moxworkspace::sharedui
