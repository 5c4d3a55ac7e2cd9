#pragma once

// The strip by which a tabless frame's panel is torn off its place. It reports presses
// through the same kind of callback as a tab well, with index 0 and the press point as the
// rectangle's top-left corner (its size is the strip's): a left press is action 0
// (kTabActionPress), a right press action 9 (kTabActionContextClick). It keeps no capture: the
// callback's drag owns the rest of the press. The owner paints the strip (a gripper face).
#include "platform/moxui/controls/TabItemAction.h"
#include "platform/moxui/nodes/UI_Node.h"

namespace moxui::controls {

class UI_TablessDragger : public ui::UI_Node {
public:
    explicit UI_TablessDragger(TabActionFunction callback);

    void SetActionCallback(TabActionFunction callback) { mCallback = std::move(callback); }
    bool UI_DoMouseEvent(ui::UI_Node* target, ui::MouseEvent const& event) override;
    bool UI_DoCursor(ui::UI_Node* target, moxcore::PointT<float> const& point,
                     ui::ModifierFlags mods) override;

protected:
    ~UI_TablessDragger() override;

private:
    TabActionFunction mCallback;
};

}  // namespace moxui::controls
