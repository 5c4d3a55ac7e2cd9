/*
 * Keeps a list of items and one index into it, and lets the user change that index through a menu.
 * A left press goes to OpenMenu, which builds the menu from the items, turns the chosen command id
 * back into an index, stores it with SetValue and then tells the listener. The unknown flag hides
 * the value's text and mark but leaves the stored index alone. Methods that take an index check it
 * with ValidIndex, so a bad one reads as empty or false and changes nothing.
 */
#include "platform/moxui/controls/UI_Popup.h"

#include "platform/moxui/controls/TextTruncation.h"
#include "platform/moxui/drawing/ThemeColors.h"
#include "platform/moxui/manager/UI_NodeManager.h"
#include "platform/moxui/utility/OS_Menu.h"

namespace moxui::controls {

UI_Popup::UI_Popup(int popupType) : mType(popupType) {
    UI_SetNodeID("UI_Popup");
    StoreValue(-1);
}

UI_Popup::~UI_Popup() = default;

void UI_Popup::SetTitle(UTF16String const& title) {
    mTitle = title;
    UI_Invalidate();
}

void UI_Popup::AddItem(UTF16String const& text) {
    mItems.push_back(Item{text, /*enabled=*/true, /*checked=*/false});
    UI_Invalidate();
}

void UI_Popup::SetItems(std::vector<UTF16String> const& texts) {
    mItems.clear();
    for (UTF16String const& t : texts) {
        mItems.push_back(Item{t, /*enabled=*/true, /*checked=*/false});
    }
    // The value is kept by position, not by text. With value 2, three new texts leave it at 2, now
    // naming the new third item; two new texts make it -1. The unknown flag is not touched.
    if (!ValidIndex(GetValue())) {
        StoreValue(-1);
    }
    UI_Invalidate();
}

void UI_Popup::RemoveAllItems() {
    SetItems({});
}

UTF16String UI_Popup::GetItemText(long index) const {
    return ValidIndex(index) ? mItems[static_cast<std::size_t>(index)].text : UTF16String();
}

// The first match wins; an empty text finds the first divider.
long UI_Popup::FindItem(UTF16String const& text) const {
    for (long i = 0; i < GetItemCount(); ++i) {
        if (mItems[static_cast<std::size_t>(i)].text == text) {
            return i;
        }
    }
    return -1;
}

bool UI_Popup::IsDivider(long index) const {
    return ValidIndex(index) && mItems[static_cast<std::size_t>(index)].text.empty();
}

// No repaint is asked for: the enabled and checked flags are read when the next menu is built, and
// the closed control shows text alone.
void UI_Popup::EnableItem(long index, bool enabled) {
    if (ValidIndex(index)) {
        mItems[static_cast<std::size_t>(index)].enabled = enabled;
    }
}

void UI_Popup::EnableAllItems() {
    for (Item& item : mItems) {
        item.enabled = true;
    }
}

bool UI_Popup::IsItemEnabled(long index) const {
    return ValidIndex(index) && mItems[static_cast<std::size_t>(index)].enabled;
}

void UI_Popup::SetItemCheckStyle(int style) {
    mCheckStyle = style;
}

void UI_Popup::CheckItem(long index, bool checked) {
    if (ValidIndex(index)) {
        mItems[static_cast<std::size_t>(index)].checked = checked;
    }
}

void UI_Popup::UncheckAllItems() {
    for (Item& item : mItems) {
        item.checked = false;
    }
}

bool UI_Popup::IsItemChecked(long index) const {
    if (!ValidIndex(index)) {
        return false;
    }
    // Under the value style the flags set by CheckItem are ignored but kept, so they count again
    // when the style goes back to kCheckStyleChecked.
    if (mCheckStyle == kCheckStyleValue) {
        return index == GetValue() && !mUnknown;
    }
    return mCheckStyle == kCheckStyleChecked && mItems[static_cast<std::size_t>(index)].checked;
}

void UI_Popup::SetValue(long value) {
    mUnknown = false;
    // The base class gets a valid index or -1: with five items, SetValue(7) stores -1.
    UI_ControlView::SetValue(ValidIndex(value) ? value : -1);
    UI_Invalidate();
}

void UI_Popup::SetValueUnknown() {
    mUnknown = true;
    UI_Invalidate();
}

UTF16String UI_Popup::GetValueText() const {
    return mUnknown ? UTF16String() : GetItemText(GetValue());
}

UTF16String UI_Popup::GetDisplayedText() const {
    return mType == kPopupTypePullDown ? mTitle : GetValueText();
}

long UI_Popup::OpenMenu() {
    if (mMenuOpen || !IsEnabled()) {
        return -1;
    }
    // The node has to outlive the menu, because mMenuOpen is written and the choice carried out
    // after the menu returns.
    ui::NodeHold keep(this);
    long chosen = 0;
    {
        // Command ids are item index + 1, so that 0 stays "nothing chosen".
        std::unique_ptr<ui::OS_Menu> menu = ui::CreateOSMenu();
        for (long i = 0; i < GetItemCount(); ++i) {
            Item const& item = mItems[static_cast<std::size_t>(i)];
            if (item.text.empty()) {
                // A divider uses up an index but gets no id: the items "A", "", "B" have ids 1,
                // none and 3, so id minus 1 is the index without a lookup table.
                menu->AppendSeparator();
            } else {
                menu->AppendItem(item.text, i + 1, item.enabled, IsItemChecked(i));
            }
        }
        mMenuOpen = true;
        UI_Invalidate();
        // The flag must be cleared on an exception too; left set, it would make each later
        // OpenMenu return -1 at its first check.
        try {
            chosen = ui::UI_DoPopupMenu(*this, *menu, UI_GetLocalRect(false), /*below=*/true);
        } catch (...) {
            mMenuOpen = false;
            throw;
        }
        mMenuOpen = false;
        UI_Invalidate();
    }
    // With nothing chosen, id 0 becomes -1, which ValidIndex refuses. The menu object is already
    // destroyed here, before the listener runs.
    long const index = chosen - 1;
    // The items are looked at again: they cannot have changed during the menu, but a chosen
    // id must still name an enabled item that is no divider.
    if (!ValidIndex(index) || IsDivider(index) || !IsItemEnabled(index)) {
        return -1;
    }
    // The value is stored before the message goes out, so the listener reads the new one. The
    // result comes from the local index, whatever the listener does to the items.
    SetValue(index);
    SendChangedMessage(ui::GetCurrentModKeys());
    return index;
}

bool UI_Popup::UI_DoMouseEvent(ui::UI_Node*, ui::MouseEvent const& event) {
    if (event.IsAction(ui::MouseEvent::kMouseDown) && event.IsButton(ui::MouseEvent::kButtonLeft)) {
        // A disabled popup still consumes the left press, but takes no focus and opens nothing.
        if (IsEnabled()) {
            if (UI_WantsKeyboardFocus()) {
                UI_GainKeyboardFocus();
            }
            OpenMenu();
        }
        return true;
    }
    return false;
}

void UI_Popup::UI_Draw(ui::Drawbot* drawbot) const {
    drawbot::SurfaceInterface* s = drawbot->GetSurface();
    RectT<float> const r = UI_GetLocalRectF(false);
    s->FillRect(r, ui::GetColor(mMenuOpen ? ui::kColorControlFacePressed : ui::kColorControlFace));
    bool const focused = UI_HasKeyboardFocus(true) && !GetSuppressFocusDrawing();
    // The half-pixel inset puts the one-pixel line on whole pixels: a control 100 wide is stroked
    // from 0.5 to 99.5.
    s->StrokeRect(
        RectT<float>(r.left + 0.5f, r.top + 0.5f, r.width - 1.0f, r.height - 1.0f),
        drawbot::PenP(ui::GetColor(focused ? ui::kColorFocusLine : ui::kColorControlOutline),
                      1.0f));
    // The arrow at the right end.
    float const ax = r.GetRight() - 10.0f;
    float const ay = r.top + r.height / 2.0f - 1.5f;
    drawbot::PathP arrow;
    arrow.MoveTo({ax - 3.5f, ay}).LineTo({ax + 3.5f, ay}).LineTo({ax, ay + 4.0f}).Close();
    s->FillPath(arrow, drawbot::BrushP(ui::GetColor(IsEnabled() ? ui::kColorPanelText
                                                                : ui::kColorDisabledText)));
    drawbot::FontP const font(UI_GetDrawSupplier(), ui::kTextStyleStandard);
    // The text ends 19 pixels before the right edge and the arrow begins 13.5 before it, which
    // leaves 5.5 between them.
    RectT<float> const box(r.left + 5.0f, r.top, r.width - 24.0f, r.height);
    s->DrawText(TruncateText(GetDisplayedText(), font, box.width, kTruncateEndEllipsis), font,
                ui::GetColor(IsEnabled() ? ui::kColorPanelText : ui::kColorDisabledText), box,
                drawbot::TextAlignment::kLeft);
    UI_Node::UI_Draw(drawbot);
}

}  // namespace moxui::controls
