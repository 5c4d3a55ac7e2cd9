/*
 * Lays out tabs on one or more rows, keeps track of the front tab and turns mouse presses into
 * action callbacks. mItems, the child list and mFront are edited together, so that an index means
 * the same tab in each. Changes that affect widths go through ItemsChanged to UpdateLayout, which
 * places the tabs where ComputeLayout says; the height queries run the same calculation and move
 * nothing. UI_DoMouseEvent sorts each press and either raises an action at once or begins an input
 * capture that takes the rest of the press.
 */
#include "platform/moxui/controls/UI_TabWell.h"

#include <algorithm>
#include <cmath>

#include "platform/moxui/drawing/ThemeColors.h"
#include "platform/moxui/manager/UI_NodeManager.h"
#include "platform/moxui/windows/OS_Window.h"
#include "platform/win32/Windows.h"

namespace moxui::controls {

namespace {
// Left free at the top of each row; the tab is shortened by as much, so it is 22 - 3 = 19 high and
// its bottom meets the row's.
constexpr float kTabTopGap = 3.0f;

// 8 + 14 = 22. Both the flyout's own size and the start of the tabs come from here, so the two
// cannot overlap.
float FlyoutWidth() {
    return UI_TabWellFlyout::kGripperWidth + UI_TabWellFlyout::kButtonWidth;
}
}  // namespace

// Holds the rest of a tab press (moves and the release) so it reaches nothing else.
class UI_TabWell::PressCapture : public ui::InputCapture {
public:
    PressCapture(UI_TabWell* well, ui::MouseEvent const& press) : InputCapture(well, press) {}
    bool DoMouseEvent(ui::MouseEvent const& event) override {
        if (event.IsAction(ui::MouseEvent::kMouseUp)) {
            ui::UI_NodeManager::Get()->EndInputCapture(true);
        }
        return true;
    }
};

// Tracks a press on a close or lock box; a release inside the box raises its action.
class UI_TabWell::BoxCapture : public ui::InputCapture {
public:
    BoxCapture(UI_TabWell* well, ui::MouseEvent const& press, unsigned long index,
               TabItemAction action)
        : InputCapture(well, press), mWell(well), mIndex(index), mAction(action) {}
    bool DoMouseEvent(ui::MouseEvent const& event) override {
        // Worked out anew for each event, because the tabs can be laid out again or removed while
        // the button is held.
        bool const inside = BoxInWell().Contains(event.GetPosition());
        if (UI_TabItem* item = mWell->GetTabItem(mIndex)) {
            // The pressed look follows the pointer: it goes when the pointer leaves the box and
            // comes back on return.
            item->SetPressedBox(inside ? static_cast<int>(mAction) : 0);
        }
        if (event.IsAction(ui::MouseEvent::kMouseUp)) {
            // Must be set before the capture is ended, since DoEndCapture reads it.
            mReleasedInside = inside;
            ui::UI_NodeManager::Get()->EndInputCapture(true);
        }
        return true;
    }
    // The action is raised here and not at the release itself. A capture that ends in some other
    // way finds mReleasedInside still false, so it only clears the pressed look.
    void DoEndCapture() override {
        UI_TabItem* item = mWell->GetTabItem(mIndex);
        if (item == nullptr) {
            return;
        }
        // Done before Raise: the callback may remove the tab, after which `item` must not be used.
        item->SetPressedBox(0);
        if (mReleasedInside) {
            mWell->Raise(mAction, mIndex, mWell->UI_LocalToGlobal(ui::RoundRect(BoxInWell())));
        }
    }

private:
    RectT<float> BoxInWell() const {
        UI_TabItem* item = mWell->GetTabItem(mIndex);
        if (item == nullptr) {
            return RectT<float>();
        }
        RectT<float> const box =
            mAction == kTabActionClose ? item->GetCloseBoxRect() : item->GetLockBoxRect();
        // Box rectangles are in the tab's coordinates, events in the well's. For a tab at (46, 3),
        // a box at (60, 5) becomes (106, 8).
        RectT<float> const r = item->UI_GetLocalRectF();
        return box.Offset(r.left, r.top);
    }

    // An owning reference, so the well outlives the capture that calls into it.
    boost::intrusive_ptr<UI_TabWell> mWell;
    unsigned long mIndex;
    TabItemAction mAction;
    bool mReleasedInside = false;
};

UI_TabWell::UI_TabWell(TabActionFunction callback, bool withFlyout)
    : mCallback(std::move(callback)) {
    UI_SetNodeID("UI_TabWell");
    if (withFlyout) {
        mFlyout = new UI_TabWellFlyout();
        // Fixed at the start of the first row; UpdateLayout places only the tabs.
        mFlyout->UI_SetLocalRectF(RectT<float>(0, 0, FlyoutWidth(), kTabRowHeight));
        mFlyout->UI_Show(true);
        ChildPushBack(mFlyout);
    }
}

UI_TabWell::~UI_TabWell() = default;

// Returns null for an index past the end, which callers use as their range check.
UI_TabItem* UI_TabWell::GetTabItem(unsigned long index) const {
    return index < mItems.size() ? mItems[index].get() : nullptr;
}

// An index beyond the count is cut to it and so appends. Tabs go into the child list at their own
// index, which keeps them ahead of the flyout added by the constructor; MoveTab depends on this
// when it passes tab indices to ChildMove.
void UI_TabWell::AddTab(unsigned long index, moxcore::UTF16String const& name, bool closable,
                        bool layoutNow) {
    index = std::min(index, GetTabCount());
    boost::intrusive_ptr<UI_TabItem> item(new UI_TabItem(name, closable));
    mItems.insert(mItems.begin() + static_cast<long>(index), item);
    ChildInsert(item, index);
    item->UI_Show(true);
    // With front tab 2, inserting at 2 makes it 3, while inserting at 3 leaves it. A front index
    // of -1 fails the test for every index.
    if (mFront >= static_cast<long>(index)) {
        ++mFront;  // the front tab stays the same tab
    }
    ItemsChanged(layoutNow);
}

void UI_TabWell::RemoveTab(unsigned long index) {
    if (index >= mItems.size()) {
        return;
    }
    // Detached while mItems still holds its reference, so the pointer stays valid during the call.
    ChildRemove(mItems[index].get());
    mItems.erase(mItems.begin() + static_cast<long>(index));
    if (mFront == static_cast<long>(index)) {
        // Removing the front tab leaves none in front and raises no action; the owner picks the
        // next one with SetFrontmost.
        mFront = -1;
    } else if (mFront > static_cast<long>(index)) {
        --mFront;
    }
    ItemsChanged(true);
}

// `to` is the index the tab has afterwards: moving 0 to 2 in A B C D gives B C A D.
void UI_TabWell::MoveTab(unsigned long from, unsigned long to) {
    if (from >= mItems.size() || to >= mItems.size() || from == to) {
        return;
    }
    boost::intrusive_ptr<UI_TabItem> const item = mItems[from];
    mItems.erase(mItems.begin() + static_cast<long>(from));
    mItems.insert(mItems.begin() + static_cast<long>(to), item);
    ChildMove(from, to);
    long const f = mFront;
    long const lf = static_cast<long>(from);
    long const lt = static_cast<long>(to);
    // The front tab stays the same tab. If it is 2, a move from 0 to 2 shifts it to 1, and a move
    // from 3 to 1 shifts it to 3. No action is raised.
    if (f == lf) {
        mFront = lt;
    } else if (lf < f && f <= lt) {
        --mFront;
    } else if (lt <= f && f < lf) {
        ++mFront;
    }
    ItemsChanged(true);
}

void UI_TabWell::UpdateTabName(unsigned long index, moxcore::UTF16String const& name) {
    if (UI_TabItem* item = GetTabItem(index)) {
        item->SetName(name);
        ItemsChanged(true);
    }
}

void UI_TabWell::SetMultitab(unsigned long index, bool multitab) {
    // A box that stays as it is changes no tab's width: nothing to lay out.
    if (UI_TabItem* item = GetTabItem(index); item && item->IsMultitab() != multitab) {
        item->SetMultitab(multitab);
        ItemsChanged(true);
    }
}

void UI_TabWell::SetLockable(unsigned long index, bool lockable) {
    // A box that stays as it is changes no tab's width: nothing to lay out.
    if (UI_TabItem* item = GetTabItem(index); item && item->IsLockable() != lockable) {
        item->SetLockable(lockable);
        ItemsChanged(true);
    }
}

void UI_TabWell::SetLocked(unsigned long index, bool locked) {
    if (UI_TabItem* item = GetTabItem(index)) {
        item->SetLocked(locked);
        item->UI_Invalidate();
    }
}

void UI_TabWell::ItemsChanged(bool layoutNow) {
    if (layoutNow) {
        UpdateLayout();
    }
}

// The gap above a tab and the one-unit gap between neighbours belong to no tab and give -1.
long UI_TabWell::GetTabIndexAt(PointT<float> const& point) const {
    for (std::size_t i = 0; i < mItems.size(); ++i) {
        if (mItems[i]->UI_GetLocalRectF().Contains(point)) {
            return static_cast<long>(i);
        }
    }
    return -1;
}

void UI_TabWell::SetFrontmost(long index) {
    if (index < -1 || index >= static_cast<long>(mItems.size())) {
        index = -1;  // -1 (also as a large unsigned value) or past the end: no front tab
    }
    if (index == mFront) {
        // Setting the same index again raises nothing, so a callback may repeat the call without
        // recursion.
        return;
    }
    ui::NodeHold keep(this);
    long const old = mFront;
    // Stored before the callbacks run, so that GetFrontmost already answers with the new index
    // inside them.
    mFront = index;
    UI_Invalidate();
    RaiseFront(kTabActionHidePanel, old);
    // mFront is read again after the first callback, so a change made there is the one reported
    // here.
    RaiseFront(kTabActionShowPanel, mFront);
}

void UI_TabWell::RaiseFront(TabItemAction action, long index) {
    if (UI_TabItem* item = index >= 0 ? GetTabItem(static_cast<unsigned long>(index)) : nullptr) {
        Raise(action, static_cast<unsigned long>(index), item->GetGlobalGripperRect());
    }
}

// Places tabs from left to right and wraps when one would pass the width. With a flyout, the
// default margin and width 200, tabs start at 24. Two tabs of 100 then give x 24 on row 0, and, as
// 125 + 100 exceeds 200, x 24 on row 1 with top 22 + 3 = 25.
std::vector<RectT<float>> UI_TabWell::ComputeLayout(float width, long* rows) const {
    std::vector<RectT<float>> rects;
    float const start = (mFlyout ? FlyoutWidth() : 0.0f) + mMargin;
    float const rowWidth = width > 0.0f ? width - start : 0.0f;
    float x = start;
    long row = 0;
    for (auto const& item : mItems) {
        float w = std::clamp(item->GetNaturalWidth(), kMinTabWidth, kMaxTabWidth);
        if (width > 0.0f) {
            // The first tab of a row stays there however wide it is; without `x > start` it would
            // leave an empty row behind.
            if (x > start && x + w > width) {
                x = start;
                ++row;
            }
            // Cuts a tab to the row, but not below kMinTabWidth, even where the row is narrower
            // than that.
            w = std::min(w, std::max(kMinTabWidth, rowWidth));
        }
        float const top = static_cast<float>(row * kTabRowHeight) + kTabTopGap;
        rects.emplace_back(x, top, w, static_cast<float>(kTabRowHeight) - kTabTopGap);
        x += w + 1.0f;
    }
    // Counts from 1, so a well without tabs still takes one row.
    if (rows != nullptr) {
        *rows = row + 1;
    }
    return rects;
}

void UI_TabWell::UpdateLayout() {
    // One rectangle per tab in the order of mItems, which the loop's shared index relies on.
    std::vector<RectT<float>> const rects = ComputeLayout(UI_GetLocalRectF().width, nullptr);
    for (std::size_t i = 0; i < mItems.size(); ++i) {
        mItems[i]->UI_SetLocalRectF(rects[i]);
    }
    UI_Invalidate();
}

long UI_TabWell::GetTabWellHeight(long width) const {
    long rows = 1;
    ComputeLayout(static_cast<float>(width), &rows);
    return rows * kTabRowHeight;
}

short UI_TabWell::GetTabScrollbarHeight(long width) const {
    // Three rows give 66 - 22 = 44. The limit keeps the value within a short.
    return static_cast<short>(std::min<long>(GetTabWellHeight(width) - kTabRowHeight, 0x7FFF));
}

void UI_TabWell::SetTabMargin(float margin) {
    mMargin = std::max(0.0f, margin);
    UpdateLayout();
}

void UI_TabWell::UI_SizeChanged(RectT<float> const& bounds) {
    UpdateLayout();
    UI_SubView::UI_SizeChanged(bounds);
}

// The callback may replace itself through SetActionCallback or let go of the well, so a copy is
// called and the well is held meanwhile. `rect` is passed by address and is good only during the
// call.
void UI_TabWell::Raise(TabItemAction action, unsigned long index, RectT<long> const& rect) {
    if (mCallback) {
        ui::NodeHold keep(this);
        TabActionFunction const callback = mCallback;
        callback(action, index, &rect);
    }
}

// Combines the press point on the screen with the given size: a press at (300, 80) on a tab of 100
// by 19 gives (300, 80, 100, 19).
RectT<long> UI_TabWell::PressRect(ui::MouseEvent const& event, RectT<float> const& size) const {
    PointT<float> const p = event.GetGlobalPosition();
    return RectT<long>(ui::RoundHalfUp(p.x), ui::RoundHalfUp(p.y), ui::RoundHalfUp(size.width),
                       ui::RoundHalfUp(size.height));
}

void UI_TabWell::PressOnTab(unsigned long index, ui::MouseEvent const& event) {
    ui::UI_NodeManager* manager = ui::UI_NodeManager::Get();
    // The callback can add or remove tabs, so `index` is not used after this.
    Raise(kTabActionPress, index, PressRect(event, mItems[index]->UI_GetLocalRectF()));
    // A drag started by the callback holds the mouse capture (or an input capture) now: then
    // the rest of the press is the drag's, and the well keeps out of it. Otherwise the well
    // holds the press until the button comes up.
    if (GetCapture() == nullptr && manager->GetInputCapture() == nullptr &&
        (GetKeyState(VK_LBUTTON) & 0x8000) != 0) {
        // If the button came up while the callback ran, no release would follow to end this
        // capture; hence the test of the key state.
        manager->BeginInputCapture(new PressCapture(this, event));
    }
}

// Handles button-down events only; what follows a press reaches the well through a capture, if one
// was begun.
bool UI_TabWell::UI_DoMouseEvent(ui::UI_Node*, ui::MouseEvent const& event) {
    if (!event.IsAction(ui::MouseEvent::kMouseDown)) {
        return false;
    }
    ui::NodeHold keep(this);
    PointT<float> const p = event.GetPosition();
    bool const left = event.IsButton(ui::MouseEvent::kButtonLeft);
    if (mFlyout && mFlyout->UI_IsShown() && mFlyout->UI_GetLocalRectF().Contains(p)) {
        if (!left) {
            return true;
        }
        RectT<float> const fr = mFlyout->UI_GetLocalRectF();
        // Without a front tab the flyout's actions carry index 0, so the receiver cannot take 0 as
        // proof that a tab is in front.
        unsigned long const front = FrontmostIsValid() ? static_cast<unsigned long>(mFront) : 0;
        if (mFlyout->GetGripperRect().Offset(fr.left, fr.top).Contains(p)) {
            Raise(kTabActionGripper, front, PressRect(event, mFlyout->GetGripperRect()));
        } else {
            Raise(kTabActionFlyout, front, mFlyout->GetGlobalButtonRect());
        }
        return true;
    }
    long const index = GetTabIndexAt(p);
    if (index < 0) {
        return false;
    }
    auto const i = static_cast<unsigned long>(index);
    UI_TabItem* item = mItems[i].get();
    RectT<float> const r = item->UI_GetLocalRectF();
    // For a tab at (24, 3), a press at (110, 10) becomes (86, 7), which can be compared with the
    // tab's box rectangles.
    PointT<float> const inItem(p.x - r.left, p.y - r.top);
    // Tested before the boxes, so a right press on a close box also gives the context action.
    if (event.IsButton(ui::MouseEvent::kButtonRight)) {
        Raise(kTabActionContextClick, i, PressRect(event, r));
        return true;
    }
    if (!left) {
        return true;
    }
    if (item->IsClosable() && item->GetCloseBoxRect().Contains(inItem)) {
        // Shown at once, since the capture updates the look only from the next event on.
        item->SetPressedBox(kTabActionClose);
        ui::UI_NodeManager::Get()->BeginInputCapture(
            new BoxCapture(this, event, i, kTabActionClose));
    } else if (item->IsLockable() && item->GetLockBoxRect().Contains(inItem)) {
        item->SetPressedBox(kTabActionLock);
        ui::UI_NodeManager::Get()->BeginInputCapture(
            new BoxCapture(this, event, i, kTabActionLock));
    } else if (item->IsMultitab() && item->GetMultiPaneBoxRect().Contains(inItem)) {
        Raise(kTabActionMultiPane, i,
              ui::RoundRect(item->UI_LocalToGlobalF(item->GetMultiPaneBoxRect())));
    } else {
        PressOnTab(i, event);
    }
    return true;
}

void UI_TabWell::UI_Draw(ui::Drawbot* drawbot) const {
    drawbot::SurfaceInterface* s = drawbot->GetSurface();
    RectT<float> const r = UI_GetLocalRectF(false);
    s->FillRect(r, ui::GetColor(ui::kColorWindowBackground));
    s->FillRect(RectT<float>(r.left, r.GetBottom() - 1.0f, r.width, 1.0f),
                ui::GetColor(ui::kColorControlOutline));
    // Back tabs first, the front tab last, so that it covers the line below it.
    for (auto const& item : mItems) {
        if (!item->IsFront()) {
            DrawChild(*item, drawbot);
        }
    }
    if (FrontmostIsValid()) {
        DrawChild(*mItems[static_cast<std::size_t>(mFront)], drawbot);
    }
    if (mFlyout) {
        DrawChild(*mFlyout, drawbot);
    }
}

}  // namespace moxui::controls
