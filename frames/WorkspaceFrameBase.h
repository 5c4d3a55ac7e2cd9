#pragma once

// The common base of the two kinds of frame window: the native child window bound to one leaf
// of its top-level window's layout tree. It answers the layout engine as the leaf's host, owns
// the leaf, keeps the zones of the last layout (four border strips, the interior and the whole
// frame) and draws the border strips.
#include <vector>

#include <boost/intrusive_ptr.hpp>

#include "layout/Frame.h"
#include "layout/FrameHostInterface.h"
#include "layout/FrameZones.h"
#include "workspace/os/OS_WorkspaceFrame.h"

namespace moxworkspace::workspace {

class TabPanel;
class TopLevelWindow;
class Workspace;

class WorkspaceFrameBase : public FrameHostInterface, public OS_WorkspaceFrame {
public:
    WorkspaceFrameBase(TopLevelWindow* window, RectT<long> const& rect);

    Frame* GetLMFrame() { return &mLMFrame; }
    Frame const* GetLMFrame() const { return &mLMFrame; }
    TopLevelWindow* GetTopLevelWindow() const { return mTopLevelWindow; }
    Workspace* GetWorkspace() const { return mWorkspace; }

    // Zone `index` of the last layout (see FrameZones); the interior; the whole frame.
    RectT<long> GetFrameZoneRect(unsigned long index) const { return mZones[index]; }
    RectT<long> GetFrameRect() const { return mZones[4]; }
    RectT<long> GetTabContentRect() const { return mZones[5]; }
    long GetEdgeSize(unsigned long index) const { return mZones.EdgeSize(index); }

    // FrameHostInterface.
    void ShowFrame(bool show) override { UI_Show(show); }
    bool IsFrameShown() const override { return UI_IsShown(); }

    // The panels.
    virtual RectT<long> GetTabPanelRect() = 0;
    // A panel was renamed: a tabbed frame relabels its tab.
    virtual void TabPanelNameChanged(TabPanel const& /*panel*/) {}
    // A lockable panel's lock changed: a tabbed frame shows it on the tab.
    virtual void TabPanelLockedChanged(TabPanel const& /*panel*/) {}
    virtual unsigned long GetTabCount() const = 0;
    virtual unsigned long GetFrontTabIndex() const = 0;
    virtual TabPanel* GetTabPanel(unsigned long index) const = 0;
    // Takes the panel out of the frame; null, changing nothing, when there is none at `index`.
    virtual boost::intrusive_ptr<TabPanel> DetachTabPanel(unsigned long index) = 0;
    virtual TabPanel* GetFrontTabPanel() const = 0;
    virtual bool TabsAreReorderable() const = 0;

    // Frame and panel sizes differ by the border strips.
    void ConvertTabToFrameSize(PointT<long>& size) const;
    void ConvertFrameToTabSize(PointT<long>& size) const;

    moxui::drawbot::SupplierInterface const* UI_GetDrawSupplier() const override;

protected:
    ~WorkspaceFrameBase() override;

    // Fills the border strips with the border colour; a focused tabbed frame draws its focus
    // lines in the left, right and bottom strips.
    void DrawBorders(moxui::drawbot::Drawbot* drawbot) const;
    // Keeps `zones` relative to the frame window: zone 5 at (0, 0).
    void SetZoneRects(FrameZones const& zones);
    // Keeps `zones` as they are (layout coordinates).
    void StoreZones(FrameZones const& zones) { mZones = zones; }
    // Whether the frame draws focus lines: a tabbed frame whose window has the keyboard focus.
    virtual bool DrawsFocusLines() const { return false; }
    // The top of the tab well and its scroll bar height, for the right strip's focus line.
    virtual RectT<long> GetTabWellRect() { return RectT<long>(); }
    virtual long GetTabScrollbarHeight() const { return 0; }

    // A new top-level window takes the frame when it is given a new parent.
    void UI_SetParent(moxui::ui::UI_Container* parent) override;

private:
    FrameZones mZones;
    Workspace* mWorkspace;
    TopLevelWindow* mTopLevelWindow;
    Frame mLMFrame;
};

}  // namespace moxworkspace::workspace
