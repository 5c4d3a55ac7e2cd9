#pragma once

// The platform side of the workspace: the host application's instance and window handles,
// the workspace top-level window under a screen point, and the process-wide switch that keeps
// the application's windows drawn active together.
#include "platform/moxcore/Geometry.h"
#include "platform/moxui/events/OS_Event.h"
#include "platform/moxui/nodes/UI_Container.h"
#include "platform/win32/WinTypes.h"

namespace moxworkspace::workspace {

class OS_TopLevelWindow;
class OS_Tracker;

using moxcore::PointT;
using moxcore::RectT;
using moxui::ui::OS_Event;

class OS_Workspace : public moxui::ui::UI_Container {
public:
    OS_Workspace();
    ~OS_Workspace() override;

    // Stores the handles, sets up the toolkit for the instance when asked, and creates the
    // main top-level window on the host's own window. Called once, right after construction.
    void AttachToClientApp(HINSTANCE appInst, HINSTANCE resInst, HWND appWindow,
                           void (*osEventFunc)(OS_Event*), bool initializeUI);

    HINSTANCE GetAppInst() const { return mAppInst; }
    HINSTANCE GetResInst() const { return mResInst; }
    HWND GetAppWindow() const { return mAppWindow; }

    // The workspace top-level window of the calling thread under `screenPoint` (a point over
    // one of its frames or panels finds the window), or null.
    OS_TopLevelWindow* GetTopLevelWindowFromPos(PointT<long> const& screenPoint) const;

    static bool IsSyncWindowActivationEnabled();
    static void SetIsSyncWindowActivationEnabled(bool enabled);

    virtual void CreateMainTopLevelWindow(void (*osEventFunc)(OS_Event*)) = 0;
    virtual OS_Tracker* GetTracker() const = 0;
    virtual void ReleaseTracker(bool cancel) = 0;

private:
    HINSTANCE mAppInst = nullptr;
    HINSTANCE mResInst = nullptr;
    HWND mAppWindow = nullptr;
};

}  // namespace moxworkspace::workspace
