/*
 * Inverts affine matrices and maps rectangles through them, using the determinant to decide
 * whether an inverse exists.
 */
#include "platform/moxui/drawing/Matrix.h"

#include <algorithm>
#include <cmath>

#include "platform/moxcore/Error.h"
#include "platform/moxui/utility/ToolkitErrors.h"

namespace moxui::drawbot {

bool Matrix::IsInvertible() const {
    float const det = Determinant();
    // NaN compares unequal to 0, so the finite test is what rejects it, along with overflowed
    // determinants.
    return det != 0.0f && std::isfinite(det);
}

Matrix Matrix::Inverse() const {
    if (!IsInvertible()) {
        moxcore::ThrowError(moxcore::errors::kLevel,
                            "$$$/mox/geom/matrix/Error/NonInvertableMatrix=Matrix cannot be "
                            "inverted.",
                            ui::errors::kToolkitGroup, ui::errors::kMatrixNotInvertible);
    }
    float const det = Determinant();
    float const ia = d / det;
    float const ib = -b / det;
    float const ic = -c / det;
    float const id = a / det;
    // The new translation is the old one passed through the inverted linear part and negated.
    // Scale (2, 4) with translation (10, 8) has determinant 8 and inverts to scale (0.5, 0.25)
    // with translation (-5, -2).
    return Matrix(ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty));
}

moxcore::RectT<float> Matrix::ApplyToRect(moxcore::RectT<float> const& r) const {
    moxcore::PointT<float> const p[4] = {Apply({r.left, r.top}), Apply({r.GetRight(), r.top}),
                                         Apply({r.left, r.GetBottom()}),
                                         Apply({r.GetRight(), r.GetBottom()})};
    // Starting from a mapped corner, not from 0, keeps the origin out of the box.
    float l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
    for (auto const& q : p) {
        l = std::min(l, q.x);
        t = std::min(t, q.y);
        rr = std::max(rr, q.x);
        bb = std::max(bb, q.y);
    }
    return moxcore::RectT<float>(l, t, rr - l, bb - t);
}

}  // namespace moxui::drawbot
