#pragma once

// The platform side of a top-level window: the main window adopts the host's own native
// window, a floating window makes a tool window owned by the main window. It routes pointer
// moves, the button release and capture loss to the workspace's active tracker, keeps the
// application's tool windows enabled and drawn active with the main window, and saves,
// restores and defaults the window's placement.
#include "layout/LayoutManagerHostInterface.h"
#include "platform/moxcore/Geometry.h"
#include "platform/moxcore/PropList.h"
#include "platform/moxui/windows/OS_Window.h"

namespace moxworkspace::workspace {

class OS_Workspace;

using moxcore::PointT;
using moxcore::RectT;

class OS_TopLevelWindow : public LayoutManagerHostInterface, public moxui::ui::OS_Window {
public:
    // The main window: adopts the host's application window.
    explicit OS_TopLevelWindow(OS_Workspace* workspace);
    // A floating window at `rect` (its outer rectangle on the screen), owned by `owner`.
    OS_TopLevelWindow(OS_Workspace* workspace, OS_TopLevelWindow* owner, RectT<long> const& rect);

    // LayoutManagerHostInterface.
    void SuspendRedraws(bool suspend) override;
    void UpdateNow() override;

    // Marks the window's own client area for repainting, without the frame windows in it: an
    // edit of the tree repaints the frames it moves or resizes through their own invalidation,
    // so that the next repaint costs what the edit changed, not the whole tree.
    void InvalidateOwnArea();

    // The window's placement as "ShowCmd", "MinPos", "MaxPos" and "NormalPos".
    void SaveWindowStateData(moxcore::PropList& list) const;
    // Applies a saved placement: show command 3 maximised, every other one (a missing one
    // too) shown normally at the stored rectangle, never hidden or minimised. False, with
    // nothing applied, for a tool window, a list whose positions are missing or of the wrong
    // length, or a normal rectangle without positive width and height.
    bool RestoreWindowStateData(moxcore::PropList const& list);
    // Shows the window maximised, with a normal rectangle 10 pixels inside monitor 0's work
    // area.
    void ApplyDefaultWindowState();

    OS_Workspace* GetOSWorkspace() const { return mOSWorkspace; }
    int GetSuspendRedrawCount() const { return mSuspendRedrawCount; }

    // Nesting depth of the synchronised WM_NCACTIVATE handling.
    static int mNCActivateShield;

protected:
    ~OS_TopLevelWindow() override;
    void UI_HandleOSEvent(moxui::ui::OS_Event* event) override;

private:
    // WM_NCACTIVATE while sync window activation is on: every window of the thread takes the
    // application's activation look.
    void HandleSyncNCActivate(moxui::ui::OS_Event* event);

    int mSuspendRedrawCount = 0;
    OS_Workspace* mOSWorkspace;
};

}  // namespace moxworkspace::workspace
