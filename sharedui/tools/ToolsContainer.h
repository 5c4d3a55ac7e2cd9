#pragma once

// The row of tool items and separators of a tools tab. As part of a border element it paints
// a tab-shaped gradient behind the tools; in a regular tab it fills with the panel colour.
#include "platform/moxui/nodes/UI_SubView.h"

namespace moxworkspace::sharedui {

class ToolsContainer : public moxui::ui::UI_SubView {
public:
    ToolsContainer();

    void SetBorderElement(bool borderElement) { mBorderElement = borderElement; }
    bool IsBorderElement() const { return mBorderElement; }

    bool UI_SupportsDrawbot() const override { return true; }
    void UI_Draw(moxui::drawbot::Drawbot* drawbot) const override;

protected:
    ~ToolsContainer() override;

private:
    bool mBorderElement = false;
};

}  // namespace moxworkspace::sharedui
