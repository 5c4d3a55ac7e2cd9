#pragma once

// A dockable panel for a host's tools: a row of tool buttons, an optional tool-options view
// supplied by the host and a workspace chooser ("Workspace:" and the workspaces popup). In a
// frame it stacks the three in rows; along a window edge (as a border element) it puts them in
// one row. It records which of its buttons is down and which tool is active.
#include <vector>

#include <boost/intrusive_ptr.hpp>

#include "frames/TabPanel.h"
#include "platform/moxui/controls/UI_ControlView.h"
#include "platform/moxui/controls/UI_InteractiveControlView.h"
#include "platform/moxui/controls/UI_StaticText.h"
#include "workspace/WorkspaceBorderElement.h"

namespace moxworkspace::workspace {
class ManagerBase;
}

namespace moxworkspace::sharedui {

class ToolPictureButton;
class ToolsContainer;

using moxcore::PointT;
using moxcore::RectT;

class ToolsTab : public workspace::TabPanel, public workspace::WorkspaceBorderElement {
public:
    // The seven arguments after `manager` go to the tab panel; `manager` makes the workspaces
    // popup when `workspaceView` is null.
    ToolsTab(workspace::ManagerBase& manager, workspace::Workspace* workspace,
             workspace::WorkspaceFrameBase* frame, bool wantsKeyboardFocus,
             moxcore::UTF8String tabType, moxcore::UTF16String const& name,
             void (*clientOSEventFunc)(moxui::ui::OS_Event*), bool createNativeWindow,
             moxui::controls::UI_ControlView* workspaceView);

    // Appends a tool item after the last one, at the current tool size.
    void AddItem(boost::intrusive_ptr<moxui::controls::UI_InteractiveControlView> item);
    // Appends a vertical line after the last item.
    void AddSeparator();
    // The tools container's child `index` as a tool button; anything else raises.
    ToolPictureButton* GetToolPictureButton(int index);
    ToolPictureButton const* GetToolPictureButton(int index) const;
    moxui::ui::UI_SubView* GetToolsContainer() const;
    // The host's tool options view; raises when there is none.
    moxui::ui::UI_SubView* GetToolsOptionsContainer();
    moxui::ui::UI_SubView const* GetToolsOptionsContainer() const;
    // Replaces the options view (null removes it); `width` is the width it asks for in the
    // one-row layout.
    void SetToolOptionsView(boost::intrusive_ptr<moxui::ui::UI_SubView> view, float width);
    // The size of items added from now on.
    void SetToolWidthHeight(float width, float height);

    int GetActiveButtonIndex() const { return mActiveButtonIndex; }
    void SetActiveButtonIndex(int index) { mActiveButtonIndex = index; }
    int GetActiveToolID() const { return mActiveToolID; }
    // Remembers the tool that was active before when the id changes.
    void SetActiveToolID(int id);
    int GetPreviouslyActiveToolID() const { return mPreviouslyActiveToolID; }
    void SetPreviouslyActiveToolID(int id) { mPreviouslyActiveToolID = id; }
    // True while the tab is a border element (the one-row layout).
    bool IsRegularTab() const { return mBorderElement; }

    float GetNextToolX() const { return mNextToolX; }

    // WorkspaceBorderElement.
    void ConvertToRegularTab() override;
    void ConvertToBorderElement() override;
    std::unique_ptr<workspace::DrawGripperFace> GetGripperFaceDrawer() const override;

    // UI_Node.
    void UI_SizeChanged(RectT<float> const& rect) override;
    bool UI_WantsKeyboardFocus() const override { return !mBorderElement; }
    bool UI_GainKeyboardFocus() override;
    bool UI_SupportsDrawbot() const override { return true; }
    void UI_Draw(moxui::drawbot::Drawbot* drawbot) const override;

protected:
    ~ToolsTab() override;
    float GetWorkSpacePopupWidth() const { return mWorkspacePopupWidth; }
    void SetWorkspacePopupWidth(float width) { mWorkspacePopupWidth = width; }

private:
    void DoGetSnapSizes(std::vector<PointT<long>>& sizes) const override;
    void RelayoutControls(RectT<float> const& rect);
    void RelayoutRegular(RectT<float> const& rect);
    void RelayoutBorder(RectT<float> const& rect);
    // In the one-row layout: whether the label keeps its place (the space left after the tools
    // is not too short for the options view and the popup), and where it goes then.
    bool BorderLabelGetsRect(float width) const;
    RectT<float> BorderLabelRect(RectT<float> const& rect) const;
    bool HasOptionsView() const { return GetChildCount() == 6; }
    // The width of the label's text in the standard text style, rounded up.
    float GetWSPopupStaticSize() const;

    boost::intrusive_ptr<moxui::controls::UI_ControlView> mWorkspaceView;
    boost::intrusive_ptr<ToolsContainer> mToolsContainer;
    boost::intrusive_ptr<moxui::controls::UI_StaticText> mWorkspaceLabel;
    float mNextToolX = 3.0f;
    float mToolWidth = 24.0f;
    float mToolHeight = 21.0f;
    float mWorkspacePopupWidth = 140.0f;
    bool mBorderElement = false;
    float mToolOptionsWidth = -1.0f;
    int mActiveButtonIndex = -1;
    int mActiveToolID = -1;
    int mPreviouslyActiveToolID = -1;
};

}  // namespace moxworkspace::sharedui
