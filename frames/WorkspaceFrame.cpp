/*
 * Runs a frame whose first child is a tab well and whose second is a container of panels, and
 * keeps the two in step so that one index names the same tab in both. Adding, detaching or
 * renaming a tab updates both sides and then remeasures the well, since its height decides where
 * the panel area begins. mTabPanelRect holds the area last laid out, and a relayout is skipped
 * while that stays the same. Clicks in the well arrive in HandleTabItemAction, which passes focus,
 * closing and drags on to the workspace. Hidden and removed tabs sit in lists of their own,
 * outside the tab counts and indexes.
 */
#include "frames/WorkspaceFrame.h"

#include "frames/TabPanel.h"
#include "layout/NodeCast.h"
#include "platform/moxcore/PropListXML.h"
#include "workspace/CheckedCast.h"
#include "workspace/TabCreator.h"
#include "workspace/TopLevelWindow.h"
#include "workspace/Workspace.h"

namespace moxworkspace::workspace {

namespace {

using moxui::controls::UI_TabWell;

// The panel writes its state into a fresh list, which is then turned into text; DoGetTabData pairs
// that text with the tab type.
moxcore::UTF8String StateXML(TabPanel& panel) {
    moxcore::PropList list;
    panel.SaveStateData(&list);
    moxcore::UTF8String text;
    moxcore::proplist::utils::WritePropListXML(list, text, false);
    return text;
}

// Starts dragging tab `index` of `frame`, or the whole frame, from the press at `point`; a
// dragger that reports itself done at once is let go again.
void StartTabDrag(WorkspaceFrame* frame, bool wholeFrame, unsigned long index,
                  PointT<long> const& point) {
    Workspace* const workspace = frame->GetWorkspace();
    // A refused drag returns here, before the tracker is looked at, so a tracker left from
    // something else is not started by mistake.
    if (!workspace->AcquireTabDragger(frame, wholeFrame, index)) {
        return;
    }
    if (OS_Tracker* const tracker = workspace->GetTracker()) {
        bool done = false;
        tracker->Begin(point, &done);
        if (done) {
            workspace->ReleaseTracker(false);
        }
    }
}

}  // namespace

WorkspaceFrame::WorkspaceFrame(TopLevelWindow* window, RectT<long> const& rect)
    : WorkspaceFrameBase(window, rect), mTabPanelRect(0, 0, 0, 0) {
    UI_SetNodeID("WorkspaceFrame");
    boost::intrusive_ptr<TabPanelContainer> container(new TabPanelContainer());
    // The callback holds a bare `this`, so the well must not report actions once the frame is
    // gone.
    boost::intrusive_ptr<UI_TabWell> well(new UI_TabWell(
        [this](moxui::controls::TabItemAction action, unsigned long index,
               RectT<long> const* actionRect) { HandleTabItemAction(action, index, actionRect); },
        true));
    // A placeholder size; LayoutChildren replaces it once the frame's zones are set.
    well->UI_SetLocalRectF(RectT<float>(0, 0, 1, 1));
    // The order is fixed: GetTabWell fetches child 0 and GetTabPanelContainer child 1, each with a
    // checked cast, so swapping these two lines breaks both accessors.
    ChildPushBack(well);
    ChildPushBack(container);
    // Needs both children in place, because the layout measures the well and sizes the container.
    // The zones come from the window's layout manager, so `window` must not be null.
    SetSizeAndPos(window->GetLayoutManager()->ConstructFrameZones(rect));
    well->UI_Show(true);
    container->UI_Show(true);
}

WorkspaceFrame::~WorkspaceFrame() {
    // Hidden panels are not children of the container, so their parent link is cut by hand; a
    // panel still held elsewhere would otherwise point to a destroyed parent.
    for (auto const& panel : mHiddenTabs) {
        panel->UI_SetParent(nullptr);
    }
    mHiddenTabs.clear();
    mRemovedTabs.clear();
}

// --- Accessors -----------------------------------------------------------------------------

UI_TabWell* WorkspaceFrame::GetTabWell() {
    return CheckedCast<UI_TabWell>(GetChild(0));
}

UI_TabWell const* WorkspaceFrame::GetTabWell() const {
    return CheckedCast<UI_TabWell>(GetChild(0));
}

TabPanelContainer* WorkspaceFrame::GetTabPanelContainer() {
    return CheckedCast<TabPanelContainer>(GetChild(1));
}

TabPanelContainer const* WorkspaceFrame::GetTabPanelContainer() const {
    return CheckedCast<TabPanelContainer>(GetChild(1));
}

moxui::ui::UI_Container::ChildList::const_iterator WorkspaceFrame::VisibleTabsBegin() const {
    return GetTabPanelContainer()->ChildrenBegin();
}

moxui::ui::UI_Container::ChildList::const_iterator WorkspaceFrame::VisibleTabsEnd() const {
    return GetTabPanelContainer()->ChildrenEnd();
}

unsigned long WorkspaceFrame::GetTabCount() const {
    // Counts the panels, not the well's items. Within AddTab and DetachTabPanel the two differ for
    // a few steps, so the order of calls there matters.
    return GetTabPanelContainer()->GetChildCount();
}

unsigned long WorkspaceFrame::GetFrontTabIndex() const {
    // The well's index is signed and DetachTabPanel sets -1 for no front tab. Cast, that would be
    // the largest unsigned value, so test FrontmostIsValid first or rely on the range check in
    // GetTabPanel.
    return static_cast<unsigned long>(GetTabWell()->GetFrontmost());
}

TabPanel* WorkspaceFrame::GetTabPanel(unsigned long index) const {
    // Null for an index past the end is what DetachTabPanel and the tab actions rely on to ignore
    // a tab that is not there.
    if (index >= GetTabCount()) {
        return nullptr;
    }
    return CheckedCast<TabPanel>(GetTabPanelContainer()->GetChild(index));
}

TabPanel* WorkspaceFrame::GetFrontTabPanel() const {
    // The well knows whether a front tab is set and the container whether there are panels; both
    // are asked, so an empty frame gives null.
    if (!GetTabWell()->FrontmostIsValid() || GetTabCount() == 0) {
        return nullptr;
    }
    return GetTabPanel(GetFrontTabIndex());
}

void WorkspaceFrame::DoGetTabData(TabDataList& visible, TabDataList& removed,
                                  TabDataList& hidden) const {
    // The three lists are appended to, not cleared. Visible and hidden tabs are saved from their
    // live panels, while removed ones are already stored as type and state and are copied as they
    // are.
    for (unsigned long i = 0; i < GetTabCount(); ++i) {
        TabPanel* const panel = GetTabPanel(i);
        visible.emplace_back(panel->GetTabType(), StateXML(*panel));
    }
    removed.insert(removed.end(), mRemovedTabs.begin(), mRemovedTabs.end());
    for (auto const& panel : mHiddenTabs) {
        hidden.emplace_back(panel->GetTabType(), StateXML(*panel));
    }
}

// --- Adding tabs ---------------------------------------------------------------------------

void WorkspaceFrame::AddTab(boost::intrusive_ptr<TabPanel> panel, unsigned long index) {
    if (!panel) {
        return;
    }
    // 1.
    panel->SetFrame(this);
    // The panel goes in before its well item, because only then is its real index known. With two
    // panels present, a request for index 9 ends at 2, and the calls below use 2.
    GetTabPanelContainer()->ChildInsert(panel, index);
    // The container clamps; the tab goes where the panel went.
    index = static_cast<unsigned long>(panel->UI_GetIndex());
    // 2, 3.
    UI_TabWell* const well = GetTabWell();
    // The new well item gets the panel's name and flags once here; later changes come in through
    // the TabPanel...Changed methods.
    well->AddTab(index, panel->GetName(), panel->AllowClose(), true);
    well->SetMultitab(index, panel->IsMultiPaned());
    well->SetLockable(index, panel->IsLockable());
    if (panel->IsLockable()) {
        well->SetLocked(index, panel->GetLocked());
    }
    // 4.
    RectT<long> const panelRect = GetTabPanelRect();
    // With the panel area unchanged, only the new panel lacks a size, so it alone is fitted, in
    // container coordinates that start at 0, 0. If the extra tab changed the well's height, the
    // panels all need a new rectangle, and the full pass covers the new one too.
    if (panelRect == mTabPanelRect) {
        panel->UI_SetLocalRect(RectT<long>(0, 0, panelRect.width, panelRect.height));
    } else {
        UpdateForTabContainerChanges();
    }
    // 5.
    BringTabToFront(index);
    // 6. A drag window's content takes the focus when it is dropped.
    TopLevelWindow* const window = GetTopLevelWindow();
    // A frame without a window takes the focus as well; only an interim window holds it back.
    if (window == nullptr || !window->IsInterim()) {
        GetWorkspace()->SetFocusedTabPanel(panel.get());
    }
    // 7.
    UI_Invalidate();
}

void WorkspaceFrame::AddTab(boost::intrusive_ptr<TabPanel> panel) {
    AddTab(std::move(panel), GetTabCount());
}

// Returns a bare pointer, which stays good while the container or another owner holds the panel.
// Null means that the type has no creator or that the creator made nothing; the frame is then
// unchanged.
TabPanel* WorkspaceFrame::AddTab(moxcore::UTF8String tabType) {
    TabCreator const* const creator = GetWorkspace()->FindCreator(tabType);
    if (creator == nullptr) {
        return nullptr;
    }
    boost::intrusive_ptr<TabPanel> panel(creator->CreateTabPanel(GetWorkspace(), this));
    if (!panel) {
        return nullptr;
    }
    AddTab(panel, GetTabCount());
    UI_Invalidate();
    return panel.get();
}

void WorkspaceFrame::AddTabs(std::vector<boost::intrusive_ptr<TabPanel>>& panels) {
    for (auto const& panel : panels) {
        // Appending keeps the given order, and as AddTab brings each panel to the front, the last
        // one ends up there.
        AddTab(panel, GetTabCount());
    }
}

void WorkspaceFrame::AddTabs(std::vector<moxcore::UTF8String>& tabTypes) {
    for (auto const& type : tabTypes) {
        AddTab(type);
    }
}

void WorkspaceFrame::AddTabs(WorkspaceFrame* other) {
    // Merging a frame into itself would append its lists to themselves and then clear them, so it
    // is turned away together with null.
    if (other == nullptr || other == this) {
        return;
    }
    // Held: the other frame may lose its last reference as it empties.
    boost::intrusive_ptr<WorkspaceFrame> const hold(other);
    // 1.
    mRemovedTabs.insert(mRemovedTabs.end(), other->mRemovedTabs.begin(), other->mRemovedTabs.end());
    other->mRemovedTabs.clear();
    // 2.
    for (auto const& panel : other->mHiddenTabs) {
        mHiddenTabs.push_back(panel);
        panel->UI_SynchronizeParent();
    }
    other->mHiddenTabs.clear();
    // 3.
    std::vector<boost::intrusive_ptr<TabPanel>> panels;
    // Taking index 0 each time keeps the tabs' order. The panels are gathered first and added
    // afterwards, so the other frame has finished its own focus and layout changes before this one
    // starts. The break stops the loop from running forever if no panel comes back.
    while (other->GetTabCount() > 0) {
        boost::intrusive_ptr<TabPanel> panel = other->DetachTabPanel(0);
        if (!panel) {
            break;
        }
        panels.push_back(panel);
    }
    AddTabs(panels);
}

// --- Removing and reordering ---------------------------------------------------------------

boost::intrusive_ptr<TabPanel> WorkspaceFrame::DetachTabPanel(unsigned long index) {
    // This reference keeps the panel alive after ChildRemove drops the container's, and passes to
    // the caller. For an index out of range it is null and the frame stays as it was.
    boost::intrusive_ptr<TabPanel> panel(GetTabPanel(index));
    if (!panel) {
        return panel;
    }
    // 1.
    panel->UI_Show(false);
    // Asked before the panel is told to give up the focus; step 6 must know whether the frame held
    // it.
    bool const hadFocus = UI_HasKeyboardFocus(false);
    if (panel->UI_HasKeyboardFocus(false)) {
        panel->UI_LoseKeyboardFocus();
    }
    // 2.
    panel->SetFrame(nullptr);
    // 3. The front tab is kept as the same panel where it stays, or as the tab that takes its
    // place; a frame without a front tab keeps none.
    UI_TabWell* const well = GetTabWell();
    // Read before the removal, as the indexes behind the removed tab then shift down by one.
    bool const frontValid = well->FrontmostIsValid();
    long const front = well->GetFrontmost();
    long const removed = static_cast<long>(index);
    if (frontValid && front == removed) {
        // While its item is taken out, the well has no front tab; step 5 names the successor.
        well->SetFrontmost(-1);
    }
    // 4.
    well->RemoveTab(index);
    GetTabPanelContainer()->ChildRemove(panel.get());
    // Comes after both removals, so that the well is measured without the tab and the leaving
    // panel is not resized.
    UpdateForTabContainerChanges();
    // 5.
    if (frontValid && front >= removed) {
        long const left = static_cast<long>(GetTabCount());
        long newFront = front == removed ? front : front - 1;
        if (newFront >= left) {
            newFront = left - 1;
        }
        well->SetFrontmost(newFront);
    }
    // 6.
    if (GetTabCount() > 0 && hadFocus) {
        GetWorkspace()->SetFocusedTabPanel(GetFrontTabPanel());
    }
    UI_Invalidate();
    return panel;
}

void WorkspaceFrame::MoveTabPanel(unsigned long from, unsigned long to) {
    // Both sides get the same move; with only one of them changed, a click on a tab would act on
    // another tab's panel.
    GetTabPanelContainer()->ChildMove(from, to);
    GetTabWell()->MoveTab(from, to);
}

void WorkspaceFrame::BringTabToFront(unsigned long index) {
    GetTabWell()->SetFrontmost(static_cast<long>(index));
}

void WorkspaceFrame::BringTabToFront(TabPanel* panel) {
    // A panel that is not in the container matches nothing and leaves the front tab as it is.
    for (unsigned long i = 0; i < GetTabCount(); ++i) {
        if (GetTabPanel(i) == panel) {
            BringTabToFront(i);
            return;
        }
    }
}

bool WorkspaceFrame::AllowFrameClose() const {
    // One panel that refuses is enough to keep the frame open. Hidden tabs are not asked, and a
    // frame without tabs may close.
    for (unsigned long i = 0; i < GetTabCount(); ++i) {
        if (!GetTabPanel(i)->AllowClose()) {
            return false;
        }
    }
    return true;
}

// --- Panels reporting changes --------------------------------------------------------------

void WorkspaceFrame::TabPanelNameChanged(TabPanel const& panel) {
    // The panel's place in the container doubles as its well index, so a panel must be in this
    // frame's container when it reports a change. The layout check follows in case the well's
    // height changed with the tab; the three methods below work the same way.
    GetTabWell()->UpdateTabName(static_cast<unsigned long>(panel.UI_GetIndex()), panel.GetName());
    UpdateForTabContainerChanges();
}

void WorkspaceFrame::TabPanelMultitabChanged(TabPanel const& panel) {
    GetTabWell()->SetMultitab(static_cast<unsigned long>(panel.UI_GetIndex()),
                              panel.IsMultiPaned());
    UpdateForTabContainerChanges();
}

void WorkspaceFrame::TabPanelLockableChanged(TabPanel const& panel) {
    GetTabWell()->SetLockable(static_cast<unsigned long>(panel.UI_GetIndex()), panel.IsLockable());
    UpdateForTabContainerChanges();
}

void WorkspaceFrame::TabPanelLockedChanged(TabPanel const& panel) {
    GetTabWell()->SetLocked(static_cast<unsigned long>(panel.UI_GetIndex()), panel.GetLocked());
    UpdateForTabContainerChanges();
}

// --- Geometry ------------------------------------------------------------------------------

RectT<long> WorkspaceFrame::FrameRectToTabWellRect(RectT<long> const& frameRect) {
    // The well's height is asked for at the frame's width, so it has to be measured again when the
    // width changes.
    return RectT<long>(frameRect.left, frameRect.top, frameRect.width,
                       GetTabWell()->GetTabWellHeight(frameRect.width));
}

RectT<long> WorkspaceFrame::FrameRectToTabPanelRect(RectT<long> const& frameRect) {
    return TabPanelRectBelow(frameRect, FrameRectToTabWellRect(frameRect));
}

RectT<long> WorkspaceFrame::TabPanelRectBelow(RectT<long> const& frameRect,
                                              RectT<long> const& wellRect) {
    // The panel area takes what the well leaves. A frame at top 10 with height 200 and a well 19
    // high gives top 29 and height 10 + 200 - 29 = 181. The height is not clamped, so a frame
    // lower than its well yields a negative one.
    long const top = wellRect.top + wellRect.height;
    return RectT<long>(frameRect.left, top, frameRect.width,
                       frameRect.top + frameRect.height - top);
}

RectT<long> WorkspaceFrame::GetTabWellRect() {
    return FrameRectToTabWellRect(GetFrameRect());
}

RectT<long> WorkspaceFrame::GetTabPanelRect() {
    return FrameRectToTabPanelRect(GetFrameRect());
}

RectT<long> WorkspaceFrame::GetTabWellGlobalRect() {
    return UI_LocalToGlobal(GetTabWellRect());
}

RectT<long> WorkspaceFrame::GetTabPanelFrameGlobalRect() {
    // Uses the area last laid out, whereas GetTabPanelRect measures the well anew.
    return UI_LocalToGlobal(mTabPanelRect);
}

RectT<long> WorkspaceFrame::GetFrameLocalRect() {
    // Goes through global coordinates into the window's; without a window the global rectangle is
    // returned.
    RectT<long> const global = UI_LocalToGlobal(UI_GetLocalRect(false));
    TopLevelWindow* const window = GetTopLevelWindow();
    return window != nullptr ? window->UI_GlobalToLocal(global) : global;
}

void WorkspaceFrame::GetTabRect(unsigned long index, RectT<long>& rect) const {
    UI_TabWell const* const well = GetTabWell();
    moxui::controls::UI_TabItem const* const item = well->GetTabItem(index);
    // A missing item yields an empty rectangle instead of an error, so GetTabRects can keep one
    // entry for each index.
    if (item == nullptr) {
        rect = RectT<long>(0, 0, 0, 0);
        return;
    }
    // The conversion from the well to global and on to the frame stays in floats and is rounded
    // once at the end, so rounding errors do not add up.
    RectT<float> const global = well->UI_LocalToGlobalF(item->UI_GetLocalRectF(true));
    rect = moxui::ui::RoundRect(UI_GlobalToLocalF(global));
}

std::vector<RectT<long>> WorkspaceFrame::GetTabRects() const {
    std::vector<RectT<long>> rects(GetTabWell()->GetTabCount());
    for (unsigned long i = 0; i < rects.size(); ++i) {
        GetTabRect(i, rects[i]);
    }
    return rects;
}

bool WorkspaceFrame::GetTabIndexFromPos(PointT<long> const& point, unsigned long* index) const {
    // `point` is global. It is checked against the whole well first and then converted to the
    // frame's coordinates, which GetTabRect uses. `index` is written only on a hit; a point in the
    // well beside the tabs gives false.
    if (!const_cast<WorkspaceFrame*>(this)->GetTabWellGlobalRect().Contains(point)) {
        return false;
    }
    PointT<long> const local = UI_GlobalToLocal(point);
    unsigned long const count = GetTabWell()->GetTabCount();
    for (unsigned long i = 0; i < count; ++i) {
        RectT<long> r;
        GetTabRect(i, r);
        if (r.Contains(local)) {
            *index = i;
            return true;
        }
    }
    return false;
}

bool WorkspaceFrame::GetTabInsertIndexFromPos(PointT<long> const& point, unsigned long* index,
                                              std::vector<RectT<long>> const* tabRects) const {
    if (!const_cast<WorkspaceFrame*>(this)->GetTabWellGlobalRect().Contains(point)) {
        return false;
    }
    std::vector<RectT<long>> own;
    // A caller can pass rectangles measured earlier, say from before a drag shifted the tabs. They
    // must be in the frame's coordinates, as GetTabRects returns them.
    if (tabRects == nullptr) {
        own = GetTabRects();
        tabRects = &own;
    }
    PointT<long> const local = UI_GlobalToLocal(point);
    for (unsigned long i = 0; i < tabRects->size(); ++i) {
        RectT<long> const& r = (*tabRects)[i];
        if (r.width != 0 && r.height != 0 && r.Contains(local)) {
            *index = i;
            return true;
        }
    }
    return false;
}

// --- Size conversions and sizes ------------------------------------------------------------

void WorkspaceFrame::ConvertTabToFrameSize(PointT<long>& size) const {
    WorkspaceFrameBase::ConvertTabToFrameSize(size);
    // The well is asked for its height at width 0, here and in ConvertFrameToTabSize, so that one
    // undoes what the other adds for the well.
    size.y += GetTabWell()->GetTabWellHeight(0);
}

void WorkspaceFrame::ConvertFrameToTabSize(PointT<long>& size) const {
    WorkspaceFrameBase::ConvertFrameToTabSize(size);
    size.y -= GetTabWell()->GetTabWellHeight(0);
}

void WorkspaceFrame::ConvertTabToFrameSizeIgnoreScrollbar(PointT<long>& size) const {
    ConvertTabToFrameSize(size);
    // Takes the scroll bar out again: with a well of 30 and a scroll bar of 8, a tab height of 100
    // becomes 130 and then 122, the base class's share aside. The method below reverses this.
    size.y -= GetTabWell()->GetTabScrollbarHeight(0);
}

void WorkspaceFrame::ConvertFrameToTabSizeIgnoreScrollbar(PointT<long>& size) const {
    ConvertFrameToTabSize(size);
    size.y += GetTabWell()->GetTabScrollbarHeight(0);
}

bool WorkspaceFrame::ApplyGreatestTabSize(RectT<long>& rect) const {
    PointT<long> s(0, 0);
    GetLMFrame()->GetGreatestSnapSize(s);
    // A 0 means no snap size on that axis. With none on either, `rect` is left alone and the
    // caller gets false.
    if (s.x == 0 && s.y == 0) {
        return false;
    }
    PointT<long> t = s;
    ConvertFrameToTabSize(t);
    // The test is on `s`, not on the converted `t`, because the conversion turns a 0 into
    // something else. A snap size of (300, 0) thus changes the width and keeps the height.
    if (s.x != 0) {
        rect.width = t.x;
    }
    if (s.y != 0) {
        rect.height = t.y;
    }
    return true;
}

PointT<long> WorkspaceFrame::GetMinimumSize() {
    // Edges 0 and 2 count towards the width, 1 and 3 towards the height. In height there is room
    // for the well alone, so the panel area may shrink to nothing.
    return PointT<long>(GetWorkspace()->GetTabMinWidth() + GetEdgeSize(0) + GetEdgeSize(2),
                        GetEdgeSize(1) + GetEdgeSize(3) + GetTabWell()->GetTabWellMinHeight());
}

void WorkspaceFrame::GetSnapSizes(std::vector<PointT<long>>& sizes) const {
    // Only the front panel has a say; without one the list stays as it came.
    TabPanel const* const front = GetFrontTabPanel();
    if (front == nullptr) {
        return;
    }
    std::vector<PointT<long>> own;
    front->GetSnapSizes(own);
    for (PointT<long> const& s : own) {
        PointT<long> converted = s;
        ConvertTabToFrameSize(converted);
        // A 0 has to stay 0. For (300, 0) and a well of 30 the conversion gives a height of at
        // least the well's 30, which would pass for a real snap size.
        sizes.emplace_back(s.x != 0 ? converted.x : 0, s.y != 0 ? converted.y : 0);
    }
}

void WorkspaceFrame::SetTabMargin(float margin) {
    UI_TabWell* const well = GetTabWell();
    // The margin is an x position in the frame and is mapped into the well's own coordinates. For
    // a well shifted right by 5 and not scaled, the inverse has a = 1 and tx = -5, so a margin of
    // 20 becomes 15.
    moxui::drawbot::Matrix const inverse = well->GetSelfToParentMatrix().Inverse();
    well->SetTabMargin(margin * inverse.a + inverse.tx);
}

void WorkspaceFrame::RestoreDefaultMargin() {
    GetTabWell()->RestoreDefaultMargin();
}

// --- Layout --------------------------------------------------------------------------------

void WorkspaceFrame::SetSizeAndPos(FrameZones const& zones) {
    // 1.
    bool moved = false;
    // Zone 5 is the rectangle of the whole frame.
    if (zones[5] != UI_GetLocalRect(true)) {
        UI_SetLocalRect(zones[5]);
        moved = true;
    }
    // 2.
    RectT<long> before[FrameZones::kZoneCount];
    // Copied out first, since SetZoneRects replaces them. Both sides of the comparison are read
    // through GetFrameZoneRect, so they have the same form whatever SetZoneRects does with its
    // input.
    for (unsigned long i = 0; i < FrameZones::kZoneCount; ++i) {
        before[i] = GetFrameZoneRect(i);
    }
    SetZoneRects(zones);
    bool changed = false;
    for (unsigned long i = 0; i < FrameZones::kZoneCount && !changed; ++i) {
        changed = before[i] != GetFrameZoneRect(i);
    }
    // New zones need a full layout. After a mere move the children keep their rectangles within
    // the frame, but their place on the screen is new, so the container is sent a move notice
    // instead.
    if (changed) {
        // 3. The tab well's height is measured once for both rectangles.
        RectT<long> const well = FrameRectToTabWellRect(GetFrameRect());
        mTabPanelRect = TabPanelRectBelow(GetFrameRect(), well);
        LayoutChildren(well);
    } else if (moved) {
        // 4.
        GetTabPanelContainer()->UI_DispatchNodeChange(moxui::ui::kNodeChangeMoved);
    }
    // 5. A frame that neither moved nor changed its zones shows what it showed: a layout pass
    // that hands every frame its rectangle repaints only those it changed.
    if (moved || changed) {
        UI_Invalidate();
    }
}

void WorkspaceFrame::UpdateForTabContainerChanges() {
    RectT<long> const well = GetTabWellRect();
    RectT<long> const panelRect = TabPanelRectBelow(GetFrameRect(), well);
    // Tab changes that leave the well's height alone end here, without touching a child.
    if (panelRect == mTabPanelRect) {
        return;
    }
    // Stored before the call, because LayoutChildren reads the panel area from this member.
    mTabPanelRect = panelRect;
    LayoutChildren(well);
}

// Only the well's rectangle is passed in; the panel area comes from mTabPanelRect, which the
// caller must have set to match.
void WorkspaceFrame::LayoutChildren(RectT<long> const& wellRect) {
    GetTabWell()->UI_SetLocalRectF(moxui::ui::ToFloatRect(wellRect));
    TabPanelContainer* const container = GetTabPanelContainer();
    container->UI_SetLocalRectF(moxui::ui::ToFloatRect(mTabPanelRect));
    // The panels fill the container, in its own coordinates.
    RectT<long> const inside(0, 0, mTabPanelRect.width, mTabPanelRect.height);
    // Background tabs are resized too, so bringing one to the front needs no layout.
    for (auto const& child : container->GetChildren()) {
        child->UI_SetLocalRect(inside);
    }
}

// --- Drawing, mouse and focus --------------------------------------------------------------

void WorkspaceFrame::UI_Draw(moxui::drawbot::Drawbot* drawbot) const {
    // 1.
    DrawBorders(drawbot);
    // 2.
    RectT<long> const interior = GetFrameRect();
    // A frame squeezed down to its borders has drawn them by now and has no room for children.
    if (interior.width <= 0 || interior.height <= 0) {
        return;
    }
    // 3.
    moxui::drawbot::SurfaceInterface* const surface = drawbot->GetSurface();
    // The clip to the well lasts until PopState; without that, the container drawn next would be
    // cut to the well's area.
    surface->PushState();
    surface->ClipRect(moxui::ui::ToFloatRect(
        const_cast<WorkspaceFrame*>(this)->FrameRectToTabWellRect(interior)));
    if (!surface->GetClipBounds().IsEmpty()) {
        DrawChild(*GetTabWell(), drawbot);
    }
    surface->PopState();
    // Panels without a native window of their own are drawn by their frame.
    DrawChild(*GetTabPanelContainer(), drawbot);
}

bool WorkspaceFrame::UI_DoMouseEvent(moxui::ui::UI_Node* target,
                                     moxui::ui::MouseEvent const& event) {
    // Events aimed at a child are not handled here.
    if (target != this) {
        return false;
    }
    Workspace* const workspace = GetWorkspace();
    // 1.
    if (!event.IsAction(moxui::ui::MouseEvent::kMouseMove) && workspace->GetTracker() != nullptr) {
        // Moves leave a running tracker alone; another action ends it, which also clears the way
        // for the splitter dragger below.
        workspace->ReleaseTracker(false);
    }
    // 2. The border strips are the handles of the splitters around the frame.
    if (event.IsAction(moxui::ui::MouseEvent::kMouseDown) &&
        event.IsButton(moxui::ui::MouseEvent::kButtonLeft) && event.GetClickCount() == 1) {
        // The position is fractional and local to the frame. It is rounded, made global for the
        // tracker, and then converted to the window's coordinates to look for a splitter.
        PointT<long> const local(moxui::ui::RoundHalfUp(event.GetPosition().x),
                                 moxui::ui::RoundHalfUp(event.GetPosition().y));
        PointT<long> const global = UI_LocalToGlobal(local);
        TopLevelWindow* const window = GetTopLevelWindow();
        if (window != nullptr &&
            workspace->AcquireSplitterDragger(window, window->UI_GlobalToLocal(global))) {
            if (OS_Tracker* const tracker = workspace->GetTracker()) {
                bool done = false;
                tracker->Begin(global, &done);
                // Once the tracker is let go, the return below gives false, so the event counts as
                // handled only while a tracker is left.
                if (done) {
                    workspace->ReleaseTracker(false);
                }
            }
        }
    }
    // 3.
    return workspace->GetTracker() != nullptr;
}

bool WorkspaceFrame::UI_GainKeyboardFocus() {
    // The front panel takes the focus in the frame's place; the base class is used only when there
    // is none.
    if (TabPanel* const front = GetFrontTabPanel()) {
        return front->UI_GainKeyboardFocus();
    }
    return WorkspaceFrameBase::UI_GainKeyboardFocus();
}

void WorkspaceFrame::UI_FocusChanged() {
    // Without children there is no well to measure, and GetTabWellRect would ask for child 0.
    if (GetChildCount() == 0) {
        return;
    }
    // The focus lines of the border strips follow the focus.
    RectT<long> const well = GetTabWellRect();
    UI_Invalidate(&well);
    // Only the well and the four border strips are repainted, not the panels.
    for (unsigned long zone : {1UL, 3UL, 0UL, 2UL}) {
        RectT<long> const strip = GetFrameZoneRect(zone);
        UI_Invalidate(&strip);
    }
}

bool WorkspaceFrame::DrawsFocusLines() const {
    return UI_HasKeyboardFocus(false);
}

long WorkspaceFrame::GetTabScrollbarHeight() const {
    // Measured at the frame's real width, unlike the size conversions, which ask at width 0.
    return GetTabWell()->GetTabScrollbarHeight(GetFrameRect().width);
}

// --- Tab well actions ----------------------------------------------------------------------

void WorkspaceFrame::HandleTabItemAction(moxui::controls::TabItemAction action, unsigned long index,
                                         RectT<long> const* rect) {
    using namespace moxui::controls;
    // Cases that need a position do nothing when `rect` is null, and those that look up a panel do
    // nothing for an index out of range.
    switch (action) {
        case kTabActionPress:
            if (rect != nullptr) {
                HandleTabPress(index, PointT<long>(rect->left, rect->top));
            }
            break;
        case kTabActionGripper:
            if (rect != nullptr) {
                // The gripper drags the whole frame with its tabs, while a press on a tab drags
                // just that one.
                StartTabDrag(this, true, index, PointT<long>(rect->left, rect->top));
            }
            break;
        case kTabActionClose:
            if (TabPanel* const panel = GetTabPanel(index)) {
                // The panel gives up the focus while it is still in the frame, before the
                // workspace removes it.
                if (panel->UI_HasKeyboardFocus(false)) {
                    panel->UI_LoseKeyboardFocus();
                }
                GetWorkspace()->RemoveTab(this, static_cast<long>(index), true, true);
            }
            break;
        case kTabActionMultiPane:
            if (TabPanel* const panel = GetTabPanel(index); panel != nullptr && rect != nullptr) {
                if (panel->IsMultiPaned()) {
                    panel->HandleMultiPaneClick(*rect);
                }
            }
            break;
        case kTabActionFlyout:
            if (TabPanel* const panel = GetTabPanel(index); panel != nullptr && rect != nullptr) {
                GetWorkspace()->SetFocusedTabPanel(panel);
                DoTabMenu(static_cast<int>(index), false, *rect);
            }
            break;
        case kTabActionShowPanel:
            if (TabPanel* const panel = GetTabPanel(index)) {
                panel->UI_Show(true);
            }
            break;
        case kTabActionHidePanel:
            if (TabPanel* const panel = GetTabPanel(index)) {
                panel->UI_Show(false);
            }
            break;
        case kTabActionLock:
            if (TabPanel* const panel = GetTabPanel(index); panel != nullptr) {
                if (panel->IsLockable()) {
                    bool const before = panel->GetLocked();
                    panel->ToggleLock();
                    // ToggleLock may leave the state as it was, so the well is updated only after
                    // a real change.
                    if (panel->GetLocked() != before) {
                        TabPanelLockedChanged(*panel);
                    }
                }
            }
            break;
        case kTabActionContextClick:
            if (TabPanel* const panel = GetTabPanel(index)) {
                BringTabToFront(index);
                GetWorkspace()->SetFocusedTabPanel(panel);
                // The tab comes to the front and takes the focus even without a rectangle; only
                // the menu needs one.
                if (rect != nullptr) {
                    DoTabMenu(static_cast<int>(index), true, *rect);
                }
            }
            break;
        default:
            break;
    }
}

void WorkspaceFrame::HandleTabPress(unsigned long index, PointT<long> const& globalPoint) {
    TabPanel* const panel = GetTabPanel(index);
    if (panel == nullptr) {
        return;
    }
    // Front and focus are set before the drag begins, so a plain click has selected the tab even
    // if no drag follows.
    BringTabToFront(index);
    GetWorkspace()->SetFocusedTabPanel(panel);
    StartTabDrag(this, false, index, globalPoint);
}

// --- Visible neighbour ---------------------------------------------------------------------

WorkspaceFrame* WorkspaceFrame::GetNearestVisibleSibling(DropZone::DropType& type) {
    // The search stays below the parent splitter; a frame that is not in a splitter has no
    // sibling.
    Splitter* const parent = AsSplitter(GetLMFrame()->GetParent());
    if (parent == nullptr) {
        return nullptr;
    }
    bool const isFirst = parent->GetLeftOrTop() == GetLMFrame();
    Frame* const found = RecurseFindFirstVisibleFrame(parent, isFirst, type);
    if (found == nullptr) {
        return nullptr;
    }
    unsigned long count = 0;
    // `type`, just set by the search, picks which side of the parent is counted. A side that is a
    // single frame is no splitter and leaves the count at 0.
    LayoutManagerElement* const side = type == DropZone::kDropTop || type == DropZone::kDropLeft
                                           ? parent->GetRightOrBottom()
                                           : parent->GetLeftOrTop();
    if (Splitter* const splitter = AsSplitter(side)) {
        RecurseCountVisibleFrames(splitter, count);
    }
    // Two or more visible frames on that side make no single neighbour, so the result is null.
    // `type` has been overwritten by then, so callers should read it only with a non-null result.
    if (count >= 2) {
        return nullptr;
    }
    TopLevelWindow* const window = GetTopLevelWindow();
    return window != nullptr ? window->GetFrameFromLMFrame(found) : nullptr;
}

Frame* WorkspaceFrame::RecurseFindFirstVisibleFrame(Splitter* splitter, bool flag,
                                                    DropZone::DropType& type) {
    // `flag` puts the left or top child first. Both direct children are tried before any nested
    // splitter, so a shown frame at this level wins over a deeper one.
    LayoutManagerElement* const children[2] = {
        flag ? splitter->GetLeftOrTop() : splitter->GetRightOrBottom(),
        flag ? splitter->GetRightOrBottom() : splitter->GetLeftOrTop()};
    int const v = splitter->IsVertical() ? 1 : 0;
    for (LayoutManagerElement* child : children) {
        Frame* const frame = AsFrame(child);
        if (frame != nullptr && frame != GetLMFrame() && frame->IsFrameShown()) {
            // With `flag` false this gives 1, or 2 for a vertical splitter; with `flag` true 3 or
            // 4. The sums depend on the numeric values of DropType, so its order must not change.
            type = static_cast<DropZone::DropType>(v + (flag ? 3 : 1));
            return frame;
        }
    }
    for (int i = 0; i < 2; ++i) {
        Splitter* const child = AsSplitter(children[i]);
        if (child == nullptr) {
            continue;
        }
        if (Frame* const frame = RecurseFindFirstVisibleFrame(child, flag, type)) {
            int const w = child->IsVertical() ? 1 : 0;
            bool const near = (i == 0) == flag;
            // Overwrites what the deeper call set, so the call nearest the starting splitter has
            // the last word. With `flag` true, a hit in child 0 that is not vertical gives 3 and
            // one in child 1 gives 1; with `flag` false it is the reverse.
            type = static_cast<DropZone::DropType>(w + (near ? 3 : 1));
            return frame;
        }
    }
    return nullptr;
}

void WorkspaceFrame::RecurseCountVisibleFrames(Splitter* splitter, unsigned long& count) {
    // Recursion is used only for left or top splitters, while the loop walks down the right or
    // bottom side. With A beside a splitter of B and C, the first pass counts A and the second B
    // and C, leaving out this frame and those not shown. `count` is added to, so the caller starts
    // it at 0.
    while (splitter != nullptr) {
        if (Frame* const first = AsFrame(splitter->GetLeftOrTop())) {
            if (first != GetLMFrame() && first->IsFrameShown()) {
                ++count;
            }
        } else if (Splitter* const inner = AsSplitter(splitter->GetLeftOrTop())) {
            RecurseCountVisibleFrames(inner, count);
        }
        LayoutManagerElement* const second = splitter->GetRightOrBottom();
        if (Frame* const frame = AsFrame(second)) {
            if (frame != GetLMFrame() && frame->IsFrameShown()) {
                ++count;
            }
        }
        splitter = AsSplitter(second);
    }
}

}  // namespace moxworkspace::workspace
