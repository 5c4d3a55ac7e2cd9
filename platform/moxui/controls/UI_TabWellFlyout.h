#pragma once

// The flyout at the left end of a tab well: a gripper (where the whole frame is dragged) and a
// button that opens the frame's flyout menu. The tab well places it on its first row.
#include "platform/moxui/nodes/UI_Node.h"

namespace moxui::controls {

class UI_TabWellFlyout : public ui::UI_Node {
public:
    static constexpr float kGripperWidth = 8.0f;
    static constexpr float kButtonWidth = 14.0f;

    UI_TabWellFlyout();

    // In the flyout's own coordinates.
    moxcore::RectT<float> GetGripperRect() const;
    moxcore::RectT<float> GetButtonRect() const;
    // The gripper on the screen.
    moxcore::RectT<long> GetGlobalGripperRect() const;
    moxcore::RectT<long> GetGlobalButtonRect() const;

    bool UI_SupportsDrawbot() const override { return true; }
    void UI_Draw(ui::Drawbot* drawbot) const override;

protected:
    ~UI_TabWellFlyout() override;
};

}  // namespace moxui::controls
