#pragma once

// The platform side of a tab or frame drag. Native windows that the drag takes out of their
// objects (an emptied frame's, an emptied floating window's, a torn-off tabless frame's) are
// kept here and destroyed only when the drag is over: the mouse is still captured while they
// go and messages for them may still be in flight.
#include <vector>

#include <boost/intrusive_ptr.hpp>

#include "platform/win32/WinTypes.h"

namespace moxworkspace::workspace {

class TopLevelWindow;
class WorkspaceFrame;

class OS_TabDragger {
public:
    // What DragStateChanged reports.
    enum DragState {
        kIndicatedZoneChanged = 0,
        kContentDocked = 1,
        kDragSourceWindowCreated = 2,
        kTabReordered = 3
    };

    OS_TabDragger() = default;
    OS_TabDragger(OS_TabDragger const&) = delete;
    OS_TabDragger& operator=(OS_TabDragger const&) = delete;
    // Destroys the kept native windows, the last kept first.
    virtual ~OS_TabDragger();

    // Hides the frame and keeps its native window.
    virtual void FrameRemoved(TopLevelWindow* window, boost::intrusive_ptr<WorkspaceFrame> frame);
    // Hides the window and keeps its native window.
    virtual void WindowEmptied(TopLevelWindow* window);
    virtual void AddDetachedWindow(HWND hwnd);
    // Nothing on this platform.
    virtual void DragStateChanged(int /*code*/) {}

    std::vector<HWND> const& GetDetachedWindows() const { return mDetachedWindows; }

private:
    std::vector<HWND> mDetachedWindows;
};

}  // namespace moxworkspace::workspace
