#pragma once

// A frame window that holds exactly one panel and no tab well, used for the panels on a
// window's static border positions (tool bars, status bars). A rippable border element gets a
// 6-pixel dragger strip on the left, painted with the element's gripper face.
#include <boost/intrusive_ptr.hpp>

#include "frames/WorkspaceFrameBase.h"
#include "platform/moxui/controls/TabItemAction.h"
#include "platform/moxui/controls/UI_TablessDragger.h"

namespace moxworkspace::workspace {

class TablessWorkspaceFrame : public WorkspaceFrameBase {
public:
    // Width of the dragger strip of a rippable border element.
    static constexpr float kDraggerWidth = 6.0f;

    TablessWorkspaceFrame(TopLevelWindow* window, RectT<long> const& rect);

    // FrameHostInterface.
    void SetSizeAndPos(FrameZones const& zones) override;
    PointT<long> GetMinimumSize() override;
    void GetSnapSizes(std::vector<PointT<long>>& sizes) const override;
    RectT<long> FrameRectToTabPanelRect(RectT<long> const& frameRect) override { return frameRect; }
    RectT<long> FrameRectToTabWellRect(RectT<long> const& frameRect) override { return frameRect; }
    RectT<long> GetTabPanelFrameGlobalRect() override { return RectT<long>(); }
    RectT<long> GetFrameLocalRect() override { return RectT<long>(); }
    RectT<long> GetTabWellGlobalRect() override { return RectT<long>(); }
    void* GetHostData() override { return this; }
    void DoGetTabData(TabDataList&, TabDataList&, TabDataList&) const override {}

    // WorkspaceFrameBase.
    RectT<long> GetTabPanelRect() override { return GetFrameRect(); }
    unsigned long GetTabCount() const override { return mPanel ? 1 : 0; }
    unsigned long GetFrontTabIndex() const override { return 0; }
    TabPanel* GetTabPanel(unsigned long index) const override;
    boost::intrusive_ptr<TabPanel> DetachTabPanel(unsigned long index) override;
    TabPanel* GetFrontTabPanel() const override { return mPanel.get(); }
    bool TabsAreReorderable() const override { return false; }

    // Puts `panel` in the empty frame.
    virtual void AddTab(boost::intrusive_ptr<TabPanel>& panel);
    // Creates a panel of `tabType` through its creator and adds it; nothing without a creator.
    virtual void AddTab(moxcore::UTF8String tabType);

    TabPanel* GetTab() const { return mPanel.get(); }
    bool IsDraggerShown() const { return mDraggerShown; }

    void UI_Draw(moxui::drawbot::Drawbot* drawbot) const override;
    bool UI_SupportsDrawbot() const override { return true; }

protected:
    ~TablessWorkspaceFrame() override;
    // The dragger's callback: any action tears the panel off into a floating drag-source
    // window and drags it on from there.
    void HandleTabItemAction(moxui::controls::TabItemAction action, unsigned long index,
                             RectT<long> const* rect);

private:
    // Lays the dragger strip and the panel out in the frame's bounds.
    void PlaceContent();
    // The dragger child (index 0); a first child of another kind raises the conversion error.
    moxui::controls::UI_TablessDragger* GetDragger() const;

    boost::intrusive_ptr<TabPanel> mPanel;
    bool mDraggerShown = false;
};

}  // namespace moxworkspace::workspace
