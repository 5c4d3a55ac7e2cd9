/*
 * Compares each drawn window with the look kept for it from the last call and gathers the
 * differences into one region. Look marks the kept looks unseen, has Visit walk the shown windows
 * and their children, then reports and drops the looks still unseen. Visit marks whole rectangles
 * when geometry, order, shape or alpha differ, and otherwise lets ComparePixels and CompareFrame
 * mark tiles and strips. Both refresh the kept copies as they compare, so the next call does not
 * report the same change again.
 */
#include "platform/win32/ScreenChangeTracker.h"

#include <algorithm>
#include <cstring>

#include "platform/win32/Compositor.h"
#include "platform/win32/WinGdi.h"

namespace win32 {

namespace {

bool SameRect(RECT const& a, RECT const& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

bool SameRects(std::vector<RECT> const& a, std::vector<RECT> const& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), SameRect);
}

void Add(Region& changes, RECT const& r) {
    if (r.right > r.left && r.bottom > r.top) {
        changes |= Region(r);
    }
}

// The parts of the window rectangle outside the client rectangle: top, bottom, left, right.
std::vector<RECT> FrameStrips(RECT const& w, RECT const& c) {
    std::vector<RECT> strips;
    // Clamping keeps the strips inside the window even where the client rectangle reaches past it.
    // Window 0, 0, 100, 80 with client 4, 24, 96, 76 gives a top strip of rows 0 to 24 and a
    // bottom one of rows 76 to 80, both full width; the side strips cover just rows 24 to 76, so
    // no corner is in two strips.
    LONG const top = std::clamp(c.top, w.top, w.bottom);
    LONG const bottom = std::clamp(c.bottom, top, w.bottom);
    for (RECT const& r :
         {RECT{w.left, w.top, w.right, top}, RECT{w.left, bottom, w.right, w.bottom},
          RECT{w.left, top, std::clamp(c.left, w.left, w.right), bottom},
          RECT{std::clamp(c.right, w.left, w.right), top, w.right, bottom}}) {
        if (r.right > r.left && r.bottom > r.top) {
            strips.push_back(r);
        }
    }
    return strips;
}

}  // namespace

// The strips lie packed one after another in look.frame and are found again by offset alone. This
// holds because a look is replaced, with an empty frame, whenever its rectangles change.
void ScreenChangeTracker::CompareFrame(VirtualDesktop& d, WindowLook& look, Region& changes) {
    size_t offset = 0;
    for (RECT const& strip : FrameStrips(look.windowRect, look.clientRect)) {
        cairo_surface_t* const picture = Compositor::Render(d, strip);
        auto const* data = cairo_image_surface_get_data(picture);
        int const stride = cairo_image_surface_get_stride(picture);
        size_t const width = static_cast<size_t>(strip.right - strip.left);
        size_t const height = static_cast<size_t>(strip.bottom - strip.top);
        if (look.frame.size() < offset + width * height) {
            look.frame.resize(offset + width * height, 0);
        }
        bool changed = false;
        // Row by row, because the image's stride can exceed the width in bytes while the copy has
        // no padding.
        for (size_t y = 0; y < height; ++y) {
            std::uint32_t* const kept = look.frame.data() + offset + y * width;
            auto const* row = reinterpret_cast<std::uint32_t const*>(data + y * stride);
            if (std::memcmp(row, kept, width * sizeof(std::uint32_t)) != 0) {
                std::memcpy(kept, row, width * sizeof(std::uint32_t));
                changed = true;
            }
        }
        if (changed) {
            Add(changes, strip);
        }
        cairo_surface_destroy(picture);
        offset += width * height;
    }
}

// Look compares these with the previous set. The background belongs to no window, so a change of
// its colour would leave no trace in the kept looks.
std::array<COLORREF, 8> ScreenChangeTracker::DrawingColours() {
    // The system colours the compositor paints the background and the window frames with.
    return {::GetSysColor(COLOR_BACKGROUND),
            ::GetSysColor(COLOR_WINDOWFRAME),
            ::GetSysColor(COLOR_BTNFACE),
            ::GetSysColor(COLOR_ACTIVECAPTION),
            ::GetSysColor(COLOR_INACTIVECAPTION),
            ::GetSysColor(COLOR_CAPTIONTEXT),
            ::GetSysColor(COLOR_INACTIVECAPTIONTEXT),
            ::GetSysColor(COLOR_MENU)};
}

// A false result makes Visit build a new look. Equal width and height also guarantee that the kept
// pixels have the size ComparePixels walks.
bool ScreenChangeTracker::SameFrame(WindowLook const& a, WindowLook const& b) {
    // What the frame shows (caption, activation, title, menu bar) is compared as pictures.
    return a.parent == b.parent && a.order == b.order && SameRect(a.windowRect, b.windowRect) &&
           SameRect(a.clientRect, b.clientRect) && SameRects(a.shape, b.shape) &&
           a.alpha == b.alpha && a.width == b.width && a.height == b.height;
}

void ScreenChangeTracker::ComparePixels(WindowRecord& w, WindowLook& look, Region& changes) {
    cairo_surface_t* const surface = w.Surface();
    // Cairo requires a flush before pixels are read directly, or pending drawing could be missed.
    cairo_surface_flush(surface);
    auto const* data = cairo_image_surface_get_data(surface);
    int const stride = cairo_image_surface_get_stride(surface);
    size_t const width = static_cast<size_t>(look.width);
    for (int y = 0; y < look.height; ++y) {
        auto const* row = reinterpret_cast<std::uint32_t const*>(data + y * stride);
        std::uint32_t* const kept = look.pixels.data() + y * width;
        if (std::memcmp(row, kept, width * sizeof(std::uint32_t)) == 0) {
            continue;
        }
        // The tiles of this row that differ.
        int const tileTop = y / kTile * kTile;
        // Row 70 falls in the tiles starting at row 64; in an image 100 wide the last tile starts
        // at 96 and is 4 wide. A second differing row of a tile adds the same rectangle, which
        // leaves the region as it was.
        for (size_t x = 0; x < width; x += kTile) {
            size_t const n = std::min<size_t>(kTile, width - x);
            if (std::memcmp(row + x, kept + x, n * sizeof(std::uint32_t)) != 0) {
                RECT const tile{look.clientRect.left + static_cast<LONG>(x),
                                look.clientRect.top + tileTop,
                                look.clientRect.left + static_cast<LONG>(x + n),
                                look.clientRect.top + std::min(tileTop + kTile, look.height)};
                Add(changes, tile);
            }
        }
        // Must follow the tile loop, which still needs the old row.
        std::memcpy(kept, row, width * sizeof(std::uint32_t));
    }
}

void ScreenChangeTracker::Visit(VirtualDesktop& d, WindowRecord& w, size_t order, BYTE alpha,
                                Region& changes) {
    WindowLook now;
    now.parent = w.mParent;
    now.order = order;
    now.windowRect = d.ScreenWindowRect(w);
    now.clientRect = d.ScreenClientRect(w);
    now.shape = d.ScreenWindowShape(w).Rects();
    now.alpha = alpha;
    LONG const clientWidth = now.clientRect.right - now.clientRect.left;
    LONG const clientHeight = now.clientRect.bottom - now.clientRect.top;
    if (clientWidth > 0 && clientHeight > 0) {
        cairo_surface_t* const surface = w.Surface();
        // The smaller of client area and backing image bounds the pixel reads; an empty client
        // area leaves 0 by 0.
        now.width = std::min<int>(clientWidth, cairo_image_surface_get_width(surface));
        now.height = std::min<int>(clientHeight, cairo_image_surface_get_height(surface));
    }

    auto it = mLooks.find(w.mHandle);
    if (it == mLooks.end() || !SameFrame(it->second, now)) {
        if (it != mLooks.end()) {
            Add(changes, it->second.windowRect);
        }
        Add(changes, now.windowRect);
        now.pixels.assign(static_cast<size_t>(now.width) * now.height, 0);
        now.seen = true;
        // The zeroed pixels and empty frame are filled by the two comparisons below; what they
        // find is dropped because the whole window is marked already.
        WindowLook& look = mLooks[w.mHandle] = std::move(now);
        Region ignored;  // takes the copies
        ComparePixels(w, look, ignored);
        CompareFrame(d, look, ignored);
    } else {
        it->second.seen = true;
        ComparePixels(w, it->second, changes);
        CompareFrame(d, it->second, changes);
    }
    // Children of a window without client area stay unseen, so Look reports them as gone.
    if (clientWidth <= 0 || clientHeight <= 0) {
        return;
    }
    // The index counts hidden siblings too, so inserting or removing one earlier in the list
    // changes the order of those after it and marks them.
    for (size_t i = 0; i < w.mChildren.size(); ++i) {
        WindowRecord* const child = w.mChildren[i];
        if (child->mStyle & WS_VISIBLE) {
            Visit(d, *child, i, alpha, changes);
        }
    }
}

Region ScreenChangeTracker::Look(VirtualDesktop& d, RECT area) {
    std::array<COLORREF, 8> const colours = DrawingColours();
    bool const everything = mFirst || !SameRect(area, mArea) || colours != mColours;
    mFirst = false;
    mArea = area;
    mColours = colours;

    // Every window starts unseen; those still unseen after the walk were not drawn any more.
    for (auto& [hwnd, look] : mLooks) {
        look.seen = false;
    }
    Region changes;
    std::vector<WindowRecord*> const& order = d.Desktop().mChildren;
    for (size_t i = 0; i < order.size(); ++i) {
        WindowRecord& w = *order[i];
        if (!(w.mStyle & WS_VISIBLE) || (w.mStyle & WS_MINIMIZE)) {
            continue;
        }
        bool const layered = (w.mExStyle & WS_EX_LAYERED) != 0;
        if (layered && !w.mLayeredSet) {
            continue;  // a layered window shows once its attributes are set
        }
        BYTE const alpha = layered && (w.mLayeredFlags & LWA_ALPHA) ? w.mAlpha : 255;
        Visit(d, w, i, alpha, changes);
    }
    for (auto it = mLooks.begin(); it != mLooks.end();) {
        if (!it->second.seen) {
            Add(changes, it->second.windowRect);
            it = mLooks.erase(it);
        } else {
            ++it;
        }
    }
    // The walk was needed even so: it brought the copies up to date for the next call.
    if (everything) {
        return Region(area);
    }
    return Region::Combine(changes, Region(area), Region::Op::And);
}

}  // namespace win32
