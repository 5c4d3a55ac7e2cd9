/*
 * Looks a colour number up in a fixed table of light and dark pairs and picks one by the theme's
 * current brightness. Nothing is cached, so callers must ask again after a brightness change.
 */
#include "platform/moxui/drawing/ThemeColors.h"

#include "platform/moxui/drawing/Theme.h"

namespace moxui::ui {

namespace {
struct ThemeColor {
    int index;
    drawbot::ColorRGBA light;
    drawbot::ColorRGBA dark;
};

constexpr drawbot::ColorRGBA Grey(float v) {
    return drawbot::ColorRGBA(v, v, v, 1.0f);
}

constexpr ThemeColor kColors[] = {
    {kColorWindowBackground, Grey(0.55f), Grey(0.16f)},
    {kColorPanelBackground, Grey(0.84f), Grey(0.27f)},
    {kColorPanelText, Grey(0.0f), Grey(0.90f)},
    {kColorDisabledText, Grey(0.55f), Grey(0.50f)},
    {kColorControlFace, Grey(0.90f), Grey(0.33f)},
    {kColorControlFacePressed, Grey(0.70f), Grey(0.22f)},
    {kColorControlOutline, Grey(0.40f), Grey(0.10f)},
    {kColorSelectionBackground, {0.20f, 0.45f, 0.85f, 1.0f}, {0.15f, 0.35f, 0.70f, 1.0f}},
    {kColorSelectionText, Grey(1.0f), Grey(1.0f)},
    {kColorEditBackground, Grey(1.0f), Grey(0.18f)},
    {kColorFocusLine, {0.25f, 0.55f, 1.0f, 1.0f}, {0.35f, 0.60f, 1.0f, 1.0f}},
    {kColorMenuOutline, Grey(0.25f), Grey(0.05f)},
    {kColorToolBarTop, Grey(0.93f), Grey(0.36f)},
    {kColorToolBarBottom, Grey(0.74f), Grey(0.22f)},
    {kColorToolGroupTop, Grey(0.96f), Grey(0.42f)},
    {kColorToolGroupBottom, Grey(0.78f), Grey(0.25f)},
};
}  // namespace

drawbot::ColorRGBA GetColor(int index) {
    bool const light = Theme::GetBrightness() >= 0.5f;
    // The numbers have gaps (9 is followed by 14, then 36), so they cannot index the table and are
    // searched for.
    for (ThemeColor const& c : kColors) {
        if (c.index == index) {
            return light ? c.light : c.dark;
        }
    }
    // An unlisted number such as 10 ends up here. The kColorPanelBackground row must stay in the
    // table, or this call would recurse without end.
    return GetColor(kColorPanelBackground);
}

}  // namespace moxui::ui
