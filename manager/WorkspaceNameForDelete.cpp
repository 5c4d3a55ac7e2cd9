/*
 * Asks the user in a modal box which workspace to delete and hands back the chosen name; deleting
 * is left to the caller. The box is first given a popup holding the names, then laid out, shown
 * and run. False means there was nothing to choose or the user did not press OK, and the caller's
 * name is then unchanged.
 */
#include "manager/WorkspaceNameForDelete.h"

#include <boost/intrusive_ptr.hpp>

#include "platform/moxcore/Localizer.h"
#include "platform/moxui/controls/UI_Popup.h"
#include "platform/moxui/layout/NodeLayoutDecorator.h"
#include "platform/moxui/utility/UI_MessageBox.h"
#include "workspace/TopLevelWindow.h"
#include "workspace/Workspace.h"

namespace moxworkspace::workspaceutils {

using moxui::ui::UI_MessageBox;

namespace {
constexpr float kPopupWidth = 200.0f;
constexpr float kPopupHeight = 19.0f;
}  // namespace

bool GetWorkspaceNameForDelete(workspace::Workspace& workspace,
                               std::vector<moxcore::UTF16String> names,
                               moxcore::UTF16String& name) {
    if (names.empty()) {
        return false;  // nothing to choose: OK would give an empty name
    }
    moxcore::Localizer const& localizer = moxcore::Localizer::Get();
    boost::intrusive_ptr<UI_MessageBox> box(new UI_MessageBox(
        workspace.GetDrawSupplier(),
        localizer.Localize("$$$/moxworkspace/workspaceutils/DeleteWSTitle=Delete Workspace"),
        localizer.Localize("$$$/moxworkspace/workspaceutils/DeleteWSLabel=Name:"),
        UI_MessageBox::kButtonOK | UI_MessageBox::kButtonCancel, UI_MessageBox::kButtonCancel,
        /*icon=*/0, workspace.GetMainTopLevelWindow(), /*flags=*/0, 0.0f, 0.0f));
    // The two local pointers hold the box and the popup until the function returns, so the popup
    // can still be read after the modal run.
    boost::intrusive_ptr<moxui::controls::UI_Popup> popup(
        new moxui::controls::UI_Popup(moxui::controls::kPopupTypeValue));
    popup->UI_SetNodeID("Workspaces Popup");
    box->ChildPushBack(popup);
    popup->UI_Show(true);
    for (moxcore::UTF16String const& item : names) {
        popup->AddItem(item);
    }
    moxui::ui::StrategicLayoutDecorator* rows = box->GetPreButtonLayoutDecorator();
    // Rows are added in order: the spacer first, then the popup at 200 by 19.
    rows->AddDecorator(std::make_unique<moxui::ui::StaticSpacer>(
        UI_MessageBox::kRowSpacingAboveAndBelow, UI_MessageBox::kRowSpacingAboveAndBelow));
    rows->AddDecorator(std::make_unique<moxui::ui::NodeLayoutDecorator>(
        popup, moxcore::PointT<float>(kPopupWidth, kPopupHeight),
        moxui::ui::LayoutPlacement::kRightOfPrevious, moxui::ui::LayoutAlignment::kCenter,
        /*passExtraSpace=*/true));
    box->Show();
    popup->SetValue(0);
    // RunModal makes the box the node manager's modal window while it runs.
    unsigned long const response = box->RunModal();
    if (response != UI_MessageBox::kButtonOK) {
        return false;
    }
    // The text is read back rather than an index, so the caller need not know the order of the
    // items.
    name = popup->GetValueText();
    return true;
}

}  // namespace moxworkspace::workspaceutils
