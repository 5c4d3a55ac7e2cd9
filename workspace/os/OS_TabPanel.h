#pragma once

// The platform side of a tab panel: with `createNativeWindow` a hidden native child window of
// its frame's window; without, a windowless node drawn by the frame.
#include "platform/moxcore/Geometry.h"
#include "platform/moxui/windows/OS_Window.h"

namespace moxworkspace::workspace {

class OS_WorkspaceFrame;

class OS_TabPanel : public moxui::ui::OS_Window {
public:
    OS_TabPanel(OS_WorkspaceFrame* frame, moxcore::RectT<long> const& rect,
                bool createNativeWindow);

protected:
    ~OS_TabPanel() override;
};

}  // namespace moxworkspace::workspace
