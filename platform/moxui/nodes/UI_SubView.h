#pragma once

// A node that holds child nodes.
#include "platform/moxui/nodes/UI_Container.h"

namespace moxui::ui {

class UI_SubView : public UI_Node, public UI_Container {
public:
    UI_SubView() = default;

    UI_Container* AsContainer() override { return this; }
    bool IsANode() const override { return true; }
    UI_Node* AsNode() override { return this; }

protected:
    ~UI_SubView() override;
};

}  // namespace moxui::ui
