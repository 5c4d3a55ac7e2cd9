/*
 * Creates a frame's native window, visible from the start, under the given top-level window.
 */
#include "workspace/os/OS_WorkspaceFrame.h"

#include "platform/win32/Windows.h"
#include "workspace/os/OS_TopLevelWindow.h"

namespace moxworkspace::workspace {

OS_WorkspaceFrame::OS_WorkspaceFrame(OS_TopLevelWindow* window, LayoutManager* manager,
                                     moxcore::RectT<long> const& rect)
    : mHostLayoutManager(manager) {
    UI_SetNodeID("OS_WorkspaceFrame");
    // GetTopLevelWindowFromPos climbs parents while it sees WS_CHILD, so this style lets a point
    // over a frame find its top-level window.
    UI_CreateWindow(u"Quillhaven - Frame Window", window->GetPlatformWindow(false), rect,
                    WS_CHILD | WS_VISIBLE, 0);
}

OS_WorkspaceFrame::~OS_WorkspaceFrame() = default;

}  // namespace moxworkspace::workspace
