#pragma once

// The frame of a tool popup menu: holds the rows and outlines them.
#include "platform/moxui/windows/OS_ViewContainer.h"

namespace moxworkspace::sharedui {

class ToolPopupMenuContainer : public moxui::ui::OS_ViewContainer {
public:
    ToolPopupMenuContainer();
    ~ToolPopupMenuContainer() override;

    void UI_Draw(moxui::drawbot::Drawbot* drawbot) const override;
};

}  // namespace moxworkspace::sharedui
