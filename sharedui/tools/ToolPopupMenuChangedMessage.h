#pragma once

// What a tool popup menu tells its button when it closes: the chosen row, or -1 for none.
#include "platform/moxui/events/MessageT.h"
#include "platform/moxui/nodes/UI_Node.h"

namespace moxworkspace::sharedui {

class ToolPopupMenuChangedMessage : public moxui::ui::MessageT<moxui::ui::UI_Node> {
public:
    ToolPopupMenuChangedMessage(moxui::ui::UI_Node* sender, int chosenIndex)
        : MessageT<moxui::ui::UI_Node>(sender), mChosenIndex(chosenIndex) {}

    int GetChosenIndex() const { return mChosenIndex; }

private:
    int mChosenIndex;
};

}  // namespace moxworkspace::sharedui
