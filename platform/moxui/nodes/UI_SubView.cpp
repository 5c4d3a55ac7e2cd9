#include "platform/moxui/nodes/UI_SubView.h"

namespace moxui::ui {

// Children go while this object is still whole, so their last calls may reach it.
UI_SubView::~UI_SubView() {
    DeleteChildren();
}

}  // namespace moxui::ui
