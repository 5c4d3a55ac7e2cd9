#pragma once

// A row of tabs over a frame's panels. Tab i stands for the owner's panel i; the tab well
// keeps the front index (-1: no front tab) and reports what the user does to its action
// callback (TabItemAction.h). Changing the front tab raises 7 for the old front tab and 6 for
// the new one, so the owner shows the right panel.
//
// Construction: UI_TabWell(callback, withFlyout). With `withFlyout` true the well has a
// flyout at the left end of its first row: a gripper (action 1) and a menu button (action 4).
//
// AddTab(index, name, closable, layoutNow): with `layoutNow` true the tabs are laid out and
// repainted at once; with false that waits for UpdateLayout (or the next change that lays out
// the tabs), so that many tabs can be added at the cost of one layout.
//
// Tabs that do not fit the well's width wrap onto further rows (they never scroll): each row
// is kTabRowHeight high and GetTabWellHeight(width) grows with the rows. A tab is as wide as
// its name and boxes, at most kMaxTabWidth (longer names end in an ellipsis) and never wider
// than a row; a width of 0 means unlimited (one row). GetTabScrollbarHeight(width) is the
// height beyond the first row that the well needs at that width, so sizes "without the scroll
// bar" are those of a single row.
//
// Presses: the callback may start a drag that takes the mouse capture (or an input capture of
// its own) from action 0, 1 or 9; the tab well then keeps no capture of its own and does
// nothing at the button-up, so the drag goes on. Close and lock boxes act on a release inside
// the box; multi-pane box, flyout button and tab presses act on the press.
#include <vector>

#include "platform/moxui/controls/TabItemAction.h"
#include "platform/moxui/controls/UI_TabItem.h"
#include "platform/moxui/controls/UI_TabWellFlyout.h"
#include "platform/moxui/nodes/UI_SubView.h"

namespace moxui::controls {

using moxcore::PointT;
using moxcore::RectT;

class UI_TabWell : public ui::UI_SubView {
public:
    static constexpr long kTabRowHeight = 22;
    static constexpr float kMaxTabWidth = 180.0f;
    static constexpr float kMinTabWidth = 30.0f;
    static constexpr float kDefaultTabMargin = 2.0f;

    explicit UI_TabWell(TabActionFunction callback, bool withFlyout = true);

    void SetActionCallback(TabActionFunction callback) { mCallback = std::move(callback); }

    // Tabs.
    void AddTab(unsigned long index, moxcore::UTF16String const& name, bool closable,
                bool layoutNow = true);
    void RemoveTab(unsigned long index);
    void MoveTab(unsigned long from, unsigned long to);
    unsigned long GetTabCount() const { return static_cast<unsigned long>(mItems.size()); }
    UI_TabItem* GetTabItem(unsigned long index) const;
    void UpdateTabName(unsigned long index, moxcore::UTF16String const& name);
    void SetMultitab(unsigned long index, bool multitab);
    void SetLockable(unsigned long index, bool lockable);
    void SetLocked(unsigned long index, bool locked);
    // The tab under a point in the well's coordinates, or -1.
    long GetTabIndexAt(PointT<float> const& point) const;

    // The front tab.
    void SetFrontmost(long index);
    long GetFrontmost() const { return mFront; }
    bool FrontmostIsValid() const {
        return mFront >= 0 && mFront < static_cast<long>(mItems.size());
    }

    // Heights.
    long GetTabWellHeight(long width) const;
    long GetTabWellMinHeight() const { return kTabRowHeight; }
    short GetTabScrollbarHeight(long width) const;

    // The free space at the left of every row of tabs (after the flyout), in the well's units.
    void SetTabMargin(float margin);
    void RestoreDefaultMargin() { SetTabMargin(kDefaultTabMargin); }
    float GetTabMargin() const { return mMargin; }

    UI_TabWellFlyout* GetFlyout() const { return mFlyout.get(); }
    // Lays the tabs out in the current width.
    void UpdateLayout();

    bool UI_SupportsDrawbot() const override { return true; }
    void UI_Draw(ui::Drawbot* drawbot) const override;
    void UI_SizeChanged(RectT<float> const& bounds) override;
    bool UI_DoMouseEvent(ui::UI_Node* target, ui::MouseEvent const& event) override;

protected:
    ~UI_TabWell() override;

private:
    class PressCapture;
    class BoxCapture;
    friend class BoxCapture;

    // The tab rectangles for a width (0: unlimited), and the number of rows they take.
    std::vector<RectT<float>> ComputeLayout(float width, long* rows) const;
    void Raise(TabItemAction action, unsigned long index, RectT<long> const& rect);
    void RaiseFront(TabItemAction action, long index);
    RectT<long> PressRect(ui::MouseEvent const& event, RectT<float> const& size) const;
    void PressOnTab(unsigned long index, ui::MouseEvent const& event);
    void ItemsChanged(bool layoutNow);

    TabActionFunction mCallback;
    std::vector<boost::intrusive_ptr<UI_TabItem>> mItems;
    boost::intrusive_ptr<UI_TabWellFlyout> mFlyout;
    long mFront = -1;
    float mMargin = kDefaultTabMargin;
};

}  // namespace moxui::controls
