#pragma once

// A font measured and drawn through pango.
#include <pango/pangocairo.h>

#include <string>

#include "platform/moxui/drawing/FontP.h"

namespace moxui::drawbot {

class CairoFont : public FontInterface {
public:
    CairoFont(moxcore::UTF8String name, float size);
    ~CairoFont() override;
    CairoFont(CairoFont const&) = delete;
    CairoFont& operator=(CairoFont const&) = delete;

    moxcore::UTF8String const& GetName() const override { return mName; }
    float GetSize() const override { return mSize; }
    moxcore::PointT<float> MeasureText(moxcore::UTF16String const& text) const override;

    PangoFontDescription const* GetDescription() const { return mDescription; }
    // Names the font, for what is kept by font and text.
    std::string const& GetKey() const { return mKey; }

private:
    moxcore::UTF8String mName;
    float mSize;
    PangoFontDescription* mDescription;
    std::string mKey;
};

}  // namespace moxui::drawbot
