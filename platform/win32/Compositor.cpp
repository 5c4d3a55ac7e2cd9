/*
 * Paints the virtual screen into a new image, from the bottom window to the top one. Render draws
 * each shown top-level window into a group of its own and blends that with the window's alpha.
 * DrawWindow paints the frame, then the client pixels from the backing image, then calls itself
 * for the children. Coordinates are screen coordinates throughout, and the window records are read
 * live, so the caller must keep the desktop locked, as Screenshot does.
 */
#include "platform/win32/Compositor.h"

#include <algorithm>
#include <cmath>

#include "platform/win32/DefaultWindowProc.h"
#include "platform/win32/MenuBar.h"
#include "platform/win32/Utf8.h"
#include "platform/win32/WinGdi.h"
#include "platform/win32/WinMonitor.h"

namespace win32 {

namespace {

void SetColor(cairo_t* cr, COLORREF c) {
    cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
}

// Only builds the path. An empty region adds nothing, and clipping to an empty path then hides the
// window altogether.
void AddRegionPath(cairo_t* cr, Region const& region) {
    for (RECT const& r : region.Rects()) {
        cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
    }
}

}  // namespace

void Compositor::DrawCaptionText(VirtualDesktop& d, cairo_t* cr, WindowRecord& w) {
    // The caption font's pixel size to the caption's height (12 pixels in a 23-pixel caption).
    constexpr double kFontScale = 0.52;
    RECT area;
    if (w.mTitle.empty() || !DefaultWindowProc::CaptionTextRect(d, w, &area) ||
        area.right <= area.left) {
        return;
    }
    // The save and restore pair confines the clip, which cuts off long titles, and the font
    // settings to this caption.
    cairo_save(cr);
    cairo_rectangle(cr, area.left, area.top, area.right - area.left, area.bottom - area.top);
    cairo_clip(cr);
    // Fixed font options, so that the pixels do not depend on the machine's font configuration.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    LONG height = area.bottom - area.top;
    cairo_set_font_size(cr, height * kFontScale);
    cairo_font_extents_t font;
    // With a top of 0, a height of 23, an ascent of 11 and a descent of 3, the baseline is (23 -
    // 14) / 2 + 11 = 15.5, rounded to 16.
    cairo_font_extents(cr, &font);
    // Centred on the caption's middle, on a whole-pixel baseline.
    double baseline =
        std::round(area.top + (height - (font.ascent + font.descent)) / 2.0 + font.ascent);
    SetColor(cr, ::GetSysColor(w.mNCActive ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    cairo_move_to(cr, area.left, baseline);
    cairo_show_text(cr, Utf8(w.mTitle).c_str());
    cairo_restore(cr);
}

void Compositor::DrawFrame(VirtualDesktop& d, cairo_t* cr, WindowRecord& w) {
    RECT wr = d.ScreenWindowRect(w);
    RECT cl = d.ScreenClientRect(w);
    // Equal rectangles mean that the window has no non-client area, so there is no frame to draw.
    if (wr.left == cl.left && wr.top == cl.top && wr.right == cl.right && wr.bottom == cl.bottom) {
        return;
    }
    SetColor(cr, ::GetSysColor(COLOR_WINDOWFRAME));
    cairo_rectangle(cr, wr.left, wr.top, wr.right - wr.left, wr.bottom - wr.top);
    cairo_fill(cr);
    SetColor(cr, ::GetSysColor(COLOR_BTNFACE));
    // Inset by one pixel on each side, which leaves the frame colour showing as a thin border. The
    // caption, menu bar and client area are painted over this face later.
    cairo_rectangle(cr, wr.left + 1, wr.top + 1, wr.right - wr.left - 2, wr.bottom - wr.top - 2);
    cairo_fill(cr);
    RECT caption;
    if (DefaultWindowProc::CaptionRect(d, w, &caption)) {
        SetColor(cr, ::GetSysColor(w.mNCActive ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
        cairo_rectangle(cr, caption.left, caption.top, caption.right - caption.left,
                        caption.bottom - caption.top);
        cairo_fill(cr);
        DrawCaptionText(d, cr, w);
        RECT close;
        if (DefaultWindowProc::CloseBoxRect(d, w, &close)) {
            cairo_set_source_rgb(cr, 0.78, 0.16, 0.16);
            cairo_rectangle(cr, close.left, close.top, close.right - close.left,
                            close.bottom - close.top);
            cairo_fill(cr);
            cairo_set_source_rgb(cr, 1, 1, 1);
            // The cross reaches 4 pixels each way from the middle of the box, whatever the box's
            // size.
            double cx = (close.left + close.right) / 2.0;
            double cy = (close.top + close.bottom) / 2.0;
            cairo_move_to(cr, cx - 4, cy - 4);
            cairo_line_to(cr, cx + 4, cy + 4);
            cairo_move_to(cr, cx + 4, cy - 4);
            cairo_line_to(cr, cx - 4, cy + 4);
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
        }
    }
    // Outside the caption test, so a window without a caption gets here too.
    MenuBar::Draw(d, cr, w);
}

// Clips nest: a child is limited to its own shape and also to the client areas of its ancestors,
// because cairo intersects a new clip with the one in force.
void Compositor::DrawWindow(VirtualDesktop& d, cairo_t* cr, WindowRecord& w) {
    cairo_save(cr);
    AddRegionPath(cr, d.ScreenWindowShape(w));
    cairo_clip(cr);
    DrawFrame(d, cr, w);
    RECT cl = d.ScreenClientRect(w);
    // An empty client area ends the drawing here, children included, since they could not show
    // outside it.
    if (cl.right > cl.left && cl.bottom > cl.top) {
        cairo_surface_t* backing = w.Surface();
        // The pixels are about to be read through a second surface, so pending drawing on the
        // backing image has to reach memory first.
        cairo_surface_flush(backing);
        int bw = cairo_image_surface_get_width(backing);
        int bh = cairo_image_surface_get_height(backing);
        // Windows draw opaque: the backing image's alpha channel is not used.
        cairo_surface_t* opaque = cairo_image_surface_create_for_data(
            cairo_image_surface_get_data(backing), CAIRO_FORMAT_RGB24, bw, bh,
            cairo_image_surface_get_stride(backing));
        cairo_save(cr);
        cairo_rectangle(cr, cl.left, cl.top, cl.right - cl.left, cl.bottom - cl.top);
        cairo_clip(cr);
        // The image's top-left pixel goes to the client area's top-left corner on the screen.
        cairo_set_source_surface(cr, opaque, cl.left, cl.top);
        cairo_paint(cr);
        // The list runs from top to bottom, so going backwards lets higher siblings cover lower
        // ones. Skipping a hidden child skips its descendants too.
        for (auto it = w.mChildren.rbegin(); it != w.mChildren.rend(); ++it) {
            WindowRecord* child = *it;
            if (child->mStyle & WS_VISIBLE) {
                DrawWindow(d, cr, *child);
            }
        }
        cairo_restore(cr);
        // This surface only borrows the backing image's memory, so it is dropped as soon as the
        // drawing is done.
        cairo_surface_destroy(opaque);
    }
    cairo_restore(cr);
}

cairo_surface_t* Compositor::Render(VirtualDesktop& d, RECT area) {
    // An inverted area gives an empty image instead of a negative size.
    int width = std::max<LONG>(0, area.right - area.left);
    int height = std::max<LONG>(0, area.bottom - area.top);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    SetColor(cr, ::GetSysColor(COLOR_BACKGROUND));
    cairo_paint(cr);
    // Shifts screen coordinates onto the image: with area.left at 100, screen column 100 lands in
    // image column 0. The background was painted before this and fills the whole image either way.
    cairo_translate(cr, -area.left, -area.top);
    std::vector<WindowRecord*> const& order = d.Desktop().mChildren;
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        WindowRecord* w = *it;
        if (!(w->mStyle & WS_VISIBLE) || (w->mStyle & WS_MINIMIZE)) {
            continue;
        }
        bool layered = (w->mExStyle & WS_EX_LAYERED) != 0;
        if (layered && !w->mLayeredSet) {
            continue;  // a layered window shows once its attributes are set
        }
        // A stored alpha of 128 becomes about 0.5; windows without LWA_ALPHA are blended at full
        // strength.
        double alpha = layered && (w->mLayeredFlags & LWA_ALPHA) ? w->mAlpha / 255.0 : 1.0;
        // The group gathers the window and its children at full opacity and fades them once as a
        // whole. Fading them one by one would let the parent show through its children.
        cairo_push_group(cr);
        DrawWindow(d, cr, *w);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, alpha);
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    return surface;
}

}  // namespace win32
