#pragma once

// A font: a family name and a pixel size, able to measure text. Made through a drawing
// supplier. Text styles name the toolkit's standard fonts (GetFontName, GetFontSize).
#include <memory>

#include "platform/moxcore/Geometry.h"
#include "platform/moxcore/Strings.h"

namespace moxui::drawbot {

class SupplierInterface;

class FontInterface {
public:
    virtual ~FontInterface() = default;
    virtual moxcore::UTF8String const& GetName() const = 0;
    virtual float GetSize() const = 0;
    // Width and height of `text` laid out on one line (several for text with line breaks).
    virtual moxcore::PointT<float> MeasureText(moxcore::UTF16String const& text) const = 0;
};

class FontP {
public:
    FontP() = default;
    FontP(SupplierInterface const* supplier, moxcore::UTF8String const& name, float size);
    // The font of a text style.
    FontP(SupplierInterface const* supplier, int textStyle);

    bool IsValid() const { return mFont != nullptr; }
    moxcore::UTF8String GetName() const;
    float GetSize() const;
    moxcore::PointT<float> MeasureText(moxcore::UTF16String const& text) const;
    float GetTextWidth(moxcore::UTF16String const& text) const { return MeasureText(text).x; }

    FontInterface const* GetInterface() const { return mFont.get(); }

private:
    std::shared_ptr<FontInterface const> mFont;
};

}  // namespace moxui::drawbot

namespace moxui::ui {

// Text styles: 0 the standard control and dialog text, 1 small text (tool tips, tab labels),
// 2 bold standard text (titles), 3 fixed-width text (console output).
constexpr int kTextStyleStandard = 0;
constexpr int kTextStyleSmall = 1;
constexpr int kTextStyleBold = 2;
constexpr int kTextStyleFixed = 3;

// The font family of a text style ("DejaVu Sans" for style 0); unknown styles give style 0.
moxcore::UTF8String GetFontName(int textStyle);
// The pixel size of a text style (11 for style 0); unknown styles give style 0.
float GetFontSize(int textStyle);

}  // namespace moxui::ui
