/*
 * Locates panels by walking windows, then their tabbed frames, then the tabs in them, and builds
 * the panel commands on that walk. VisitWindowTabs and VisitAllTabs drive most searches and hand
 * out a TabPlace, which carries the frame and index that closing or fronting a tab needs. A toggle
 * command first looks for a visible tab and passes it to ToggleVisibleTab; failing that, it tries
 * to reanimate a closed panel, and creates something new as the last resort. The searches by ID or
 * type and the panel commands hold the utilities lock, while the maximizing and focus functions
 * run without it.
 */
#include "frames/WorkspaceUtils.h"

#include <algorithm>
#include <memory>
#include <system_error>
#include <vector>

#include "frames/TabPanel.h"
#include "frames/WorkspaceFrame.h"
#include "platform/moxcore/Error.h"
#include "platform/moxcore/RecursiveMutex.h"
#include "platform/moxui/utility/ScreenPoints.h"
#include "platform/moxui/windows/OS_Window.h"
#include "workspace/TopLevelWindow.h"
#include "workspace/Workspace.h"

namespace moxworkspace::workspace::WorkspaceUtils {

namespace {

char const kNotEnoughThreadResources[] =
    "$$$/mox/threads/Error/NotEnoughThreadResources=Not enough thread resources.";

// Turns the std::system_error a failing mutex construction can throw into the library's own lock
// error, so callers have one kind of error to handle.
moxcore::RecursiveMutex* NewUtilsMutex() {
    try {
        return new moxcore::RecursiveMutex("WorkspaceUtilsMutex");
    } catch (std::system_error const&) {
        moxcore::ThrowError(moxcore::errors::kLevel, kNotEnoughThreadResources,
                            moxcore::errors::kCoreGroup, moxcore::errors::kLockFailed);
    }
}

// Made on first use and kept for the life of the process.
moxcore::RecursiveMutex& UtilsMutex() {
    // Initialisation of a function-local static is thread-safe, so two threads arriving together
    // still share one mutex. If the initialiser throws, the static stays unset and the next call
    // tries again. The object is held by pointer and not deleted, so no destructor runs at exit
    // while late code might still lock it.
    static moxcore::RecursiveMutex* const mutex = NewUtilsMutex();
    return *mutex;
}

// Holds the utilities lock for one scope.
class WorkspaceLock {
public:
    // The mutex has to be recursive because locked functions call one another:
    // CreateOrReanimateTab, for one, calls FindFirstTabOfType with the lock already held. Bind the
    // object to a named variable, since an unnamed temporary would unlock at the end of its own
    // statement.
    WorkspaceLock() : mLock(UtilsMutex(), "WorkspaceLock") {}

private:
    moxcore::RecursiveMutex::ScopedLock mLock;
};

// Raises the workspace's create-tab-panel assertion mode for one scope.
class AssertionModeScope {
public:
    explicit AssertionModeScope(Workspace& workspace) : mWorkspace(workspace) {
        mWorkspace.SetCreateTabPanelAssertionMode(true);
    }
    // Sets the mode to false instead of putting back an earlier value, so an inner scope on the
    // same workspace would end the mode for the outer one too.
    ~AssertionModeScope() { mWorkspace.SetCreateTabPanelAssertionMode(false); }
    AssertionModeScope(AssertionModeScope const&) = delete;
    AssertionModeScope& operator=(AssertionModeScope const&) = delete;

private:
    Workspace& mWorkspace;
};

// The window's tabbed frames, in child order.
std::vector<WorkspaceFrame*> TabbedFrames(TopLevelWindow const& window) {
    // A snapshot of non-owning pointers: the loop over it does not depend on the child list
    // staying unchanged, but the frames themselves must stay alive while it is used.
    std::vector<WorkspaceFrame*> frames;
    for (auto const& child : window.GetChildren()) {
        // Children of other kinds fail the cast and are skipped, which keeps them out of the
        // searches built on this list.
        if (auto* frame = dynamic_cast<WorkspaceFrame*>(child.get())) {
            frames.push_back(frame);
        }
    }
    return frames;
}

// A visible tab found in a window: its panel, its frame and its index there.
struct TabPlace {
    // A null panel means nothing was found; frame and index have a meaning only when the panel is
    // set.
    TabPanel* panel = nullptr;
    WorkspaceFrame* frame = nullptr;
    unsigned long index = 0;
};

// Visits the window's visible tabs in search order until `visit` returns false.
template <typename Visit>
bool VisitWindowTabs(TopLevelWindow const& window, Visit&& visit) {
    for (WorkspaceFrame* frame : TabbedFrames(window)) {
        for (unsigned long i = 0; i < frame->GetTabCount(); ++i) {
            TabPanel* const panel = frame->GetTabPanel(i);
            // Null panels are dropped here, so visitors can use the panel without a check of their
            // own. The false from `visit` is passed up so that an outer loop over windows stops as
            // well.
            if (panel != nullptr && !visit(TabPlace{panel, frame, i})) {
                return false;
            }
        }
    }
    return true;
}

// Runs the walk over the windows in turn and returns false as soon as one of them was stopped.
// `visit` is passed on as an lvalue, not forwarded, because the same callable is used again for
// the next window.
template <typename Visit>
bool VisitAllTabs(Workspace const& workspace, Visit&& visit) {
    for (TopLevelWindow* window : workspace.GetTopLevelWindows()) {
        if (!VisitWindowTabs(*window, visit)) {
            return false;
        }
    }
    return true;
}

// The visitor returns false on a match, which ends the walk at the first one. With frames holding
// [red, green] and [blue], a search for blue yields the second frame and index 0. Without a match
// the default TabPlace with its null panel comes back.
TabPlace FirstTabOfType(TopLevelWindow const& window, moxcore::UTF8String const& tabType) {
    TabPlace found;
    VisitWindowTabs(window, [&](TabPlace const& place) {
        if (place.panel->GetTabType() != tabType) {
            return true;
        }
        found = place;
        return false;
    });
    return found;
}

// The first tabbed frame of the window that keeps a removed entry of the type.
WorkspaceFrame* FrameWithRemovedTab(TopLevelWindow const& window,
                                    moxcore::UTF8String const& tabType) {
    for (WorkspaceFrame* frame : TabbedFrames(window)) {
        if (frame->CanReanimateTab(tabType)) {
            return frame;
        }
    }
    return nullptr;
}

// Ends a maximize of another frame than `frame` in its window; true when it did.
bool RestoreOtherMaximizedFrame(WorkspaceFrame& frame) {
    TopLevelWindow* const window = frame.GetTopLevelWindow();
    if (window == nullptr) {
        return false;
    }
    LayoutManager* const manager = window->GetLayoutManager();
    // When `frame` is itself the maximized one its tabs are already in view, so there is nothing
    // to end and the caller goes on with its command.
    if (!manager->HasMaximizedFrame() || manager->IsTheMaximizedFrame(frame.GetLMFrame())) {
        return false;
    }
    manager->SetMaximizedFrame(nullptr);
    return true;
}

// Unlike RestoreOtherMaximizedFrame, this ends the maximize whichever frame has it, and it needs a
// window that is not null.
void RestoreMaximizedFrame(TopLevelWindow& window) {
    if (window.GetLayoutManager()->HasMaximizedFrame()) {
        window.GetLayoutManager()->SetMaximizedFrame(nullptr);
    }
}

// A visible panel's command: front it, focus it or close it.
void ToggleVisibleTab(Workspace& workspace, TabPlace const& place, bool focusFirst) {
    // A panel outside the maximized frame is out of sight, so ending the maximize is the whole
    // effect of this command. With frame A maximized and the panel at the front of frame B, the
    // first toggle brings the layout back and a second one focuses or closes the panel.
    if (RestoreOtherMaximizedFrame(*place.frame)) {
        return;
    }
    if (place.frame->GetFrontTabPanel() == place.panel) {
        // With `focusFirst`, a front panel without the focus takes two toggles to close: one to
        // focus it and one to remove it. Without it, the first toggle closes the panel.
        if (focusFirst && !place.panel->IsFocused()) {
            workspace.SetFocusedTabPanel(place.panel);
        } else {
            // The index must still be the panel's place in the frame, so nothing may reorder the
            // tabs between the search and this call. The two flags are cacheTab and
            // applyClosePolicy.
            workspace.RemoveTab(place.frame, static_cast<long>(place.index), true, true);
        }
        return;
    }
    place.frame->BringTabToFront(place.index);
    workspace.SetFocusedTabPanel(place.panel);
}

// A new floating window holding a new panel of the type; its panel, or null when the type
// cannot be made (no window is left behind then).
TabPanel* NewWindowWithTab(Workspace& workspace, moxcore::UTF8String const& tabType) {
    // Both conditions are tested before a window is added, so an unknown type fails without a
    // window being made first.
    if (workspace.FindCreator(tabType) == nullptr || workspace.GetMainTopLevelWindow() == nullptr) {
        return nullptr;
    }
    // The owning pointer keeps the window object alive through this function, including the
    // RemoveWindow call on the failure path.
    boost::intrusive_ptr<TopLevelWindow> const window = workspace.AddTopLevelWindow(false, nullptr);
    if (!window->CreateRootFrame(tabType, true, true)) {
        workspace.RemoveWindow(window.get(), false);
        return nullptr;
    }
    return FirstTabOfType(*window, tabType).panel;
}

// Brings back a closed panel of the type from the frames and placeholders of the windows, or
// from a removed window; false when there is none.
bool ReanimateClosedTab(Workspace& workspace, moxcore::UTF8String const& tabType) {
    WorkspaceFrame* frame = nullptr;
    TopLevelWindow* placeholderWindow = nullptr;
    // The loop visits all windows before acting, because a frame that kept the tab takes
    // precedence over a placeholder even when the placeholder's window comes earlier. The first
    // such frame is used, while for placeholders a later window replaces an earlier one.
    for (TopLevelWindow* window : workspace.GetTopLevelWindows()) {
        WorkspaceFrame* const own = FrameWithRemovedTab(*window, tabType);
        if (frame == nullptr && own != nullptr) {
            frame = own;
        }
        // A window whose frame kept the tab is not considered for its placeholder.
        if (own == nullptr && window->CanReanimateFrame(tabType)) {
            placeholderWindow = window;
        }
    }
    if (frame != nullptr) {
        // A maximize in that window is ended first, since the frame about to get its tab back may
        // be hidden behind the maximized one.
        RestoreMaximizedFrame(*frame->GetTopLevelWindow());
        frame->ReanimateTab(tabType);
        return true;
    }
    // A placeholder that fails to reanimate does not end the search; control goes on to the
    // removed windows.
    if (placeholderWindow != nullptr && placeholderWindow->ReanimateFrame(tabType)) {
        return true;
    }
    return workspace.CanReanimateWindow(tabType) && workspace.ReanimateWindow(tabType);
}

}  // namespace

// --- Searches ------------------------------------------------------------------------------

bool VisitEachTab(Workspace const& workspace, TabVisitor& visitor) {
    // The lock stays held while the visitor runs. A visitor may call other locked functions here
    // on the same thread, but must not wait for another thread that needs this lock.
    WorkspaceLock const lock;
    return VisitAllTabs(workspace,
                        [&](TabPlace const& place) { return visitor.Visit(place.panel); });
}

// Does the same walk as the other overload; the panel converts to a pointer to const when it is
// handed to the visitor.
bool VisitEachTab(Workspace const& workspace, ConstTabVisitor& visitor) {
    WorkspaceLock const lock;
    return VisitAllTabs(workspace,
                        [&](TabPlace const& place) { return visitor.Visit(place.panel); });
}

namespace {

// Remembers the first panel with the wanted ID and returns false to end the walk there. The result
// stays null when the walk runs to its end.
class TabPanelIDFinder : public TabVisitor {
public:
    explicit TabPanelIDFinder(unsigned long id) : mID(id) {}
    bool Visit(TabPanel* panel) override {
        if (panel->GetID() != mID) {
            return true;
        }
        mResult = panel;
        return false;
    }
    TabPanel* GetResult() const { return mResult; }

private:
    unsigned long mID;
    TabPanel* mResult = nullptr;
};

}  // namespace

// Takes no lock itself, because VisitEachTab holds it for the walk. The finder is a local object,
// so reading its result after the unlock shares nothing with other threads.
TabPanel* FindTabFromTabPanelID(Workspace const& workspace, unsigned long id) {
    TabPanelIDFinder finder(id);
    VisitEachTab(workspace, finder);
    return finder.GetResult();
}

TabPanel* FindTabFromID(TopLevelWindow const& window, moxcore::UTF8String const& id) {
    WorkspaceLock const lock;
    // An empty ID is refused up front, as it would otherwise match the first panel whose node ID
    // is empty.
    if (id.empty()) {
        return nullptr;
    }
    TabPanel* found = nullptr;
    VisitWindowTabs(window, [&](TabPlace const& place) {
        if (place.panel->UI_GetNodeID() != id) {
            return true;
        }
        found = place.panel;
        return false;
    });
    return found;
}

TabPanel* FindTabFromID(Workspace const& workspace, moxcore::UTF8String const& id) {
    WorkspaceLock const lock;
    for (TopLevelWindow* window : workspace.GetTopLevelWindows()) {
        // The window overload locks again, which the recursive mutex allows. It also refuses an
        // empty ID, so that case ends in null here without a separate test.
        if (TabPanel* const panel = FindTabFromID(*window, id)) {
            return panel;
        }
    }
    return nullptr;
}

TopLevelWindow* FindTopLevelWindowFromID(Workspace const& workspace,
                                         moxcore::UTF8String const& id) {
    WorkspaceLock const lock;
    if (id.empty()) {
        return nullptr;
    }
    for (TopLevelWindow* window : workspace.GetTopLevelWindows()) {
        // Compares the node IDs of the windows themselves; the panels inside them are not looked
        // at.
        if (window->UI_GetNodeID() == id) {
            return window;
        }
    }
    return nullptr;
}

TabPanel* FindFirstTabOfType(Workspace const& workspace, moxcore::UTF8String const& tabType,
                             long* index) {
    WorkspaceLock const lock;
    for (TopLevelWindow* window : workspace.GetTopLevelWindows()) {
        TabPlace const place = FirstTabOfType(*window, tabType);
        if (place.panel != nullptr) {
            // The index is written only on a match, so a caller's variable keeps its old value
            // when the result is null.
            if (index != nullptr) {
                *index = static_cast<long>(place.index);
            }
            return place.panel;
        }
    }
    return nullptr;
}

void FindAllTabsOfType(Workspace const& workspace, moxcore::UTF8String const& tabType,
                       std::list<TabPanel*>& panels, std::list<long>* indices) {
    WorkspaceLock const lock;
    VisitAllTabs(workspace, [&](TabPlace const& place) {
        if (place.panel->GetTabType() == tabType) {
            // Both lists are appended to and not cleared, so they match entry by entry only if
            // they were equally long before the call. With green at index 1 of one frame and index
            // 0 of a later one, the call adds two panels and the indices 1 and 0.
            panels.push_back(place.panel);
            if (indices != nullptr) {
                indices->push_back(static_cast<long>(place.index));
            }
        }
        return true;
    });
}

TopLevelWindow* FindMainTopLevelWindow() {
    TopLevelWindow* main = nullptr;
    // The callback returns true to go on. It passes over windows of other kinds and those without
    // a workspace, and also goes on when a workspace has no main window, so a later window can
    // still supply one.
    moxui::ui::OS_Window::UI_EnumerateAllWindows([&main](moxui::ui::OS_Window* window) {
        auto* const top = dynamic_cast<TopLevelWindow*>(window);
        if (top == nullptr || top->GetWorkspace() == nullptr) {
            return true;
        }
        main = top->GetWorkspace()->GetMainTopLevelWindow();
        return main == nullptr;
    });
    return main;
}

// --- Where panels are shown ----------------------------------------------------------------

bool TabIsShownInTLW(TopLevelWindow const& window, TabPanel const& panel, bool& shown,
                     bool honorMaximized) {
    // The two results answer different questions: the return value says whether the panel belongs
    // to this window, and `shown` whether it is the front tab there. A panel behind another tab
    // gives true with `shown` false.
    shown = false;
    LayoutManager const* const manager = window.GetLayoutManager();
    WorkspaceFrameBase* const home = panel.GetFrame();
    if (honorMaximized && manager->HasMaximizedFrame()) {
        // While a frame is maximized, a panel in another frame of the same window counts as not
        // found, because the maximized frame is the only one considered.
        if (home == nullptr || home->GetLMFrame() != manager->GetMaximizedFrame()) {
            return false;
        }
        shown = panel.IsFrontmost();
        return true;
    }
    auto* const frame = dynamic_cast<WorkspaceFrame*>(home);
    // A panel whose home is not a tabbed frame, or is in another window, is not found on this
    // path.
    if (frame == nullptr || frame->GetTopLevelWindow() != &window) {
        return false;
    }
    shown = frame->GetFrontTabPanel() == &panel;
    return true;
}

bool TabIsShown(Workspace const& workspace, boost::intrusive_ptr<TabPanel> const& panel,
                bool& shown) {
    shown = false;
    if (!panel) {
        return false;
    }
    // The first window that claims the panel decides the result, even when it reports the panel as
    // not shown. No utilities lock is taken in this overload.
    for (TopLevelWindow* window : workspace.GetTopLevelWindows()) {
        if (TabIsShownInTLW(*window, *panel, shown, true)) {
            return true;
        }
    }
    shown = false;
    return false;
}

bool TabIsShown(Workspace const& workspace, moxcore::UTF8String const& tabType, bool& shown) {
    WorkspaceLock const lock;
    shown = false;
    for (TopLevelWindow* window : workspace.GetTopLevelWindows()) {
        TabPlace const place = FirstTabOfType(*window, tabType);
        // One tab per window is tested, the first of the type. If it sits outside that window's
        // maximized frame, the test fails and the search moves on to the next window.
        if (place.panel != nullptr && TabIsShownInTLW(*window, *place.panel, shown, true)) {
            return true;
        }
    }
    shown = false;
    return false;
}

// --- Maximizing and focus ------------------------------------------------------------------

bool CanHaveMaximizedFrame(TopLevelWindow* window) {
    return window != nullptr && window->GetFrameCount() > 1;
}

bool ToggleThisFrameMaximizationState(Workspace& workspace, WorkspaceFrame* frame) {
    // A null frame becomes a null window, which CanHaveMaximizedFrame rejects, so the one test
    // below covers both cases.
    TopLevelWindow* const window = frame != nullptr ? frame->GetTopLevelWindow() : nullptr;
    if (!CanHaveMaximizedFrame(window)) {
        return false;
    }
    LayoutManager* const manager = window->GetLayoutManager();
    // An existing maximize is ended even when it belongs to a frame other than `frame`; maximizing
    // that frame then takes a second call. The focus is moved only when maximizing, so that it
    // does not stay in a frame that is now hidden.
    if (manager->HasMaximizedFrame()) {
        manager->SetMaximizedFrame(nullptr);
    } else {
        manager->SetMaximizedFrame(frame->GetLMFrame());
        workspace.SetFocusedTabPanel(frame->GetFrontTabPanel());
    }
    return true;
}

bool ToggleFrameMaximizationState(Workspace& workspace) {
    PointT<long> const point = moxui::ui::GetGlobalMousePosition();
    // A dynamic_cast of null gives null, so a pointer position outside the workspace's windows
    // ends in false as well.
    auto* const window = dynamic_cast<TopLevelWindow*>(workspace.GetTopLevelWindowFromPos(point));
    WorkspaceFrame* const frame = window != nullptr ? window->GetFrameFromPos(point) : nullptr;
    if (frame == nullptr) {
        return false;
    }
    return ToggleThisFrameMaximizationState(workspace, frame);
}

bool ChangeFocusTabPanel(Workspace& workspace, bool forward) {
    // The panels are collected first so that both directions and the wrap become plain steps in
    // one list. Tabs behind a front tab are in the list too.
    std::vector<TabPanel*> panels;
    VisitAllTabs(workspace, [&](TabPlace const& place) {
        panels.push_back(place.panel);
        return true;
    });
    if (panels.empty()) {
        return false;
    }
    TabPanel* const focused = workspace.GetFocusedTabPanel();
    auto const at = std::find(panels.begin(), panels.end(), focused);
    TabPanel* next = nullptr;
    // The focused panel can be missing from the list, as the walk covers tabbed frames only. Such
    // a focus is treated like none, and movement starts at the end that suits the direction.
    if (focused == nullptr || at == panels.end()) {
        next = forward ? panels.front() : panels.back();
    } else if (forward) {
        // Both ends are tested before stepping, since moving past them would be undefined. With
        // panels A, B and C, forward from C gives A and backward from A gives C.
        next = at + 1 == panels.end() ? panels.front() : *(at + 1);
    } else {
        next = at == panels.begin() ? panels.back() : *(at - 1);
    }
    workspace.SetFocusedTabPanel(next);
    return true;
}

// --- Panel commands ------------------------------------------------------------------------

TabPanel* CreateOrReanimateTab(Workspace& workspace, moxcore::UTF8String const& tabType) {
    WorkspaceLock const lock;
    // 1.
    for (TopLevelWindow* window : workspace.GetTopLevelWindows()) {
        // A visible tab of the type is not looked for, so with nothing to reanimate this leads to
        // a new window even if one is showing. Here each window is tried fully, frame before
        // placeholder, before the next one, whereas ReanimateClosedTab prefers frames across all
        // windows.
        if (WorkspaceFrame* const frame = FrameWithRemovedTab(*window, tabType)) {
            frame->ReanimateTab(tabType);
            return FirstTabOfType(*window, tabType).panel;
        }
        if (window->CanReanimateFrame(tabType) && window->ReanimateFrame(tabType)) {
            return FirstTabOfType(*window, tabType).panel;
        }
    }
    // 2.
    if (workspace.CanReanimateWindow(tabType) && workspace.ReanimateWindow(tabType)) {
        // The removed window is back among the workspace's windows by now, but which one it is
        // isn't known here, so the search covers the whole workspace.
        return FindFirstTabOfType(workspace, tabType, nullptr);
    }
    // 3.
    return NewWindowWithTab(workspace, tabType);
}

void ToggleTabState(Workspace& workspace, moxcore::UTF8String const& tabType, bool focusFirst) {
    WorkspaceLock const lock;
    // 1.
    for (TopLevelWindow* window : workspace.GetTopLevelWindows()) {
        TabPlace const place = FirstTabOfType(*window, tabType);
        if (place.panel != nullptr) {
            // The command ends with the first match in search order; further visible panels of the
            // same type are left as they are.
            ToggleVisibleTab(workspace, place, focusFirst);
            return;
        }
    }
    // 2, 3, 4.
    if (ReanimateClosedTab(workspace, tabType)) {
        return;
    }
    // 5.
    NewWindowWithTab(workspace, tabType);
}

// The panel is taken by value so that this function holds its own reference, which keeps the
// object alive while the command removes it from its frame or moves it into another.
void ToggleTabState(Workspace& workspace, boost::intrusive_ptr<TabPanel> panel, bool focusFirst) {
    WorkspaceLock const lock;
    if (!panel) {
        return;
    }
    // Declared after the null test and before the first step, so the mode covers the whole command
    // and is lowered on each of the early returns below.
    AssertionModeScope const assertionMode(workspace);
    // 1.
    for (TopLevelWindow* window : workspace.GetTopLevelWindows()) {
        bool shown = false;
        // Maximizing is ignored in this search, so a panel hidden by another maximized frame is
        // still found; ToggleVisibleTab then ends that maximize.
        if (!TabIsShownInTLW(*window, *panel, shown, false)) {
            continue;
        }
        // The static_cast is valid because TabIsShownInTLW, called without honoring a maximize,
        // returns true only after a dynamic_cast to WorkspaceFrame has succeeded.
        auto* const frame = static_cast<WorkspaceFrame*>(panel->GetFrame());
        for (unsigned long i = 0; i < frame->GetTabCount(); ++i) {
            if (frame->GetTabPanel(i) == panel.get()) {
                ToggleVisibleTab(workspace, TabPlace{panel.get(), frame, i}, focusFirst);
                return;
            }
        }
        return;
    }
    // 2.
    for (TopLevelWindow* window : workspace.GetTopLevelWindows()) {
        for (WorkspaceFrame* frame : TabbedFrames(*window)) {
            if (frame->CanReanimateTab(panel)) {
                if (frame->ReanimateTab(panel)) {
                    return;
                }
                // This frame claimed the panel but could not bring it back, so the window's other
                // frames are skipped and its placeholder is tried next.
                break;
            }
        }
        if (window->CanReanimateFrame(panel) && window->ReanimateFrame(panel)) {
            return;
        }
    }
    // 3.
    if (workspace.CanReanimateWindow(panel) && workspace.ReanimateWindow(panel)) {
        return;
    }
    // 4.
    if (workspace.GetMainTopLevelWindow() != nullptr) {
        // The existing panel itself goes into the new floating window, so its state is kept, where
        // the type overload makes a fresh panel.
        workspace.AddTopLevelWindow(false, nullptr)->CreateRootFrame(panel, true);
    }
}

void ToggleToolbarTabState(Workspace& workspace, moxcore::UTF8String const& tabType) {
    WorkspaceLock const lock;
    TopLevelWindow* const main = workspace.GetMainTopLevelWindow();
    if (main == nullptr) {
        return;
    }
    // The top edge is checked first because the search below covers tabbed frames only and would
    // miss a bar there. Whatever sits on that edge is removed; its type is not compared with
    // `tabType`.
    if (main->HasStaticElement(LayoutManager::kInsertTop)) {
        main->RemoveStaticElement(LayoutManager::kInsertTop, true);
        return;
    }
    for (TopLevelWindow* window : workspace.GetTopLevelWindows()) {
        TabPlace const place = FirstTabOfType(*window, tabType);
        if (place.panel == nullptr) {
            continue;
        }
        // Unlike ToggleVisibleTab, this closes a front panel without looking at the focus or at a
        // maximized frame.
        if (place.frame->GetFrontTabPanel() == place.panel) {
            workspace.RemoveTab(place.frame, static_cast<long>(place.index), true, true);
        } else {
            place.frame->BringTabToFront(place.index);
            workspace.SetFocusedTabPanel(place.panel);
        }
        return;
    }
    if (ReanimateClosedTab(workspace, tabType)) {
        return;
    }
    // Reached when the bar is neither on the edge, nor in a frame, nor closed and waiting, so a
    // new one is placed on the main window's top edge.
    main->SetStaticElement(tabType, LayoutManager::kInsertTop, true);
}

void ToggleStatusbarTabState(Workspace& workspace, moxcore::UTF8String const& tabType) {
    WorkspaceLock const lock;
    TopLevelWindow* const main = workspace.GetMainTopLevelWindow();
    if (main == nullptr) {
        return;
    }
    // The bottom edge alone decides here. Tabs of the type in frames and closed panels are not
    // searched, unlike for the tool bar.
    if (main->HasStaticElement(LayoutManager::kInsertBottom)) {
        main->RemoveStaticElement(LayoutManager::kInsertBottom, true);
    } else {
        main->SetStaticElement(tabType, LayoutManager::kInsertBottom, true);
    }
}

}  // namespace moxworkspace::workspace::WorkspaceUtils
