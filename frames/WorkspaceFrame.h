#pragma once

// The ordinary frame window: a tab well along its top and, below it, the frontmost of its
// panels. Tab i of the tab well is always child i of the panel container. Closed panels kept
// for reanimation are its hidden and removed tabs.
#include <list>
#include <utility>
#include <vector>

#include <boost/intrusive_ptr.hpp>

#include "frames/WorkspaceFrameBase.h"
#include "layout/DropZone.h"
#include "layout/Splitter.h"
#include "platform/moxui/controls/TabItemAction.h"
#include "platform/moxui/controls/UI_TabWell.h"
#include "platform/moxui/nodes/UI_SubView.h"

namespace moxworkspace::workspace {

// The plain view that holds a tabbed frame's visible panels, in tab order.
class TabPanelContainer : public moxui::ui::UI_SubView {
public:
    TabPanelContainer() { UI_SetNodeID("TabPanelContainer"); }
};

class WorkspaceFrame : public WorkspaceFrameBase {
public:
    WorkspaceFrame(TopLevelWindow* window, RectT<long> const& rect);

    moxui::controls::UI_TabWell* GetTabWell();
    moxui::controls::UI_TabWell const* GetTabWell() const;
    moxui::ui::UI_Container::ChildList::const_iterator VisibleTabsBegin() const;
    moxui::ui::UI_Container::ChildList::const_iterator VisibleTabsEnd() const;

    // FrameHostInterface.
    void SetSizeAndPos(FrameZones const& zones) override;
    PointT<long> GetMinimumSize() override;
    void GetSnapSizes(std::vector<PointT<long>>& sizes) const override;
    RectT<long> FrameRectToTabPanelRect(RectT<long> const& frameRect) override;
    RectT<long> FrameRectToTabWellRect(RectT<long> const& frameRect) override;
    RectT<long> GetTabPanelFrameGlobalRect() override;
    RectT<long> GetFrameLocalRect() override;
    RectT<long> GetTabWellGlobalRect() override;
    void* GetHostData() override { return this; }
    void DoGetTabData(TabDataList& visible, TabDataList& removed,
                      TabDataList& hidden) const override;

    // WorkspaceFrameBase.
    RectT<long> GetTabPanelRect() override;
    void TabPanelNameChanged(TabPanel const& panel) override;
    void TabPanelLockedChanged(TabPanel const& panel) override;
    unsigned long GetTabCount() const override;
    // The tab well's frontmost index; -1 (as unsigned) when no tab is frontmost.
    unsigned long GetFrontTabIndex() const override;
    TabPanel* GetTabPanel(unsigned long index) const override;
    boost::intrusive_ptr<TabPanel> DetachTabPanel(unsigned long index) override;
    TabPanel* GetFrontTabPanel() const override;
    bool TabsAreReorderable() const override { return true; }

    // Adding tabs; each new tab is fronted and (outside a drag window) focused.
    virtual void AddTab(boost::intrusive_ptr<TabPanel> panel);
    virtual void AddTab(boost::intrusive_ptr<TabPanel> panel, unsigned long index);
    // A panel made by the type's creator, appended; null without a creator.
    virtual TabPanel* AddTab(moxcore::UTF8String tabType);
    // Takes over every visible, hidden and removed tab of `other`.
    virtual void AddTabs(WorkspaceFrame* other);
    virtual void AddTabs(std::vector<boost::intrusive_ptr<TabPanel>>& panels);
    virtual void AddTabs(std::vector<moxcore::UTF8String>& tabTypes);
    // Every panel hears that the frame closes; then each (only those that obliterate when
    // closed, with `onlyObliterating`) is closed through the workspace, last first.
    virtual void RemoveAllTabs(bool onlyObliterating);
    virtual void BringTabToFront(TabPanel* panel);
    virtual void BringTabToFront(unsigned long index);
    virtual void MoveTabPanel(unsigned long from, unsigned long to);
    RectT<long> GetTabWellRect() override;
    virtual void GetTabRect(unsigned long index, RectT<long>& rect) const;
    std::vector<RectT<long>> GetTabRects() const;
    // `point` is global; false outside the tab well or any tab.
    bool GetTabIndexFromPos(PointT<long> const& point, unsigned long* index) const;
    bool GetTabInsertIndexFromPos(PointT<long> const& point, unsigned long* index,
                                  std::vector<RectT<long>> const* tabRects) const;
    // False as soon as one panel refuses to close.
    bool AllowFrameClose() const;

    // --- Closed tabs kept to come back in this frame ---------------------------------------
    using HiddenTabList = std::list<boost::intrusive_ptr<TabPanel>>;
    // Keeps a panel already detached from the frame: the live panel with `hide`, else its tab
    // type and its state as XML text.
    void CacheTabData(boost::intrusive_ptr<TabPanel>& panel, bool hide);
    void AddRemovedTabData(moxcore::UTF8String const& tabType, moxcore::UTF8String const& state);
    void SetRemovedTabData(TabDataList const& data) { mRemovedTabs = data; }
    TabDataList& GetRemovedTabs() { return mRemovedTabs; }
    bool HasRemovedTabProxy() const { return !mRemovedTabs.empty(); }
    HiddenTabList& GetHiddenTabs() { return mHiddenTabs; }
    HiddenTabList::const_iterator HiddenTabsBegin() const { return mHiddenTabs.begin(); }
    HiddenTabList::const_iterator HiddenTabsEnd() const { return mHiddenTabs.end(); }
    bool HasHiddenTabs() const { return !mHiddenTabs.empty(); }
    // A removed entry of the type is kept here.
    bool CanReanimateTab(moxcore::UTF8String const& tabType) const;
    // This very panel is hidden here.
    bool CanReanimateTab(boost::intrusive_ptr<TabPanel> const& panel) const;
    // Brings a hidden panel back as the last tab; false when it is not hidden here.
    bool ReanimateTab(boost::intrusive_ptr<TabPanel> const& panel);
    // Appends a new panel of the type, with the state of the first removed entry of the type
    // (which is used up); a state that does not read leaves the panel as it was made.
    void ReanimateTab(moxcore::UTF8String const& tabType);
    // Unparents every hidden panel; they stay in the list.
    void DetachHiddenTabs();
    // Releases every hidden panel.
    void DestroyHiddenTabs() { mHiddenTabs.clear(); }

    void TabPanelMultitabChanged(TabPanel const& panel);
    void TabPanelLockableChanged(TabPanel const& panel);

    // Sizes of the front panel and of the whole frame differ by the strips and the tab well.
    void ConvertTabToFrameSize(PointT<long>& size) const;
    void ConvertFrameToTabSize(PointT<long>& size) const;
    void ConvertTabToFrameSizeIgnoreScrollbar(PointT<long>& size) const;
    void ConvertFrameToTabSizeIgnoreScrollbar(PointT<long>& size) const;
    // Gives `rect` the front panel's share of the frame's greatest preferred size, on each axis
    // that has one; false, leaving `rect` alone, when neither has.
    bool ApplyGreatestTabSize(RectT<long>& rect) const;

    void SetTabMargin(float margin);
    void RestoreDefaultMargin();

    // The one shown frame near this one that would take its place, with the side it lies on.
    WorkspaceFrame* GetNearestVisibleSibling(DropZone::DropType& type);

    // What the user did on the tab well.
    void HandleTabItemAction(moxui::controls::TabItemAction action, unsigned long index,
                             RectT<long> const* rect);

    // UI_Node.
    void UI_Draw(moxui::drawbot::Drawbot* drawbot) const override;
    bool UI_SupportsDrawbot() const override { return true; }
    bool UI_DoMouseEvent(moxui::ui::UI_Node* target, moxui::ui::MouseEvent const& event) override;
    bool UI_GainKeyboardFocus() override;

protected:
    ~WorkspaceFrame() override;
    // The flyout menu of tab `index`: as a context menu at `rect`'s top-left corner, else as a
    // drop-down attached to `rect` (global); then the choice is carried out.
    void DoTabMenu(int index, bool asContextMenu, RectT<long> const& rect);
    TabPanelContainer* GetTabPanelContainer();
    TabPanelContainer const* GetTabPanelContainer() const;
    // Lays the tab well, the container and the panels out again when the panel rectangle
    // changed (tabs were added, removed or renamed).
    void UpdateForTabContainerChanges();
    void UI_FocusChanged() override;
    bool DrawsFocusLines() const override;
    long GetTabScrollbarHeight() const override;

private:
    // A press on a tab fronts and focuses it; a drag of the tab starts from here.
    void HandleTabPress(unsigned long index, PointT<long> const& globalPoint);
    // The tab well, the container and the panels, with the tab well at `wellRect`.
    void LayoutChildren(RectT<long> const& wellRect);
    // Moves tab `index` (or, with `wholeFrame`, this frame) into a new floating window.
    void Undock(unsigned long index, bool wholeFrame);
    static RectT<long> TabPanelRectBelow(RectT<long> const& frameRect, RectT<long> const& wellRect);
    Frame* RecurseFindFirstVisibleFrame(Splitter* splitter, bool flag, DropZone::DropType& type);
    void RecurseCountVisibleFrames(Splitter* splitter, unsigned long& count);

    RectT<long> mTabPanelRect;
    TabDataList mRemovedTabs;
    HiddenTabList mHiddenTabs;
};

}  // namespace moxworkspace::workspace
