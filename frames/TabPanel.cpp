/*
 * Keeps a panel's identity and state and connects it to two partners: the frame that shows it and
 * the workspace that tracks focus and hands out time stamps. Changes of name and lock state are
 * passed to the frame, focus requests go to the workspace, and the closing policies are looked up
 * there by tab type. The frame may be null after a panel is detached, so methods that use it check
 * first; the workspace is assumed to be present throughout.
 */
#include "frames/TabPanel.h"

#include "frames/TablessWorkspaceFrame.h"
#include "frames/WorkspaceFrame.h"
#include "frames/WorkspaceFrameBase.h"
#include "workspace/Workspace.h"

namespace moxworkspace::workspace {

TabPanel::TabPanel(Workspace* workspace, WorkspaceFrameBase* frame, bool wantsKeyboardFocus,
                   moxcore::UTF8String tabType, moxcore::UTF16String const& name,
                   void (*clientOSEventFunc)(moxui::ui::OS_Event*), bool createNativeWindow)
    : OS_TabPanel(frame, frame->GetTabPanelRect(), createNativeWindow),
      mID(workspace->NewUniqueID()),
      mTabType(std::move(tabType)),
      mWantsKeyboardFocus(wantsKeyboardFocus),
      mFrame(frame),
      mWorkspace(workspace),
      mName(name) {
    // Uses the member, because the tabType parameter has already been moved from.
    UI_SetNodeID(mTabType);
    if (clientOSEventFunc != nullptr) {
        UI_SetClientOSEventFunc(clientOSEventFunc);
    }
    // A panel made for a frame counts as touched.
    mTimeStamp = mWorkspace->FreshTabTimeStamp();
}

TabPanel::~TabPanel() = default;

void TabPanel::SetName(moxcore::UTF16String const& name) {
    mName = name;
    // A panel outside the node tree or without a frame only stores the name, as there is no tab to
    // relabel.
    if (UI_GetParentNode() != nullptr && mFrame != nullptr) {
        mFrame->TabPanelNameChanged(*this);
    }
}

bool TabPanel::IsFocused() const {
    return mWorkspace->GetFocusedTabPanel() == this;
}

bool TabPanel::IsFrontmost() const {
    if (mFrame == nullptr) {
        return false;
    }
    if (dynamic_cast<TablessWorkspaceFrame const*>(mFrame) != nullptr) {
        return true;
    }
    // The tab well must report a valid front tab before the front panel is compared.
    if (auto const* tabbed = dynamic_cast<WorkspaceFrame const*>(mFrame)) {
        return tabbed->GetTabWell()->FrontmostIsValid() && tabbed->GetFrontTabPanel() == this;
    }
    return mFrame->GetTabCount() > 0 && mFrame->GetTabPanel(mFrame->GetFrontTabIndex()) == this;
}

bool TabPanel::HideWhenClosed() const {
    return mWorkspace->TabTypeHidesWhenClosed(mTabType);
}

bool TabPanel::ObliterateWhenClosed() const {
    return mWorkspace->TabTypeObliteratesWhenClosed(mTabType);
}

bool TabPanel::SaveStateWhenObliterated() const {
    return mWorkspace->TabTypeSavesStateWhenObliterated(mTabType);
}

void TabPanel::Touch() {
    if (mFrame != nullptr) {
        mTimeStamp = mWorkspace->FreshTabTimeStamp();
    }
}

void TabPanel::SetLocked(bool locked) {
    if (locked == mLocked) {
        return;
    }
    mLocked = locked;
    // The state is stored for any panel, but the frame hears of it only when the panel is
    // lockable.
    if (IsLockable() && mFrame != nullptr) {
        mFrame->TabPanelLockedChanged(*this);
    }
}

void TabPanel::UI_Show(bool show) {
    OS_TabPanel::UI_Show(show);
    if (show && IsFrontmost()) {
        Touch();
    }
}

bool TabPanel::UI_AreAllParentsVisible() const {
    // A panel behind another tab counts as not visible even if all its parents are.
    return OS_TabPanel::UI_AreAllParentsVisible() && IsFrontmost();
}

moxui::drawbot::SupplierInterface const* TabPanel::UI_GetDrawSupplier() const {
    return mWorkspace->GetDrawSupplier();
}

void TabPanel::UI_FocusChanged() {
    if (UI_HasKeyboardFocus(false)) {
        Touch();
        mWorkspace->TabPanelGainedFocus(this);
    }
}

bool TabPanel::UI_DoMouseEvent(moxui::ui::UI_Node* /*target*/, moxui::ui::MouseEvent const& event) {
    // The press that moves focus here is consumed; once the panel has focus, presses are reported
    // as unhandled.
    if (event.IsAction(moxui::ui::MouseEvent::kMouseDown) && WantsFocus() && !IsFocused()) {
        mWorkspace->SetFocusedTabPanel(this);
        return true;
    }
    return false;
}

bool TabPanel::UI_DoMouseActivate() {
    if (WantsFocus()) {
        mWorkspace->SetFocusedTabPanel(this);
    }
    return true;
}

}  // namespace moxworkspace::workspace
