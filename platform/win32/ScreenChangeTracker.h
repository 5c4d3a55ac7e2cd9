#pragma once

// Finds the parts of a screen area whose composited picture may have changed since the previous
// look, without compositing: it keeps, for every window the compositor draws, what the picture
// depends on (its rectangles, shape, place in the z-order, alpha, frame and a copy of its
// backing image) and compares that with the desktop as it is now. A window that moved, changed
// shape, order or alpha, appeared or went marks its old and new rectangles; a backing
// image whose pixels changed marks the changed tiles of its client area. The non-client frame
// is composited on its own and compared as pictures, so that whatever the compositor draws
// there (captions, menu bars and their highlighted items) is followed without naming it.
#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/win32/VirtualDesktop.h"

namespace win32 {

class ScreenChangeTracker {
public:
    // Edge of the square tiles in which changed pixels are reported.
    static constexpr int kTile = 32;

    // The parts of `area` that may have changed since the previous call: all of it the first
    // time, after `area` changed or after the system colours changed. Requires the lock.
    Region Look(VirtualDesktop& d, RECT area);

private:
    struct WindowLook {
        HWND parent = nullptr;
        size_t order = 0;  // index among its siblings
        RECT windowRect{};
        RECT clientRect{};
        std::vector<RECT> shape;
        BYTE alpha = 255;
        int width = 0;  // of the backing image part that is drawn
        int height = 0;
        std::vector<std::uint32_t> pixels;
        std::vector<std::uint32_t> frame;  // the composited non-client strips
        bool seen = false;                 // found drawn in the current look
    };

    // Records the window and its drawn children, adding what changed to `changes`.
    void Visit(VirtualDesktop& d, WindowRecord& w, size_t order, BYTE alpha, Region& changes);
    // Compares the drawn part of the backing image with the copy and updates the copy.
    static void ComparePixels(WindowRecord& w, WindowLook& look, Region& changes);
    // Composites the non-client strips and compares them with the kept ones, updating them.
    static void CompareFrame(VirtualDesktop& d, WindowLook& look, Region& changes);
    static bool SameFrame(WindowLook const& a, WindowLook const& b);
    static std::array<COLORREF, 8> DrawingColours();

    bool mFirst = true;
    RECT mArea{};
    std::array<COLORREF, 8> mColours{};
    std::unordered_map<HWND, WindowLook> mLooks;
};

}  // namespace win32
