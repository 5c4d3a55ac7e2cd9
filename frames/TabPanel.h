#pragma once

// The base of every dockable panel: the content a frame shows under a tab, or alone. A panel
// carries its identity (an ID from the workspace, its tab type, a display name), the stamp of
// its last touch, the frame that holds it and a lock state; derived panels answer the closing
// policies, report preferred sizes, add flyout menu items and save and load their own state.
#include <vector>

#include "platform/moxcore/Geometry.h"
#include "platform/moxcore/PropList.h"
#include "platform/moxcore/Strings.h"
#include "platform/moxui/utility/OS_Menu.h"
#include "workspace/os/OS_TabPanel.h"

namespace moxworkspace::workspace {

class Workspace;
class WorkspaceFrameBase;

using moxcore::PointT;
using moxcore::RectT;

class TabPanel : public OS_TabPanel {
public:
    // Amounts taken off each edge of the panel rectangle when MegaZoom maps the content onto
    // a monitor.
    struct MegaZoomContentTrim {
        long left = 0;
        long top = 0;
        long right = 0;
        long bottom = 0;
    };

    // `frame` must not be null: the panel's first rectangle comes from it.
    TabPanel(Workspace* workspace, WorkspaceFrameBase* frame, bool wantsKeyboardFocus,
             moxcore::UTF8String tabType, moxcore::UTF16String const& name,
             void (*clientOSEventFunc)(moxui::ui::OS_Event*), bool createNativeWindow);

    unsigned long GetID() const { return mID; }
    unsigned long GetTimeStamp() const { return mTimeStamp; }
    moxcore::UTF8String GetTabType() const { return mTabType; }
    moxcore::UTF16String GetName() const { return mName; }
    Workspace* GetWorkspace() const { return mWorkspace; }
    WorkspaceFrameBase* GetFrame() const { return mFrame; }
    // Frames call this as they take or release the panel.
    void SetFrame(WorkspaceFrameBase* frame) { mFrame = frame; }
    // Stores the name and lets the frame relabel the panel's tab.
    void SetName(moxcore::UTF16String const& name);

    bool WantsFocus() const { return UI_WantsKeyboardFocus(); }
    bool IsFocused() const;
    bool IsFrontmost() const;

    void GetSnapSizes(std::vector<PointT<long>>& sizes) const { DoGetSnapSizes(sizes); }
    void SaveStateData(moxcore::PropList* list) { DoSaveStateData(list); }
    void LoadStateData(moxcore::PropList* list) { DoLoadStateData(list); }

    // Closing policies; the base asks the creator registered for the tab type.
    virtual bool HideWhenClosed() const;
    virtual bool ObliterateWhenClosed() const;
    virtual bool SaveStateWhenObliterated() const;
    // False makes the panel's frame refuse to close.
    virtual bool AllowClose() const { return true; }
    virtual void NotifyTopLevelWindowIsClosing() {}
    virtual void NotifyFrameIsClosing() {}
    // Takes a fresh time stamp while the panel has a frame.
    virtual void Touch();
    virtual bool IsMultiPaned() const { return false; }
    virtual bool IsLockable() const { return false; }
    virtual bool GetLocked() const { return mLocked; }
    virtual void SetLocked(bool locked);
    virtual void ToggleLock() { SetLocked(!GetLocked()); }
    virtual void HandleMultiPaneClick(RectT<long> const& /*rect*/) {}
    // Appends the panel's own flyout menu items after the frame's.
    virtual void PopulateFlyoutMenu(moxui::ui::OS_Menu& /*menu*/) {}
    // True when the panel handled the chosen command.
    virtual bool DoFlyoutMenuCommand(unsigned long /*commandID*/) { return false; }
    virtual MegaZoomContentTrim GetMegaZoomContentTrim() { return MegaZoomContentTrim(); }

    // UI_Node and UI_Container.
    void UI_Show(bool show) override;
    bool UI_AreAllParentsVisible() const override;
    moxui::drawbot::SupplierInterface const* UI_GetDrawSupplier() const override;
    bool UI_DoMouseEvent(moxui::ui::UI_Node* target, moxui::ui::MouseEvent const& event) override;
    bool UI_DoMouseActivate() override;
    bool UI_WantsKeyboardFocus() const override { return mWantsKeyboardFocus; }
    bool AllowFocusToAdvanceFromChildren() const override { return false; }

protected:
    ~TabPanel() override;
    void UI_FocusChanged() override;

private:
    // Content sizes in pixels; a zero component means no preference on that axis.
    virtual void DoGetSnapSizes(std::vector<PointT<long>>& /*sizes*/) const {}
    // `list` is a fresh list owned by the caller.
    virtual void DoSaveStateData(moxcore::PropList* /*list*/) {}
    virtual void DoLoadStateData(moxcore::PropList* /*list*/) {}

    unsigned long mID;
    unsigned long mTimeStamp = 0;
    moxcore::UTF8String mTabType;
    bool mWantsKeyboardFocus;
    bool mLocked = false;
    WorkspaceFrameBase* mFrame;
    Workspace* mWorkspace;
    moxcore::UTF16String mName;
};

}  // namespace moxworkspace::workspace
