#pragma once

// A separating line: vertical when its rectangle is taller than wide, else horizontal. Drawn
// as an etched groove: a dark line (theme colour 6) with a light one (colour 9) beside it when
// the rectangle is 2 pixels or more across.
#include "platform/moxui/nodes/UI_Node.h"

namespace moxui::controls {

class UI_Divider : public ui::UI_Node {
public:
    UI_Divider();

    bool IsVertical() const;
    bool UI_SupportsDrawbot() const override { return true; }
    void UI_Draw(ui::Drawbot* drawbot) const override;

protected:
    ~UI_Divider() override;
};

}  // namespace moxui::controls
