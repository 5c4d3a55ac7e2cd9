#pragma once

// A view that holds views inside a window and paints itself (derived classes draw their frame
// or background in UI_Draw, then the children through the base).
#include "platform/moxui/nodes/UI_SubView.h"

namespace moxui::ui {

class OS_ViewContainer : public UI_SubView {
public:
    OS_ViewContainer() { UI_SetNodeID("OS_ViewContainer"); }
    bool UI_SupportsDrawbot() const override { return true; }

protected:
    ~OS_ViewContainer() override = default;
};

}  // namespace moxui::ui
