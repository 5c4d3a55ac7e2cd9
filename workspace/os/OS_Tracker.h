#pragma once

// The platform side of a mouse tracker: the object that owns the mouse between a press and
// its release. It captures the mouse for the main window's native window and beeps when the
// tracking is cancelled.
#include "platform/moxcore/Geometry.h"
#include "platform/moxui/events/KeyboardEvent.h"
#include "platform/moxui/events/OS_Event.h"

namespace moxworkspace::workspace {

class OS_TopLevelWindow;

class OS_Tracker {
public:
    explicit OS_Tracker(OS_TopLevelWindow* mainWindow) : mMainWindow(mainWindow) {}
    OS_Tracker(OS_Tracker const&) = delete;
    OS_Tracker& operator=(OS_Tracker const&) = delete;
    virtual ~OS_Tracker();

    virtual bool WantsKeyEvents() const = 0;
    virtual bool WantsIdleEvents() const = 0;
    virtual void Begin(moxcore::PointT<long> const& globalPoint, bool* handled) = 0;
    // `event` is null for pointer moves.
    virtual void Track(moxcore::PointT<long> const& globalPoint,
                       moxui::ui::KeyboardEvent const* event) = 0;
    virtual void End() = 0;
    virtual void DoIdleEvent(moxui::ui::OS_Event const& event) = 0;
    virtual void DoKeyEvent(moxui::ui::KeyboardEvent const& event) = 0;
    // Sounds the warning beep.
    virtual void Cancel();
    virtual bool HasBeenCancelled() const = 0;

    OS_TopLevelWindow* GetMainWindow() const { return mMainWindow; }

protected:
    // Captures the mouse for the main window's native window.
    void CaptureMouse();
    // Releases the capture when the main window's native window holds it.
    void ReleaseMouse();

private:
    OS_TopLevelWindow* mMainWindow;
};

}  // namespace moxworkspace::workspace
