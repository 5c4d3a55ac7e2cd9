#pragma once

// A 2-D affine matrix mapping (x, y) to (a·x + c·y + tx, b·x + d·y + ty). Nodes use it for
// their self-to-parent mapping.
#include "platform/moxcore/Geometry.h"

namespace moxui::drawbot {

struct Matrix {
    float a = 1.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 1.0f;
    float tx = 0.0f;
    float ty = 0.0f;

    constexpr Matrix() = default;
    constexpr Matrix(float inA, float inB, float inC, float inD, float inTx, float inTy)
        : a(inA), b(inB), c(inC), d(inD), tx(inTx), ty(inTy) {}

    static constexpr Matrix Translation(float x, float y) { return Matrix(1, 0, 0, 1, x, y); }
    static constexpr Matrix Scale(float sx, float sy) { return Matrix(sx, 0, 0, sy, 0, 0); }

    constexpr moxcore::PointT<float> Apply(moxcore::PointT<float> const& p) const {
        return moxcore::PointT<float>(a * p.x + c * p.y + tx, b * p.x + d * p.y + ty);
    }

    // The matrix that applies `first` and then this one.
    constexpr Matrix Concat(Matrix const& first) const {
        return Matrix(a * first.a + c * first.b, b * first.a + d * first.b,
                      a * first.c + c * first.d, b * first.c + d * first.d,
                      a * first.tx + c * first.ty + tx, b * first.tx + d * first.ty + ty);
    }

    constexpr float Determinant() const { return a * d - b * c; }
    bool IsInvertible() const;

    // The inverse; raises the core error "Matrix cannot be inverted." when the determinant is 0.
    Matrix Inverse() const;

    // The bounding box of a rectangle's four mapped corners.
    moxcore::RectT<float> ApplyToRect(moxcore::RectT<float> const& r) const;

    friend constexpr bool operator==(Matrix const& m, Matrix const& n) {
        return m.a == n.a && m.b == n.b && m.c == n.c && m.d == n.d && m.tx == n.tx && m.ty == n.ty;
    }
};

}  // namespace moxui::drawbot
