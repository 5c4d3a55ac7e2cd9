#pragma once

// A push button with a text. Text alignment: 0 left, 1 centre, 2 right; the indent moves the
// text away from the aligned edge. With the default appearance the button is drawn as the
// dialog's default button (a heavier outline, stroke size 2).
#include "platform/moxui/controls/UI_Button.h"

namespace moxui::controls {

class UI_TextButton : public UI_Button {
public:
    explicit UI_TextButton(UTF16String const& text = UTF16String());

    void SetText(UTF16String const& text);
    UTF16String const& GetText() const { return mText; }
    void SetTextAlignment(int alignment) { mTextAlignment = alignment; }
    int GetTextAlignment() const { return mTextAlignment; }
    void SetTextIndent(float indent) { mTextIndent = indent; }
    float GetTextIndent() const { return mTextIndent; }
    void SetCornerRadius(float radius) { mCornerRadius = radius; }
    float GetCornerRadius() const { return mCornerRadius; }
    void SetStrokeSizes(float normal, float defaultAppearance) {
        mStrokeSize1 = normal;
        mStrokeSize2 = defaultAppearance;
    }
    void SetDefaultAppearance(bool isDefault) { mDefaultAppearance = isDefault; }
    bool GetDefaultAppearance() const { return mDefaultAppearance; }

    void UI_Draw(ui::Drawbot* drawbot) const override;

protected:
    ~UI_TextButton() override;

private:
    UTF16String mText;
    int mTextAlignment = 1;
    float mTextIndent = 0.0f;
    float mCornerRadius = 3.0f;
    float mStrokeSize1 = 1.0f;
    float mStrokeSize2 = 2.0f;
    bool mDefaultAppearance = false;
};

}  // namespace moxui::controls
