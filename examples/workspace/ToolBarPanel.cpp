/*
 * Builds a row of text buttons from a list of label and function pairs and runs the matching
 * function when one is clicked. Button places depend on the index alone, while the workspaces
 * popup is anchored to the right edge and so follows the bar's width. The popup arrives through
 * AttachManager, from the constructor or later from the host, and both paths leave the same
 * layout.
 */
#include "examples/workspace/ToolBarPanel.h"

#include "manager/ManagerBase.h"
#include "manager/WorkspacesPopup.h"
#include "platform/moxui/controls/UI_ControlChangedMessage.h"
#include "platform/moxui/drawing/ThemeColors.h"

namespace showcase {

using moxcore::RectT;
namespace ui = moxui::ui;

ToolBarPanel::ToolBarPanel(moxworkspace::workspace::Workspace* workspace,
                           moxworkspace::workspace::WorkspaceFrameBase* frame,
                           moxcore::UTF8String const& type, std::vector<Command> commands,
                           moxworkspace::workspace::ManagerBase* manager)
    : TabPanel(workspace, frame, false, type, u"Tools", nullptr, false),
      mCommands(std::move(commands)) {
    for (size_t i = 0; i < mCommands.size(); ++i) {
        boost::intrusive_ptr<moxui::controls::UI_TextButton> button(
            new moxui::controls::UI_TextButton(mCommands[i].first));
        button->SetChangeFocusOnClick(false);
        button->UI_SetLocalRectF(ButtonRect(i));
        button->UI_Show(true);
        // The handler captures its own copy of the function, so it does not depend on this loop or
        // on mCommands.
        std::function<void()> const run = mCommands[i].second;
        // A spring-loaded button reports its click with the value back at 0.
        button->NotifyWhenChanged([run](moxui::controls::UI_ControlChangedMessage* message) {
            if (message != nullptr && message->GetControl()->GetValue() == 0) {
                run();
            }
        });
        ChildPushBack(button);
        mButtons.push_back(button);
    }
    if (manager != nullptr) {
        AttachManager(*manager);
    }
}

void ToolBarPanel::AttachManager(moxworkspace::workspace::ManagerBase& manager) {
    // A second call changes nothing, even when it passes a different manager.
    if (mPopup) {
        return;
    }
    mPopup = new moxworkspace::sharedui::WorkspacesPopup(manager);
    RectT<float> const bounds = UI_GetLocalRectF(false);
    // In a bar 1000 wide the popup starts at 1000 - 180 - 8 = 812 and is 22 high. UI_SizeChanged
    // repeats this formula, so change both together.
    mPopup->UI_SetLocalRectF(
        RectT<float>(bounds.width - kPopupWidth - 8, 4, kPopupWidth, kHeight - 8));
    mPopup->UI_Show(true);
    ChildPushBack(mPopup);
    manager.AddMenuHelper(mPopup.get());
}

// Buttons repeat every 96 + 6 = 102 units: index 2 starts at 8 + 2 * 102 = 212 and is 24 high.
RectT<float> ToolBarPanel::ButtonRect(size_t index) const {
    return RectT<float>(8 + index * (kButtonWidth + kButtonGap), 3, kButtonWidth, kHeight - 6);
}

void ToolBarPanel::UI_SizeChanged(RectT<float> const& bounds) {
    for (size_t i = 0; i < mButtons.size(); ++i) {
        mButtons[i]->UI_SetLocalRectF(ButtonRect(i));
    }
    if (mPopup) {
        mPopup->UI_SetLocalRectF(
            RectT<float>(bounds.width - kPopupWidth - 8, 4, kPopupWidth, kHeight - 8));
    }
    TabPanel::UI_SizeChanged(bounds);
}

void ToolBarPanel::UI_Draw(moxui::drawbot::Drawbot* drawbot) const {
    drawbot->GetSurface()->FillRect(UI_GetLocalRectF(false), ui::GetColor(ui::kColorToolBarTop));
    TabPanel::UI_Draw(drawbot);
}

void ToolBarPanel::DoGetSnapSizes(std::vector<moxcore::PointT<long>>& sizes) const {
    // Zero width states no preference; only the height of 30 is asked for.
    sizes.push_back(moxcore::PointT<long>(0, kHeight));
}

}  // namespace showcase
