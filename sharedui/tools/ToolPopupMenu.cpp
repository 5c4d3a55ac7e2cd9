/*
 * Builds a pop-up window around one container child that holds the rows, sizes it from the row
 * texts and places it against a button's rectangle. A row click, a press or wheel outside and a
 * lost activation all end in CloseWithChoice, and mClosed lets just the first of them through. The
 * callback therefore gets at most one message, and none once Dismiss has cleared it.
 * SetMenuButtons has to run before ShowAtButton, which places the menu by the size it finds.
 */
#include "sharedui/tools/ToolPopupMenu.h"

#include <algorithm>
#include <cmath>

#include "platform/moxui/controls/UI_StaticText.h"
#include "platform/moxui/utility/OS_MonitorInfo.h"
#include "sharedui/tools/CheckedChild.h"
#include "sharedui/tools/ToolPopupMenuButton.h"
#include "sharedui/tools/ToolPopupMenuChangedMessage.h"
#include "sharedui/tools/ToolPopupMenuContainer.h"

namespace moxworkspace::sharedui {

namespace ui = moxui::ui;
using moxcore::PointT;
using moxcore::RectT;
using moxui::controls::UI_StaticText;

namespace {
// Corners of a rectangle: 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left.
PointT<long> Corner(RectT<long> const& r, int corner) {
    switch (corner) {
        case 1:
            return PointT<long>(r.left + r.width, r.top);
        case 2:
            return PointT<long>(r.left + r.width, r.top + r.height);
        case 3:
            return PointT<long>(r.left, r.top + r.height);
        default:
            return PointT<long>(r.left, r.top);
    }
}

// (button corner, menu corner): right of the button, left of it, below, above, then the four
// diagonal positions.
constexpr int kPlacements[12][2] = {{1, 0}, {2, 3}, {0, 1}, {3, 2}, {3, 0}, {2, 1},
                                    {0, 3}, {1, 2}, {1, 3}, {2, 0}, {3, 1}, {0, 2}};

// The left and top edges may touch the monitor's edge, the right and bottom ones may not: on a
// monitor from 0 to 1920, a menu ending at 1919 fits and one ending at 1920 does not.
bool Inside(RectT<long> const& r, RectT<long> const& monitor) {
    return r.left >= monitor.left && r.top >= monitor.top &&
           r.left + r.width < monitor.left + monitor.width &&
           r.top + r.height < monitor.top + monitor.height;
}
}  // namespace

ToolPopupMenu::ToolPopupMenu(ChoiceCallback choiceCallback,
                             moxui::drawbot::SupplierInterface const* supplier)
    : OS_PopupWindow(supplier), mChoiceCallback(std::move(choiceCallback)), mMouseFilter(this) {
    UI_SetNodeID("ToolPopupMenu");
    boost::intrusive_ptr<ToolPopupMenuContainer> container(new ToolPopupMenuContainer());
    container->UI_SetLocalRectF(UI_GetLocalRectF(false));
    ChildPushBack(container);
    container->UI_Show(true);
}

ToolPopupMenu::~ToolPopupMenu() = default;

ToolPopupMenuContainer* ToolPopupMenu::GetContainer() const {
    return CheckedChild<ToolPopupMenuContainer>(*this, 0);
}

void ToolPopupMenu::SetMenuButtons(
    std::vector<boost::intrusive_ptr<ToolPopupMenuButton>> const& rows) {
    ToolPopupMenuContainer* const container = GetContainer();
    // 1.
    long width = 0;
    for (auto const& row : rows) {
        container->ChildPushBack(row);
        float const texts = CheckedChild<UI_StaticText>(*row, 2)->GetTextWidth() +
                            CheckedChild<UI_StaticText>(*row, 3)->GetTextWidth();
        // The 70 covers what surrounds the texts in a row: 45 before the name, 8 after the
        // shortcut, and 17 left between the two. Texts of 100.4 together give ceil(170.4) = 171.
        width = std::max(width, static_cast<long>(std::ceil(texts + 70.0f)));
    }
    // 2.
    long const count = static_cast<long>(container->GetChildCount());
    UI_SetLocalRect(RectT<long>(0, 0, width, kRowHeight * count));
    // 3.
    for (long i = 0; i < count; ++i) {
        ui::UI_Node* const row = container->GetChild(static_cast<unsigned long>(i));
        row->UI_SetLocalRect(RectT<long>(0, kRowHeight * i, width, kRowHeight));
        row->UI_Show(true);
    }
}

void ToolPopupMenu::ShowAtButton(RectT<float> const& buttonRect) {
    // 1.
    RectT<long> const B = ui::RoundRect(buttonRect);
    RectT<long> const size = UI_GetLocalRect(false);
    long const w = size.width, h = size.height;
    PointT<long> const menuCorners[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    // 2., 3.
    ui::OS_MonitorInfo const monitors;
    RectT<long> chosen;
    for (auto const& placement : kPlacements) {
        PointT<long> const at = Corner(B, placement[0]);
        PointT<long> const offset = menuCorners[placement[1]];
        // Moves the menu so that its corner lies on the button's corner. For a button at (100, 50)
        // sized 24 by 24 and a menu 171 wide, the first placement gives (124, 50) and the third
        // (-71, 50). When no placement fits, the last one tried is kept and shown.
        chosen = RectT<long>(at.x - offset.x, at.y - offset.y, w, h);
        if (Inside(chosen, monitors.GetMonitorRectFromRect(chosen))) {
            break;
        }
    }
    // 4.
    ShowAt(chosen);
}

void ToolPopupMenu::CloseWithChoice(int index) {
    if (mClosed) {
        return;
    }
    // Set before Hide, because hiding can take the activation away, and the nested
    // CloseWithChoice(-1) must find the menu closed.
    mClosed = true;
    ui::NodeHold const keep(this);
    Hide();
    if (mChoiceCallback) {
        ToolPopupMenuChangedMessage message(this, index);
        // The callback runs from a copy, since it may call Dismiss, which clears the member while
        // the call is still in progress.
        ChoiceCallback const callback = mChoiceCallback;
        callback(&message);
    }
}

void ToolPopupMenu::Dismiss() {
    // Cleared first, so that a deactivation during Hide has nobody to tell.
    mChoiceCallback.clear();
    if (!mClosed) {
        mClosed = true;
        Hide();
    }
}

void ToolPopupMenu::UI_DoPreMouseEvent(ui::UI_Node* target, ui::MouseEvent const& event) {
    if (!event.IsAction(ui::MouseEvent::kMouseDown) &&
        !event.IsAction(ui::MouseEvent::kMouseWheel)) {
        return;
    }
    // A null target counts as outside and closes the menu.
    if (target == this || (target != nullptr && UI_IsAncestorOf(target))) {
        return;
    }
    CloseWithChoice(-1);
}

void ToolPopupMenu::UI_ActivationChanged(ui::WindowActivation activation) {
    if (activation == ui::kDeactivated) {
        CloseWithChoice(-1);
    }
    OS_PopupWindow::UI_ActivationChanged(activation);
}

void ToolPopupMenu::UI_SizeChanged(RectT<float> const& rect) {
    // The size can change before the constructor has added the container, and GetContainer needs
    // child 0.
    if (GetChildCount() > 0) {
        GetContainer()->UI_SetLocalRectF(rect);
    }
    OS_PopupWindow::UI_SizeChanged(rect);
}

}  // namespace moxworkspace::sharedui
