/*
 * Runs a button that stands for one tool or a group of sub-tools. A left press is kept in
 * mPressEvent while the inherited handling runs, and SendButtonChangedMessage makes the button the
 * tab's active one. A lone tool is then announced at once, while a group starts a
 * PopupToolDelayCapture that later calls PopupToolMenu or PopupTool. ChangeButton updates the
 * tab's active button index and ToolChanged its active tool id; listeners are told after both,
 * with the flags last stored in mModifierFlags.
 */
#include "sharedui/tools/ToolPictureButton.h"

#include <boost/bind/bind.hpp>

#include "platform/moxui/manager/UI_NodeManager.h"
#include "sharedui/tools/CheckedChild.h"
#include "sharedui/tools/PopupToolDelayCapture.h"
#include "sharedui/tools/ToolPopupMenu.h"
#include "sharedui/tools/ToolPopupMenuButton.h"
#include "sharedui/tools/ToolPopupMenuChangedMessage.h"
#include "sharedui/tools/ToolsTab.h"

namespace moxworkspace::sharedui {

namespace ui = moxui::ui;
namespace drawbot = moxui::drawbot;
using moxcore::PointT;
using moxcore::RectT;

namespace {
// Modifier keys that step a group to its next tool when held alone during a click.
constexpr unsigned char kStepModifiers = ui::kModAlt;
// Size of the triangle that marks a group.
constexpr float kTriangleSize = 3.5f;

// Keeps the press being handled for the length of the inherited handling.
class PressEventScope {
public:
    // The old value is saved before the slot is overwritten, so nested scopes unwind to the outer
    // press and the slot does not keep a pointer to an event that has ended.
    PressEventScope(ui::MouseEvent const*& slot, ui::MouseEvent const* event)
        : mSlot(slot), mSaved(slot) {
        mSlot = event;
    }
    ~PressEventScope() { mSlot = mSaved; }
    PressEventScope(PressEventScope const&) = delete;
    PressEventScope& operator=(PressEventScope const&) = delete;

private:
    ui::MouseEvent const*& mSlot;
    ui::MouseEvent const* mSaved;
};
}  // namespace

// Only the addresses of resources and cache are kept, so both must outlive the button.
ToolPictureButton::ToolPictureButton(long id, boost::intrusive_ptr<Tool> tool,
                                     ui::ResourceManager const& resources,
                                     drawbot::DrawbotImageResourceCache const& cache, bool flag)
    : mID(id),
      mSubTools{std::move(tool)},
      mResourceManager(&resources),
      mImageCache(&cache),
      mFlag(flag),
      mPopupTimerID(ui::UI_NodeManager::Get()->NewTimerID()) {
    UI_SetNodeID("ToolPictureButton");
    SetPictureSupplyFunction(
        boost::bind(&ToolPictureButton::GetPictureButtonImage, this, boost::placeholders::_1));
    // Notifying at the press lets the hold timer start while mPressEvent is still set.
    SetNotificationOnMouseDown(true);
    SetDownOffset(PointT<float>(0.0f, 0.0f));
    SetSpringLoaded(false);
    UpdateToolTip();
}

ToolPictureButton::~ToolPictureButton() {
    // A menu still open must not call back into a button that is gone.
    if (mPopupMenu) {
        mPopupMenu->Dismiss();
        mPopupMenu.reset();
    }
    mSubTools.clear();
}

// --- Activation ------------------------------------------------------------------------------

ToolsTab* ToolPictureButton::GetToolsTab() const {
    return CheckedAncestor<ToolsTab>(this);
}

// Updates the tab but sends no button-changed message itself; the overload with an index does the
// same.
void ToolPictureButton::ActivateButton() {
    if (ChangeButton()) {
        ToolChanged();
    }
}

void ToolPictureButton::ActivateButton(int index) {
    bool changed = ChangeButton();
    if (index != mSelectedToolIndex) {
        // SetSelectedToolIndex ignores an index out of range, so the values are compared: with
        // three tools, index 5 changes nothing and is not reported.
        int const before = mSelectedToolIndex;
        SetSelectedToolIndex(index);
        changed = changed || before != mSelectedToolIndex;
    }
    if (changed) {
        ToolChanged();
    }
}

void ToolPictureButton::DeactivateSelectedButton(ToolsTab* tab) {
    int const index = tab->GetActiveButtonIndex();
    if (index >= 0) {
        // A missing child or one of another class is passed over, and the active index is still
        // cleared.
        auto* const button = dynamic_cast<ToolPictureButton*>(
            tab->GetToolsContainer()->GetChild(static_cast<unsigned long>(index)));
        if (button != nullptr && button->GetValue() != 0) {
            button->SetValue(0);
        }
    }
    tab->SetActiveButtonIndex(-1);
}

bool ToolPictureButton::ChangeButton() {
    ToolsTab* const tab = GetToolsTab();
    int const index = static_cast<int>(UI_GetIndex());
    if (index == tab->GetActiveButtonIndex()) {
        // The value is set even when the button is already active, so it ends at 1 whatever the
        // click did to it. False tells the callers that no change of button needs announcing.
        SetValue(1);
        return false;
    }
    // This resets the active index to -1, so the new index must be stored afterwards.
    DeactivateSelectedButton(tab);
    SetValue(1);
    tab->SetActiveButtonIndex(index);
    return true;
}

void ToolPictureButton::ToolChanged() {
    GetToolsTab()->SetActiveToolID(static_cast<int>(GetSelectedTool()->GetID()));
}

void ToolPictureButton::UserChangedTool() {
    ToolChanged();
    SendInheritedButtonChangedMessage();
}

void ToolPictureButton::SendInheritedButtonChangedMessage() {
    UI_Button::SendButtonChangedMessage(mModifierFlags);
}

void ToolPictureButton::SetSelectedToolIndex(int index) {
    if (index < 0 || index >= GetSubToolSize() || index == mSelectedToolIndex) {
        return;
    }
    mSelectedToolIndex = index;
    UpdateToolTip();
    UI_Invalidate();
}

void ToolPictureButton::UpdateToolTip() {
    UI_SetToolTip(GetSelectedTool()->GetToolTipString());
}

void ToolPictureButton::GetPictureButtonImage(moxui::controls::UI_PictureSupplyMessage* message) {
    // The name is worked out at each request, so the image follows both the selected tool and the
    // state flags.
    moxcore::UTF8String const name = GetSelectedTool()->GetPNGName(message->GetStateFlags());
    message->SetImage(mImageCache->GetImage(mResourceManager, UI_GetDrawSupplier(), name,
                                            drawbot::kImageFileTypePNG));
}

// --- Events ----------------------------------------------------------------------------------

bool ToolPictureButton::UI_DoMouseEvent(ui::UI_Node* target, ui::MouseEvent const& event) {
    // Events with another click count, such as the second press of a double click, are reported as
    // unhandled.
    if (event.GetClickCount() != 1) {
        return false;
    }
    if (event.IsAction(ui::MouseEvent::kMouseDown) && event.IsButton(ui::MouseEvent::kButtonLeft)) {
        PressEventScope const scope(mPressEvent, &event);
        return UI_PictureButton::UI_DoMouseEvent(target, event);
    }
    return UI_PictureButton::UI_DoMouseEvent(target, event);
}

void ToolPictureButton::SendButtonChangedMessage(ui::ModifierFlags flags) {
    // 1.
    mModifierFlags = flags;
    // Done before the group test, so a group becomes active at the press although its tool is
    // announced later.
    bool const changed = ChangeButton();
    // 2. On a group the hold decides: the menu, or a plain click when released early.
    if (GetSubToolSize() >= 2 && mPressEvent != nullptr) {
        // The result travels with the capture because a later ChangeButton would find this button
        // already active and return false.
        ui::UI_NodeManager::Get()->BeginInputCapture(new PopupToolDelayCapture(
            boost::intrusive_ptr<ToolPictureButton>(this), kPopupHoldDelay, changed, *mPressEvent));
        return;
    }
    // 3.
    if (changed) {
        ToolChanged();
        SendInheritedButtonChangedMessage();
    }
}

bool ToolPictureButton::UI_DoTimerNotify(long id) {
    if (id != mPopupTimerID) {
        return false;
    }
    // Drops the menu once the release delay is over; the timer is removed because it would
    // otherwise fire again.
    mPopupMenu.reset();
    UI_RemoveTimer(mPopupTimerID);
    return true;
}

// --- Sub-tool menu ---------------------------------------------------------------------------

void ToolPictureButton::PopupTool(bool buttonChanged, bool released) {
    // 1.
    if (released && GetSubToolSize() >= 2 &&
        ui::GetCurrentModKeys() == ui::ModifierFlags(kStepModifiers)) {
        // Wraps after the last tool: with three tools, index 2 gives (2 + 1) % 3 = 0. The return
        // keeps a simultaneous change of button from being announced twice.
        SetSelectedToolIndex((mSelectedToolIndex + 1) % GetSubToolSize());
        ToolChanged();
        SendInheritedButtonChangedMessage();
        return;
    }
    // 2.
    if (!released) {
        ui::UI_NodeManager::Get()->EndInputCapture(true);
        PopupToolMenu();
    }
    // 3.
    if (buttonChanged) {
        // Releasing a group that was already active announces nothing.
        ToolChanged();
        SendInheritedButtonChangedMessage();
    }
}

void ToolPictureButton::PopupToolMenu() {
    // 1.
    boost::intrusive_ptr<ToolPopupMenu> menu(new ToolPopupMenu(
        boost::bind(&ToolPictureButton::PopupToolMenuChanged, this, boost::placeholders::_1),
        UI_GetDrawSupplier()));
    // An earlier menu is dismissed before its reference is replaced, so it does not stay open
    // beside the new one.
    if (mPopupMenu) {
        mPopupMenu->Dismiss();
    }
    mPopupMenu = menu;
    // 2.
    std::vector<boost::intrusive_ptr<ToolPopupMenuButton>> rows;
    // Rows follow the order of mSubTools, because PopupToolMenuChanged uses the chosen row's index
    // as the sub-tool index.
    for (int i = 0; i < GetSubToolSize(); ++i) {
        rows.emplace_back(new ToolPopupMenuButton(mSubTools[i], i == mSelectedToolIndex,
                                                  mResourceManager, mImageCache));
    }
    menu->SetMenuButtons(rows);
    // 3.
    menu->ShowAtButton(UI_LocalToGlobalF(UI_GetLocalRectF(false)));
}

void ToolPictureButton::PopupToolMenuChanged(ToolPopupMenuChangedMessage* message) {
    int const chosen = message->GetChosenIndex();
    // A negative index or the tool already selected changes nothing, but the menu is still
    // released below.
    if (chosen >= 0 && chosen != mSelectedToolIndex) {
        // Read afresh, since the stored flags belong to the press that opened the menu.
        mModifierFlags = ui::GetCurrentModKeys();
        SetSelectedToolIndex(chosen);
        ToolChanged();
        SendInheritedButtonChangedMessage();
    }
    // The release is delayed because the menu is the caller here: dropping the last reference now
    // could destroy it during its own callback.
    UI_AddTimer(mPopupTimerID, kPopupReleaseDelay);
}

// --- Painting --------------------------------------------------------------------------------

void ToolPictureButton::UI_Draw(drawbot::Drawbot* drawbot) const {
    // The picture is drawn first, so that the group mark lies on top of it.
    UI_PictureButton::UI_Draw(drawbot);
    if (GetSubToolSize() < 2) {
        return;
    }
    auto const state = GetControlState();
    RectT<float> const r = UI_GetLocalRectF(false);
    // The right angle sits 2 units in from the right and bottom edges: a 40 by 30 button at the
    // origin gives (38, 28), with the other points at (38, 24.5) and (34.5, 28).
    PointT<float> corner(r.left + r.width - 2.0f, r.top + r.height - 2.0f);
    if (state.HasAny(moxui::controls::kControlStatePressed)) {
        // Keeps the mark in step with a pressed picture; the constructor's offset of (0, 0) moves
        // neither.
        corner = corner + GetDownOffset();
    }
    drawbot::PathP triangle;
    triangle.MoveTo(corner)
        .LineTo(PointT<float>(corner.x, corner.y - kTriangleSize))
        .LineTo(PointT<float>(corner.x - kTriangleSize, corner.y))
        .Close();
    float const alpha = state.HasAny(moxui::controls::kControlStateDisabled) ? 0.5f : 1.0f;
    drawbot->GetSurface()->FillPath(triangle,
                                    drawbot::BrushP(drawbot::ColorRGBA(0.0f, 0.0f, 0.0f, alpha)));
}

}  // namespace moxworkspace::sharedui
