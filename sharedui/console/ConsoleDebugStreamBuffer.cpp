/*
 * Carries debug stream text to the attached panel and then to DebugTrace. Reads and writes of
 * mPanel share the panel's instance lock, so a detach waits for a chunk that is just being posted.
 */
#include "sharedui/console/ConsoleDebugStreamBuffer.h"

#include <mutex>

#include "sharedui/console/ConsolePanel.h"

namespace moxworkspace::sharedui {

void ConsoleDebugStreamBuffer::Attach(ConsolePanel* panel) {
    std::lock_guard<ConsolePanel::InstanceMutex> lock(ConsolePanel::GetInstanceMutex());
    mPanel = panel;
}

ConsolePanel* ConsoleDebugStreamBuffer::GetPanel() const {
    std::lock_guard<ConsolePanel::InstanceMutex> lock(ConsolePanel::GetInstanceMutex());
    return mPanel;
}

bool ConsoleDebugStreamBuffer::PostToPanel(const char16_t* text, moxcore::UTF8String& utf8) {
    std::lock_guard<ConsolePanel::InstanceMutex> lock(ConsolePanel::GetInstanceMutex());
    if (mPanel == nullptr) {
        return false;
    }
    utf8 = moxcore::UTF16to8(text);
    mPanel->PostBuffer(utf8);
    return true;
}

// DebugTrace runs after PostToPanel has let go of the lock, and reuses the UTF-8 text made there.
void ConsoleDebugStreamBuffer::Deliver(const char16_t* text) {
    moxcore::UTF8String utf8;
    if (PostToPanel(text, utf8)) {
        moxcore::DebugTrace(utf8);
    }
}

}  // namespace moxworkspace::sharedui
