/*
 * Runs one workspace window on top of its layout engine: builds the window, installs and removes
 * the tabless frames along its edges, and answers the platform's size, key, cursor, activation and
 * draw calls. Frames live in two places that must agree, the window's child list and the leaves of
 * the layout manager, and the edge code updates both. Tree frames are found by walking the
 * children, edge frames by asking the layout manager for the leaf of a side. Focus, tracker,
 * cursor resources and settings belong to the workspace, so the handlers here read them from it
 * and hand results back.
 */
#include "workspace/TopLevelWindow.h"

#include <atomic>

#include "frames/TabPanel.h"
#include "frames/TablessWorkspaceFrame.h"
#include "frames/WorkspaceFrame.h"
#include "platform/moxui/controls/UI_TabWell.h"
#include "platform/moxui/drawing/PathP.h"
#include "platform/moxui/drawing/ThemeColors.h"
#include "platform/moxui/events/ModifierKeys.h"
#include "platform/moxui/manager/UI_NodeManager.h"
#include "workspace/DropZoneOverlayWindow.h"
#include "workspace/TabCreator.h"
#include "workspace/Workspace.h"
#include "workspace/WorkspaceBorderElement.h"

namespace moxworkspace::workspace {

namespace {

// Held while one window's activation moves the focus, so that the activations this causes
// do not start another move.
std::atomic<int> gActivationFocusGuard{0};

LayoutManager::InsertionType const kAllSides[] = {
    LayoutManager::kInsertTop, LayoutManager::kInsertLeft, LayoutManager::kInsertBottom,
    LayoutManager::kInsertRight};

}  // namespace

// The platform base takes no rectangle here, unlike the floating constructor, and mMain set to
// true later keeps UI_ActivationChanged from moving the focus for this window.
TopLevelWindow::TopLevelWindow(Workspace* workspace, void (*osEventFunc)(moxui::ui::OS_Event*))
    : OS_TopLevelWindow(workspace), mInterim(false), mMain(true), mWorkspace(workspace) {
    Construct(osEventFunc);
}

// The workspace is dereferenced in the initialiser list to find the owner window, so it must not
// be null. A null rect falls back to DefaultFloatingRect.
TopLevelWindow::TopLevelWindow(Workspace* workspace, bool interim, RectT<long> const* rect,
                               void (*osEventFunc)(moxui::ui::OS_Event*))
    : OS_TopLevelWindow(workspace, workspace->GetMainTopLevelWindow(),
                        rect != nullptr ? *rect : DefaultFloatingRect()),
      mInterim(interim),
      mMain(false),
      mWorkspace(workspace) {
    Construct(osEventFunc);
}

void TopLevelWindow::Construct(void (*osEventFunc)(moxui::ui::OS_Event*)) {
    UI_SetNodeID("TopLevelWindow");
    if (osEventFunc != nullptr) {
        UI_SetClientOSEventFunc(osEventFunc);
    }
    // The layout manager gets this window as its host and calls back into it for snapping, layout
    // and tab sizes.
    mLayoutManager = std::make_unique<LayoutManager>(this);
}

TopLevelWindow::~TopLevelWindow() {
    // Members are destroyed in reverse order of declaration, which would let the hidden frames go
    // before the layout manager. The explicit resets turn that round, so the tree is torn down
    // while this list still holds its frames.
    mLayoutManager.reset();
    mHiddenFrames.clear();
}

bool TopLevelWindow::GetSplitterSnappingEnabled() {
    bool const enabled = mWorkspace->GetSplitterSnappingEnabled();
    // The keys are read at the time of the call, so pressing or releasing Alt takes effect at the
    // next query. With the setting on, Alt gives false; with it off, Alt gives true.
    bool const inverted = (moxui::ui::GetCurrentModKeys() & moxui::ui::kModAlt) != 0;
    return inverted ? !enabled : enabled;
}

bool TopLevelWindow::GetLayoutEnabled() {
    return mWorkspace->GetLayoutEnabled();
}

long TopLevelWindow::GetTabMinHeight() {
    return moxui::controls::UI_TabWell::kTabRowHeight;
}

long TopLevelWindow::GetTabMinWidth() {
    return mWorkspace->GetTabMinWidth();
}

void TopLevelWindow::MakePermanent() {
    UI_SetOpacity(1.0f);
    // Dispatched before mInterim is cleared, so whatever runs inside the dispatch still sees
    // IsInterim() return true.
    UI_DispatchNodeChange(moxui::ui::kNodeChangePermanent);
    mInterim = false;
    if (WorkspaceFrame* root = GetRootFrame()) {
        root->RestoreDefaultMargin();
    }
    Activate(true);
}

void TopLevelWindow::Activate(bool focusFront) {
    UI_Activate();
    if (focusFront) {
        // A window without tree frames is activated but leaves the workspace's focused panel as it
        // was.
        if (WorkspaceFrame* root = GetRootFrame()) {
            mWorkspace->SetFocusedTabPanel(root->GetFrontTabPanel());
        }
    }
}

boost::intrusive_ptr<TablessWorkspaceFrame> TopLevelWindow::CreateTablessFrame(
    RectT<long> const& rect) {
    return boost::intrusive_ptr<TablessWorkspaceFrame>(new TablessWorkspaceFrame(this, rect));
}

WorkspaceFrame* TopLevelWindow::GetRootFrame() const {
    WorkspaceFrame* last = nullptr;
    for (auto const& child : GetChildren()) {
        if (auto* frame = dynamic_cast<WorkspaceFrame*>(child.get())) {
            if (frame->UI_IsShown()) {
                return frame;
            }
            // Remembered as the fallback: if no frame is shown, the loop ends with the last one
            // visited.
            last = frame;
        }
    }
    return last;
}

unsigned long TopLevelWindow::GetFrameCount() const {
    unsigned long count = 0;
    for (auto const& child : GetChildren()) {
        if (dynamic_cast<WorkspaceFrame*>(child.get()) != nullptr) {
            ++count;
        }
    }
    return count;
}

WorkspaceFrame* TopLevelWindow::GetFrame(unsigned long index) const {
    for (auto const& child : GetChildren()) {
        if (auto* frame = dynamic_cast<WorkspaceFrame*>(child.get())) {
            // Counts down over the tree frames, skipping other children. For index 1 the first
            // frame compares 1 and leaves 0, and the second matches; an index at or past
            // GetFrameCount() runs out and gives null.
            if (index-- == 0) {
                return frame;
            }
        }
    }
    return nullptr;
}

void TopLevelWindow::SetStaticElement(boost::intrusive_ptr<TabPanel>& panel,
                                      LayoutManager::InsertionType const& side, bool flag) {
    RectT<long> const rect = UI_GetLocalRect(false);
    boost::intrusive_ptr<TablessWorkspaceFrame> frame = CreateTablessFrame(rect);
    ChildPushBack(frame);
    frame->AddTab(panel);
    InstallStaticElement(frame, rect, side, flag);
}

void TopLevelWindow::SetStaticElement(moxcore::UTF8String const& tabType,
                                      LayoutManager::InsertionType const& side, bool flag) {
    // A type nobody can make would leave an empty frame on the edge.
    if (mWorkspace->FindCreator(tabType) == nullptr) {
        return;
    }
    RectT<long> const rect = UI_GetLocalRect(false);
    boost::intrusive_ptr<TablessWorkspaceFrame> frame = CreateTablessFrame(rect);
    ChildPushBack(frame);
    frame->AddTab(tabType);
    // The frame is a child by now but not yet bound to a border leaf, so taking it out of the
    // children undoes everything done so far.
    if (frame->GetFrontTabPanel() == nullptr) {
        ChildRemove(frame.get());
        return;
    }
    InstallStaticElement(frame, rect, side, flag);
}

// The frame must already be a child and hold its panel, because the front panel is looked up here.
// A panel that implements WorkspaceBorderElement is converted before the layout manager receives
// the leaf; other panels go in unchanged.
void TopLevelWindow::InstallStaticElement(boost::intrusive_ptr<TablessWorkspaceFrame> const& frame,
                                          RectT<long> const& rect,
                                          LayoutManager::InsertionType side, bool flag) {
    frame->UI_Show(true);
    if (auto* element = dynamic_cast<WorkspaceBorderElement*>(frame->GetFrontTabPanel())) {
        element->ConvertToBorderElement();
    }
    mLayoutManager->SetStaticBorderFrame(frame->GetLMFrame(), rect, side, flag);
}

void TopLevelWindow::RemoveStaticElement(LayoutManager::InsertionType side, bool flag) {
    // Held until the layout manager has let go of its leaf.
    boost::intrusive_ptr<TablessWorkspaceFrame> const frame(GetBorderFrame(side));
    if (!frame) {
        return;
    }
    ChildRemove(frame.get());
    // A null leaf clears the side, and the current client rectangle is passed along with it.
    mLayoutManager->SetStaticBorderFrame(nullptr, UI_GetLocalRect(false), side, flag);
    UI_Invalidate(nullptr);
}

bool TopLevelWindow::HasStaticElement(LayoutManager::InsertionType side) const {
    return mLayoutManager->HasStaticBorderFrame(side);
}

TabPanel* TopLevelWindow::GetStaticElement(LayoutManager::InsertionType side) const {
    TablessWorkspaceFrame* const frame = GetBorderFrame(side);
    return frame != nullptr ? frame->GetFrontTabPanel() : nullptr;
}

TablessWorkspaceFrame* TopLevelWindow::GetBorderFrame(LayoutManager::InsertionType side) const {
    Frame* const leaf = mLayoutManager->GetStaticBorderFrame(side);
    // The leaf's host is the frame object itself, so the cast leads from the tree back to the
    // window's child. An empty side, or a host of another type, gives null. The pointer is not
    // owning.
    return leaf != nullptr ? dynamic_cast<TablessWorkspaceFrame*>(leaf->GetHostInterface())
                           : nullptr;
}

void TopLevelWindow::UI_SizeChanged(RectT<float> const& bounds) {
    // Null until the end of Construct, so a size change arriving earlier goes to the base class
    // alone.
    if (mLayoutManager) {
        RectT<long> const rect = moxui::ui::RoundRect(bounds);
        // Compared after rounding, so a change below one pixel can count as unchanged. Layout
        // still runs then, with the flag false.
        bool const changed = rect != mLayoutManager->GetContainingRect();
        mLayoutManager->Layout(rect, changed, true, false);
    }
    OS_TopLevelWindow::UI_SizeChanged(bounds);
}

bool TopLevelWindow::UI_DoKeyboardEvent(moxui::ui::UI_Node* /*target*/,
                                        moxui::ui::KeyboardEvent const& event) {
    OS_Tracker* const tracker = mWorkspace->GetTracker();
    // A tracker that wants keys takes the event whole: true is returned even if it ignores the
    // key, so Tab and the like do not move the focus during a drag.
    if (tracker != nullptr && tracker->WantsKeyEvents()) {
        tracker->DoKeyEvent(event);
        // Checked after the key is handled, since that key may be what cancelled, as Escape does
        // for a tab drag. The local tracker pointer must not be used once it is released.
        if (tracker->HasBeenCancelled()) {
            mWorkspace->ReleaseTracker(false);
        }
        return true;
    }
    return UI_DoAdvanceKeyboardFocus(event);
}

bool TopLevelWindow::UI_DoCursor(moxui::ui::UI_Node* /*target*/, PointT<float> const& point,
                                 moxui::ui::ModifierFlags /*mods*/) {
    long cursor = 0;
    switch (mLayoutManager->HitCheckCursor(moxui::ui::RoundHalfUp(point.x),
                                           moxui::ui::RoundHalfUp(point.y))) {
        // The names cross over: a vertical splitter gets the H cursor and a horizontal one the V
        // cursor. Away from splitters the function returns false and sets no cursor.
        case LayoutManager::kCursorVerticalSplitter:
            cursor = moxui::ui::kCursorSplitterH;
            break;
        case LayoutManager::kCursorHorizontalSplitter:
            cursor = moxui::ui::kCursorSplitterV;
            break;
        case LayoutManager::kCursorSplitterCross:
            cursor = moxui::ui::kCursorSplitterAll;
            break;
        default:
            return false;
    }
    mWorkspace->GetResourceManager()->SetCursor(cursor);
    return true;
}

void TopLevelWindow::UI_ActivationChanged(moxui::ui::WindowActivation activation) {
    OS_TopLevelWindow::UI_ActivationChanged(activation);
    if (activation != moxui::ui::kActivated && activation != moxui::ui::kActivatedByClick) {
        return;
    }
    moxui::ui::UI_NodeManager* const manager = moxui::ui::UI_NodeManager::Get();
    WorkspaceFrame* const root = GetRootFrame();
    if (mMain || !manager->IsApplicationFrontmost() || root == nullptr ||
        manager->IsUpdatingFocus() || UI_GetParentContainer() == nullptr) {
        return;
    }
    // The focus moves here when no panel has it or when its panel sits in another window. A
    // focused panel in this window, or one without a frame, keeps it.
    TabPanel* const focused = mWorkspace->GetFocusedTabPanel();
    bool const focusElsewhere = focused != nullptr && focused->GetFrame() != nullptr &&
                                focused->GetFrame()->GetTopLevelWindow() != this;
    if (focused != nullptr && !focusElsewhere) {
        return;
    }
    int expected = 0;
    // The first activation swaps 0 for 1 and goes on; one caused by the focus change below finds 1
    // and returns.
    if (!gActivationFocusGuard.compare_exchange_strong(expected, 1)) {
        return;
    }
    TabPanel* const front = root->GetFrontTabPanel();
    if (front != nullptr && front->UI_IsShown()) {
        mWorkspace->SetFocusedTabPanel(front);
    }
    // Any return added between taking the guard and this line would leave it at 1 and stop later
    // activations from moving the focus.
    gActivationFocusGuard.exchange(0);
}

// Paints the background just when the window has no tree frame; edge elements alone do not count
// as one.
void TopLevelWindow::UI_Draw(moxui::drawbot::Drawbot* drawbot) const {
    if (GetRootFrame() != nullptr) {
        return;
    }
    moxui::drawbot::SurfaceInterface* const surface = drawbot->GetSurface();
    surface->PushState();
    std::vector<TablessWorkspaceFrame*> borders;
    for (LayoutManager::InsertionType side : kAllSides) {
        if (TablessWorkspaceFrame* frame = GetBorderFrame(side)) {
            borders.push_back(frame);
        }
    }
    if (!borders.empty()) {
        // The window with the border frames cut out (even-odd).
        moxui::drawbot::PathP path(drawbot->GetSupplier());
        path.AddRect(UI_GetLocalRectF(false));
        for (TablessWorkspaceFrame* frame : borders) {
            // A point inside a border frame lies in two rectangles, an even count, and is clipped
            // away; a point in the window rectangle alone counts one and is filled.
            path.AddRect(frame->UI_GetLocalRectF(true));
        }
        surface->ClipPath(path);
    }
    RectT<float> const bounds = surface->GetClipBounds();
    if (bounds.width > 0 && bounds.height > 0) {
        surface->FillRect(bounds, moxui::ui::GetColor(moxui::ui::kColorWindowBackground));
    }
    // Drops the clip set above, so it does not affect later drawing on the same surface.
    surface->PopState();
}

moxui::drawbot::SupplierInterface const* TopLevelWindow::UI_GetDrawSupplier() const {
    return mWorkspace->GetDrawSupplier();
}

}  // namespace moxworkspace::workspace
