#pragma once

// Composites the screen from the shown windows, bottom to top: each window's frame and backing
// image with its children, cut by its window region and blended with its layered alpha.
#include <cairo.h>

#include "platform/win32/VirtualDesktop.h"

namespace win32 {

class Compositor {
public:
    // An ARGB32 surface of the screen area; the caller destroys it. Requires the lock.
    static cairo_surface_t* Render(VirtualDesktop& d, RECT area);

private:
    static void DrawWindow(VirtualDesktop& d, cairo_t* cr, WindowRecord& w);
    static void DrawFrame(VirtualDesktop& d, cairo_t* cr, WindowRecord& w);
    static void DrawCaptionText(VirtualDesktop& d, cairo_t* cr, WindowRecord& w);
};

}  // namespace win32
