// Closing tabs and removing windows: the close policies, the frames that leave the tree (with
// a placeholder when they keep closed tabs), the windows that empty, and letting every panel
// go before a rebuild.
#include <algorithm>

#include "frames/TabPanel.h"
#include "frames/WorkspaceFrame.h"
#include "persistence/WindowReanimateData.h"
#include "workspace/TopLevelWindow.h"
#include "workspace/Workspace.h"

namespace moxworkspace::workspace {

namespace {

// Gives a variable a value for the length of a scope and puts the old one back.
template <typename T>
class ValueScope {
public:
    ValueScope(T& variable, T value) : mVariable(variable), mPrevious(variable) {
        mVariable = value;
    }
    ~ValueScope() { mVariable = mPrevious; }
    ValueScope(ValueScope const&) = delete;
    ValueScope& operator=(ValueScope const&) = delete;

private:
    T& mVariable;
    T mPrevious;
};

// Lists a window as being removed for the length of a scope.
class RemovalScope {
public:
    RemovalScope(std::vector<TopLevelWindow*>& list, TopLevelWindow* window)
        : mList(list), mWindow(window) {
        mList.push_back(window);
    }
    ~RemovalScope() { mList.erase(std::find(mList.begin(), mList.end(), mWindow)); }
    RemovalScope(RemovalScope const&) = delete;
    RemovalScope& operator=(RemovalScope const&) = delete;

private:
    std::vector<TopLevelWindow*>& mList;
    TopLevelWindow* mWindow;
};

// Layout is off for the length of a scope; when it comes back on, every window is laid out.
class LayoutPause {
public:
    explicit LayoutPause(Workspace& workspace) : mWorkspace(workspace) {
        mWorkspace.SetLayoutEnabled(false);
    }
    ~LayoutPause() {
        mWorkspace.SetLayoutEnabled(true);
        if (mWorkspace.GetLayoutEnabled()) {
            mWorkspace.ReLayoutTopLevelWindows();
        }
    }
    LayoutPause(LayoutPause const&) = delete;
    LayoutPause& operator=(LayoutPause const&) = delete;

private:
    Workspace& mWorkspace;
};

}  // namespace

bool Workspace::ChildRequestRemove(boost::intrusive_ptr<moxui::ui::UI_Node> node) {
    // 1, 2.
    auto* const window = dynamic_cast<TopLevelWindow*>(node.get());
    if (window == nullptr || window->IsMain()) {
        return true;
    }
    // A removal already under way finishes the job: the window's last frame emptying while
    // its panels are let go must not record or remove it a second time.
    if (std::find(mWindowsBeingRemoved.begin(), mWindowsBeingRemoved.end(), window) !=
        mWindowsBeingRemoved.end()) {
        return true;
    }
    // 5. Every frame is asked before anything is taken apart, so that a refusal changes
    // nothing.
    for (unsigned long i = 0; i < window->GetFrameCount(); ++i) {
        if (!window->GetFrame(i)->AllowFrameClose()) {
            return false;
        }
    }
    boost::intrusive_ptr<TopLevelWindow> const hold(window);
    RemovalScope const removing(mWindowsBeingRemoved, window);
    // 3.
    window->RemoveTabPanels(true);
    // 4.
    if (mKeepRemovedWindowData) {
        mRemovedWindows.push_back(WindowReanimateData::FromWindow(*window));
    }
    // 6.
    if (window->UI_GetParentContainer() == nullptr) {
        return true;
    }
    return OS_Workspace::ChildRequestRemove(node);
}

void Workspace::RemoveWindow(TopLevelWindow* window, bool keepReanimateData) {
    if (window == nullptr) {
        return;
    }
    ValueScope<bool> const keep(mKeepRemovedWindowData, keepReanimateData);
    ChildRequestRemove(boost::intrusive_ptr<moxui::ui::UI_Node>(window));
}

bool Workspace::RemoveTab(WorkspaceFrame* frame, long index, bool cacheTab, bool applyClosePolicy) {
    if (frame == nullptr || index < 0) {
        return false;
    }
    // Held: the frame and its window may lose their last other reference on the way.
    boost::intrusive_ptr<WorkspaceFrame> const holdFrame(frame);
    // 1.
    boost::intrusive_ptr<TopLevelWindow> window(frame->GetTopLevelWindow());
    bool hadFocus = frame->UI_HasKeyboardFocus(false);
    // 2.
    TabPanel* const target = frame->GetTabPanel(static_cast<unsigned long>(index));
    if (target == nullptr) {
        return false;
    }
    if (applyClosePolicy && target->ObliterateWhenClosed()) {
        NotifyObliterating(target);
        cacheTab = cacheTab && target->SaveStateWhenObliterated();
    }
    // 3.
    boost::intrusive_ptr<TabPanel> panel = frame->DetachTabPanel(static_cast<unsigned long>(index));
    if (!panel) {
        return false;
    }
    // 4.
    if (cacheTab) {
        frame->CacheTabData(panel, panel->HideWhenClosed());
    }
    panel.reset();
    // 5.
    if (frame->GetTabCount() == 0 && window) {
        // 5.1.
        bool const keepProxy = frame->HasRemovedTabProxy() || frame->HasHiddenTabs();
        // 5.2.
        window->RemoveFrame(holdFrame, keepProxy);
        // 5.3.
        if (window->GetRootFrame() == nullptr) {
            if (!window->IsMain()) {
                RemoveWindow(window.get(), keepProxy);
            }
            window = GetMainTopLevelWindow();
            hadFocus = true;
        }
        // 5.4.
        if (window && hadFocus) {
            if (WorkspaceFrame* const root = window->GetRootFrame()) {
                SetFocusedTabPanel(root->GetTabPanel(root->GetFrontTabIndex()));
            }
        }
    }
    // 6.
    return true;
}

bool Workspace::RemoveTab(WorkspaceFrame* frame, TabPanel* panel, bool cacheTab,
                          bool applyClosePolicy) {
    if (frame == nullptr || panel == nullptr) {
        return false;
    }
    for (unsigned long i = 0; i < frame->GetTabCount(); ++i) {
        if (frame->GetTabPanel(i) == panel) {
            return RemoveTab(frame, static_cast<long>(i), cacheTab, applyClosePolicy);
        }
    }
    return false;
}

void Workspace::RemoveTabPanels() {
    // 1, 4.
    LayoutPause const pause(*this);
    // 2.
    std::vector<boost::intrusive_ptr<TopLevelWindow>> windows;
    for (TopLevelWindow* window : GetTopLevelWindows()) {
        windows.emplace_back(window);
    }
    for (auto const& window : windows) {
        window->RemoveTabPanels(false);
        if (!window->IsMain()) {
            window->UI_Show(false);
        }
    }
    // 3.
    ClearRemovedWindowData();
}

void Workspace::DestroyTabPanels() {
    LayoutPause const pause(*this);
    std::vector<boost::intrusive_ptr<TopLevelWindow>> windows;
    for (TopLevelWindow* window : GetTopLevelWindows()) {
        windows.emplace_back(window);
    }
    for (auto const& window : windows) {
        window->DestroyTabPanels();
    }
    ClearRemovedWindowData();
}

}  // namespace moxworkspace::workspace
