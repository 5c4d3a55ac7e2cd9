#include "platform/win32/Region.h"

#include <algorithm>
#include <limits>
#include <utility>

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

constexpr LONG kNoEdge = std::numeric_limits<LONG>::max();

// One band of a canonical region: rectangles sharing a top and bottom, left to right, neither
// overlapping nor touching.
struct BandSpan {
    RECT const* begin = nullptr;
    RECT const* end = nullptr;
};

// Walks a canonical region's bands top to bottom.
class BandCursor {
public:
    explicit BandCursor(std::vector<RECT> const& rects)
        : mNext(rects.data()), mEnd(rects.data() + rects.size()) {
        FindBandEnd();
    }
    bool Done() const { return mNext == mEnd; }
    LONG Top() const { return mNext->top; }
    bool Covers(LONG y) const { return !Done() && mNext->top <= y && y < mNext->bottom; }
    BandSpan Band() const { return BandSpan{mNext, mBandEnd}; }
    // Moves past the bands that end at or above `y`.
    void SkipEndedBy(LONG y) {
        while (!Done() && mNext->bottom <= y) {
            mNext = mBandEnd;
            FindBandEnd();
        }
    }
    // The first band edge below `y` (kNoEdge when there is none).
    LONG NextEdgeAfter(LONG y) const {
        if (Done()) {
            return kNoEdge;
        }
        return mNext->top > y ? mNext->top : mNext->bottom;
    }

private:
    void FindBandEnd() {
        mBandEnd = mNext;
        while (mBandEnd != mEnd && mBandEnd->top == mNext->top) {
            ++mBandEnd;
        }
    }
    RECT const* mNext;
    RECT const* mBandEnd = nullptr;
    RECT const* mEnd;
};

// Merges two bands' spans under `op` into `out` as left, right pairs: whole spans, left to
// right, none touching the next.
void MergeSpans(BandSpan a, BandSpan b, Region::Op op, std::vector<LONG>& out) {
    out.clear();
    // Each band's edges rise strictly; an odd number of edges passed means inside the band.
    size_t const na = static_cast<size_t>(a.end - a.begin) * 2;
    size_t const nb = static_cast<size_t>(b.end - b.begin) * 2;
    auto edge = [](BandSpan s, size_t i) {
        RECT const& r = s.begin[i / 2];
        return i % 2 == 0 ? r.left : r.right;
    };
    size_t ia = 0;
    size_t ib = 0;
    bool open = false;
    while (ia < na || ib < nb) {
        LONG const x = std::min(ia < na ? edge(a, ia) : kNoEdge, ib < nb ? edge(b, ib) : kNoEdge);
        if (ia < na && edge(a, ia) == x) {
            ++ia;
        }
        if (ib < nb && edge(b, ib) == x) {
            ++ib;
        }
        bool const in = Apply(op, ia % 2 == 1, ib % 2 == 1);
        if (in != open) {
            out.push_back(x);
            open = in;
        }
    }
}

}  // namespace

Region::Region(RECT const& rect) {
    if (!IsEmptyRect(rect)) {
        mRects.push_back(rect);
    }
}

// Answers without a sweep where the operands' boxes decide: an empty operand, boxes apart, one
// operand a single rectangle holding the other, two single rectangles meeting.
bool Region::Shortcut(Region const& a, Region const& b, Op op, Region* out) {
    if (a.mRects.empty() || b.mRects.empty()) {
        *out = op == Op::And ? Region() : (op == Op::Diff ? a : (a.mRects.empty() ? b : a));
        return true;
    }
    RECT const ab = a.Bounds();
    RECT const bb = b.Bounds();
    auto holds = [](Region const& r, RECT const& box) {
        if (r.mRects.size() != 1) {
            return false;
        }
        RECT const& o = r.mRects.front();
        return o.left <= box.left && o.top <= box.top && o.right >= box.right &&
               o.bottom >= box.bottom;
    };
    bool const apart = std::max(ab.left, bb.left) >= std::min(ab.right, bb.right) ||
                       std::max(ab.top, bb.top) >= std::min(ab.bottom, bb.bottom);
    switch (op) {
        case Op::And:
            if (apart) {
                *out = Region();
                return true;
            }
            if (holds(b, ab)) {
                *out = a;
                return true;
            }
            if (holds(a, bb)) {
                *out = b;
                return true;
            }
            if (a.mRects.size() == 1 && b.mRects.size() == 1) {
                *out = Region(RECT{std::max(ab.left, bb.left), std::max(ab.top, bb.top),
                                   std::min(ab.right, bb.right), std::min(ab.bottom, bb.bottom)});
                return true;
            }
            return false;
        case Op::Or:
            if (holds(a, bb)) {
                *out = a;
                return true;
            }
            if (holds(b, ab)) {
                *out = b;
                return true;
            }
            return false;
        case Op::Diff:
            if (apart) {
                *out = a;
                return true;
            }
            if (holds(b, ab)) {
                *out = Region();
                return true;
            }
            return false;
        case Op::Xor:
            return false;
    }
    return false;
}

// Both operands are swept top to bottom: within each stretch of rows where neither operand's
// bands change, the two bands' spans are merged left to right into whole spans. A stretch with
// the same spans as the one just above it extends that one downwards, so the result is in the
// same canonical form as the operands, and the work is linear in their sizes.
Region Region::Combine(Region const& a, Region const& b, Op op) {
    Region shortcut;
    if (Shortcut(a, b, op, &shortcut)) {
        return shortcut;
    }
    Region result;
    BandCursor ca(a.mRects);
    BandCursor cb(b.mRects);
    if (ca.Done() && cb.Done()) {
        return result;
    }
    std::vector<LONG> spans;
    size_t previousFirst = 0;  // the last band written to the result
    size_t previousCount = 0;
    LONG y = std::min(ca.Done() ? kNoEdge : ca.Top(), cb.Done() ? kNoEdge : cb.Top());
    for (;;) {
        ca.SkipEndedBy(y);
        cb.SkipEndedBy(y);
        if (ca.Done() && cb.Done()) {
            break;
        }
        bool const inA = ca.Covers(y);
        bool const inB = cb.Covers(y);
        LONG const bottom = std::min(ca.NextEdgeAfter(y), cb.NextEdgeAfter(y));
        if (!inA && !inB) {
            y = bottom;  // a gap in both: nothing there whatever the operation
            continue;
        }
        MergeSpans(inA ? ca.Band() : BandSpan{}, inB ? cb.Band() : BandSpan{}, op, spans);
        size_t const count = spans.size() / 2;
        bool same = count > 0 && count == previousCount && result.mRects[previousFirst].bottom == y;
        for (size_t i = 0; same && i < count; ++i) {
            RECT const& r = result.mRects[previousFirst + i];
            same = r.left == spans[2 * i] && r.right == spans[2 * i + 1];
        }
        if (same) {
            for (size_t i = 0; i < count; ++i) {
                result.mRects[previousFirst + i].bottom = bottom;
            }
        } else if (count > 0) {
            previousFirst = result.mRects.size();
            previousCount = count;
            for (size_t i = 0; i < count; ++i) {
                result.mRects.push_back(RECT{spans[2 * i], y, spans[2 * i + 1], bottom});
            }
        }
        y = bottom;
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

bool Region::Contains(RECT const& rect) const {
    if (rect.left >= rect.right || rect.top >= rect.bottom) {
        return true;
    }
    // Bands top to bottom: each row from the top down must lie in one rectangle of its band
    // that spans the whole width (spans side by side are merged, so one must), with no gap
    // between the bands.
    LONG y = rect.top;
    for (RECT const& r : mRects) {
        if (r.bottom <= y) {
            continue;  // a band above the rows still to cover, or one already covered
        }
        if (r.top > y) {
            return false;  // a gap above this band
        }
        if (r.left <= rect.left && r.right >= rect.right) {
            y = r.bottom;
            if (y >= rect.bottom) {
                return true;
            }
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

Region Region::Union(std::vector<RECT> const& rects) {
    std::vector<Region> parts;
    parts.reserve(rects.size());
    for (RECT const& r : rects) {
        parts.emplace_back(r);
    }
    if (parts.empty()) {
        return Region();
    }
    for (std::size_t step = 1; step < parts.size(); step *= 2) {
        for (std::size_t i = 0; i + step < parts.size(); i += 2 * step) {
            parts[i] |= parts[i + step];
        }
    }
    return std::move(parts[0]);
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
