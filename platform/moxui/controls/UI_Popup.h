#pragma once

// A drop-down list of indexed string items. A press opens the items as a menu below the
// control; choosing one makes its index the value and tells the listener (also when the same
// item is chosen again: a chosen command item must reach the listener every time). The
// listener may change the items, the value and the check marks from inside its callback.
//
// Popup types: 0 kPopupTypeValue shows the text of the value's item (nothing while the value
// is unknown); 1 kPopupTypePullDown always shows its title and keeps no value of its own
// beyond the last choice.
// Items with empty text are dividers: shown as separators, never chosen.
// Check styles: 0 kCheckStyleNone shows no check marks; 1 kCheckStyleChecked shows a mark on
// the items checked with CheckItem; 2 kCheckStyleValue marks the value's item.
// The value is an item index, or -1 for none.
#include <vector>

#include "platform/moxui/controls/UI_InteractiveControlView.h"

namespace moxui::controls {

enum PopupType { kPopupTypeValue = 0, kPopupTypePullDown = 1 };
enum PopupCheckStyle { kCheckStyleNone = 0, kCheckStyleChecked = 1, kCheckStyleValue = 2 };

class UI_Popup : public UI_InteractiveControlView {
public:
    explicit UI_Popup(int popupType = kPopupTypeValue);

    int GetPopupType() const { return mType; }
    void SetTitle(UTF16String const& title);

    // Items.
    void AddItem(UTF16String const& text);
    void SetItems(std::vector<UTF16String> const& texts);
    void RemoveAllItems();
    long GetItemCount() const { return static_cast<long>(mItems.size()); }
    // The text of item `index`; empty past the end.
    UTF16String GetItemText(long index) const;
    long FindItem(UTF16String const& text) const;
    bool IsDivider(long index) const;
    void EnableItem(long index, bool enabled);
    void EnableAllItems();
    bool IsItemEnabled(long index) const;

    // Check marks.
    void SetItemCheckStyle(int style);
    int GetItemCheckStyle() const { return mCheckStyle; }
    void CheckItem(long index, bool checked);
    void UncheckAllItems();
    bool IsItemChecked(long index) const;

    // The value: an index below the item count, or -1. Setting it ends the unknown state.
    void SetValue(long value) override;
    // The value is not known (several things selected, no current entry): nothing is shown
    // until a value is set.
    void SetValueUnknown();
    bool IsValueUnknown() const { return mUnknown; }
    // The text of the value's item (empty for -1 or unknown).
    UTF16String GetValueText() const;
    // The text the control shows now.
    UTF16String GetDisplayedText() const;

    // Opens the menu as a press does and carries out the choice; the chosen index or -1.
    long OpenMenu();

    bool UI_DoMouseEvent(ui::UI_Node* target, ui::MouseEvent const& event) override;
    void UI_Draw(ui::Drawbot* drawbot) const override;

protected:
    ~UI_Popup() override;

private:
    struct Item {
        UTF16String text;
        bool enabled = true;
        bool checked = false;
    };
    bool ValidIndex(long index) const { return index >= 0 && index < GetItemCount(); }

    int mType;
    UTF16String mTitle;
    std::vector<Item> mItems;
    int mCheckStyle = kCheckStyleNone;
    bool mUnknown = false;
    bool mMenuOpen = false;
};

}  // namespace moxui::controls
