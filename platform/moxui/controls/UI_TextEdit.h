#pragma once

// An editable text field with a caret and a selection.
//
// Construction flags (bits, combined):
//   0x01 kTextEditSingleLine  one line: line feeds typed or set become spaces; Return and Enter
//                             are left to the owner (they are not consumed)
//   0x02 kTextEditMultiLine   several lines: Return inserts a line feed, Up and Down move
//                             between lines, the wheel scrolls
//   0x04 kTextEditReadOnly    the caret moves and text can be selected, nothing is changed
//   0x08 kTextEditScrollBar   a vertical scroll indicator along the right edge
//   0x10 kTextEditWantsFocus  the field takes the keyboard focus when clicked or tabbed to
// So 17 (0x11) is the usual one-line input field. Without 0x02 the field is single-line.
// Text alignment (single-line fields): 0 left, 1 centre, 2 right.
//
// Line ends: CR LF and lone CR become LF as text comes in (SetValue, AppendText, typing), so
// GetValue returns LF line ends.
//
// Keys: characters insert (replacing the selection); Backspace and Delete remove; Left, Right,
// Home and End move (with Shift they extend the selection); Ctrl+A selects everything. Tab is
// not consumed, so it moves the focus. Key-up events are never consumed: a derived field sees
// every key first through its own UI_DoKeyboardEvent and calls this one for the rest.
// Every change the user makes tells the listener (NotifyWhenChanged).
#include "platform/moxui/controls/UI_ControlView.h"
#include "platform/moxui/drawing/FontP.h"

namespace moxui::controls {

constexpr unsigned long kTextEditSingleLine = 0x01;
constexpr unsigned long kTextEditMultiLine = 0x02;
constexpr unsigned long kTextEditReadOnly = 0x04;
constexpr unsigned long kTextEditScrollBar = 0x08;
constexpr unsigned long kTextEditWantsFocus = 0x10;

class UI_TextEdit : public UI_ControlView {
public:
    explicit UI_TextEdit(unsigned long flags = kTextEditSingleLine | kTextEditWantsFocus,
                         int alignment = 0);

    unsigned long GetFlags() const { return mFlags; }
    bool IsMultiLine() const { return (mFlags & kTextEditMultiLine) != 0; }
    bool IsReadOnly() const { return (mFlags & kTextEditReadOnly) != 0; }
    void SetReadOnly(bool readOnly);
    int GetAlignment() const { return mAlignment; }
    void SetTextStyle(int textStyle);

    // The whole text; setting it puts the caret at the end and sends no message.
    void SetValue(UTF16String const& text);
    UTF16String const& GetValue() const { return mText; }
    // Adds text at the end (the caret and selection stay where they are).
    void AppendText(UTF16String const& text);
    // Scrolls so that the last line is in view.
    void ScrollToEnd();

    // Caret and selection, as positions in the text (0 to its length).
    std::size_t GetCaret() const { return mCaret; }
    void SetSelection(std::size_t anchor, std::size_t caret);
    void SelectAll() { SetSelection(0, mText.size()); }
    UTF16String GetSelectedText() const;
    // The first visible pixel row of the text (multi-line scrolling).
    float GetScrollOffset() const { return mScrollY; }
    // The text position nearest to a point in the field's coordinates.
    std::size_t PositionFromPoint(PointT<float> const& point) const;
    // Number of lines of the text.
    std::size_t GetLineCount() const { return LineStarts().size(); }

    bool UI_WantsKeyboardFocus() const override;
    bool UI_DoKeyboardEvent(ui::UI_Node* target, ui::KeyboardEvent const& event) override;
    bool UI_DoMouseEvent(ui::UI_Node* target, ui::MouseEvent const& event) override;
    bool UI_DoCursor(ui::UI_Node* target, PointT<float> const& point,
                     ui::ModifierFlags mods) override;
    void UI_Draw(ui::Drawbot* drawbot) const override;
    void UI_SizeChanged(RectT<float> const& bounds) override;

protected:
    ~UI_TextEdit() override;

private:
    class SelectionCapture;
    friend class SelectionCapture;

    UTF16String Normalize(UTF16String const& text) const;
    drawbot::FontP MakeFont() const;
    float LineHeight() const;
    RectT<float> TextArea() const;
    std::vector<std::size_t> LineStarts() const;
    std::size_t LineOf(std::size_t position) const;
    // Where the line's text ends (before its line feed), and the text itself.
    std::size_t LineEnd(std::vector<std::size_t> const& starts, std::size_t line) const;
    UTF16String LineText(std::vector<std::size_t> const& starts, std::size_t line) const;
    float LineX(std::size_t line) const;  // where the line's text starts, before scrolling
    float CaretX(std::size_t position) const;
    float MaxScroll() const;
    // Positions never fall between the two units of a surrogate pair: the caret steps over
    // the pair, and deleting removes it whole.
    bool InsidePair(std::size_t position) const;
    std::size_t PreviousPosition(std::size_t position) const;
    std::size_t NextPosition(std::size_t position) const;
    void EnsureCaretVisible();
    void MoveCaret(std::size_t position, bool extend);
    void ReplaceSelection(UTF16String const& text);
    bool DeleteSelection();
    void UserChanged();

    UTF16String mText;
    std::size_t mCaret = 0;
    std::size_t mAnchor = 0;
    unsigned long mFlags;
    int mAlignment;
    int mTextStyle = ui::kTextStyleStandard;
    float mScrollY = 0.0f;
    float mScrollX = 0.0f;
};

}  // namespace moxui::controls
