#pragma once

// One top-level window of the workspace: the main window (the host's own) or a floating tool
// window owned by it. Its client area is managed by one layout engine whose host it is; its
// container children are the frame windows bound to the leaves of the tree, and the tabless
// frames of the static elements along its edges. It draws its empty background, sets the
// splitter cursors, hands keys to an active tracker, moves the focus on activation and lays
// its tree out when its size changes.
#include <list>
#include <vector>

#include <boost/intrusive_ptr.hpp>

#include "layout/LayoutManager.h"
#include "platform/moxcore/ScopedPtr.h"
#include "workspace/os/OS_TopLevelWindow.h"
#include "workspace/os/OS_WorkspaceFrame.h"

namespace moxworkspace::workspace {

class DropZoneOverlayWindow;
class EdgeDropZoneOverlayWindow;
class FrameDropZoneOverlayWindow;
class OS_WorkspaceFrame;
class TabDragger;
class TablessWorkspaceFrame;
class TabPanel;
class Workspace;
class WorkspaceFrame;
class WorkspaceFrameBase;

class TopLevelWindow : public OS_TopLevelWindow {
public:
    // What MegaZoom makes cover the monitor; any other value acts as kMegaZoomWindow.
    enum MegaZoomType : int {
        // The window's outer rectangle.
        kMegaZoomWindow = 0,
        // The content of the window's single panel; the chrome lies off the monitor.
        kMegaZoomContent = 1,
        // Nothing: the single panel takes its preferred size and the window is centred.
        kMegaZoomPreferredSize = 2
    };

    // The floating window's rectangle when none is given.
    static RectT<long> DefaultFloatingRect() { return RectT<long>(100, 100, 640, 480); }

    // The main window, on the host's application window.
    TopLevelWindow(Workspace* workspace, void (*osEventFunc)(moxui::ui::OS_Event*));
    // A floating window owned by the workspace's main window, at `rect` (its outer rectangle
    // on the screen) or the default rectangle.
    TopLevelWindow(Workspace* workspace, bool interim, RectT<long> const* rect,
                   void (*osEventFunc)(moxui::ui::OS_Event*));

    Workspace* GetWorkspace() const { return mWorkspace; }
    LayoutManager* GetLayoutManager() const { return mLayoutManager.get(); }
    bool IsMain() const { return mMain; }
    bool IsInterim() const { return mInterim; }
    bool AcceptsTabs() const { return mAcceptsTabs; }
    void SetAcceptsTabs(bool accepts) { mAcceptsTabs = accepts; }

    // LayoutManagerHostInterface.
    // The workspace setting, inverted while Alt (modifier 0x10) is held.
    bool GetSplitterSnappingEnabled() override;
    bool GetLayoutEnabled() override;
    long GetTabMinHeight() override;
    long GetTabMinWidth() override;

    // Ends the window's interim state (a drag was dropped on it) and activates it.
    virtual void MakePermanent();
    // Activates the native window; with `focusFront` the root frame's front panel takes the
    // focus.
    virtual void Activate(bool focusFront);

    // --- Frames --------------------------------------------------------------------------
    // New frames, not yet in the window or the tree: empty, or filled with the given panels
    // or panels of the given types.
    virtual boost::intrusive_ptr<WorkspaceFrame> CreateWorkspaceFrame(
        std::vector<boost::intrusive_ptr<TabPanel>>& panels);
    virtual boost::intrusive_ptr<WorkspaceFrame> CreateWorkspaceFrame(
        std::vector<moxcore::UTF8String>& tabTypes);
    virtual boost::intrusive_ptr<WorkspaceFrame> CreateWorkspaceFrame(
        boost::intrusive_ptr<TabPanel> panel);
    virtual boost::intrusive_ptr<WorkspaceFrame> CreateWorkspaceFrame(moxcore::UTF8String tabType);
    virtual boost::intrusive_ptr<WorkspaceFrame> CreateWorkspaceFrame();
    virtual boost::intrusive_ptr<TablessWorkspaceFrame> CreateTablessFrame(RectT<long> const& rect);
    // Makes `frame` the whole tree in the window's client area.
    virtual void SetRootFrame(boost::intrusive_ptr<WorkspaceFrame> frame, bool show);
    // With `sizeToTab`, the window is sized so that the new panel gets its preferred size.
    virtual boost::intrusive_ptr<WorkspaceFrame> CreateRootFrame(moxcore::UTF8String tabType,
                                                                 bool show, bool sizeToTab);
    virtual boost::intrusive_ptr<WorkspaceFrame> CreateRootFrame(
        boost::intrusive_ptr<TabPanel> panel, bool show);
    virtual boost::intrusive_ptr<WorkspaceFrame> CreateRootFrame(
        std::vector<moxcore::UTF8String>& tabTypes, bool show);
    virtual boost::intrusive_ptr<WorkspaceFrame> CreateRootFrame(
        std::vector<boost::intrusive_ptr<TabPanel>>& panels, bool show);
    // The first shown tree frame, else the last tree frame, else null. Static elements do
    // not count.
    virtual WorkspaceFrame* GetRootFrame() const;
    virtual unsigned long GetFrameCount() const;
    virtual WorkspaceFrame* GetFrame(unsigned long index) const;
    // Puts a frame into the tree beside `relativeTo` (the whole tree when null).
    virtual void AddTabbedFrame(WorkspaceFrameBase* relativeTo,
                                boost::intrusive_ptr<WorkspaceFrame> frame,
                                LayoutManager::InsertionType where);
    virtual boost::intrusive_ptr<WorkspaceFrame> AddTabbedFrame(WorkspaceFrameBase* relativeTo,
                                                                moxcore::UTF8String tabType,
                                                                LayoutManager::InsertionType where);
    virtual boost::intrusive_ptr<WorkspaceFrame> AddTabbedFrame(
        WorkspaceFrameBase* relativeTo, std::vector<boost::intrusive_ptr<TabPanel>>& panels,
        TabPanel* front, LayoutManager::InsertionType where);
    // Takes a frame out of the tree (leaving a placeholder with `keepProxy`) and the window.
    virtual void RemoveFrame(boost::intrusive_ptr<OS_WorkspaceFrame> frame, bool keepProxy);
    WorkspaceFrame* GetFrameFromLMFrame(Frame* leaf) const;
    // The shown frame whose interior holds the global point, 1 pixel in from its edges.
    WorkspaceFrame* GetFrameFromPos(PointT<long> const& globalPoint) const;
    // Installs a tree built elsewhere: `root` becomes the tree, `frames` the window's
    // children.
    void ResetRootFrame(Splitter* root, std::vector<boost::intrusive_ptr<WorkspaceFrame>>& frames,
                        bool unused);
    // The front panel touched last, or null.
    TabPanel* GetLastTouchedTabPanel() const;
    // Every panel hears that the window closes; then every frame closes its tabs (only those
    // that obliterate when closed, with `onlyObliterating`).
    void RemoveTabPanels(bool onlyObliterating);
    // Destroys every panel and frame of the tree, hidden ones included.
    void DestroyTabPanels();

    // --- Hidden and reanimatable frames --------------------------------------------------
    // Frames taken out of the tree while they hold hidden tabs; their placeholders stay.
    using HiddenFrameList = std::list<boost::intrusive_ptr<WorkspaceFrame>>;
    void AddHiddenFrame(boost::intrusive_ptr<WorkspaceFrame>& frame);
    HiddenFrameList::const_iterator HiddenFramesBegin() const { return mHiddenFrames.begin(); }
    HiddenFrameList::const_iterator HiddenFramesEnd() const { return mHiddenFrames.end(); }
    // Every hidden frame lets its hidden panels go, and the list is emptied.
    void DestroyHiddenFrames();
    // The tree holds a placeholder for the type.
    bool CanReanimateFrame(moxcore::UTF8String const& tabType) const;
    // A hidden frame holds this very panel.
    bool CanReanimateFrame(boost::intrusive_ptr<TabPanel> const& panel) const;
    bool HasReanimatableFrames() const;
    // Brings the frame of the panel (or of a placeholder for the type) back where it was,
    // with the panel (or a new panel of the type) in front. False when nothing fits.
    bool ReanimateFrame(boost::intrusive_ptr<TabPanel> const& panel);
    bool ReanimateFrame(moxcore::UTF8String const& tabType);
    // Moves and sizes the window so that the root frame's front panel covers `target` (screen
    // coordinates).
    void SetToGlobalTabSize(RectT<long> const& target);

    // --- MegaZoom ------------------------------------------------------------------------
    // Sets the window's outer rectangle for `type` on the monitor GetMegaZoomMonitor picks.
    void MegaZoom(MegaZoomType type, bool primaryMonitor);
    // The next step of the cycle: fill the monitor, then the content, then the preferred size.
    void MegaZoomToggle(bool primaryMonitor);
    // Whether the window may extend past the monitors when its state is restored.
    virtual bool CanMegaZoom() const { return false; }
    // The outer rectangle is the monitor's (or the main window is maximised).
    bool IsMegaZoomedToWindow() const;
    bool IsMegaZoomedToPreferredSize() const;
    // Monitor 0 with `primaryMonitor`, else (or when it has no area) the monitor of the window.
    RectT<long> GetMegaZoomMonitor(bool primaryMonitor) const;

    // --- Static elements along the edges -------------------------------------------------
    // Puts the panel in a tabless frame on `side` (0 top, 1 left, 2 bottom, 3 right).
    void SetStaticElement(boost::intrusive_ptr<TabPanel>& panel,
                          LayoutManager::InsertionType const& side, bool flag);
    // The same with a panel made from its tab type.
    void SetStaticElement(moxcore::UTF8String const& tabType,
                          LayoutManager::InsertionType const& side, bool flag);
    void RemoveStaticElement(LayoutManager::InsertionType side, bool flag);
    bool HasStaticElement(LayoutManager::InsertionType side) const;
    // The panel of that side's element, or null.
    TabPanel* GetStaticElement(LayoutManager::InsertionType side) const;

    // --- Drop-zone overlays while a tab or frame is dragged --------------------------------
    // The strip along one edge of the client area (inside the static elements), on the
    // screen: the narrow hit strip with `small`, else the shown one. Other types leave `out`.
    void GetEdgeDropZoneRect(DropZone::DropType type, RectT<long>& out, bool small) const;
    // The edge whose hit strip holds `point` (left, top, right, bottom first), with its shown
    // strip and trapezoid; kDropNone, leaving both, when none does.
    DropZone::DropType GetEdgeDropZone(PointT<long> const& point, RectT<long>& out,
                                       std::vector<PointT<long>>& polygon) const;
    // How far the edge hit strips reach into `frameRect` (screen), top, left, bottom, right.
    void CalculateDropZoneExclusionsForEdges(RectT<long>& frameRect,
                                             std::vector<long>& exclusions) const;
    // An edge overlay where allowed, else one over `frame`; kept as the window's overlay.
    // Null, with no overlay left, when neither applies.
    DropZoneOverlayWindow* CreateDropZoneOverlay(TabDragger* dragger, PointT<long> const& point,
                                                 WorkspaceFrame* frame);
    DropZoneOverlayWindow* CreateEdgeDropZoneOverlay(TabDragger* dragger,
                                                     PointT<long> const& point);
    DropZoneOverlayWindow* CreateFrameDropZoneOverlay(TabDragger* dragger,
                                                      PointT<long> const& point,
                                                      WorkspaceFrame* frame);
    DropZoneOverlayWindow* GetDropZoneOverlay() const { return mDropZoneOverlay.get(); }
    EdgeDropZoneOverlayWindow* GetEdgeDropZoneOverlay() const;
    FrameDropZoneOverlayWindow* GetFrameDropZoneOverlay() const;
    void DestroyDropZoneOverlay();
    // Moves a drag-source window so that its gripper (the frame's with `wholeFrame`, else the
    // front tab's) is centred under `point`, never above its monitor's top.
    void SetDragPosition(PointT<long> const& point, bool wholeFrame);

    // --- Sizes ---------------------------------------------------------------------------
    void UI_SizeChanged(RectT<float> const& bounds) override;

    // --- Input and drawing ---------------------------------------------------------------
    bool UI_DoKeyboardEvent(moxui::ui::UI_Node* target,
                            moxui::ui::KeyboardEvent const& event) override;
    bool UI_DoCursor(moxui::ui::UI_Node* target, PointT<float> const& point,
                     moxui::ui::ModifierFlags mods) override;
    bool UI_WantsKeyboardFocus() const override { return true; }
    void UI_ActivationChanged(moxui::ui::WindowActivation activation) override;
    bool UI_SupportsDrawbot() const override { return true; }
    void UI_Draw(moxui::drawbot::Drawbot* drawbot) const override;
    moxui::drawbot::SupplierInterface const* UI_GetDrawSupplier() const override;

protected:
    ~TopLevelWindow() override;
    // MegaZoom's sizes hold against the platform's tracking sizes.
    void UI_HandleOSEvent(moxui::ui::OS_Event* event) override;
    bool CanZoomToPreferredPanelSize() const;
    // The one frame MegaZoom works on (the maximised frame, or the only frame when shown).
    WorkspaceFrame* HasSingleWorkspaceFrame() const;
    // The single frame's preferred panel size; (0, 0) for none and for the main window.
    PointT<long> GetSingleWorkspaceFramePreferredTabSize() const;
    // The tabless frame bound to that side's border leaf, or null.
    TablessWorkspaceFrame* GetBorderFrame(LayoutManager::InsertionType side) const;

private:
    // What both constructors do after the platform part.
    void Construct(void (*osEventFunc)(moxui::ui::OS_Event*));
    // Puts a filled tabless frame on `side`.
    void InstallStaticElement(boost::intrusive_ptr<TablessWorkspaceFrame> const& frame,
                              RectT<long> const& rect, LayoutManager::InsertionType side,
                              bool flag);

    bool mInterim;
    bool mMain;
    bool mAcceptsTabs = true;
    moxcore::ScopedPtr<LayoutManager> mLayoutManager;
    Workspace* mWorkspace;
    std::list<boost::intrusive_ptr<WorkspaceFrame>> mHiddenFrames;
    boost::intrusive_ptr<DropZoneOverlayWindow> mDropZoneOverlay;
    // While MegaZoom sets the window's rectangle: its size, which the tracking sizes admit.
    PointT<long> mMegaZoomSize;
    bool mMegaZooming = false;
};

}  // namespace moxworkspace::workspace
