/*
 * Drags a tab, or a whole frame, by moving the real content while the pointer is still down. Track
 * finds the window and frame under the pointer, keeps the drop zone overlay current and calls
 * ApplyDrag for the steps that happen before the release: tearing off, reordering in the own
 * frame, filling an empty main window. Other docking waits for End, which calls ApplyDrag with
 * drop set, and that reaches Dock. The steps share the source frame, the target window and frame,
 * the last point and the drag source window, so UpdateTarget runs again after content has moved.
 */
#include "workspace/TabDragger.h"

#include <cmath>

#include "frames/TabPanel.h"
#include "frames/WorkspaceFrame.h"
#include "platform/moxui/events/ModifierKeys.h"
#include "platform/moxui/manager/ResourceManager.h"
#include "platform/moxui/manager/UI_NodeManager.h"
#include "workspace/DropZoneOverlayWindow.h"
#include "workspace/EdgeDropZoneOverlayWindow.h"
#include "workspace/FrameDropZoneOverlayWindow.h"
#include "workspace/ScIncDec.h"
#include "workspace/TopLevelWindow.h"
#include "workspace/Workspace.h"
#include "workspace/WorkspaceBorderElement.h"

namespace moxworkspace::workspace {

namespace {

constexpr unsigned kEscapeKey = 27;
constexpr unsigned char kWantsKeys = 1;
constexpr unsigned char kDetachModifier = moxui::ui::kModControl;
constexpr unsigned long kUpdateEverything = 0xFFFFFFFF;

using FocusGrouping = moxui::ui::UI_NodeManager::GroupingFocusChanges;
using PanelList = std::vector<boost::intrusive_ptr<TabPanel>>;

// Keeps a window's redraws suspended for a scope.
class RedrawSuspension {
public:
    explicit RedrawSuspension(TopLevelWindow* window) : mWindow(window) {
        mWindow->SuspendRedraws(true);
    }
    ~RedrawSuspension() { mWindow->SuspendRedraws(false); }
    RedrawSuspension(RedrawSuspension const&) = delete;
    RedrawSuspension& operator=(RedrawSuspension const&) = delete;

private:
    // The counted reference keeps the window alive until the destructor has resumed its redraws,
    // even when code in the scope removes that window from the workspace.
    boost::intrusive_ptr<TopLevelWindow> mWindow;
};

LayoutManager::InsertionType InsertionFor(DropZone::DropType type) {
    switch (type) {
        case DropZone::kDropTop:
            return LayoutManager::kInsertTop;
        case DropZone::kDropLeft:
            return LayoutManager::kInsertLeft;
        case DropZone::kDropBottom:
            return LayoutManager::kInsertBottom;
        // Types without a case of their own end up as a right insertion, kDropNone and kDropCenter
        // included, so callers test IsSideDrop first, as Dock does.
        default:
            return LayoutManager::kInsertRight;
    }
}

bool IsSideDrop(DropZone::DropType type) {
    // Relies on the enum keeping the sides together, with top first and right last; a new type
    // placed between them would count as a side.
    return type >= DropZone::kDropTop && type <= DropZone::kDropRight;
}

}  // namespace

TabDragger::TabDragger(WorkspaceFrame* frame, bool wholeFrame, unsigned long tabIndex)
    : Tracker(frame->GetWorkspace(), kWantsKeys),
      mWorkspace(frame->GetWorkspace()),
      mOriginalFrame(frame),
      mSourceFrame(frame),
      mLastDropFrame(frame),
      mTabIndex(tabIndex),
      mWholeFrame(wholeFrame) {
    // 3.
    if (TabPanel* const panel = frame->GetTabPanel(tabIndex)) {
        mDragRect = panel->UI_LocalToGlobal(panel->UI_GetLocalRect(false));
    }
    TopLevelWindow* const window = frame->GetTopLevelWindow();
    if (window != nullptr && window->GetFrameCount() > 1) {
        PointT<long> s(0, 0);
        frame->GetLMFrame()->GetNearestSnapSize(s);
        // The snap size is taken over one axis at a time, and a zero axis keeps the panel's own
        // measure: s = (300, 0) sets the width from the converted t.x and leaves the height alone.
        if (s.x != 0 || s.y != 0) {
            PointT<long> t = s;
            frame->ConvertFrameToTabSize(t);
            if (s.x != 0) {
                mDragRect.width = t.x;
            }
            if (s.y != 0) {
                mDragRect.height = t.y;
            }
        }
    }
    // Content that is already in an interim window (a tabless frame's element torn off its
    // edge) is carried by that window: it follows the pointer and ends permanent.
    if (window != nullptr && window->IsInterim()) {
        mDragSourceWindow = window;
    }
}

TabDragger::~TabDragger() {
    End();
}

// --- Beginning and tracking ----------------------------------------------------------------

void TabDragger::Begin(PointT<long> const& globalPoint, bool* handled) {
    // 1.
    mStartPoint = globalPoint;
    mLastPoint = globalPoint;
    // 2.
    RectT<long> front;
    mSourceFrame->GetTabRect(mSourceFrame->GetFrontTabIndex(), front);
    PointT<long> const local = mSourceFrame->UI_GlobalToLocal(globalPoint);
    // Where the pointer holds the front tab, measured from the tab's top left corner: local (50,
    // 12) on a tab at (40, 4) gives (10, 8).
    mGrabOffset = PointT<long>(local.x - front.left, local.y - front.top);
    // 3.
    mBegun = true;
    mWorkspace->NotifyTabDragBegin(mSourceFrame->GetFrontTabPanel());
    // 4.
    Tracker::Begin(globalPoint, handled);
}

// An event's own modifiers win over the live keyboard state, because they belong to the moment of
// that event. Calls without an event, as from End, ask the keyboard.
bool TabDragger::DetachModifierHeld(moxui::ui::KeyboardEvent const* event) const {
    if (event != nullptr) {
        return event->GetModKey().HasAll(kDetachModifier);
    }
    return moxui::ui::AreModKeysDown(kDetachModifier);
}

bool TabDragger::WantsDetach(moxui::ui::KeyboardEvent const* event) const {
    return DetachModifierHeld(event) && !mDragSourceWindow;
}

// True when taking the dragged content away would leave a window without a frame: it has one
// frame, and either that frame's only tab or the whole frame is dragged. The main window is
// exempt, since it may stay open empty.
bool TabDragger::WouldEmptySourceWindow() const {
    if (!mSourceFrame) {
        return false;
    }
    TopLevelWindow* const window = mSourceFrame->GetTopLevelWindow();
    return (mSourceFrame->GetTabCount() == 1 || mWholeFrame) && window != nullptr &&
           window->GetFrameCount() == 1 && !window->IsMain();
}

void TabDragger::UpdateTarget(moxui::ui::KeyboardEvent const* event) {
    // 1.
    mTargetFrame = nullptr;
    auto* window = dynamic_cast<TopLevelWindow*>(mWorkspace->GetTopLevelWindowFromPos(mLastPoint));
    // 2.
    if (window != nullptr && !window->AcceptsTabs()) {
        // A window that refuses tabs, or a held detach modifier, counts as no window at all: both
        // targets stay null, so nothing can dock there.
        window = nullptr;
    } else if (window != nullptr && DetachModifierHeld(event)) {
        window = nullptr;
    } else if (window != nullptr) {
        mTargetFrame = window->GetFrameFromPos(mLastPoint);
    }
    // 3.
    if (window != mTargetWindow) {
        if (mTargetWindow != nullptr) {
            mTargetWindow->DestroyDropZoneOverlay();
        }
        mTargetWindow = window;
    }
    // 4.
    if (!mSourceFrame || mSourceFrame.get() != mTargetFrame) {
        // Off the own frame the cached tab rectangles go stale and are read afresh on return. The
        // drop type survives only while the target still has an overlay.
        mNeedOwnTabRects = true;
        if (mTargetWindow == nullptr || mTargetWindow->GetDropZoneOverlay() == nullptr) {
            mDropType = DropZone::kDropNone;
        }
    } else if (mNeedOwnTabRects) {
        mOwnTabRects = mSourceFrame->GetTabRects();
        if (!mOwnTabRects.empty()) {
            mNeedOwnTabRects = false;
        }
    }
}

void TabDragger::Track(PointT<long> const& globalPoint, moxui::ui::KeyboardEvent const* event) {
    // 1.
    if (mApplyDepth != 0) {
        // A call that arrives while ApplyDrag is still running is dropped whole, before mLastPoint
        // changes, so the running step sees one stable point.
        return;
    }
    // 2.
    mLastPoint = globalPoint;
    UpdateTarget(event);
    // 3.
    bool onEdge = false;
    if (mTargetWindow != nullptr) {
        RectT<long> rect;
        std::vector<PointT<long>> polygon;
        onEdge = mTargetWindow->GetEdgeDropZone(globalPoint, rect, polygon) != DropZone::kDropNone;
    }
    // 4.
    if (!mDragStarted) {
        double const dx = static_cast<double>(mLastPoint.x - mStartPoint.x);
        double const dy = static_cast<double>(mLastPoint.y - mStartPoint.y);
        // The straight distance from the start point must exceed kDragThreshold; a move of 3
        // across and 4 down counts as 5. Once passed, the test is skipped until docking in an
        // empty main window clears mDragStarted.
        if (std::sqrt(dx * dx + dy * dy) > kDragThreshold) {
            if (moxui::ui::ResourceManager* resources = mWorkspace->GetResourceManager()) {
                resources->SetCursor(mWholeFrame ? moxui::ui::kCursorDragFrame
                                                 : moxui::ui::kCursorDragTab);
            }
            mDragStarted = true;
            if (!onEdge) {
                ApplyDrag(nullptr, false);
            }
        }
        if (!mDragStarted) {
            return;
        }
    }
    // 5.
    if (WantsDetach(event)) {
        ApplyDrag(nullptr, false);
        return;
    }
    // 6.
    if (WouldEmptySourceWindow()) {
        // A window about to lose its last frame has its content floated now, so that it no longer
        // covers the windows beneath it. Content already in the drag source window is not undocked
        // a second time.
        ApplyDrag(nullptr, false);
    }
    // 7.
    UpdateTarget(event);
    if (mTargetFrame != nullptr) {
        mTargetFrame->UI_UpdateNow(kUpdateEverything);
    }
    // 8.
    if (mTargetFrame == nullptr && !onEdge) {
        mLastDropType = DropZone::kDropNone;
        if (mTargetWindow == nullptr && !mDragSourceWindow) {
            ApplyDrag(nullptr, false);
            return;
        }
    }
    // 9.
    DropZoneOverlayWindow* overlay =
        mTargetWindow != nullptr ? mTargetWindow->GetDropZoneOverlay() : nullptr;
    if (overlay != nullptr) {
        RectT<long> global;
        overlay->GetGlobalRect(&global);
        if (!global.Contains(mLastPoint)) {
            mTargetWindow->DestroyDropZoneOverlay();
            if (!onEdge) {
                mDropType = DropZone::kDropNone;
            }
        } else if (overlay->GetZoneCount() > 1) {
            DropZone::DropType const z = overlay->DropZoneFromPoint(mLastPoint);
            // The own tab well shows no overlay, since tabs are reordered live there; once it is
            // gone, the next Track reaches the tab well branch below.
            if (z == DropZone::kDropTabWell && mTargetFrame == mSourceFrame.get()) {
                mTargetWindow->DestroyDropZoneOverlay();
            } else if (z != mDropType) {
                mDropType = z;
                overlay->InvalidateActiveChange();
                DragStateChanged(kIndicatedZoneChanged);
            }
        }
    } else if (mTargetWindow != nullptr) {
        if (!onEdge && mTargetFrame != nullptr &&
            mTargetFrame->GetTabWellGlobalRect().Contains(mLastPoint)) {
            mDropType = DropZone::kDropTabWell;
            // Over another frame's tab well only the type is noted and the drop waits for the
            // release; in the own frame ApplyDrag moves the tab straight away.
            if (mTargetFrame == mSourceFrame.get()) {
                ApplyDrag(nullptr, false);
            }
        } else if (mTargetWindow->IsMain() && mTargetWindow->GetRootFrame() == nullptr) {
            // An empty main window has no frame to show zones for, so the content goes in without
            // waiting for the release.
            ApplyDrag(nullptr, false);
        }
    }
    // 10.
    if (mTargetWindow != nullptr && mSourceFrame) {
        bool const sourceIsAll = mSourceFrame->GetTabCount() == 1 || mWholeFrame;
        if (mTargetWindow == mSourceFrame->GetTopLevelWindow() &&
            mTargetWindow->GetFrameCount() == 1 && sourceIsAll) {
            // Docking a window's only content along that window's own edge would change nothing,
            // so the edge is not offered.
            onEdge = false;
        }
        bool const overOwnTabWell = mTargetFrame == mSourceFrame.get() && !onEdge &&
                                    mSourceFrame->GetTabWellGlobalRect().Contains(mLastPoint);
        bool const noOverlay = (mTargetFrame == nullptr && !onEdge) || overOwnTabWell ||
                               mTargetWindow->GetDropZoneOverlay() != nullptr;
        if (!noOverlay) {
            WorkspaceFrame* f = mTargetFrame;
            if (mTargetFrame == mSourceFrame.get() && sourceIsAll) {
                // A frame cannot be dropped on itself when nothing would stay behind, so the
                // overlay is asked for without a frame.
                f = nullptr;
            }
            mTargetWindow->CreateDropZoneOverlay(this, mLastPoint, f);
            if (DropZoneOverlayWindow* created = mTargetWindow->GetDropZoneOverlay()) {
                if (onEdge) {
                    DragStateChanged(kIndicatedZoneChanged);
                }
                created->UI_SetOpacity(kOverlayOpacity);
                created->UI_Show(true);
            }
        }
    }
    // 11.
    if (mDragSourceWindow) {
        if (mDragSourceWindow->GetRootFrame() == nullptr) {
            mDragSourceWindow.reset();
        } else {
            mDragSourceWindow->SetDragPosition(mLastPoint, mWholeFrame);
        }
    }
}

void TabDragger::DoKeyEvent(moxui::ui::KeyboardEvent const& event) {
    if (event.GetOSKeyCode() == kEscapeKey) {
        if (!HasBeenCancelled()) {
            Cancel();
        }
        return;
    }
    // Any other key repeats the step at the last point with this event's modifiers, so pressing or
    // letting go of the detach modifier acts without a pointer move.
    Track(mLastPoint, &event);
}

// --- Applying a step -----------------------------------------------------------------------

void TabDragger::TakeContentOut(TopLevelWindow* sourceWindow, TopLevelWindow*& target,
                                boost::intrusive_ptr<WorkspaceFrame>& moved, PanelList& panels) {
    // The caller's reference keeps the frame alive once mSourceFrame and the window let go of it,
    // and lets ApplyDrag put it back if no panel was taken.
    moved = mSourceFrame;
    if (!mWholeFrame) {
        boost::intrusive_ptr<TabPanel> panel =
            mSourceFrame->DetachTabPanel(mSourceFrame->GetFrontTabIndex());
        if (panel) {
            panels.push_back(panel);
        }
    }
    // A frame left with tabs stays where it is and remains the source; an emptied or wholly
    // dragged one leaves its window. With 3 tabs and one taken, 2 remain and only the repaint
    // below runs.
    if (mSourceFrame->GetTabCount() == 0 || mWholeFrame) {
        mSourceFrame.reset();
        if (mWholeFrame) {
            sourceWindow->RemoveFrame(moved, false);
        } else {
            // This goes through FrameRemoved, since a frame emptied of its shown tabs may have to
            // stay as a proxy; a frame dragged whole takes its tabs along and is removed outright.
            FrameRemoved(sourceWindow, moved);
        }
        if (moved.get() == mTargetFrame) {
            mTargetFrame = nullptr;
        }
        if (sourceWindow->GetRootFrame() == nullptr && !sourceWindow->IsMain()) {
            if (target != nullptr) {
                target->DestroyDropZoneOverlay();
            }
            // The parameter is the caller's variable: nulling it tells the caller that the window
            // under the pointer went together with its content.
            if (sourceWindow == target) {
                target = nullptr;
            }
            WindowEmptied(sourceWindow);
        }
    } else {
        moved->UI_Invalidate(nullptr);
    }
}

void TabDragger::ApplyDrag(moxui::ui::KeyboardEvent const* event, bool drop) {
    // 1.
    if (mApplyDepth != 0) {
        return;
    }
    ++mApplyDepth;
    // The guard only lowers the count, so it must stay paired with the raise above; the early
    // returns below then restore the depth.
    ScIncDec const depth(mApplyDepth);
    // 2.
    if (DetachModifierHeld(event) && mDragSourceWindow) {
        // Already floating with the modifier held, the content stays in its window, also on a
        // drop; End then makes that window permanent.
        return;
    }
    // 3.
    UpdateTarget(event);
    if (!mSourceFrame) {
        return;
    }
    // Both may lose their last other reference while the content moves.
    boost::intrusive_ptr<TopLevelWindow> const sourceWindow(mSourceFrame->GetTopLevelWindow());
    if (!sourceWindow) {
        return;
    }
    TopLevelWindow* target = mTargetWindow;
    boost::intrusive_ptr<TopLevelWindow> const holdTarget(target);
    // 4.
    bool undock = false;
    // A detach clears the target so that the content can only float. An empty main window keeps
    // its target, which sends the content into 6.3 instead of a new window. The last case floats a
    // window's only content during the drag, and applies neither to a drop nor to the drag source
    // window itself.
    if (WantsDetach(event)) {
        undock = true;
        target = nullptr;
    } else if (mTargetWindow == nullptr && !mDragSourceWindow) {
        undock = true;
    } else if (mTargetWindow != nullptr && mTargetWindow->IsMain() &&
               mTargetWindow->GetRootFrame() == nullptr) {
        undock = true;
    } else if (!drop && WouldEmptySourceWindow() && sourceWindow != mDragSourceWindow) {
        undock = true;
        target = nullptr;
    }
    {
        // 5.
        FocusGrouping const grouping(true);
        TabPanel* const frontPanel = mWholeFrame ? mSourceFrame->GetFrontTabPanel() : nullptr;
        boost::intrusive_ptr<TabPanel> const holdFront(frontPanel);
        if (undock) {
            // 6.1, 6.2
            boost::intrusive_ptr<WorkspaceFrame> moved;
            PanelList panels;
            TakeContentOut(sourceWindow.get(), target, moved, panels);
            if (!mWholeFrame && panels.empty()) {
                // No front tab: nothing was taken.
                mSourceFrame = moved;
            } else if (target != nullptr && target->GetRootFrame() == nullptr) {
                // 6.3 The content goes into the empty main window.
                if (mWholeFrame) {
                    target->SetRootFrame(moved, true);
                    mSourceFrame = moved;
                } else {
                    mSourceFrame = target->CreateRootFrame(panels, true);
                }
                // The threshold starts over from here, so Track shows no zones and moves nothing
                // until the pointer has left this point by that distance.
                mStartPoint = mLastPoint;
                mDragStarted = false;
                if (mDragSourceWindow && mDragSourceWindow->GetRootFrame() == nullptr) {
                    mDragSourceWindow.reset();
                }
                DragStateChanged(kContentDocked);
            } else {
                // 6.4 Tear off.
                mDragSourceWindow =
                    mWholeFrame ? mWorkspace->CreateDragSrcWindow(mDragRect, mLastPoint, moved)
                                : mWorkspace->CreateDragSrcWindow(mDragRect, mLastPoint, panels);
                mDragSourceWindow->UI_DispatchNodeChange(moxui::ui::kNodeChangeDragImage);
                // Shown fully transparent and painted before its opacity goes up, so that no
                // unpainted window flashes under the pointer.
                mDragSourceWindow->UI_SetOpacity(0.0f);
                mDragSourceWindow->UI_Show(true);
                if (WorkspaceFrame* const root = mDragSourceWindow->GetRootFrame()) {
                    root->UI_Invalidate(nullptr);
                    root->UI_UpdateNow(moxui::ui::kUpdateNowPaint);
                }
                mDragSourceWindow->UI_SetOpacity(kDragSourceOpacity);
                mSourceFrame = mDragSourceWindow->GetRootFrame();
                DragStateChanged(kDragSourceWindowCreated);
                // The content has a new home, so the next dock must not be taken for a repeat of
                // an earlier one, even onto the same frame.
                mLastDropFrame = nullptr;
                mLastDropType = DropZone::kDropNone;
            }
            // 6.5
            if (frontPanel != nullptr && mSourceFrame) {
                mSourceFrame->BringTabToFront(frontPanel);
            }
        } else if (target != nullptr) {
            // 7.
            Dock(target, frontPanel, drop);
        }
    }
    // 8.
    UpdateTarget(event);
}

void TabDragger::Dock(TopLevelWindow* target, TabPanel* frontPanel, bool drop) {
    // 1.
    WorkspaceFrame* dropFrame = mTargetFrame;
    EdgeDropZoneOverlayWindow* const edge = target->GetEdgeDropZoneOverlay();
    FrameDropZoneOverlayWindow* const over = target->GetFrameDropZoneOverlay();
    // A shown overlay decides over the frame under the pointer, so the drop goes where the user
    // sees it; an edge zone comes first and has no frame.
    if (edge != nullptr && edge->UI_IsShown()) {
        dropFrame = nullptr;
        mDropType = edge->GetActiveDropZone();
    } else if (over != nullptr && over->UI_IsShown()) {
        dropFrame = over->GetRootFrame();
        mDropType = over->GetActiveDropZone();
    }
    // 2.
    DropZone::DropType const t = mDropType;
    if (t == DropZone::kDropNone) {
        return;
    }
    // 3.
    unsigned long insert = mTabIndex;
    bool reorder = false;
    if (t == DropZone::kDropTabWell && dropFrame != nullptr) {
        if (dropFrame == mSourceFrame.get()) {
            // The own frame is measured against the cached rectangles, not against the tabs as
            // they have been shuffled since; without a cache nothing moves.
            if (mNeedOwnTabRects ||
                !dropFrame->GetTabInsertIndexFromPos(mLastPoint, &insert, &mOwnTabRects)) {
                return;
            }
            reorder = true;
        } else if (!dropFrame->GetTabInsertIndexFromPos(mLastPoint, &insert, nullptr)) {
            insert = dropFrame->GetTabCount();
        }
    }
    // 4.
    if (t == DropZone::kDropCenter && dropFrame == mSourceFrame.get()) {
        return;
    }
    // Only the window's edges take content without a frame to drop on.
    if (dropFrame == nullptr && !IsSideDrop(t)) {
        return;
    }
    // 5.
    if (t == mLastDropType && dropFrame == mLastDropFrame && (!reorder || insert == mTabIndex)) {
        // The same zone on the same frame is applied once; only a reorder with a different index
        // gets through, which keeps a resting pointer from repeating the work.
        return;
    }
    // 6.
    if (drop) {
        mLastDropType = t;
        mLastDropFrame = dropFrame;
    }
    mTabIndex = insert;
    boost::intrusive_ptr<TopLevelWindow> const holdTarget(target);
    RedrawSuspension const suspension(target);
    // 7.
    boost::intrusive_ptr<WorkspaceFrame> moved;
    PanelList panels;
    // False during tracking and for a tab well drop on the own frame, which is only a reorder. An
    // edge drop has a null dropFrame, which differs from the source, so there the content is taken
    // out.
    bool const takesOut = drop && ((dropFrame != nullptr && t != DropZone::kDropTabWell) ||
                                   dropFrame != mSourceFrame.get());
    if (takesOut) {
        boost::intrusive_ptr<TopLevelWindow> const sourceWindow(mSourceFrame->GetTopLevelWindow());
        TopLevelWindow* stillTarget = target;
        TakeContentOut(sourceWindow.get(), stillTarget, moved, panels);
        if (stillTarget == nullptr) {
            // The window under the pointer went with the content: it floats instead, and the
            // end of the drag makes its window permanent.
            if (mWholeFrame && moved) {
                mDragSourceWindow = mWorkspace->CreateDragSrcWindow(mDragRect, mLastPoint, moved);
            } else if (!panels.empty()) {
                mDragSourceWindow = mWorkspace->CreateDragSrcWindow(mDragRect, mLastPoint, panels);
            }
            mSourceFrame = mDragSourceWindow ? mDragSourceWindow->GetRootFrame() : nullptr;
            return;
        }
    }
    // What is docked: the frame taken out, else the source frame itself.
    WorkspaceFrame* const content = moved ? moved.get() : mSourceFrame.get();
    TabPanel* const panel = panels.empty() ? nullptr : panels.front().get();
    // 8. Only a reorder in the own frame is kept inside its tabs; another frame can take the
    // tab after its last one.
    if (t == DropZone::kDropTabWell && !mWholeFrame && reorder && dropFrame != nullptr &&
        dropFrame->GetTabCount() > 0 && mTabIndex > dropFrame->GetTabCount() - 1) {
        // With 3 tabs an insertion index of 3 becomes 2, the last place a tab can move to within
        // its own frame.
        mTabIndex = dropFrame->GetTabCount() - 1;
    }
    // 9.
    mNeedOwnTabRects = true;
    if (drop) {
        if (IsSideDrop(t)) {
            LayoutManager::InsertionType const where = InsertionFor(t);
            auto* element = dynamic_cast<WorkspaceBorderElement*>(panel);
            bool const toStaticTop = !mWholeFrame && t == DropZone::kDropTop &&
                                     dropFrame == nullptr && panels.size() == 1 &&
                                     element != nullptr && target->IsMain() &&
                                     !target->HasStaticElement(LayoutManager::kInsertTop);
            if (mWholeFrame) {
                if (content != nullptr && content != dropFrame) {
                    target->AddTabbedFrame(dropFrame, content, where);
                    mSourceFrame = content;
                }
            } else if (toStaticTop) {
                // A border element dropped on the main window's top edge becomes its top
                // static element (an occupied top keeps its element: the drop makes a frame).
                // SetStaticElement converts the panel.
                boost::intrusive_ptr<TabPanel> held = panels.front();
                target->SetStaticElement(held, LayoutManager::kInsertTop, true);
                // The element has no frame now, so it is kept here for End to name in its
                // notification.
                mBorderElementPanel = held;
                mSourceFrame.reset();
            } else if (!panels.empty()) {
                mSourceFrame = target->AddTabbedFrame(dropFrame, panels, frontPanel, where);
            }
        } else if (t == DropZone::kDropTabWell) {
            if (mWholeFrame) {
                if (dropFrame != nullptr && content != nullptr) {
                    dropFrame->AddTabs(content);
                    mSourceFrame = dropFrame;
                    target->DestroyDropZoneOverlay();
                }
            } else if (panel != nullptr && dropFrame != nullptr) {
                dropFrame->AddTab(panels.front(), mTabIndex);
                mSourceFrame = dropFrame;
                target->DestroyDropZoneOverlay();
            } else if (dropFrame != nullptr) {
                // A reorder in the own frame.
                unsigned long const front = dropFrame->GetFrontTabIndex();
                if (front != mTabIndex) {
                    dropFrame->MoveTabPanel(front, mTabIndex);
                }
                mNeedOwnTabRects = false;
                target->DestroyDropZoneOverlay();
            }
        } else if (dropFrame != nullptr) {
            // The centre, and any other type.
            if (mWholeFrame) {
                if (content != nullptr && content != dropFrame) {
                    dropFrame->AddTabs(content);
                    mSourceFrame = dropFrame;
                }
            } else if (!panels.empty()) {
                dropFrame->AddTabs(panels);
                mSourceFrame = dropFrame;
            }
        }
        // 10.
        if (frontPanel != nullptr && mSourceFrame) {
            mSourceFrame->BringTabToFront(frontPanel);
        }
        if (DropZoneOverlayWindow* const overlay = target->GetDropZoneOverlay()) {
            overlay->BringToTop();
        }
        DragStateChanged(kContentDocked);
        return;
    }
    // 11. Without a drop only a live reorder happens.
    if (t == DropZone::kDropTabWell && !mWholeFrame && reorder && dropFrame != nullptr) {
        // The front tab is the dragged one. With front 1 and index 3 it moves once; a repeat at
        // that index finds them equal and notifies nobody.
        unsigned long const front = dropFrame->GetFrontTabIndex();
        if (front != mTabIndex) {
            dropFrame->MoveTabPanel(front, mTabIndex);
            DragStateChanged(kTabReordered);
            if (TopLevelWindow* const window = dropFrame->GetTopLevelWindow()) {
                window->DestroyDropZoneOverlay();
            }
            // Step 9 asked for fresh rectangles; taking that back keeps the cached ones, so a tab
            // that slid under the pointer is not measured at its new place.
            mNeedOwnTabRects = false;
        }
    }
}

// --- Ending --------------------------------------------------------------------------------

void TabDragger::End() {
    if (mEnded) {
        return;
    }
    mEnded = true;
    // 1.
    Tracker::End();
    // 2.
    boost::intrusive_ptr<TopLevelWindow> const target(mTargetWindow);
    // A release docks only where an overlay is up or the main window stands empty. A cancel skips
    // the docking but does not undo earlier steps: floated content stays floating.
    if (target && (target->GetDropZoneOverlay() != nullptr ||
                   (target->IsMain() && target->GetRootFrame() == nullptr))) {
        if (!HasBeenCancelled()) {
            ApplyDrag(nullptr, true);
        }
        target->DestroyDropZoneOverlay();
    }
    // 3.
    if (mDragSourceWindow) {
        // Runs after the drop, which may have emptied and released this window, so only content
        // still floating gets a permanent one. The member is cleared first, so code reached from
        // MakeWindowPermanent sees no drag source window.
        boost::intrusive_ptr<TopLevelWindow> window = std::move(mDragSourceWindow);
        mDragSourceWindow.reset();
        mWorkspace->MakeWindowPermanent(window);
    }
    // 4.
    moxui::ui::UI_Node::UI_ClearPreviousKeyboardFocus();
    // 5.
    TabPanel* const front =
        mSourceFrame ? mSourceFrame->GetFrontTabPanel() : mBorderElementPanel.get();
    // After a border element drop there is no source frame: front is the kept element, which is
    // reported below but not focused here.
    if (mSourceFrame && front != nullptr) {
        mWorkspace->SetFocusedTabPanel(front);
    }
    if (mBegun) {
        mWorkspace->NotifyTabDragEnd(front);
    }
}

// --- Content leaving its place -------------------------------------------------------------

void TabDragger::FrameRemoved(TopLevelWindow* window, boost::intrusive_ptr<WorkspaceFrame> frame) {
    if (window == nullptr || !frame) {
        return;
    }
    if (window->GetLayoutManager()->HasMaximizedFrame()) {
        window->GetLayoutManager()->SetMaximizedFrame(nullptr);
    }
    bool const keepProxy =
        frame->GetTabCount() == 0 && (frame->HasHiddenTabs() || frame->HasRemovedTabProxy());
    // A frame without shown tabs stays in the layout as a proxy while it has hidden tabs or a
    // removed-tab proxy; the base is told only of frames that really go.
    if (!keepProxy) {
        OS_TabDragger::FrameRemoved(window, frame);
    }
    window->RemoveFrame(frame, keepProxy);
}

void TabDragger::WindowEmptied(TopLevelWindow* window) {
    if (window == nullptr) {
        return;
    }
    // Keeps the window alive up to the last comparison, even if RemoveWindow drops the workspace's
    // reference.
    boost::intrusive_ptr<TopLevelWindow> const hold(window);
    if (window == mTargetWindow) {
        window->DestroyDropZoneOverlay();
        // This member is a plain pointer, so it must be cleared before the window goes.
        mTargetWindow = nullptr;
    }
    // The native window is taken out first: removing the window must not destroy it while
    // the drag goes on.
    bool const keepReanimateData = window->GetLayoutManager()->HasAnyReanimatableFrames();
    OS_TabDragger::WindowEmptied(window);
    mWorkspace->RemoveWindow(window, keepReanimateData);
    if (window == mDragSourceWindow.get()) {
        mDragSourceWindow.reset();
    }
}

}  // namespace moxworkspace::workspace
