/*
 * Copies the look of live workspace frames into plain toolkit windows. RecordFrame reads a frame's
 * geometry, tab names and panel visibility into a shape, and FloorFrame builds windows from it.
 * PlaceContent later moves that content to the places of another shape.
 */
#include "bench/moxworkspace/FloorFrames.h"

#include "bench/moxworkspace/BenchFixture.h"
#include "bench/moxworkspace/FillPanel.h"
#include "frames/TabPanel.h"
#include "frames/WorkspaceFrame.h"

namespace moxbench {

using moxcore::RectT;

void FloorView::UI_Draw(moxui::drawbot::Drawbot* drawbot) const {
    drawbot->GetSurface()->FillRect(UI_GetLocalRectF(false), kFillColour);
    // The base draw comes after the fill, which would otherwise cover the tab well.
    UI_Node::UI_Draw(drawbot);
}

FrameShape RecordFrame(moxworkspace::workspace::WorkspaceFrame& frame) {
    HWND const frameWindow = frame.GetPlatformWindow(false);
    RECT const r = RectInClient(frameWindow, GetParent(frameWindow));
    FrameShape shape;
    // Corners become origin and size: (10, 20) to (310, 220) is stored as 10, 20, 300, 200.
    shape.rect = RectT<long>(r.left, r.top, r.right - r.left, r.bottom - r.top);
    shape.well = frame.GetTabWell()->UI_GetLocalRect(true);
    shape.front = static_cast<long>(frame.GetFrontTabIndex());
    for (unsigned long t = 0; t < frame.GetTabCount(); ++t) {
        moxworkspace::workspace::TabPanel* panel = frame.GetTabPanel(t);
        HWND const hwnd = panel->GetPlatformWindow(false);
        shape.names.push_back(panel->GetName());
        RECT const p = RectInClient(hwnd, frameWindow);
        // IsWindowVisible also looks at the parents, so a panel counts as visible only while its
        // frame and top-level window are shown.
        shape.panels.push_back({RectT<long>(p.left, p.top, p.right - p.left, p.bottom - p.top),
                                IsWindowVisible(hwnd) != FALSE});
    }
    return shape;
}

FloorFrame::FloorFrame(FloorView& window, FrameShape const& shape) : mFrame(new FloorView()) {
    mFrame->UI_CreateWindow(u"Quillhaven - Frame Window", window.GetPlatformWindow(false),
                            shape.rect, WS_CHILD | WS_VISIBLE, 0);
    window.ChildPushBack(mFrame);
    mFrame->UI_SetLocalRect(shape.rect);
    mWell = new moxui::controls::UI_TabWell(moxui::controls::TabActionFunction(), true);
    mFrame->ChildPushBack(mWell);
    mWell->UI_SetLocalRect(shape.well);
    for (std::size_t t = 0; t < shape.names.size(); ++t) {
        mWell->AddTab(static_cast<unsigned long>(t), shape.names[t], true, false);
    }
    mWell->UpdateLayout();
    // The front tab is given by index, so the tabs are added first.
    mWell->SetFrontmost(shape.front);
    mWell->UI_Show(true);
    for (PanelShape const& panel : shape.panels) {
        boost::intrusive_ptr<FloorView> view(new FloorView());
        // Created without WS_VISIBLE, so a panel behind the front tab stays hidden; UI_Show below
        // applies the recorded state once it is placed.
        view->UI_CreateWindow(u"Quillhaven - TabPanel Window", mFrame->GetPlatformWindow(false),
                              panel.rect, WS_CHILD, 0);
        mFrame->ChildPushBack(view);
        view->UI_SetLocalRect(panel.rect);
        view->UI_Show(panel.visible);
        mPanels.push_back(view);
    }
}

void FloorFrame::PlaceContent(FrameShape const& shape) {
    mWell->UI_SetLocalRect(shape.well);
    // Panels are matched by index, so the shape must list them in the order used at construction;
    // extras on either side are left alone.
    for (std::size_t p = 0; p < mPanels.size() && p < shape.panels.size(); ++p) {
        mPanels[p]->UI_SetLocalRect(shape.panels[p].rect);
    }
}

}  // namespace moxbench
