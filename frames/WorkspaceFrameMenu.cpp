// The flyout menu of a tabbed frame's tab (drop-down from the flyout button, or a context
// menu on a tab): undock the panel or the frame, close the panel or the frame, maximize or
// restore the frame, and the front panel's own items.
#include "frames/TabPanel.h"
#include "frames/WorkspaceFrame.h"
#include "frames/WorkspaceUtils.h"
#include "platform/moxcore/Localizer.h"
#include "platform/moxui/manager/UI_NodeManager.h"
#include "platform/moxui/utility/OS_Menu.h"
#include "workspace/TopLevelWindow.h"
#include "workspace/Workspace.h"

namespace moxworkspace::workspace {

namespace {

// The frame's command IDs: negative, so that they never meet a panel's own items.
enum FlyoutCommand : long {
    // Zero matches no command in the switch and is also kept from the panel, so a panel's own
    // items must not use it.
    kNothingChosen = 0,
    kUndockPanel = -1,
    kUndockFrame = -2,
    kClosePanel = -3,
    kCloseFrame = -4,
    kToggleMaximize = -5,
};

char const kUndockPanelText[] =
    "$$$/moxworkspace/workspace/WorkspaceFrame/FrameFlyoutMenuItem/UndockPanel=Undock Panel";
char const kUndockFrameText[] =
    "$$$/moxworkspace/workspace/WorkspaceFrame/FrameFlyoutMenuItem/UndockFrame=Undock Frame";
char const kClosePanelText[] =
    "$$$/moxworkspace/workspace/WorkspaceFrame/FrameFlyoutMenuItem/ClosePanel=Close Panel";
char const kCloseFrameText[] =
    "$$$/moxworkspace/workspace/WorkspaceFrame/FrameFlyoutMenuItem/CloseFrame=Close Frame";
char const kRestoreFrameText[] =
    "$$$/moxworkspace/workspace/Frame/RestoreFrameSize=Restore Frame Size";
char const kMaximizeFrameText[] = "$$$/moxworkspace/workspace/Frame/MaximizeFrame=Maximize Frame";

// An undocked window from a floating window is moved by this much right and down.
constexpr long kUndockOffset = 20;

moxcore::UTF16String Text(char const* key) {
    return moxcore::Localizer::Get().Localize(key);
}

}  // namespace

// The items reflect the state when the menu opens; the number that comes back is first matched
// against the frame's commands and then, for most choices, handed to the panel.
void WorkspaceFrame::DoTabMenu(int index, bool asContextMenu, RectT<long> const& rect) {
    // Held: closing or undocking may take the frame out of its window.
    boost::intrusive_ptr<WorkspaceFrame> const hold(this);
    // 1.
    boost::intrusive_ptr<TabPanel> const panel(
        index >= 0 ? GetTabPanel(static_cast<unsigned long>(index)) : nullptr);
    TopLevelWindow* const window = GetTopLevelWindow();
    // A negative index ends here as a null panel. Without this, -1 cast to unsigned would equal
    // GetFrontTabIndex's value for no frontmost tab.
    if (!panel || window == nullptr) {
        return;
    }
    bool const isFront = static_cast<unsigned long>(index) == GetFrontTabIndex();
    // 2.
    std::unique_ptr<moxui::ui::OS_Menu> menu = moxui::ui::CreateOSMenu();
    // From a floating window, undocking makes sense only if something stays behind. With one frame
    // holding two tabs, Undock Panel is available and Undock Frame is not; in the main window both
    // are.
    bool const inMain = window->IsMain();
    bool const manyFrames = window->GetFrameCount() > 1;
    menu->AppendItem(Text(kUndockPanelText), kUndockPanel,
                     inMain || GetTabCount() > 1 || manyFrames);
    menu->AppendItem(Text(kUndockFrameText), kUndockFrame, inMain || manyFrames);
    menu->AppendItem(Text(kClosePanelText), kClosePanel, panel->AllowClose());
    menu->AppendItem(Text(kCloseFrameText), kCloseFrame, AllowFrameClose());
    // A tab behind the front one gets just the four undock and close items.
    if (isFront) {
        // The label depends on whether this frame is the maximized one now; the command is the
        // same, since it toggles.
        bool const maximized = window->GetLayoutManager()->IsTheMaximizedFrame(GetLMFrame());
        menu->AppendItem(Text(maximized ? kRestoreFrameText : kMaximizeFrameText), kToggleMaximize,
                         WorkspaceUtils::CanHaveMaximizedFrame(window));
        panel->PopulateFlyoutMenu(*menu);
    }
    // 3.
    long const chosen = asContextMenu
                            ? moxui::ui::UI_DoContextMenu(
                                  *this, *menu, UI_GlobalToLocal(PointT<long>(rect.left, rect.top)))
                            : moxui::ui::UI_DoPopupMenu(*this, *menu, UI_GlobalToLocal(rect), true);
    // 4.
    switch (chosen) {
        case kToggleMaximize:
            WorkspaceUtils::ToggleThisFrameMaximizationState(*GetWorkspace(), this);
            break;
        // Closes the tabs one by one through the workspace; the frame leaves its window with the
        // last of them, and `hold` keeps it alive until this method returns.
        case kCloseFrame:
            RemoveAllTabs(false);
            break;
        // Passes the same two flags as RemoveAllTabs, whereas Undock passes false for both.
        case kClosePanel:
            GetWorkspace()->RemoveTab(this, static_cast<long>(index), true, true);
            break;
        case kUndockFrame:
            Undock(static_cast<unsigned long>(index), true);
            break;
        case kUndockPanel:
            Undock(static_cast<unsigned long>(index), false);
            break;
        // The panel's own items land here and are carried out in step 5.
        default:
            break;
    }
    // 5.
    if (chosen != kNothingChosen && chosen != kClosePanel && chosen != kCloseFrame) {
        panel->DoFlyoutMenuCommand(static_cast<unsigned long>(chosen));
    }
}

// The panel's global rectangle is measured while it still sits in its old window; that rectangle
// later sizes the new one, so the measurement must come before either kind of move.
void WorkspaceFrame::Undock(unsigned long index, bool wholeFrame) {
    moxui::ui::UI_NodeManager::GroupingFocusChanges const grouping(true);
    boost::intrusive_ptr<WorkspaceFrame> const hold(this);
    boost::intrusive_ptr<TabPanel> const panel(GetTabPanel(index));
    // Held because the window may lose its last frame below, yet is still asked afterwards whether
    // it is the main one.
    boost::intrusive_ptr<TopLevelWindow> const from(GetTopLevelWindow());
    // Checked before the new window is created, so an early return leaves no empty window behind.
    if (!panel || !from) {
        return;
    }
    Workspace* const workspace = GetWorkspace();
    // 1.
    RectT<long> r = panel->UI_LocalToGlobal(panel->UI_GetLocalRect(false));
    // 2.
    boost::intrusive_ptr<TopLevelWindow> const window =
        workspace->AddTopLevelWindow(false, nullptr);
    // 3.
    boost::intrusive_ptr<WorkspaceFrame> frame;
    if (wholeFrame) {
        // This frame object itself moves, with its tabs; `hold` keeps it alive between leaving the
        // old window and joining the new one.
        from->RemoveFrame(hold, false);
        window->ChildPushBack(hold);
        LayoutManager* const manager = window->GetLayoutManager();
        // Both the leaf and its host must refer to the new window's layout manager before the leaf
        // becomes that manager's root.
        GetLMFrame()->SetLayoutManager(manager);
        SetHostLayoutManager(manager);
        manager->SetRootFrame(GetLMFrame(), window->UI_GetLocalRect(false));
        frame = hold;
    } else {
        // Here this frame stays and gives up one tab. `panel` keeps the detached panel alive until
        // a new root frame takes it.
        workspace->RemoveTab(this, static_cast<long>(index), false, false);
        frame = window->CreateRootFrame(panel, false);
    }
    // 4.
    frame->ApplyGreatestTabSize(r);
    // `r` now has the preferred size on each axis that has one and the measured size on the
    // others.
    window->SetToGlobalTabSize(r);
    // 5.
    if (!from->IsMain()) {
        // Taken after sizing, so only the position changes: a window at (300, 200) goes to (320,
        // 220) and does not cover the one it came from exactly.
        RectT<long> moved = window->UI_GetGlobalStructureRect();
        moved.left += kUndockOffset;
        moved.top += kUndockOffset;
        window->UI_SetGlobalStructureRect(moved);
    }
    // 6.
    window->UI_Show(true);
    // With a whole frame this is its front tab, which need not be the tab whose menu was used.
    workspace->SetFocusedTabPanel(frame->GetFrontTabPanel());
}

}  // namespace moxworkspace::workspace
