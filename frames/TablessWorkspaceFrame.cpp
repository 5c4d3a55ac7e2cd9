/*
 * Shows a single panel without a tab, beside an optional drag handle on its left. The handle is
 * child 0 for the frame's whole life and the panel is added after it. Adding a panel or resizing
 * the frame ends in PlaceContent, which divides the width between the two. A panel that is also a
 * border element decides whether the handle appears and may supply the drawing of its face.
 */
#include "frames/TablessWorkspaceFrame.h"

#include "frames/TabPanel.h"
#include "workspace/CheckedCast.h"
#include "workspace/TabCreator.h"
#include "workspace/TopLevelWindow.h"
#include "workspace/Workspace.h"
#include "workspace/WorkspaceBorderElement.h"

namespace moxworkspace::workspace {

TablessWorkspaceFrame::TablessWorkspaceFrame(TopLevelWindow* window, RectT<long> const& rect)
    : WorkspaceFrameBase(window, rect) {
    UI_SetNodeID("TablessWorkspaceFrame");
    boost::intrusive_ptr<moxui::controls::UI_TablessDragger> dragger(
        new moxui::controls::UI_TablessDragger([this](moxui::controls::TabItemAction action,
                                                      unsigned long index,
                                                      RectT<long> const* actionRect) {
            HandleTabItemAction(action, index, actionRect);
        }));
    dragger->UI_Show(true);
    // The dragger must be the first child, since GetDragger looks it up at index 0, and it must
    // exist before SetSizeAndPos lays out the content.
    ChildPushBack(dragger);
    SetSizeAndPos(window->GetLayoutManager()->ConstructFrameZones(rect));
}

TablessWorkspaceFrame::~TablessWorkspaceFrame() = default;

moxui::controls::UI_TablessDragger* TablessWorkspaceFrame::GetDragger() const {
    return CheckedCast<moxui::controls::UI_TablessDragger>(GetChild(0));
}

TabPanel* TablessWorkspaceFrame::GetTabPanel(unsigned long index) const {
    return index == 0 ? mPanel.get() : nullptr;
}

void TablessWorkspaceFrame::AddTab(boost::intrusive_ptr<TabPanel>& panel) {
    mPanel = panel;
    ChildPushBack(panel);
    panel->SetFrame(this);
    panel->UI_Show(true);
    // Only a border element changes the handle's state: a rippable one shows it, a fixed one hides
    // it. Other panels leave mDraggerShown as it was.
    if (auto* element = dynamic_cast<WorkspaceBorderElement*>(panel.get())) {
        mDraggerShown = element->IsRippable();
        if (moxui::controls::UI_TablessDragger* dragger = GetDragger()) {
            dragger->UI_Show(mDraggerShown);
        }
    }
    PlaceContent();
    UI_Invalidate();
}

void TablessWorkspaceFrame::AddTab(moxcore::UTF8String tabType) {
    if (TabCreator const* creator = GetWorkspace()->FindCreator(tabType)) {
        boost::intrusive_ptr<TabPanel> panel(creator->CreateTabPanel(GetWorkspace(), this));
        if (panel) {
            AddTab(panel);
        }
    }
    UI_Invalidate();
}

boost::intrusive_ptr<TabPanel> TablessWorkspaceFrame::DetachTabPanel(unsigned long index) {
    if (index != 0 || !mPanel) {
        return nullptr;
    }
    // This reference keeps the panel alive while the child list and mPanel let go of it, and is
    // then handed to the caller. Any index but 0, or an empty frame, gives null.
    boost::intrusive_ptr<TabPanel> panel = mPanel;
    panel->UI_Show(false);
    panel->UI_LoseKeyboardFocus();
    ChildRemove(panel.get());
    panel->SetFrame(nullptr);
    GetWorkspace()->SetFocusedTabPanel(nullptr);
    mPanel.reset();
    return panel;
}

void TablessWorkspaceFrame::SetSizeAndPos(FrameZones const& zones) {
    StoreZones(zones);
    // An unchanged rectangle is not set again, but the content is still placed and redrawn.
    if (zones[5] != UI_GetLocalRect(true)) {
        UI_SetLocalRect(zones[5]);
    }
    PlaceContent();
    UI_Invalidate();
}

void TablessWorkspaceFrame::PlaceContent() {
    RectT<float> bounds = UI_GetLocalRectF(false);
    moxui::controls::UI_TablessDragger* const dragger = GetDragger();
    bool const withDragger = dragger != nullptr && mDraggerShown;
    if (withDragger) {
        dragger->UI_SetLocalRectF(
            RectT<float>(bounds.left, bounds.top, kDraggerWidth, bounds.height));
    }
    if (mPanel) {
        if (withDragger) {
            // The panel moves right and shrinks by the same amount, keeping its right edge in
            // place: a handle 10 wide in a frame of 200 would leave it 190, starting at 10.
            bounds.left += kDraggerWidth;
            bounds.width -= kDraggerWidth;
        }
        mPanel->UI_SetLocalRectF(bounds);
    }
}

PointT<long> TablessWorkspaceFrame::GetMinimumSize() {
    if (!mPanel) {
        return PointT<long>(0, 0);
    }
    std::vector<PointT<long>> sizes;
    mPanel->GetSnapSizes(sizes);
    // The first snap size serves as the minimum, so a panel's order of sizes matters. A tool bar
    // reporting (0, 30) gives a minimum height of 30 and no minimum width.
    return sizes.empty() ? PointT<long>(0, 0) : sizes.front();
}

void TablessWorkspaceFrame::GetSnapSizes(std::vector<PointT<long>>& sizes) const {
    if (mPanel) {
        mPanel->GetSnapSizes(sizes);
    }
}

void TablessWorkspaceFrame::UI_Draw(moxui::drawbot::Drawbot* drawbot) const {
    // With no panel the cast yields null, so the gripper face is skipped and only the base drawing
    // runs.
    auto* element = dynamic_cast<WorkspaceBorderElement*>(mPanel.get());
    moxui::controls::UI_TablessDragger* const dragger = GetDragger();
    if (element != nullptr && dragger != nullptr && mDraggerShown) {
        std::unique_ptr<DrawGripperFace> drawer = element->GetGripperFaceDrawer();
        if (drawer) {
            (*drawer)(dragger->UI_GetLocalRectF(), drawbot);
        }
    }
    UI_Node::UI_Draw(drawbot);
}

}  // namespace moxworkspace::workspace
