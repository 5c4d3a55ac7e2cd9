/*
 * Turns a device context handle into something cairo can draw on. Both calls take the desktop's
 * lock first, find the handle in its table of device contexts, and go through the window handle
 * recorded there to the window's surface.
 */
#include "platform/win32/Win32Ext.h"

#include "platform/win32/VirtualDesktop.h"

namespace win32ext {

cairo_surface_t* GetDCSurface(HDC hdc) {
    win32::VirtualDesktop& d = win32::VirtualDesktop::Instance();
    win32::Lock lock = d.Acquire();
    auto it = d.mDCs.find(hdc);
    if (it == d.mDCs.end()) {
        return nullptr;
    }
    win32::WindowRecord* w = d.Window(it->second.mHwnd);
    return w ? w->Surface() : nullptr;
}

cairo_t* CreateDCContext(HDC hdc) {
    win32::VirtualDesktop& d = win32::VirtualDesktop::Instance();
    win32::Lock lock = d.Acquire();
    auto it = d.mDCs.find(hdc);
    if (it == d.mDCs.end()) {
        return nullptr;
    }
    win32::WindowRecord* w = d.Window(it->second.mHwnd);
    if (!w) {
        return nullptr;
    }
    cairo_t* cr = cairo_create(w->Surface());
    for (RECT const& r : it->second.mClip.Rects()) {
        cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
    }
    // The rectangles form one path, so the clip is their union; an empty list leaves an empty
    // path, which clips out all drawing.
    cairo_clip(cr);
    return cr;
}

}  // namespace win32ext
