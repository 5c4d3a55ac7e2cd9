/*
 * Edits UTF-16 text in a field of one or several lines, with caret, selection, scrolling and
 * drawing. Its state is the text, the offsets mAnchor and mCaret (equal when nothing is selected)
 * and two scroll offsets; line starts and widths are computed from these on demand. Keys and mouse
 * act through MoveCaret, ReplaceSelection and DeleteSelection, and user edits finish in
 * UserChanged, which sends the change message. SetValue and AppendText change the text without
 * that message.
 */
#include "platform/moxui/controls/UI_TextEdit.h"

#include <algorithm>
#include <cmath>

#include "platform/moxui/drawing/ThemeColors.h"
#include "platform/moxui/manager/UI_NodeManager.h"

namespace moxui::controls {

namespace {
// Applied left and right in every field, but above and below the text only in a multi-line one.
constexpr float kPadding = 3.0f;
constexpr float kScrollBarWidth = 8.0f;
}  // namespace

// Extends the selection while the button is held after a press in the field.
class UI_TextEdit::SelectionCapture : public ui::InputCapture {
public:
    SelectionCapture(UI_TextEdit* edit, ui::MouseEvent const& press)
        : InputCapture(edit, press), mEdit(edit) {}
    bool DoMouseEvent(ui::MouseEvent const& event) override {
        if (event.IsAction(ui::MouseEvent::kMouseMove) ||
            event.IsAction(ui::MouseEvent::kMouseUp)) {
            // The release moves the caret too, so the selection ends where the button came up even
            // if no move event came just before.
            mEdit->MoveCaret(mEdit->PositionFromPoint(event.GetPosition()), /*extend=*/true);
        }
        if (event.IsAction(ui::MouseEvent::kMouseUp)) {
            ui::UI_NodeManager::Get()->EndInputCapture(true);
        }
        return true;
    }

private:
    // Keeps the field alive for as long as the capture can call it.
    boost::intrusive_ptr<UI_TextEdit> mEdit;
};

UI_TextEdit::UI_TextEdit(unsigned long flags, int alignment)
    : mFlags(flags), mAlignment(alignment) {
    UI_SetNodeID("UI_TextEdit");
    SetWantsFocus((flags & kTextEditWantsFocus) != 0);
}

UI_TextEdit::~UI_TextEdit() = default;

void UI_TextEdit::SetReadOnly(bool readOnly) {
    // Touches only the read-only bit. A read-only field still takes the caret, selection and
    // scrolling; only edits are refused.
    mFlags = readOnly ? (mFlags | kTextEditReadOnly) : (mFlags & ~kTextEditReadOnly);
}

void UI_TextEdit::SetTextStyle(int textStyle) {
    mTextStyle = textStyle;
    UI_Invalidate();
}

// Gives mText one form of line break, which LineStarts relies on. "a", CR, LF, "b" becomes "a",
// LF, "b" in a multi-line field and "a b" in a single-line one; a CR alone counts as a break too.
UTF16String UI_TextEdit::Normalize(UTF16String const& text) const {
    UTF16String out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char16_t c = text[i];
        if (c == u'\r') {
            if (i + 1 < text.size() && text[i + 1] == u'\n') {
                continue;  // the LF that follows stands for both
            }
            c = u'\n';
        }
        if (c == u'\n' && !IsMultiLine()) {
            c = u' ';
        }
        out.push_back(c);
    }
    return out;
}

void UI_TextEdit::SetValue(UTF16String const& text) {
    mText = Normalize(text);
    // Both offsets must be reset with the text, as the old ones could lie past its new end. The
    // caret goes to the end, so a long text is then scrolled to show its end.
    mCaret = mAnchor = mText.size();
    mScrollY = 0.0f;
    mScrollX = 0.0f;
    EnsureCaretVisible();
    UI_Invalidate();
}

// Caret, selection and scroll position stay as they are; they remain valid because the text only
// grows. A caller that wants to follow the new text calls ScrollToEnd.
void UI_TextEdit::AppendText(UTF16String const& text) {
    mText += Normalize(text);
    UI_Invalidate();
}

void UI_TextEdit::ScrollToEnd() {
    mScrollY = MaxScroll();
    UI_Invalidate();
}

// Offsets past the end are cut to it. The anchor may lie after the caret, and it is the caret that
// is scrolled into view.
void UI_TextEdit::SetSelection(std::size_t anchor, std::size_t caret) {
    mAnchor = std::min(anchor, mText.size());
    mCaret = std::min(caret, mText.size());
    EnsureCaretVisible();
    UI_Invalidate();
}

UTF16String UI_TextEdit::GetSelectedText() const {
    std::size_t const a = std::min(mAnchor, mCaret);
    std::size_t const b = std::max(mAnchor, mCaret);
    return mText.substr(a, b - a);
}

drawbot::FontP UI_TextEdit::MakeFont() const {
    return drawbot::FontP(UI_GetDrawSupplier(), mTextStyle);
}

float UI_TextEdit::LineHeight() const {
    // Measured on a sample with a tall letter and a descender, and rounded up so that rows fall on
    // whole units.
    return std::ceil(MakeFont().MeasureText(u"Ag").y);
}

// A multi-line field of 100 by 60 with a scroll bar leaves 100 - 6 - 8 = 86 by 60 - 6 = 54. Fields
// smaller than their padding give 0, not a negative size.
RectT<float> UI_TextEdit::TextArea() const {
    RectT<float> const r = UI_GetLocalRectF(false);
    float const right = (mFlags & kTextEditScrollBar) ? kScrollBarWidth : 0.0f;
    return RectT<float>(r.left + kPadding, r.top + (IsMultiLine() ? kPadding : 0.0f),
                        std::max(0.0f, r.width - 2 * kPadding - right),
                        std::max(0.0f, r.height - (IsMultiLine() ? 2 * kPadding : 0.0f)));
}

// Holds at least the entry 0, even for empty text. "ab", LF, "cd", LF gives 0, 3, 6: a break at
// the end opens an empty last line.
std::vector<std::size_t> UI_TextEdit::LineStarts() const {
    std::vector<std::size_t> starts{0};
    for (std::size_t i = 0; i < mText.size(); ++i) {
        if (mText[i] == u'\n') {
            starts.push_back(i + 1);
        }
    }
    return starts;
}

std::size_t UI_TextEdit::LineOf(std::size_t position) const {
    std::vector<std::size_t> const starts = LineStarts();
    auto it = std::upper_bound(starts.begin(), starts.end(), position);
    return static_cast<std::size_t>(it - starts.begin()) - 1;
}

// The offset of the line's LF, or the end of the text for the last line, so the break is not part
// of the line.
std::size_t UI_TextEdit::LineEnd(std::vector<std::size_t> const& starts, std::size_t line) const {
    return line + 1 < starts.size() ? starts[line + 1] - 1 : mText.size();
}

UTF16String UI_TextEdit::LineText(std::vector<std::size_t> const& starts, std::size_t line) const {
    if (line >= starts.size()) {
        return UTF16String();
    }
    return mText.substr(starts[line], LineEnd(starts, line) - starts[line]);
}

// Alignment applies to single-line fields only. The result ignores scrolling; callers subtract
// mScrollX themselves.
float UI_TextEdit::LineX(std::size_t line) const {
    RectT<float> const area = TextArea();
    if (IsMultiLine() || mAlignment == 0) {
        return area.left;
    }
    float const w = MakeFont().GetTextWidth(LineText(LineStarts(), line));
    return mAlignment == 1 ? area.left + (area.width - w) / 2.0f : area.GetRight() - w;
}

// The line's left edge plus the width of the text between the line's start and the position,
// before scrolling.
float UI_TextEdit::CaretX(std::size_t position) const {
    std::size_t const line = LineOf(position);
    std::size_t const start = LineStarts()[line];
    return LineX(line) + MakeFont().GetTextWidth(mText.substr(start, position - start));
}

float UI_TextEdit::MaxScroll() const {
    if (!IsMultiLine()) {
        return 0.0f;
    }
    // Ten lines of 16 in an area 54 high can scroll by 160 - 54 = 106; text that fits gives 0.
    float const content = LineHeight() * static_cast<float>(GetLineCount());
    return std::max(0.0f, content - TextArea().height);
}

bool UI_TextEdit::InsidePair(std::size_t position) const {
    return moxcore::SplitsSurrogatePair(mText, position);
}

// Steps over both halves of a surrogate pair, so the caret does not stop inside a character. With
// "a" followed by a pair, going back from 3 reaches 2, which is inside the pair, and so returns 1.
std::size_t UI_TextEdit::PreviousPosition(std::size_t position) const {
    if (position == 0) {
        return 0;
    }
    --position;
    return InsidePair(position) ? position - 1 : position;
}

std::size_t UI_TextEdit::NextPosition(std::size_t position) const {
    if (position >= mText.size()) {
        return mText.size();
    }
    ++position;
    // The mirror case: from 1 in the same text, 2 is inside the pair, so the result is 3.
    return InsidePair(position) ? position + 1 : position;
}

std::size_t UI_TextEdit::PositionFromPoint(PointT<float> const& point) const {
    std::vector<std::size_t> const starts = LineStarts();
    std::size_t line = 0;
    if (IsMultiLine()) {
        // With area top 3, scroll 32 and line height 16, y = 40 gives 69 / 16, so row 4. Points
        // above the text take the first line and points below it the last.
        float const row = std::floor((point.y - TextArea().top + mScrollY) / LineHeight());
        line = row <= 0.0f ? 0 : std::min(static_cast<std::size_t>(row), starts.size() - 1);
    }
    UTF16String const text = LineText(starts, line);
    drawbot::FontP const font = MakeFont();
    float const x = point.x + mScrollX - LineX(line);
    std::size_t best = 0;
    float bestDistance = std::fabs(x);
    // Compares the width of each prefix with x and keeps the nearest. Position 0 is the starting
    // candidate, and the strict comparison lets the earlier position win a tie.
    for (std::size_t k = 1; k <= text.size(); ++k) {
        if (InsidePair(starts[line] + k)) {
            continue;
        }
        float const d = std::fabs(font.GetTextWidth(text.substr(0, k)) - x);
        if (d < bestDistance) {
            best = k;
            bestDistance = d;
        }
    }
    return starts[line] + best;
}

void UI_TextEdit::EnsureCaretVisible() {
    RectT<float> const area = TextArea();
    // A field without room has nothing to scroll to; the scroll offsets are left alone.
    if (area.IsEmpty()) {
        return;
    }
    if (IsMultiLine()) {
        float const lh = LineHeight();
        float const top = lh * static_cast<float>(LineOf(mCaret));
        if (top < mScrollY) {
            mScrollY = top;
        } else if (top + lh > mScrollY + area.height) {
            mScrollY = std::min(MaxScroll(), top + lh - area.height);
        }
    } else {
        float const x = CaretX(mCaret) - area.left;
        // One unit is kept free for the caret at the right edge: x = 120 in an area of 86 scrolls
        // by 120 - 86 + 1 = 35.
        if (x - mScrollX > area.width - 1.0f) {
            mScrollX = x - area.width + 1.0f;
        } else if (x < mScrollX) {
            mScrollX = x;
        }
        mScrollX = std::max(0.0f, mScrollX);
    }
}

// With `extend` the anchor stays, so the range between it and the new caret becomes the selection;
// without it the selection collapses.
void UI_TextEdit::MoveCaret(std::size_t position, bool extend) {
    mCaret = std::min(position, mText.size());
    if (!extend) {
        mAnchor = mCaret;
    }
    EnsureCaretVisible();
    UI_Invalidate();
}

// Returns whether text was removed, so that the caller reports a change only when there was one.
// Both offsets end at the start of the removed range.
bool UI_TextEdit::DeleteSelection() {
    if (mAnchor == mCaret) {
        return false;
    }
    std::size_t const a = std::min(mAnchor, mCaret);
    mText.erase(a, std::max(mAnchor, mCaret) - a);
    mCaret = mAnchor = a;
    return true;
}

// Leaves scrolling, repainting and the change message to UserChanged, which the caller must run
// afterwards.
void UI_TextEdit::ReplaceSelection(UTF16String const& text) {
    DeleteSelection();
    UTF16String const clean = Normalize(text);
    // DeleteSelection has moved the caret to the start of the old selection, so this is the right
    // place with or without one.
    mText.insert(mCaret, clean);
    mCaret += clean.size();
    mAnchor = mCaret;
}

void UI_TextEdit::UserChanged() {
    EnsureCaretVisible();
    UI_Invalidate();
    SendChangedMessage(ui::GetCurrentModKeys());
}

bool UI_TextEdit::UI_WantsKeyboardFocus() const {
    return UI_ControlView::UI_WantsKeyboardFocus();
}

// Character events insert text; key events move the caret or delete. The return value says whether
// the key was used, and a read-only field still claims the editing keys while changing nothing.
bool UI_TextEdit::UI_DoKeyboardEvent(ui::UI_Node*, ui::KeyboardEvent const& event) {
    using ui::KeyboardCode;
    if (!IsEnabled() || event.IsActionKeyUp()) {
        return false;
    }
    bool const editable = !IsReadOnly();
    if (event.IsActionChar()) {
        char16_t const c = event.GetCharacter();
        if (c == u'\r' || c == u'\n') {
            if (!IsMultiLine()) {
                // Enter has no use in a single-line field and is left to other handlers.
                return false;
            }
            if (editable) {
                ReplaceSelection(u"\n");
                UserChanged();
            }
            return true;
        }
        if (c < 0x20 || c == 0x7F) {
            return false;  // control characters (Tab, Escape, Ctrl combinations)
        }
        if (editable) {
            // An event carries one UTF-16 unit. The two halves of a pair end up side by side,
            // because the caret moves past the first before the second is inserted.
            ReplaceSelection(UTF16String(1, c));
            UserChanged();
        }
        return true;
    }
    bool const shift = event.GetModKey().HasAny(ui::kModShift);
    bool const control = event.GetModKey().HasAny(ui::kModControl);
    std::vector<std::size_t> const starts = LineStarts();
    std::size_t const line = LineOf(mCaret);
    switch (event.GetKeyboardCode()) {
        case KeyboardCode::kKeyLeft:
            // Without Shift, an arrow key first collapses a selection to its end on that side,
            // with no further step.
            if (!shift && mAnchor != mCaret) {
                MoveCaret(std::min(mAnchor, mCaret), /*extend=*/false);
            } else {
                MoveCaret(PreviousPosition(mCaret), shift);
            }
            return true;
        case KeyboardCode::kKeyRight:
            if (!shift && mAnchor != mCaret) {
                MoveCaret(std::max(mAnchor, mCaret), /*extend=*/false);
            } else {
                MoveCaret(NextPosition(mCaret), shift);
            }
            return true;
        case KeyboardCode::kKeyHome:
            // Control widens Home and End from the current line to the whole text.
            MoveCaret(control ? 0 : starts[line], shift);
            return true;
        case KeyboardCode::kKeyEnd:
            MoveCaret(control ? mText.size() : LineEnd(starts, line), shift);
            return true;
        case KeyboardCode::kKeyUp:
        case KeyboardCode::kKeyDown: {
            if (!IsMultiLine()) {
                return false;
            }
            bool const up = event.CompareCode(KeyboardCode::kKeyUp);
            // With no line to go to, Up moves to the start of the text and Down to its end.
            if ((up && line == 0) || (!up && line + 1 >= starts.size())) {
                MoveCaret(up ? 0 : mText.size(), shift);
                return true;
            }
            float const lh = LineHeight();
            float const y = TextArea().top + lh * static_cast<float>(up ? line - 1 : line + 1) -
                            mScrollY + lh / 2.0f;
            MoveCaret(PositionFromPoint(PointT<float>(CaretX(mCaret) - mScrollX, y)), shift);
            return true;
        }
        case KeyboardCode::kKeyBackspace:
        case KeyboardCode::kKeyDelete:
            if (editable) {
                // Without a selection the character before (after) the caret is removed.
                if (mAnchor == mCaret) {
                    // Selects the one character so that DeleteSelection can remove it, a surrogate
                    // pair as a whole.
                    mAnchor = event.CompareCode(KeyboardCode::kKeyBackspace)
                                  ? PreviousPosition(mCaret)
                                  : NextPosition(mCaret);
                }
                // Backspace at the start or Delete at the end leaves the selection empty, and then
                // no change message is sent.
                if (DeleteSelection()) {
                    UserChanged();
                }
            }
            return true;
        default:
            break;
    }
    if (control && event.CompareCode(KeyboardCode::kKeyA)) {
        SelectAll();
        return true;
    }
    return false;
}

bool UI_TextEdit::UI_DoMouseEvent(ui::UI_Node*, ui::MouseEvent const& event) {
    if (!IsEnabled()) {
        return false;
    }
    if (event.IsAction(ui::MouseEvent::kMouseWheel) && IsMultiLine()) {
        // Three lines for each wheel event; only the sign of the delta counts, and a positive one
        // scrolls towards the start.
        float const step = 3.0f * LineHeight() * (event.GetWheelDelta() > 0 ? -1.0f : 1.0f);
        mScrollY = std::clamp(mScrollY + step, 0.0f, MaxScroll());
        UI_Invalidate();
        return true;
    }
    if (!event.IsAction(ui::MouseEvent::kMouseDown) ||
        !event.IsButton(ui::MouseEvent::kButtonLeft)) {
        return false;
    }
    if (!UI_HasKeyboardFocus(true) && UI_WantsKeyboardFocus()) {
        UI_GainKeyboardFocus();
    }
    if (event.GetClickCount() >= 2) {
        SelectAll();
        // Returns before a capture is begun; otherwise the release would move the caret and undo
        // the full selection.
        return true;
    }
    // With Shift the old anchor stays, so the click extends the selection to the pointer.
    MoveCaret(PositionFromPoint(event.GetPosition()), event.GetModKey().HasAny(ui::kModShift));
    ui::UI_NodeManager::Get()->BeginInputCapture(new SelectionCapture(this, event));
    return true;
}

bool UI_TextEdit::UI_DoCursor(ui::UI_Node*, PointT<float> const&, ui::ModifierFlags) {
    if (ui::ResourceManager* resources = ui::UI_NodeManager::Get()->GetResourceManager()) {
        resources->SetCursor(ui::kCursorText);
        return true;
    }
    return false;
}

void UI_TextEdit::UI_SizeChanged(RectT<float> const& bounds) {
    // A taller field can scroll less; without the limit, empty space would stay below the last
    // line.
    mScrollY = std::min(mScrollY, MaxScroll());
    UI_ControlView::UI_SizeChanged(bounds);
}

void UI_TextEdit::UI_Draw(ui::Drawbot* drawbot) const {
    drawbot::SurfaceInterface* s = drawbot->GetSurface();
    RectT<float> const r = UI_GetLocalRectF(false);
    bool const focused = UI_HasKeyboardFocus(true);
    s->FillRect(r, ui::GetColor(ui::kColorEditBackground));
    // The half-unit inset puts the one-unit outline on whole pixels inside the field.
    s->StrokeRect(RectT<float>(r.left + 0.5f, r.top + 0.5f, r.width - 1.0f, r.height - 1.0f),
                  drawbot::PenP(ui::GetColor(focused && !GetSuppressFocusDrawing()
                                                 ? ui::kColorFocusLine
                                                 : ui::kColorControlOutline)));
    RectT<float> const area = TextArea();
    drawbot::FontP const font = MakeFont();
    float const lh = LineHeight();
    std::vector<std::size_t> const starts = LineStarts();
    std::size_t const selA = std::min(mAnchor, mCaret);
    std::size_t const selB = std::max(mAnchor, mCaret);
    std::size_t const caretLine = LineOf(mCaret);
    drawbot::ColorRGBA const textColor =
        ui::GetColor(IsEnabled() ? ui::kColorPanelText : ui::kColorDisabledText);
    s->PushState();
    s->ClipRect(area);
    for (std::size_t line = 0; line < starts.size(); ++line) {
        // Single-line text is centred vertically, which is why TextArea gives it no padding above
        // and below.
        float const top = IsMultiLine() ? area.top + lh * static_cast<float>(line) - mScrollY
                                        : area.top + (area.height - lh) / 2.0f;
        // Lines wholly above or below the area are skipped before their text is measured.
        if (top + lh < area.top || top > area.GetBottom()) {
            continue;
        }
        UTF16String const text = LineText(starts, line);
        float const x = LineX(line) - mScrollX;
        RectT<float> const box(x, top, font.GetTextWidth(text) + 2.0f, lh);
        s->DrawText(text, font, textColor, box, drawbot::TextAlignment::kLeft);
        // The selected part of this line, redrawn in the selection colours.
        std::size_t const start = starts[line];
        std::size_t const end = start + text.size();
        std::size_t const a = std::max(selA, start);
        std::size_t const b = std::min(selB, end);
        if (selA != selB && a <= b && selA <= end && selB >= start) {
            float const x1 = x + font.GetTextWidth(text.substr(0, a - start));
            float x2 = x + font.GetTextWidth(text.substr(0, b - start));
            if (selB > end && line + 1 < starts.size()) {
                x2 += 4.0f;  // the line end is selected too
            }
            // An empty line inside the selection has width only through the 4 units added above,
            // and so still shows.
            if (x2 > x1) {
                RectT<float> const sel(x1, top, x2 - x1, lh);
                s->FillRect(sel, ui::GetColor(ui::kColorSelectionBackground));
                s->PushState();
                s->ClipRect(sel);
                // Drawn in the same box as before and clipped to the selection, so that the
                // letters stay exactly in place.
                s->DrawText(text, font, ui::GetColor(ui::kColorSelectionText), box,
                            drawbot::TextAlignment::kLeft);
                s->PopState();
            }
        }
        if (focused && caretLine == line) {
            // Rounded down so that the bar, one unit wide, covers a whole pixel column.
            float const cx = std::floor(CaretX(mCaret) - mScrollX) + 0.5f;
            s->FillRect(RectT<float>(cx - 0.5f, top + 1.0f, 1.0f, lh - 2.0f), textColor);
        }
    }
    s->PopState();
    // No thumb when everything fits; this also keeps the division by MaxScroll() below from
    // dividing by zero.
    if ((mFlags & kTextEditScrollBar) && MaxScroll() > 0.0f) {
        float const content = lh * static_cast<float>(starts.size());
        float const track = r.height - 2 * kPadding;
        // The thumb's share of the track is the visible share of the text, but at least 10 units.
        // With track and area 54 and content 160 it is about 18, and halfway through the scroll
        // range it sits in the middle of the track.
        float const thumb = std::max(10.0f, track * area.height / content);
        float const y = r.top + kPadding + (track - thumb) * (mScrollY / MaxScroll());
        s->FillRect(
            RectT<float>(r.GetRight() - kScrollBarWidth - 1.0f, y, kScrollBarWidth - 2.0f, thumb),
            ui::GetColor(ui::kColorControlOutline));
    }
    UI_Node::UI_Draw(drawbot);
}

}  // namespace moxui::controls
