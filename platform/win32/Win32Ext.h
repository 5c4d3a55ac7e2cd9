#pragma once

// What the virtual desktop offers beyond Win32, for the toolkit that draws into its windows.
#include <cairo.h>

#include "platform/win32/WinTypes.h"

namespace win32ext {

// The backing image behind a device context from GetDC or BeginPaint: the window's ARGB32 cairo
// image surface, the size of its client area, with (0, 0) at the client area's top-left corner.
// It is kept between paints. The surface is borrowed: do not destroy it, and ask again after the
// window changes size (it is then replaced). Writers that bypass cairo call
// cairo_surface_mark_dirty when done. Null for the screen's device context and unknown handles.
cairo_surface_t* GetDCSurface(HDC hdc);
// A cairo context on that surface, clipped to the part the device context may paint (the update
// region for BeginPaint, the whole client area for GetDC). The caller destroys it; null when
// GetDCSurface would be null.
cairo_t* CreateDCContext(HDC hdc);

}  // namespace win32ext
