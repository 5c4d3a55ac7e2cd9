/*
 * Gives a tab panel its native child window inside the frame's window on request; otherwise only
 * the node ID is set and `frame` is not used.
 */
#include "workspace/os/OS_TabPanel.h"

#include "platform/win32/Windows.h"
#include "workspace/os/OS_WorkspaceFrame.h"

namespace moxworkspace::workspace {

OS_TabPanel::OS_TabPanel(OS_WorkspaceFrame* frame, moxcore::RectT<long> const& rect,
                         bool createNativeWindow) {
    UI_SetNodeID("OS_TabPanel");
    if (createNativeWindow) {
        // Hidden until the panel is shown in its frame.
        UI_CreateWindow(u"Quillhaven - TabPanel Window", frame->GetPlatformWindow(false), rect,
                        WS_CHILD, 0);
    }
}

OS_TabPanel::~OS_TabPanel() = default;

}  // namespace moxworkspace::workspace
