/*
 * Provides point and rectangle value types for constant expressions and run time alike. A
 * rectangle stores its corner and size and computes its right and bottom edges on demand, so
 * moving it changes the corner alone. Negative sizes are kept as given and count as empty.
 */
#pragma once

// Core geometry: points and rectangles stored as (left, top, width, height).
// Containment is half-open: right = left + width and bottom = top + height lie outside.

namespace moxcore {

template <typename T>
struct PointT {
    T x{};
    T y{};

    constexpr PointT() = default;
    constexpr PointT(T inX, T inY) : x(inX), y(inY) {}

    friend constexpr bool operator==(PointT const& a, PointT const& b) {
        return a.x == b.x && a.y == b.y;
    }
    friend constexpr bool operator!=(PointT const& a, PointT const& b) { return !(a == b); }
    friend constexpr PointT operator+(PointT const& a, PointT const& b) {
        return PointT(a.x + b.x, a.y + b.y);
    }
    friend constexpr PointT operator-(PointT const& a, PointT const& b) {
        return PointT(a.x - b.x, a.y - b.y);
    }
};

template <typename T>
struct RectT {
    T left{};
    T top{};
    T width{};
    T height{};

    constexpr RectT() = default;
    constexpr RectT(T inLeft, T inTop, T inWidth, T inHeight)
        : left(inLeft), top(inTop), width(inWidth), height(inHeight) {}

    constexpr T GetRight() const { return left + width; }
    constexpr T GetBottom() const { return top + height; }
    constexpr PointT<T> GetTopLeft() const { return PointT<T>(left, top); }
    // The size travels as a point: x is the width, y the height.
    constexpr PointT<T> GetSize() const { return PointT<T>(width, height); }
    constexpr bool IsEmpty() const { return width <= T{} || height <= T{}; }

    constexpr bool Contains(T x, T y) const {
        // (0, 0, 10, 10) contains (0, 0) but not (10, 5), so rectangles side by side share no
        // point. With a zero or negative size no point passes.
        return left <= x && x < GetRight() && top <= y && y < GetBottom();
    }
    constexpr bool Contains(PointT<T> const& p) const { return Contains(p.x, p.y); }

    constexpr RectT Offset(T dx, T dy) const { return RectT(left + dx, top + dy, width, height); }

    // The common part of two rectangles; empty (zero size at this rectangle's corner) when
    // they do not overlap.
    constexpr RectT Intersect(RectT const& o) const {
        // The overlap runs from the larger of the starts to the smaller of the ends: (0, 0, 10,
        // 10) and (5, 5, 10, 10) give l = t = 5 and r = b = 10, hence (5, 5, 5, 5).
        T l = left > o.left ? left : o.left;
        T t = top > o.top ? top : o.top;
        T r = GetRight() < o.GetRight() ? GetRight() : o.GetRight();
        T b = GetBottom() < o.GetBottom() ? GetBottom() : o.GetBottom();
        // Touching edges count as no overlap. The corner returned is this rectangle's, so swapping
        // the operands can change an empty result.
        if (r <= l || b <= t) {
            return RectT(left, top, T{}, T{});
        }
        return RectT(l, t, r - l, b - t);
    }

    constexpr bool Intersects(RectT const& o) const {
        // The edge tests alone would let (5, 5, 0, 0) overlap (0, 0, 10, 10); the IsEmpty tests
        // rule that out and keep the answer in line with Intersect.
        return left < o.GetRight() && o.left < GetRight() && top < o.GetBottom() &&
               o.top < GetBottom() && !IsEmpty() && !o.IsEmpty();
    }

    friend constexpr bool operator==(RectT const& a, RectT const& b) {
        // Empty rectangles with different corners are unequal, so test a result of Intersect with
        // IsEmpty.
        return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
    }
    friend constexpr bool operator!=(RectT const& a, RectT const& b) { return !(a == b); }
};

}  // namespace moxcore
