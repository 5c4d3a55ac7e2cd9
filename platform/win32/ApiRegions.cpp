// Region objects and the system region of a device context.
#include "platform/win32/VirtualDesktop.h"
#include "platform/win32/WinBase.h"
#include "platform/win32/WinGdi.h"

using win32::Lock;
using win32::Region;
using win32::VirtualDesktop;

namespace {

// A region the caller may still use: it exists and no window has taken it over.
Region* UsableRegion(VirtualDesktop& d, HRGN handle) {
    // The caller must hold the lock and keep holding it while using the result, because the
    // pointer leads into the shared table and another thread could delete the region.
    auto it = d.mRegions.find(handle);
    if (it == d.mRegions.end() || d.mRegionOwners.count(handle)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return it->second.get();
}

}  // namespace

HRGN WINAPI CreateRectRgn(int left, int top, int right, int bottom) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    HRGN handle = static_cast<HRGN>(d.NewHandleValue());
    // The corners may come in any order: (30, 40, 10, 20) is stored as {10, 20, 30, 40}.
    RECT r{std::min(left, right), std::min(top, bottom), std::max(left, right),
           std::max(top, bottom)};
    d.mRegions.emplace(handle, std::make_unique<Region>(r));
    return handle;
}

HRGN WINAPI CreateRectRgnIndirect(const RECT* rect) {
    if (!rect) {
        return nullptr;
    }
    return CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}

// The destination must be an existing region, as none is created here. It may also be one of the
// sources, since the result is worked out before it is assigned.
int WINAPI CombineRgn(HRGN dest, HRGN src1, HRGN src2, int mode) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    Region* out = UsableRegion(d, dest);
    Region* a = UsableRegion(d, src1);
    if (!out || !a) {
        return ERROR;
    }
    // A copy is finished before src2 is looked up, because callers may pass null for it in this
    // mode.
    if (mode == RGN_COPY) {
        *out = *a;
        return out->Type();
    }
    Region* b = UsableRegion(d, src2);
    if (!b) {
        return ERROR;
    }
    Region::Op op;
    switch (mode) {
        case RGN_AND:
            op = Region::Op::And;
            break;
        case RGN_OR:
            op = Region::Op::Or;
            break;
        case RGN_XOR:
            op = Region::Op::Xor;
            break;
        // The order of the sources matters for this mode: what remains is src1 without src2.
        case RGN_DIFF:
            op = Region::Op::Diff;
            break;
        // An unknown mode returns before the assignment, so the destination keeps its old content.
        default:
            SetLastError(ERROR_INVALID_PARAMETER);
            return ERROR;
    }
    *out = Region::Combine(*a, *b, op);
    return out->Type();
}

int WINAPI OffsetRgn(HRGN region, int dx, int dy) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    Region* r = UsableRegion(d, region);
    if (!r) {
        return ERROR;
    }
    // The region is moved in place. A region owned by a window is refused above, so its shape
    // cannot be shifted through the old handle.
    r->Offset(dx, dy);
    return r->Type();
}

int WINAPI GetRgnBox(HRGN region, LPRECT rect) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    Region* r = UsableRegion(d, region);
    if (!r || !rect) {
        return ERROR;
    }
    *rect = r->Bounds();
    return r->Type();
}

// The content is replaced while the handle stays the same, with the corners put in order as in
// CreateRectRgn.
BOOL WINAPI SetRectRgn(HRGN region, int left, int top, int right, int bottom) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    Region* r = UsableRegion(d, region);
    if (!r) {
        return FALSE;
    }
    *r = Region(RECT{std::min(left, right), std::min(top, bottom), std::max(left, right),
                     std::max(top, bottom)});
    return TRUE;
}

BOOL WINAPI PtInRegion(HRGN region, int x, int y) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    Region* r = UsableRegion(d, region);
    // FALSE can mean a point outside or an unusable handle; in the second case the last error has
    // been set.
    return r && r->Contains(x, y) ? TRUE : FALSE;
}

BOOL WINAPI RectInRegion(HRGN region, const RECT* rect) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    Region* r = UsableRegion(d, region);
    return r && rect && r->Intersects(*rect) ? TRUE : FALSE;
}

BOOL WINAPI EqualRgn(HRGN a, HRGN b) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    Region* ra = UsableRegion(d, a);
    Region* rb = UsableRegion(d, b);
    if (!ra || !rb) {
        // ERROR is zero, so to the caller an unusable region looks the same as two regions that
        // differ.
        return ERROR;
    }
    return *ra == *rb ? TRUE : FALSE;
}

int WINAPI GetRandomRgn(HDC hdc, HRGN region, INT which) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    auto it = d.mDCs.find(hdc);
    Region* out = UsableRegion(d, region);
    // SYSRGN is the one kind supported. Failure is -1 and success is 1, so a test for nonzero does
    // not tell them apart.
    if (it == d.mDCs.end() || !out || which != SYSRGN) {
        return -1;
    }
    if (!it->second.mHwnd) {
        *out = Region(d.VirtualScreen());
        return 1;
    }
    win32::WindowRecord* w = d.Window(it->second.mHwnd);
    if (!w) {
        return -1;
    }
    // The visible region is in screen coordinates, while the clip of a context is in client
    // coordinates.
    Region visible = d.VisibleRegion(*w, /*clientOnly=*/true);
    // A paint context is limited further to the area being painted. With the client origin at
    // (100, 50), a clip of {0, 0, 20, 10} moves to {100, 50, 120, 60} before the two are
    // intersected.
    if (it->second.mPaint) {
        Region paint = it->second.mClip;
        POINT origin = d.ClientOrigin(*w);
        paint.Offset(origin.x, origin.y);
        visible &= paint;
    }
    *out = visible;
    return 1;
}

int WINAPI GetClipBox(HDC hdc, LPRECT rect) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    auto it = d.mDCs.find(hdc);
    if (it == d.mDCs.end() || !rect) {
        return ERROR;
    }
    *rect = it->second.mClip.Bounds();
    // This describes the clip stored with the context, in client coordinates for a window; parts
    // covered by other windows are not taken out.
    return it->second.mClip.Type();
}

BOOL WINAPI DeleteObject(HGDIOBJ object) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    HRGN region = static_cast<HRGN>(object);
    // The handle does not tell its kind, so it is looked for among the regions first and then
    // among the brushes.
    if (d.mRegions.count(region)) {
        if (d.mRegionOwners.count(region)) {
            return FALSE;  // a window's region goes with the window
        }
        d.mRegions.erase(region);
        return TRUE;
    }
    HBRUSH brush = static_cast<HBRUSH>(object);
    if (d.mBrushes.erase(brush)) {
        return TRUE;
    }
    // Unknown handles end up here, as do system colour brushes, which have no entry in the table.
    return FALSE;
}
