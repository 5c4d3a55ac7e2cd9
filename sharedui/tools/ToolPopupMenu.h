#pragma once

// The menu of a tool button's sub-tools: a pop-up window with one row per sub-tool, placed
// beside the button where it fits on the monitor. It closes once, on a row click (that row), a
// click anywhere else or the loss of the activation (-1), and tells its callback.
#include <vector>

#include <boost/function.hpp>
#include <boost/intrusive_ptr.hpp>

#include "platform/moxui/manager/UI_NodeManager.h"
#include "platform/moxui/windows/OS_PopupWindow.h"

namespace moxworkspace::sharedui {

class ToolPopupMenuButton;
class ToolPopupMenuChangedMessage;
class ToolPopupMenuContainer;

class ToolPopupMenu : public moxui::ui::OS_PopupWindow {
public:
    using ChoiceCallback = boost::function<void(ToolPopupMenuChangedMessage*)>;

    // Height of a row.
    static constexpr long kRowHeight = 22;

    ToolPopupMenu(ChoiceCallback choiceCallback, moxui::drawbot::SupplierInterface const* supplier);

    // Puts the rows in the menu and sizes the menu to the widest of them.
    void SetMenuButtons(std::vector<boost::intrusive_ptr<ToolPopupMenuButton>> const& rows);
    // Shows the menu beside `buttonRect` (global), in the first placement inside its monitor.
    void ShowAtButton(moxcore::RectT<float> const& buttonRect);
    // Closes the menu and tells the callback, the first time only.
    void CloseWithChoice(int index);
    // Closes the menu without telling anyone and forgets the callback (its button is going).
    void Dismiss();
    bool IsClosed() const { return mClosed; }
    ToolPopupMenuContainer* GetContainer() const;

    // UI_Node and UI_Window.
    void UI_DoPreMouseEvent(moxui::ui::UI_Node* target,
                            moxui::ui::MouseEvent const& event) override;
    void UI_ActivationChanged(moxui::ui::WindowActivation activation) override;
    void UI_SizeChanged(moxcore::RectT<float> const& rect) override;

protected:
    ~ToolPopupMenu() override;

private:
    ChoiceCallback mChoiceCallback;
    bool mClosed = false;
    moxui::ui::UI_NodeManager::AddAndRemoveMouseEventFilterNode mMouseFilter;
};

}  // namespace moxworkspace::sharedui
