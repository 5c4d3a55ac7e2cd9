#pragma once

// The root object of the docking system. The host makes one, attaches it to its main window,
// registers a creator per kind of panel and from then on asks it to open, close, save and
// restore panels. It holds the top-level windows (as its container children), the creator
// registry, the one active mouse tracker and the services every window shares, hands out
// panel IDs and time stamps, and tells the host what happens through empty virtual hooks.
#include <list>
#include <map>

#include <boost/function.hpp>
#include <boost/intrusive_ptr.hpp>
#include <boost/shared_ptr.hpp>

#include "layout/LayoutManager.h"
#include "platform/moxcore/Flags.h"
#include "platform/moxcore/RecursiveMutex.h"
#include "platform/moxcore/ScopedPtr.h"
#include "platform/moxcore/Strings.h"
#include "platform/moxui/drawing/ImageP.h"
#include "platform/moxui/drawing/SupplierInterface.h"
#include "platform/moxui/manager/ResourceManager.h"
#include "platform/moxui/manager/UI_NodeManager.h"
#include "platform/moxui/utility/MonitorInfo.h"
#include "workspace/Tracker.h"
#include "workspace/os/OS_Tracker.h"
#include "workspace/os/OS_Workspace.h"

namespace moxworkspace::workspace {

class TabCreator;
class TabPanel;
class TopLevelWindow;
class WorkspaceFrame;
class WorkspaceFrameBase;

class Workspace : public OS_Workspace {
public:
    // What is kept of a removed top-level window so that its panels can come back in a
    // window laid out as before.
    class WindowReanimateData;
    using WindowReanimateDataList = std::list<boost::intrusive_ptr<WindowReanimateData>>;
    using TabPanelList = std::list<boost::intrusive_ptr<TabPanel>>;

    // Brackets a splitter drag: the host hears of its begin and end, inside the toolkit's
    // report of a program-made resize of the window.
    class NotifySplitterDragBeginAndEnd {
    public:
        NotifySplitterDragBeginAndEnd(Workspace* workspace, TopLevelWindow* window);
        ~NotifySplitterDragBeginAndEnd();
        NotifySplitterDragBeginAndEnd(NotifySplitterDragBeginAndEnd const&) = delete;
        NotifySplitterDragBeginAndEnd& operator=(NotifySplitterDragBeginAndEnd const&) = delete;

    private:
        Workspace* mWorkspace;
        TopLevelWindow* mWindow;
        moxui::ui::UI_NodeManager::NotifyUserResizing mResizing;
    };

    // The built-in images, loaded from the resources named "closebox", "gripper" and
    // "DownArrow" (type "png").
    enum WorkspaceImage { CloseBox = 0, Gripper = 1, DownArrow = 2 };
    static constexpr int kWorkspaceImageCount = 3;
    // The smallest width of a tab, in pixels.
    static constexpr short kTabMinWidth = 35;

    explicit Workspace(bool splitterSnappingEnabled);
    ~Workspace() override;

    // --- Top-level windows ---------------------------------------------------------------
    void CreateMainTopLevelWindow(void (*osEventFunc)(OS_Event*)) override;
    // A new floating window (not appended); a null rect means the default rectangle.
    virtual boost::intrusive_ptr<TopLevelWindow> CreateTopLevelWindow(bool interim,
                                                                      RectT<long> const* rect);
    // A new floating window, appended to the workspace's windows.
    virtual boost::intrusive_ptr<TopLevelWindow> AddTopLevelWindow(bool interim,
                                                                   RectT<long> const* rect);
    virtual void MakeWindowPermanent(boost::intrusive_ptr<TopLevelWindow> window);
    // A window asks to go (its close box): the main window never goes; a floating window goes
    // unless one of its frames refuses to close, and then leaves a reanimation record while
    // records are kept.
    bool ChildRequestRemove(boost::intrusive_ptr<moxui::ui::UI_Node> node) override;
    // Removes a floating window, recording it for reanimation with `keepReanimateData`.
    virtual void RemoveWindow(TopLevelWindow* window, bool keepReanimateData);
    // The first window that is the main window, or null.
    TopLevelWindow* GetMainTopLevelWindow() const;
    // Every window, first to last.
    std::vector<TopLevelWindow*> GetTopLevelWindows() const;
    void InvalidateTopLevelWindows();
    void UpdateNowTopLevelWindows(moxcore::Flags<unsigned long> flags);

    // --- Tabs and frames where the focus is --------------------------------------------
    // Opens a tab of `tabType` in the focused frame, else the main window, else a new
    // floating window.
    virtual void NewTabInFocused(moxcore::UTF8String tabType);
    // Opens a new frame on side `where` of the focused frame (same fallbacks).
    virtual boost::intrusive_ptr<WorkspaceFrame> NewFrameInFocused(
        moxcore::UTF8String tabType, LayoutManager::InsertionType where);
    // Closes tab `index` of `frame`: with `cacheTab` the frame keeps it for reanimation; with
    // `applyClosePolicy` a panel that obliterates when closed is kept only if it saves its
    // state. A frame left without tabs leaves the tree (a placeholder stays when it keeps
    // closed tabs), and an emptied floating window goes. False when there is no such tab.
    virtual bool RemoveTab(WorkspaceFrame* frame, long index, bool cacheTab, bool applyClosePolicy);
    virtual bool RemoveTab(WorkspaceFrame* frame, TabPanel* panel, bool cacheTab,
                           bool applyClosePolicy);
    // Before a rebuild: every window drops its panels, floating windows are hidden and the
    // reanimation records go.
    void RemoveTabPanels();
    // The same, destroying every panel, hidden ones included.
    void DestroyTabPanels();
    // The front panel of the frame under the global point, or null.
    TabPanel* GetTabPanelFromPos(PointT<long> const& globalPoint) const;
    void ReLayoutTopLevelWindows();
    // The front panel touched last over all windows, or null.
    TabPanel* GetLastTouchedTabPanel() const;

    // --- Tab creators --------------------------------------------------------------------
    // The first creator registered for a type wins; the workspace owns it from then on. A
    // later one for the same type stays the caller's.
    void RegisterTabCreator(TabCreator* creator);
    // Ownership of the creator returns to the caller.
    void UnregisterTabCreator(moxcore::UTF8String tabType);
    TabCreator const* FindCreator(moxcore::UTF8String tabType) const;
    bool TabTypeHidesWhenClosed(moxcore::UTF8String const& tabType) const;
    bool TabTypeObliteratesWhenClosed(moxcore::UTF8String const& tabType) const;
    bool TabTypeSavesStateWhenObliterated(moxcore::UTF8String const& tabType) const;

    // --- IDs and time stamps -------------------------------------------------------------
    // 0 first, then 1, 2, ...
    unsigned long NewUniqueID() { return mNextUniqueID++; }
    // 1 first: 0 stands for a panel never touched.
    unsigned long FreshTabTimeStamp() { return ++mTabTimeStamp; }

    // --- Focus ---------------------------------------------------------------------------
    // The panel that holds the keyboard focus or has it below, or null.
    TabPanel* GetFocusedTabPanel() const;
    // Brings the panel forward and gives it the keyboard focus; nested calls do nothing.
    void SetFocusedTabPanel(TabPanel* panel);
    // Panels call this when they gain the keyboard focus.
    void TabPanelGainedFocus(TabPanel* panel) { OnTabPanelGainedFocus(panel); }

    // --- Settings ------------------------------------------------------------------------
    bool GetLayoutEnabled() const { return mLayoutDisableCount == 0; }
    // Nests: every false must be matched by a true.
    void SetLayoutEnabled(bool enable) { mLayoutDisableCount += enable ? -1 : 1; }
    bool GetSplitterSnappingEnabled() const { return mSplitterSnappingEnabled; }
    void SetSplitterSnappingEnabled(bool enabled) { mSplitterSnappingEnabled = enabled; }
    bool GetCreateTabPanelAssertionMode() const { return mCreateTabPanelAssertionCount != 0; }
    // Nests like SetLayoutEnabled; for the host, the library does not read it.
    void SetCreateTabPanelAssertionMode(bool on) { mCreateTabPanelAssertionCount += on ? 1 : -1; }
    // For the host; the library does not read it.
    static bool GetDragTabSoundFeedbackEnabled();
    static void SetDragTabSoundFeedbackEnabled(bool enabled);
    virtual short GetTabMinWidth() const { return kTabMinWidth; }

    // --- Services ------------------------------------------------------------------------
    moxui::drawbot::SupplierInterface const* GetDrawSupplier() const { return mDrawSupplier.get(); }
    moxui::drawbot::SupplierInterface* GetDrawSupplier() { return mDrawSupplier.get(); }
    moxui::ui::MonitorInfo* MOX_GetMonitorInfo() const { return mMonitorInfo.get(); }
    // Reads the monitor geometry again.
    virtual void ResetDisplaySettings();
    moxui::ui::ResourceManager* GetResourceManager() const;
    // The built-in image, loaded once from the resources; an invalid image when there is
    // none.
    moxui::drawbot::ImageP const& GetImage(WorkspaceImage which) const;

    // --- Tracker -------------------------------------------------------------------------
    OS_Tracker* GetTracker() const override { return mTracker.get(); }
    // Takes the active tracker out, cancels it when asked, and deletes it.
    void ReleaseTracker(bool cancel) override;
    // Makes a drag of the bars under `point` (the window's coordinates) the active tracker;
    // one active before is cancelled first, so that no drop of it is applied. Where no bar
    // lies nothing is installed. True when a tracker is active now.
    virtual bool AcquireSplitterDragger(TopLevelWindow* window, PointT<long> const& point);
    // Makes a drag of tab `tabIndex` of `frame` (or of the whole frame) the active tracker;
    // one active before is cancelled first. A frame without a front panel has nothing to drag.
    // True when a tracker is active now.
    virtual bool AcquireTabDragger(WorkspaceFrame* frame, bool wholeFrame, unsigned long tabIndex);

    // --- Drag-source windows -------------------------------------------------------------
    // An interim window holding `panels`, its front panel covering `rect`'s size, placed so
    // that the front tab is centred under `point` (screen), and activated.
    boost::intrusive_ptr<TopLevelWindow> CreateDragSrcWindow(
        RectT<long> const& rect, PointT<long> const& point,
        std::vector<boost::intrusive_ptr<TabPanel>>& panels);
    // An interim window holding the whole `frame`, its gripper under `point`, shown as a
    // drag image at opacity 0.8.
    boost::intrusive_ptr<TopLevelWindow> CreateDragSrcWindow(
        RectT<long> const& rect, PointT<long> const& point,
        boost::intrusive_ptr<WorkspaceFrame> frame);

    // --- Reanimation of removed windows --------------------------------------------------
    // The records, oldest first.
    WindowReanimateDataList const& GetRemovedWindowData() const { return mRemovedWindows; }
    void ClearRemovedWindowData();
    // A record holds the type among its removed tab types.
    bool CanReanimateWindow(moxcore::UTF8String const& tabType) const;
    // A record holds this very panel.
    bool CanReanimateWindow(boost::intrusive_ptr<TabPanel> const& panel) const;
    // Brings back the window of the first record holding the panel (or type); the record is
    // used up. False when no record holds it.
    bool ReanimateWindow(boost::intrusive_ptr<TabPanel> const& panel);
    bool ReanimateWindow(moxcore::UTF8String const& tabType);
    // Appends every hidden panel: those of the frames and hidden frames of every window (the
    // frames let them go) and those of the records (which keep them).
    void FindAllHiddenTabs(TabPanelList& panels);
    // The records as a definition's "WSInstanceData" list, oldest first.
    void SaveWorkspaceData(moxcore::PropList& list) const;
    // Replaces the records by those of `list`; their hidden panels are taken from `pool` by tab
    // type, or made.
    void ReadWorkspaceData(moxcore::PropList const& list, TabPanelList& pool);

    // --- Hooks for the host (empty here) -------------------------------------------------
    virtual void DoWorkspaceCmdNew() {}
    virtual void DoWorkspaceCmdDelete() {}
    virtual void DoWorkspaceCmdReset() {}
    virtual void NotifyObliterating(TabPanel* /*panel*/) {}
    virtual void NotifyPreOrphaning(TabPanel* /*panel*/) {}
    virtual void NotifyOrphaning(TabPanel* /*panel*/) {}
    virtual void NotifyRestoreWorkspaceBegin() {}
    virtual void NotifyRestoreWorkspaceEnd() {}
    virtual void NotifyTabDragBegin(TabPanel* /*panel*/) {}
    virtual void NotifyTabDragEnd(TabPanel* /*panel*/) {}
    virtual void NotifySplitterDragBegin(TopLevelWindow* /*window*/) {}
    virtual void NotifySplitterDragEnd(TopLevelWindow* /*window*/) {}
    virtual void NotifyTopLevelUserResizeBegin(TopLevelWindow* /*window*/, bool /*byUser*/) {}
    virtual void NotifyTopLevelUserResizeEnd(TopLevelWindow* /*window*/, bool /*byUser*/) {}
    virtual void OnTopLevelWindowActivated(TopLevelWindow* /*window*/) {}
    virtual void OnTabPanelGainedFocus(TabPanel* /*panel*/) {}

protected:
    // Makes `tracker` the active one; one that was active before is deleted, not cancelled.
    void SetTracker(moxcore::ScopedPtr<Tracker> tracker) { mTracker = std::move(tracker); }

private:
    // The toolkit's report of a live resize of a top-level window.
    void HandleUserResize(bool begin, moxui::ui::UI_Node* node, bool byUser);

    moxcore::ScopedPtr<Tracker> mTracker;
    unsigned long mTabTimeStamp = 0;
    unsigned long mNextUniqueID = 0;
    int mCreateTabPanelAssertionCount = 0;
    std::map<moxcore::UTF8String, TabCreator*> mTabCreators;
    bool mSplitterSnappingEnabled;
    bool mSettingFocus = false;
    int mLayoutDisableCount = 0;
    moxcore::ScopedPtr<moxui::drawbot::SupplierInterface> mDrawSupplier;
    moxcore::ScopedPtr<moxui::ui::MonitorInfo> mMonitorInfo;
    mutable moxui::drawbot::ImageP mImages[kWorkspaceImageCount];
    boost::shared_ptr<boost::function<void()>> mThemeChangedFunction;
    WindowReanimateDataList mRemovedWindows;
    bool mKeepRemovedWindowData = true;
    // The windows whose removal is under way: a removal their emptying causes is not started
    // again.
    std::vector<TopLevelWindow*> mWindowsBeingRemoved;
    moxcore::RecursiveMutex mMutex;
};

}  // namespace moxworkspace::workspace
