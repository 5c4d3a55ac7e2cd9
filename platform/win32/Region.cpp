#include "platform/win32/Region.h"

#include <algorithm>

namespace win32 {

namespace {

bool IsEmptyRect(RECT const& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

bool ContainsPoint(std::vector<RECT> const& rects, LONG x, LONG y) {
    for (RECT const& r : rects) {
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) {
            return true;
        }
    }
    return false;
}

bool Apply(Region::Op op, bool a, bool b) {
    switch (op) {
        case Region::Op::And:
            return a && b;
        case Region::Op::Or:
            return a || b;
        case Region::Op::Xor:
            return a != b;
        case Region::Op::Diff:
            return a && !b;
    }
    return false;
}

}  // namespace

Region::Region(RECT const& rect) {
    if (!IsEmptyRect(rect)) {
        mRects.push_back(rect);
    }
}

// The plane is cut along every edge of both operands; each cell is wholly inside or outside each
// operand, so testing one point per cell decides it. Cells are then merged into bands.
Region Region::Combine(Region const& a, Region const& b, Op op) {
    std::vector<LONG> xs;
    std::vector<LONG> ys;
    for (auto const* rects : {&a.mRects, &b.mRects}) {
        for (RECT const& r : *rects) {
            xs.push_back(r.left);
            xs.push_back(r.right);
            ys.push_back(r.top);
            ys.push_back(r.bottom);
        }
    }
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());

    Region result;
    std::vector<RECT> previousBand;
    for (size_t yi = 0; yi + 1 < ys.size(); ++yi) {
        std::vector<RECT> band;
        for (size_t xi = 0; xi + 1 < xs.size(); ++xi) {
            LONG x = xs[xi];
            LONG y = ys[yi];
            if (!Apply(op, ContainsPoint(a.mRects, x, y), ContainsPoint(b.mRects, x, y))) {
                continue;
            }
            if (!band.empty() && band.back().right == x) {
                band.back().right = xs[xi + 1];
            } else {
                band.push_back(RECT{x, ys[yi], xs[xi + 1], ys[yi + 1]});
            }
        }
        // A band with the same spans as the one above it extends that one downwards.
        bool sameSpans = !band.empty() && band.size() == previousBand.size() &&
                         previousBand.front().bottom == ys[yi];
        for (size_t i = 0; sameSpans && i < band.size(); ++i) {
            sameSpans =
                band[i].left == previousBand[i].left && band[i].right == previousBand[i].right;
        }
        if (sameSpans) {
            size_t first = result.mRects.size() - band.size();
            for (size_t i = 0; i < band.size(); ++i) {
                result.mRects[first + i].bottom = ys[yi + 1];
            }
            for (RECT& r : previousBand) {
                r.bottom = ys[yi + 1];
            }
            continue;
        }
        result.mRects.insert(result.mRects.end(), band.begin(), band.end());
        previousBand = band;
    }
    return result;
}

bool Region::Contains(LONG x, LONG y) const {
    return ContainsPoint(mRects, x, y);
}

bool Region::Intersects(RECT const& rect) const {
    for (RECT const& r : mRects) {
        if (std::max(r.left, rect.left) < std::min(r.right, rect.right) &&
            std::max(r.top, rect.top) < std::min(r.bottom, rect.bottom)) {
            return true;
        }
    }
    return false;
}

RECT Region::Bounds() const {
    if (mRects.empty()) {
        return RECT{0, 0, 0, 0};
    }
    RECT b = mRects.front();
    for (RECT const& r : mRects) {
        b.left = std::min(b.left, r.left);
        b.top = std::min(b.top, r.top);
        b.right = std::max(b.right, r.right);
        b.bottom = std::max(b.bottom, r.bottom);
    }
    return b;
}

int Region::Type() const {
    if (mRects.empty()) {
        return 1;  // NULLREGION
    }
    return mRects.size() == 1 ? 2 : 3;  // SIMPLEREGION : COMPLEXREGION
}

void Region::Offset(LONG dx, LONG dy) {
    for (RECT& r : mRects) {
        r.left += dx;
        r.right += dx;
        r.top += dy;
        r.bottom += dy;
    }
}

Region& Region::operator|=(Region const& other) {
    if (mRects.empty()) {
        mRects = other.mRects;
    } else if (!other.mRects.empty()) {
        *this = Combine(*this, other, Op::Or);
    }
    return *this;
}

Region& Region::operator&=(Region const& other) {
    if (!mRects.empty()) {
        *this = Combine(*this, other, Op::And);
    }
    return *this;
}

Region& Region::operator-=(Region const& other) {
    if (!mRects.empty() && !other.mRects.empty()) {
        *this = Combine(*this, other, Op::Diff);
    }
    return *this;
}

bool Region::operator==(Region const& other) const {
    if (mRects.size() != other.mRects.size()) {
        return false;
    }
    for (size_t i = 0; i < mRects.size(); ++i) {
        RECT const& a = mRects[i];
        RECT const& b = other.mRects[i];
        if (a.left != b.left || a.top != b.top || a.right != b.right || a.bottom != b.bottom) {
            return false;
        }
    }
    return true;
}

}  // namespace win32
