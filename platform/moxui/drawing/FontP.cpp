/*
 * Turns text style numbers into font names and sizes, and wraps the fonts a supplier makes. The
 * style constructor looks up both values and hands them to the named constructor, which alone
 * contacts the supplier. A wrapper holding no font still answers queries, with an empty name and
 * zero sizes.
 */
#include "platform/moxui/drawing/FontP.h"

#include "platform/moxcore/Error.h"
#include "platform/moxui/drawing/SupplierInterface.h"
#include "platform/moxui/utility/ToolkitErrors.h"

namespace moxui::ui {

namespace {
struct TextStyle {
    char const* name;
    float size;
};
// A style's number is its index here, so the order must match the kTextStyle constants.
constexpr TextStyle kTextStyles[] = {
    {"DejaVu Sans", 11.0f},
    {"DejaVu Sans", 9.0f},
    {"DejaVu Sans Bold", 11.0f},
    {"DejaVu Sans Mono", 11.0f},
};
TextStyle const& StyleFor(int textStyle) {
    // Styles -1 and 4 both fall outside the four entries and get entry 0, DejaVu Sans at 11.
    if (textStyle < 0 || textStyle >= static_cast<int>(std::size(kTextStyles))) {
        return kTextStyles[0];
    }
    return kTextStyles[textStyle];
}
}  // namespace

moxcore::UTF8String GetFontName(int textStyle) {
    return StyleFor(textStyle).name;
}
float GetFontSize(int textStyle) {
    return StyleFor(textStyle).size;
}

}  // namespace moxui::ui

namespace moxui::drawbot {

FontP::FontP(SupplierInterface const* supplier, moxcore::UTF8String const& name, float size) {
    if (supplier == nullptr) {
        moxcore::ThrowError(moxcore::errors::kLevel,
                            "$$$/moxui/Error/NoSupplier=No drawing supplier was given.",
                            ui::errors::kToolkitGroup, ui::errors::kBadArgument);
    }
    // A null result is kept without an error, and IsValid then reports false.
    mFont = supplier->NewFont(name, size);
}

FontP::FontP(SupplierInterface const* supplier, int textStyle)
    : FontP(supplier, ui::GetFontName(textStyle), ui::GetFontSize(textStyle)) {}

moxcore::UTF8String FontP::GetName() const {
    return mFont ? mFont->GetName() : "";
}
float FontP::GetSize() const {
    return mFont ? mFont->GetSize() : 0.0f;
}
moxcore::PointT<float> FontP::MeasureText(moxcore::UTF16String const& text) const {
    return mFont ? mFont->MeasureText(text) : moxcore::PointT<float>();
}

}  // namespace moxui::drawbot
