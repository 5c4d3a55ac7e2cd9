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
    {0, Grey(0.55f), Grey(0.16f)},
    {1, Grey(0.84f), Grey(0.27f)},
    {2, Grey(0.0f), Grey(0.90f)},
    {3, Grey(0.55f), Grey(0.50f)},
    {4, Grey(0.90f), Grey(0.33f)},
    {5, Grey(0.70f), Grey(0.22f)},
    {6, Grey(0.40f), Grey(0.10f)},
    {7, {0.20f, 0.45f, 0.85f, 1.0f}, {0.15f, 0.35f, 0.70f, 1.0f}},
    {8, Grey(1.0f), Grey(1.0f)},
    {9, Grey(1.0f), Grey(0.18f)},
    {14, {0.25f, 0.55f, 1.0f, 1.0f}, {0.35f, 0.60f, 1.0f, 1.0f}},
    {36, Grey(0.25f), Grey(0.05f)},
    {55, Grey(0.93f), Grey(0.36f)},
    {56, Grey(0.74f), Grey(0.22f)},
    {57, Grey(0.96f), Grey(0.42f)},
    {58, Grey(0.78f), Grey(0.25f)},
};
}  // namespace

drawbot::ColorRGBA GetColor(int index) {
    bool const light = Theme::GetBrightness() >= 0.5f;
    for (ThemeColor const& c : kColors) {
        if (c.index == index) {
            return light ? c.light : c.dark;
        }
    }
    return light ? kColors[1].light : kColors[1].dark;
}

}  // namespace moxui::ui
