#pragma once

// A set of pixels made of non-overlapping rectangles, kept in y-x bands so that two regions with
// the same pixels have the same rectangles.
#include <vector>

#include "platform/win32/WinTypes.h"

namespace win32 {

class Region {
public:
    enum class Op { And, Or, Xor, Diff };

    Region() = default;
    explicit Region(RECT const& rect);

    static Region Combine(Region const& a, Region const& b, Op op);
    // The union of many rectangles, merged in pairs so that its cost grows with the count times
    // its logarithm when the pieces lie side by side, not with the count squared.
    static Region Union(std::vector<RECT> const& rects);

    bool IsEmpty() const { return mRects.empty(); }
    bool Contains(LONG x, LONG y) const;
    bool Intersects(RECT const& rect) const;
    // Whether every pixel of `rect` is in the region (an empty rectangle always is).
    bool Contains(RECT const& rect) const;
    RECT Bounds() const;
    // NULLREGION, SIMPLEREGION or COMPLEXREGION.
    int Type() const;
    void Offset(LONG dx, LONG dy);
    void Clear() { mRects.clear(); }
    std::vector<RECT> const& Rects() const { return mRects; }

    Region& operator|=(Region const& other);
    Region& operator&=(Region const& other);
    Region& operator-=(Region const& other);
    bool operator==(Region const& other) const;
    bool operator!=(Region const& other) const { return !(*this == other); }

private:
    static bool Shortcut(Region const& a, Region const& b, Op op, Region* out);

    std::vector<RECT> mRects;  // bands top to bottom, rectangles left to right
};

}  // namespace win32
