#pragma once

// A label. Alignment places the text in its rectangle: 0 kAlignLeftTop (left, and at the top
// of a multi-line label), 1 kAlignCenter, 2 kAlignRightBottom. Lines that do not fit are cut
// as the truncation says (TextTruncation.h). Multi-line labels break at line feeds.
#include "platform/moxui/controls/TextTruncation.h"
#include "platform/moxui/controls/UI_ControlView.h"
#include "platform/moxui/drawing/ThemeColors.h"

namespace moxui::controls {

enum StaticTextAlignment { kAlignLeftTop = 0, kAlignCenter = 1, kAlignRightBottom = 2 };

class UI_StaticText : public UI_ControlView {
public:
    UI_StaticText(UTF16String const& text = UTF16String(), int alignment = kAlignLeftTop);

    void SetText(UTF16String const& text);
    UTF16String const& GetText() const { return mText; }
    void SetAlignment(int alignment);
    int GetAlignment() const { return mAlignment; }
    void SetTruncation(int truncation);
    int GetTruncation() const { return mTruncation; }
    void SetFontSize(float size);
    float GetFontSize() const { return mFontSize; }
    void SetMultiLine(bool multiLine);
    bool IsMultiLine() const { return mMultiLine; }
    void SetTextColor(int themeColor) { mColor = themeColor; }

    // The width of the whole text (the widest line) in the label's font, in pixels.
    float GetTextWidth() const;
    // The text of each line as it is drawn in the current width.
    std::vector<UTF16String> GetDisplayedLines() const;

    void UI_Draw(ui::Drawbot* drawbot) const override;

protected:
    ~UI_StaticText() override;

private:
    drawbot::FontP MakeFont() const;
    std::vector<UTF16String> Lines() const;
    std::vector<UTF16String> DisplayedLines(drawbot::FontP const& font) const;

    UTF16String mText;
    int mAlignment;
    int mTruncation = kTruncateEndEllipsis;
    float mFontSize;
    bool mMultiLine = false;
    int mColor = ui::kColorPanelText;
};

}  // namespace moxui::controls
