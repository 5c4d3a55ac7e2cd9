/*
 * Splits a label's text into lines, cuts each to the label's width and paints them as one block.
 * Drawing and GetDisplayedLines both go through DisplayedLines, so callers see the text that is
 * painted, while GetTextWidth measures the uncut lines. Lines and font are made anew at each use,
 * so no setter has kept results to reset.
 */
#include "platform/moxui/controls/UI_StaticText.h"

#include <algorithm>

#include "platform/moxui/drawing/ThemeColors.h"

namespace moxui::controls {

UI_StaticText::UI_StaticText(UTF16String const& text, int alignment)
    : mText(text), mAlignment(alignment), mFontSize(ui::GetFontSize(ui::kTextStyleStandard)) {
    UI_SetNodeID("UI_StaticText");
}

UI_StaticText::~UI_StaticText() = default;

void UI_StaticText::SetText(UTF16String const& text) {
    // Setting the same text again causes no repaint.
    if (text != mText) {
        mText = text;
        UI_Invalidate();
    }
}
void UI_StaticText::SetAlignment(int alignment) {
    mAlignment = alignment;
    UI_Invalidate();
}
void UI_StaticText::SetTruncation(int truncation) {
    mTruncation = truncation;
    UI_Invalidate();
}
void UI_StaticText::SetFontSize(float size) {
    mFontSize = size;
    UI_Invalidate();
}
void UI_StaticText::SetMultiLine(bool multiLine) {
    mMultiLine = multiLine;
    UI_Invalidate();
}

// The size is the label's own, taken from the standard style at construction; the font name is
// looked up at each call.
drawbot::FontP UI_StaticText::MakeFont() const {
    return drawbot::FontP(UI_GetDrawSupplier(), ui::GetFontName(ui::kTextStyleStandard), mFontSize);
}

std::vector<UTF16String> UI_StaticText::Lines() const {
    std::vector<UTF16String> lines;
    if (!mMultiLine) {
        // Line feeds become spaces in a copy, so GetText still returns them and a later switch to
        // multi-line finds them.
        UTF16String line = mText;
        std::replace(line.begin(), line.end(), u'\n', u' ');
        lines.push_back(line);
        return lines;
    }
    std::size_t start = 0;
    for (;;) {
        std::size_t const end = mText.find(u'\n', start);
        // For "a\nbc" the first pass takes one character from 0 and the second takes the rest from
        // 2. The result has at least one line: an empty text gives one empty line, and a line feed
        // at the end adds one.
        lines.push_back(mText.substr(start, end == UTF16String::npos ? end : end - start));
        if (end == UTF16String::npos) {
            return lines;
        }
        start = end + 1;
    }
}

float UI_StaticText::GetTextWidth() const {
    drawbot::FontP const font = MakeFont();
    float width = 0.0f;
    for (UTF16String const& line : Lines()) {
        width = std::max(width, font.GetTextWidth(line));
    }
    return width;
}

std::vector<UTF16String> UI_StaticText::GetDisplayedLines() const {
    return DisplayedLines(MakeFont());
}

std::vector<UTF16String> UI_StaticText::DisplayedLines(drawbot::FontP const& font) const {
    std::vector<UTF16String> lines = Lines();
    for (UTF16String& line : lines) {
        line = TruncateText(line, font, UI_GetLocalRectF(false).width, mTruncation);
    }
    return lines;
}

void UI_StaticText::UI_Draw(ui::Drawbot* drawbot) const {
    if (!mText.empty()) {
        drawbot::FontP const font = MakeFont();
        RectT<float> const r = UI_GetLocalRectF(false);
        std::vector<UTF16String> const lines = DisplayedLines(font);
        // One sample with a tall letter and a descender gives each line the same height, whatever
        // it contains.
        float const lineHeight = font.MeasureText(u"Ag").y;
        float const total = lineHeight * static_cast<float>(lines.size());
        // Three lines of 12 in a label 50 high make a block of 36, which starts at 0, 7 or 14 by
        // alignment. A block taller than the label starts above its top when centred or
        // bottom-aligned.
        float top = r.top;
        if (mAlignment == kAlignCenter) {
            top = r.top + (r.height - total) / 2.0f;
        } else if (mAlignment == kAlignRightBottom) {
            top = r.GetBottom() - total;
        }
        // This overrides the choice above, so for a single-line label the alignment acts only
        // horizontally.
        if (!mMultiLine) {
            top = r.top + (r.height - total) / 2.0f;  // one line sits in the middle
        }
        auto const h = mAlignment == kAlignCenter        ? drawbot::TextAlignment::kCenter
                       : mAlignment == kAlignRightBottom ? drawbot::TextAlignment::kRight
                                                         : drawbot::TextAlignment::kLeft;
        drawbot::ColorRGBA const color =
            ui::GetColor(IsEnabled() ? mColor : ui::kColorDisabledText);
        for (UTF16String const& line : lines) {
            drawbot->GetSurface()->DrawText(line, font, color,
                                            RectT<float>(r.left, top, r.width, lineHeight), h);
            top += lineHeight;
        }
    }
    UI_Node::UI_Draw(drawbot);
}

}  // namespace moxui::controls
