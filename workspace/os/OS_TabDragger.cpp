/*
 * Collects native windows detached from frames and floating windows during a drag, and destroys
 * them in the destructor.
 */
#include "workspace/os/OS_TabDragger.h"

#include "frames/TabPanel.h"
#include "frames/WorkspaceFrame.h"
#include "platform/win32/Windows.h"
#include "workspace/TopLevelWindow.h"

namespace moxworkspace::workspace {

OS_TabDragger::~OS_TabDragger() {
    for (auto it = mDetachedWindows.rbegin(); it != mDetachedWindows.rend(); ++it) {
        // Destroying a window also destroys its children and owned windows, so a handle still on
        // the list may already be dead.
        if (IsWindow(*it)) {
            DestroyWindow(*it);
        }
    }
}

void OS_TabDragger::FrameRemoved(TopLevelWindow* /*window*/,
                                 boost::intrusive_ptr<WorkspaceFrame> frame) {
    if (!frame) {
        return;
    }
    // Hiding comes first, while the frame still has its native window.
    frame->UI_Show(false);
    AddDetachedWindow(frame->UI_DetachOSWindow());
}

void OS_TabDragger::WindowEmptied(TopLevelWindow* window) {
    if (window == nullptr) {
        return;
    }
    window->UI_Show(false);
    AddDetachedWindow(window->UI_DetachOSWindow());
}

void OS_TabDragger::AddDetachedWindow(HWND hwnd) {
    if (hwnd != nullptr) {
        mDetachedWindows.push_back(hwnd);
    }
}

}  // namespace moxworkspace::workspace
