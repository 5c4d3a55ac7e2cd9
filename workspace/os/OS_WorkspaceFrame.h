#pragma once

// The platform side of a frame window: a native child window of its top-level window.
#include "platform/moxcore/Geometry.h"
#include "platform/moxui/windows/OS_Window.h"

namespace moxworkspace::workspace {

class LayoutManager;
class OS_TopLevelWindow;

class OS_WorkspaceFrame : public moxui::ui::OS_Window {
public:
    // Creates the native child window at `rect` inside `window`'s native window.
    OS_WorkspaceFrame(OS_TopLevelWindow* window, LayoutManager* manager,
                      moxcore::RectT<long> const& rect);

    LayoutManager* GetHostLayoutManager() const { return mHostLayoutManager; }
    void SetHostLayoutManager(LayoutManager* manager) { mHostLayoutManager = manager; }

protected:
    ~OS_WorkspaceFrame() override;

private:
    LayoutManager* mHostLayoutManager;
};

}  // namespace moxworkspace::workspace
