#pragma once

// The top-level windows a restore or a build lays its windows out in: the workspace's own
// windows first, in their order, so that the main window and the host's handles stay, then new
// floating windows.
#include <list>

#include <boost/intrusive_ptr.hpp>

namespace moxworkspace::workspace {

class TopLevelWindow;
class Workspace;

class ReusedWindows {
public:
    using Windows = std::list<boost::intrusive_ptr<TopLevelWindow>>;

    // Takes the workspace's windows: the floating ones hidden, every one without its hidden
    // frames (they belong to the tree being replaced) and, with `clearMaximizedFrames`,
    // without a maximized frame.
    ReusedWindows(Workspace& workspace, bool clearMaximizedFrames);

    // The next of the workspace's windows, its static elements taken off; once they are used up,
    // a new floating window.
    boost::intrusive_ptr<TopLevelWindow> Next();
    // The workspace's windows that Next has not handed out.
    Windows const& Left() const { return mWindows; }

    // Takes a window's static elements off its edges: top, left, right, bottom.
    static void RemoveStaticElements(TopLevelWindow& window);
    // Leaves a window with an empty tree and no frame window.
    static void EmptyWindow(TopLevelWindow& window, bool resetFlag);

private:
    Workspace& mWorkspace;
    Windows mWindows;
};

}  // namespace moxworkspace::workspace
