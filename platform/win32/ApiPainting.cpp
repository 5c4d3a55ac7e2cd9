// Invalidation, WM_PAINT, device contexts on the backing images, brushes, window regions and
// layered windows.
#include <cairo.h>

#include "platform/win32/MessagePump.h"
#include "platform/win32/VirtualDesktop.h"
#include "platform/win32/WinBase.h"
#include "platform/win32/WinGdi.h"

using win32::Lock;
using win32::MessagePump;
using win32::Region;
using win32::VirtualDesktop;
using win32::WindowRecord;
using ChildMode = win32::VirtualDesktop::ChildMode;

namespace {

// Keeps track of what windows have to repaint and lets them draw into their surfaces with cairo.
// Invalidating, validating and updating all go through RedrawWindow, which changes the window
// records under the VirtualDesktop lock and then, if asked, has PaintNow send WM_PAINT with the
// lock released. The handler calls BeginPaint, which takes over the update region as the clip of a
// new device context; FillRect draws within that clip, and EndPaint drops the context. Window
// shapes and layered attributes are kept in the same window records.
Region ClientRegionFor(WindowRecord& w, RECT const* rect) {
    return rect ? Region(*rect) : Region(RECT{0, 0, w.ClientWidth(), w.ClientHeight()});
}

// The caller must hold the lock, since this adds to the shared table. The entry stays until
// EndPaint or ReleaseDC erases it, so each context needs its matching call.
HDC NewDC(VirtualDesktop& d, HWND hwnd, bool paint, Region clip) {
    HDC hdc = static_cast<HDC>(d.NewHandleValue());
    win32::DeviceContext dc;
    dc.mHandle = hdc;
    dc.mHwnd = hwnd;
    dc.mPaint = paint;
    dc.mClip = std::move(clip);
    d.mDCs.emplace(hdc, dc);
    return hdc;
}

// Paints a window first and then its children, depth first. It takes the lock itself and gives it
// up around each message and each recursive call, so callers should not be holding it.
// ChildMode::ByStyle walks the children just as ChildMode::All does; ChildMode::None alone stops
// the descent.
void PaintNow(HWND hwnd, ChildMode mode) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    WindowRecord* w = d.Window(hwnd);
    // A tree with nothing to paint gets no message, now or below.
    if (!w || !d.PaintPendingIn(*w)) {
        return;
    }
    // A window that is not shown gets no message, but the walk still goes on to its children. An
    // internal paint request counts even with an empty update region.
    bool const needs = d.IsShown(*w) && (!w->mUpdateRegion.IsEmpty() || w->mInternalPaint);
    // The children are those of the moment before the window paints, in that order.
    std::vector<HWND> const children =
        mode == ChildMode::None ? std::vector<HWND>() : w->ChildHandles();
    // The version is read before the lock is released, so a change made to the window tree by the
    // paint handler shows up in the comparison below.
    std::uint64_t const version = d.mTreeVersion;
    if (needs) {
        // The window procedure will call BeginPaint and may create or destroy windows. After this
        // point w may be used only if the tree version is unchanged.
        lock.unlock();
        MessagePump::Send(hwnd, WM_PAINT, 0, 0);
        lock.lock();
    }
    for (size_t i = 0; i < children.size(); ++i) {
        // While no list has changed, the parent's list still holds the same records in the same
        // order, and a child with nothing to paint is passed over without a lookup.
        // (Windows are only freed with a change of version, so `w` is still the parent's.)
        WindowRecord* c = d.mTreeVersion == version ? w->mChildren[i] : d.Window(children[i]);
        // A child destroyed since the list was taken is looked up as null and left out.
        if (!c || !c->mPaintInTree) {
            continue;
        }
        lock.unlock();
        // The handle is passed and not the record, because the record may be gone once the lock is
        // released; the call looks it up again.
        PaintNow(children[i], mode);
        lock.lock();
    }
}

}  // namespace

BOOL WINAPI InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
    return RedrawWindow(hwnd, rect, nullptr, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
}

BOOL WINAPI InvalidateRgn(HWND hwnd, HRGN region, BOOL erase) {
    return RedrawWindow(hwnd, nullptr, region, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
}

// RDW_NOCHILDREN limits this to the window itself; the children keep their update regions.
BOOL WINAPI ValidateRect(HWND hwnd, const RECT* rect) {
    return RedrawWindow(hwnd, rect, nullptr, RDW_VALIDATE | RDW_NOCHILDREN);
}

// These flags neither add to nor take from an update region, so the call just sends the paints
// that are already pending.
BOOL WINAPI UpdateWindow(HWND hwnd) {
    return RedrawWindow(hwnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

BOOL WINAPI RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    // RDW_ALLCHILDREN wins if both child flags are given; with neither, the window styles decide.
    ChildMode mode = (flags & RDW_ALLCHILDREN)
                         ? ChildMode::All
                         : ((flags & RDW_NOCHILDREN) ? ChildMode::None : ChildMode::ByStyle);
    // What the flags do to one window, `area` in its client coordinates (`whole`: all of it).
    auto apply = [&](WindowRecord& w, Region const& area, bool whole) {
        // The flags are applied in a fixed order, so when both are given, RDW_VALIDATE takes
        // effect after RDW_INVALIDATE.
        if (flags & RDW_INVALIDATE) {
            d.Invalidate(w, area, (flags & RDW_ERASE) != 0, mode);
        }
        if (flags & RDW_INTERNALPAINT) {
            // An internal paint asks for WM_PAINT without adding any area, so the window is marked
            // as pending and its thread woken here explicitly.
            w.mInternalPaint = true;
            d.MarkPaintPending(w);
            d.WakeThread(w.mThreadId);
        }
        if (flags & RDW_NOINTERNALPAINT) {
            w.mInternalPaint = false;
        }
        // Validation reaches the children only with RDW_ALLCHILDREN; the style-based mode counts
        // as no children here. A null area stands for the whole window.
        if (flags & RDW_VALIDATE) {
            d.Validate(w, whole ? nullptr : &area,
                       mode == ChildMode::All ? ChildMode::All : ChildMode::None);
        }
        if (flags & RDW_NOERASE) {
            w.mErasePending = false;
        }
    };
    // The windows to paint at once afterwards: the one given, or the whole screen's.
    std::vector<HWND> targets;
    {
        Lock lock = d.Acquire();
        if (!hwnd) {
            targets = d.Desktop().ChildHandles();
            // The lambda reads mode by reference, so this has to be set before the loop for the
            // invalidation to use it. PaintNow gets the same value later.
            mode = ChildMode::All;
            for (HWND t : targets) {
                if (WindowRecord* w = d.Window(t)) {
                    apply(*w, ClientRegionFor(*w, nullptr), !rect && !region);
                }
            }
        } else {
            WindowRecord* w = win32::FindWindowOrFail(d, hwnd);
            if (!w) {
                return FALSE;
            }
            // A region takes precedence over the rectangle, which is then ignored. It is just
            // read, so the caller keeps the handle.
            if (region) {
                auto it = d.mRegions.find(region);
                if (it == d.mRegions.end()) {
                    SetLastError(ERROR_INVALID_HANDLE);
                    return FALSE;
                }
                apply(*w, *it->second, false);
            } else {
                apply(*w, ClientRegionFor(*w, rect), rect == nullptr);
            }
        }
    }
    // Painting waits until the block above has released the lock. The targets are handles, so a
    // window destroyed by an earlier paint in this loop is simply skipped by PaintNow.
    if (flags & RDW_UPDATENOW) {
        if (!hwnd) {
            for (HWND t : targets) {
                PaintNow(t, mode);
            }
        } else {
            PaintNow(hwnd, mode);
        }
    }
    return TRUE;
}

BOOL WINAPI GetUpdateRect(HWND hwnd, LPRECT rect, BOOL) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    WindowRecord* w = win32::FindWindowOrFail(d, hwnd);
    if (!w) {
        return FALSE;
    }
    if (rect) {
        *rect = w->mUpdateRegion.Bounds();
    }
    // The region is read and not cleared, so asking does not cancel the pending paint; BeginPaint
    // or a validation does that.
    return w->mUpdateRegion.IsEmpty() ? FALSE : TRUE;
}

HDC WINAPI BeginPaint(HWND hwnd, PAINTSTRUCT* paint) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    HDC hdc;
    bool erase;
    Region area;
    {
        Lock lock = d.Acquire();
        WindowRecord* w = win32::FindWindowOrFail(d, hwnd);
        // A null paint structure is turned down before the region is cleared, so the pending paint
        // is not lost.
        if (!w || !paint) {
            return nullptr;
        }
        // Copying and clearing happen under one lock. An area invalidated while the handler draws
        // therefore goes into the emptied region and stays pending for a later paint.
        area = w->mUpdateRegion;
        erase = w->mErasePending;
        w->mUpdateRegion.Clear();
        w->mErasePending = false;
        w->mInternalPaint = false;
        w->Surface();
        hdc = NewDC(d, hwnd, true, area);
    }
    *paint = PAINTSTRUCT{};
    paint->hdc = hdc;
    paint->rcPaint = area.Bounds();
    // WM_ERASEBKGND is sent without the lock and after the context exists, since the handler draws
    // on it. A nonzero answer means the background is done and fErase is FALSE; zero leaves the
    // erasing to the caller, with fErase TRUE. If no erase was pending nothing is sent.
    paint->fErase =
        erase ? (MessagePump::Send(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0) ? FALSE
                                                                                          : TRUE)
              : FALSE;
    return hdc;
}

BOOL WINAPI EndPaint(HWND, const PAINTSTRUCT* paint) {
    if (!paint) {
        return FALSE;
    }
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    // The update region was already emptied by BeginPaint, so there is just the context to drop
    // here.
    d.mDCs.erase(paint->hdc);
    return TRUE;
}

HDC WINAPI GetDC(HWND hwnd) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    if (!hwnd) {
        // A context without a window stands for the screen. Its clip is the virtual screen, and
        // FillRect draws nothing through it.
        return NewDC(d, nullptr, false, Region(d.VirtualScreen()));
    }
    WindowRecord* w = win32::FindWindowOrFail(d, hwnd);
    if (!w) {
        return nullptr;
    }
    w->Surface();
    // The clip is the whole client area, whatever the update region holds, and drawing here leaves
    // that region as it is.
    return NewDC(d, hwnd, false, Region(RECT{0, 0, w->ClientWidth(), w->ClientHeight()}));
}

int WINAPI ReleaseDC(HWND, HDC hdc) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    return d.mDCs.erase(hdc) ? 1 : 0;
}

HWND WINAPI WindowFromDC(HDC hdc) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    auto it = d.mDCs.find(hdc);
    // Null can mean an unknown context or one for the whole screen.
    return it == d.mDCs.end() ? nullptr : it->second.mHwnd;
}

namespace {

bool BrushColor(VirtualDesktop& d, HBRUSH brush, COLORREF* color) {
    auto value = reinterpret_cast<ULONG_PTR>(brush);
    // Small values are system colours plus one and not handles: 6 stands for index 5,
    // COLOR_WINDOW, which is white. The test comes before the table lookup, so a value in this
    // range is not searched for among the brushes.
    if (value >= 1 && value <= 31) {
        *color = GetSysColor(static_cast<int>(value - 1));  // COLOR_x + 1
        return true;
    }
    auto it = d.mBrushes.find(brush);
    if (it == d.mBrushes.end()) {
        return false;
    }
    *color = it->second.mColor;
    return true;
}

}  // namespace

int WINAPI FillRect(HDC hdc, const RECT* rect, HBRUSH brush) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    auto it = d.mDCs.find(hdc);
    COLORREF color;
    // BrushColor comes last and sets color only when it succeeds, so past this check the colour
    // has a value.
    if (it == d.mDCs.end() || !rect || !BrushColor(d, brush, &color)) {
        return 0;
    }
    WindowRecord* w = d.Window(it->second.mHwnd);
    if (!w) {
        return 0;  // the screen is drawn by the windows on it
    }
    // The clip is copied before it is narrowed, so the context keeps its own for the next call.
    Region area = it->second.mClip;
    area &= Region(*rect);
    cairo_t* cr = cairo_create(w->Surface());
    // All rectangles go into one path that is filled once below. An empty area draws nothing and
    // still counts as success.
    for (RECT const& r : area.Rects()) {
        cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
    }
    // Cairo takes channels from 0 to 1, so a red value of 51 becomes 0.2.
    cairo_set_source_rgb(cr, GetRValue(color) / 255.0, GetGValue(color) / 255.0,
                         GetBValue(color) / 255.0);
    cairo_fill(cr);
    cairo_destroy(cr);
    return 1;
}

HBRUSH WINAPI CreateSolidBrush(COLORREF color) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    HBRUSH brush = static_cast<HBRUSH>(d.NewHandleValue());
    // The colour is stored under the new handle and stays there until DeleteObject removes it.
    d.mBrushes[brush] = win32::BrushRecord{color, false};
    return brush;
}

HBRUSH WINAPI GetSysColorBrush(int index) {
    // No brush is created: the value is the index plus one, which BrushColor turns back into the
    // colour. There is no record behind it, so DeleteObject returns FALSE for it.
    return reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(index + 1));
}

// The colours are fixed, and an index not listed gets the same light grey as COLOR_BTNFACE. No
// shared state is read, so BrushColor can call this while the lock is held.
DWORD WINAPI GetSysColor(int index) {
    switch (index) {
        case COLOR_BACKGROUND:
            return RGB(58, 110, 165);
        case COLOR_ACTIVECAPTION:
            return RGB(153, 180, 209);
        case COLOR_INACTIVECAPTION:
            return RGB(191, 205, 219);
        case COLOR_MENU:
        case COLOR_WINDOW:
            return RGB(255, 255, 255);
        case COLOR_WINDOWFRAME:
            return RGB(100, 100, 100);
        case COLOR_MENUTEXT:
        case COLOR_WINDOWTEXT:
        case COLOR_CAPTIONTEXT:
            return RGB(0, 0, 0);
        case COLOR_INACTIVECAPTIONTEXT:
            return RGB(67, 78, 84);
        case COLOR_HIGHLIGHT:
            return RGB(0, 120, 215);
        case COLOR_HIGHLIGHTTEXT:
            return RGB(255, 255, 255);
        case COLOR_GRAYTEXT:
            return RGB(109, 109, 109);
        case COLOR_BTNFACE:
            return RGB(240, 240, 240);
        default:
            return RGB(240, 240, 240);
    }
}

int WINAPI SetWindowRgn(HWND hwnd, HRGN region, BOOL redraw) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    WindowRecord* w = win32::FindWindowOrFail(d, hwnd);
    if (!w) {
        return 0;
    }
    std::unique_ptr<Region> shape;
    if (region) {
        auto it = d.mRegions.find(region);
        // A region that already belongs to a window is refused, even if it is this one. The checks
        // come before any change, so a failed call leaves the old shape in place.
        if (it == d.mRegions.end() || d.mRegionOwners.count(region)) {
            SetLastError(ERROR_INVALID_HANDLE);
            return 0;
        }
        shape = std::make_unique<Region>(*it->second);
    }
    // The old region ends here together with its owner entry. It cannot be the one passed in,
    // because an owned handle was refused above.
    if (w->mWindowRegionHandle) {
        d.mRegionOwners.erase(w->mWindowRegionHandle);
        d.mRegions.erase(w->mWindowRegionHandle);
    }
    // The window owns the region from now on; the caller's handle may no longer be used.
    w->mWindowRegion = std::move(shape);
    w->mWindowRegionHandle = region;
    // The handle stays in the region table but is marked as owned, which makes the other region
    // calls reject it. With a null region both fields are now null and the window has no shape of
    // its own.
    if (region) {
        d.mRegionOwners[region] = hwnd;
    }
    if (redraw) {
        d.Invalidate(*w, Region(RECT{0, 0, w->ClientWidth(), w->ClientHeight()}), true,
                     ChildMode::All);
        // A smaller shape can uncover parts of the parent, so for a child window the parent's area
        // under it must be repainted too.
        if (!d.IsTopLevel(*w)) {
            d.InvalidateParentArea(*w, w->mWindowRect);
        }
    }
    return 1;
}

int WINAPI GetWindowRgn(HWND hwnd, HRGN region) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    WindowRecord* w = win32::FindWindowOrFail(d, hwnd);
    auto it = d.mRegions.find(region);
    // The caller's region must exist already and must not belong to a window. ERROR is also the
    // answer for a window that has no shape set.
    if (!w || !w->mWindowRegion || it == d.mRegions.end() || d.mRegionOwners.count(region)) {
        return ERROR;
    }
    *it->second = *w->mWindowRegion;
    return it->second->Type();
}

BOOL WINAPI SetLayeredWindowAttributes(HWND hwnd, COLORREF key, BYTE alpha, DWORD flags) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    WindowRecord* w = win32::FindWindowOrFail(d, hwnd);
    if (!w) {
        return FALSE;
    }
    if (!(w->mExStyle & WS_EX_LAYERED)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // This records that attributes were set at all; until then GetLayeredWindowAttributes fails
    // even for a layered window.
    w->mLayeredSet = true;
    w->mLayeredFlags = flags;
    // Without LWA_ALPHA the alpha argument is ignored and the window counts as opaque. The colour
    // key is stored either way, and the flags tell whether it applies.
    w->mAlpha = (flags & LWA_ALPHA) ? alpha : 255;
    w->mColorKey = key;
    return TRUE;
}

BOOL WINAPI GetLayeredWindowAttributes(HWND hwnd, COLORREF* key, BYTE* alpha, DWORD* flags) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    WindowRecord* w = win32::FindWindowOrFail(d, hwnd);
    if (!w || !(w->mExStyle & WS_EX_LAYERED) || !w->mLayeredSet) {
        return FALSE;
    }
    // Each output pointer may be null if the caller does not want that value.
    if (key) {
        *key = w->mColorKey;
    }
    if (alpha) {
        *alpha = w->mAlpha;
    }
    if (flags) {
        *flags = w->mLayeredFlags;
    }
    return TRUE;
}
