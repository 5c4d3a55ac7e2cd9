/*
 * Draws a button face and, over it, one line of text fitted to the room left by the alignment and
 * indent. SetText repaints by itself; the inline setters for alignment, indent, radius and strokes
 * only store their value.
 */
#include "platform/moxui/controls/UI_TextButton.h"

#include "platform/moxui/controls/TextTruncation.h"
#include "platform/moxui/drawing/ThemeColors.h"

namespace moxui::controls {

UI_TextButton::UI_TextButton(UTF16String const& text) : mText(text) {
    UI_SetNodeID("UI_TextButton");
}

UI_TextButton::~UI_TextButton() = default;

void UI_TextButton::SetText(UTF16String const& text) {
    mText = text;
    UI_Invalidate();
}

void UI_TextButton::UI_Draw(ui::Drawbot* drawbot) const {
    DrawFace(drawbot, mCornerRadius, mDefaultAppearance ? mStrokeSize2 : mStrokeSize1);
    RectT<float> box = UI_GetLocalRectF(false);
    PointT<float> const offset = GetCurrentContentOffset();
    box = box.Offset(offset.x, offset.y);
    auto alignment = drawbot::TextAlignment::kCenter;
    if (mTextAlignment == 0) {
        alignment = drawbot::TextAlignment::kLeft;
        // Left and right alignment keep 4 units besides the indent: with indent 10, a box 100 wide
        // starts 14 further in and is 86 wide.
        box.left += mTextIndent + 4.0f;
        box.width -= mTextIndent + 4.0f;
    } else if (mTextAlignment == 2) {
        alignment = drawbot::TextAlignment::kRight;
        box.width -= mTextIndent + 4.0f;
    } else {
        // The width stays, so the centre itself moves right by the indent.
        box.left += mTextIndent;
    }
    drawbot::FontP const font(UI_GetDrawSupplier(), ui::kTextStyleStandard);
    drawbot->GetSurface()->DrawText(
        TruncateText(mText, font, box.width, kTruncateEndEllipsis), font,
        ui::GetColor(IsEnabled() ? ui::kColorPanelText : ui::kColorDisabledText), box, alignment);
    UI_Node::UI_Draw(drawbot);
}

}  // namespace moxui::controls
