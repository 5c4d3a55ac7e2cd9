#include "layout/Splitter.h"

#include "layout/LayoutManager.h"

namespace moxworkspace::workspace {

Splitter::Splitter(LayoutManager* manager, bool vertical)
    : LayoutManagerElement(manager, Kind::kSplitter), mVertical(vertical) {}

void Splitter::SetVertical(bool vertical) {
    mVertical = vertical;
    ForgetSubtreeSizes();
}

void Splitter::SetLeftOrTop(LayoutManagerElement* element) {
    mLeftOrTop = element;
    ForgetSubtreeSizes();
}

void Splitter::SetRightOrBottom(LayoutManagerElement* element) {
    mRightOrBottom = element;
    ForgetSubtreeSizes();
}

void Splitter::ReplaceElement(LayoutManagerElement* oldElement, LayoutManagerElement* newElement) {
    if (mLeftOrTop == oldElement) {
        SetLeftOrTop(newElement);
    } else if (mRightOrBottom == oldElement) {
        SetRightOrBottom(newElement);
    }
}

void Splitter::SetLeftOrTopVisible(bool visible) {
    mLeftOrTopVisible = visible;
    ForgetSubtreeSizes();
}

void Splitter::SetRightOrBottomVisible(bool visible) {
    mRightOrBottomVisible = visible;
    ForgetSubtreeSizes();
}

void Splitter::ForgetSubtreeSizes() const {
    // An ancestor of a splitter whose sizes are unknown has them unknown too, unless it does
    // not count that side: the walk stops at the first one already unknown.
    for (Splitter const* s = this; s != nullptr && s->mSizesKnown;
         s = s->GetParent() != nullptr && s->GetParent()->IsSplitterNode()
                 ? static_cast<Splitter const*>(s->GetParent())
                 : nullptr) {
        s->mSizesKnown = false;
    }
}

void Splitter::StoreSubtreeSizes(PointT<long> const& firstMinimum,
                                 PointT<long> const& secondMinimum) const {
    bool first = IsLeftOrTopSubtreeVisible();
    bool second = IsRightOrBottomSubtreeVisible();
    PointT<long> none;
    PointT<long> firstConstraint;
    PointT<long> secondConstraint;
    if (first) {
        mLeftOrTop->GetConstraintSize(firstConstraint);
    }
    if (second) {
        mRightOrBottom->GetConstraintSize(secondConstraint);
    }
    Axis axis = GetAxis();
    mSizes.minimum = Combine(first ? firstMinimum : none, second ? secondMinimum : none);
    mSizes.constraint = Combine(firstConstraint, secondConstraint);
    mSizes.stretchyWidth =
        (first && mLeftOrTop->IsStretchy(false)) || (second && mRightOrBottom->IsStretchy(false));
    mSizes.stretchyHeight =
        (first && mLeftOrTop->IsStretchy(true)) || (second && mRightOrBottom->IsStretchy(true));
    mSizes.firstMinimum = first ? Component(firstMinimum, axis) : 0;
    mSizes.secondMinimum = second ? Component(secondMinimum, axis) : 0;
    mSizesKnown = true;
}

bool Splitter::SameOrientation(LayoutManagerElement* element) const {
    if (element == nullptr || !element->IsSplitterNode()) {
        return true;
    }
    return static_cast<Splitter*>(element)->mVertical == mVertical;
}

void Splitter::SetPlacement(float placement) {
    mPlacement = ClampedPlacement(placement);
}

void Splitter::SetPlacementNormalize(float placement) {
    mPlacement = ClampedPlacement(placement);
}

void Splitter::SetPixelPlacement(long pixel) {
    float placement = 0.0f;
    if (CalcPlacement(pixel, placement)) {
        mPlacement = ClampedPlacement(placement);
    }
}

float Splitter::EffectivePlacement(RectT<long> const& location, float placement, bool bothVisible,
                                   long min1, long min2) const {
    if (!bothVisible) {
        return ClampedPlacement(placement);
    }
    Axis axis = GetAxis();
    long origin = Origin(location, axis);
    long extent = Extent(location, axis);
    if (extent < min1 + min2) {
        return 0.5f;
    }
    float result = placement;
    long size1 = CalcPixelPlacement(placement, location) - origin;
    long size2 = extent - size1;
    if (size1 < min1) {
        CalcPlacementIn(location, origin + min1, result);
    } else if (size2 < min2) {
        CalcPlacementIn(location, origin + extent - min2, result);
    }
    return ClampedPlacement(result);
}

void Splitter::GetPlacementSizes(long& first, long& second) const {
    Axis axis = GetAxis();
    first = CalcPixelPlacement(mPlacement, mLocation) - Origin(mLocation, axis);
    second = Extent(mLocation, axis) - first;
}

void Splitter::GetPrevPlacementSizes(long& first, long& second) const {
    Axis axis = GetAxis();
    first = GetPrevPixelPlacement() - Origin(mPrevLocation, axis);
    second = Extent(mPrevLocation, axis) - first;
}

RectT<long> Splitter::GetDrawRect() const {
    Axis axis = GetAxis();
    RectT<long> rect = mLocation;
    Origin(rect, axis) = GetPixelPlacement();
    Extent(rect, axis) = 0;
    if (mLeftOrTop != nullptr && GetLayoutManager() != nullptr) {
        long half = GetLayoutManager()->GetSplitterHalfWidth();
        rect.left -= half;
        rect.top -= half;
        rect.width += 2 * half;
        rect.height += 2 * half;
    }
    return rect;
}

bool Splitter::ContainsPoint(long x, long y) const {
    return GetDrawRect().Contains(x, y);
}

bool Splitter::AllowSnapping(bool vertical, Frame* frame) const {
    if (IsLeftOrTopSubtreeVisible() && !mLeftOrTop->AllowSnapping(vertical, frame)) {
        return false;
    }
    if (IsRightOrBottomSubtreeVisible() && !mRightOrBottom->AllowSnapping(vertical, frame)) {
        return false;
    }
    return true;
}

PointT<long> Splitter::DoGetMinimumSize() {
    return GetSubtreeSizes().minimum;
}

void Splitter::DoGetSnapSizes(std::vector<PointT<long>>& sizes) const {
    if (IsLeftOrTopSubtreeVisible()) {
        mLeftOrTop->GetSnapSizes(sizes);
    }
    if (IsRightOrBottomSubtreeVisible()) {
        std::size_t start = sizes.size();
        mRightOrBottom->GetSnapSizes(sizes);
        long pixel = GetPixelPlacement();
        Axis axis = GetAxis();
        for (std::size_t i = start; i < sizes.size(); ++i) {
            Component(sizes[i], axis) += pixel;
        }
    }
}

void Splitter::DoGetConstraintSize(PointT<long>& out) const {
    out = GetSubtreeSizes().constraint;
}

bool Splitter::DoGetIsStretchy(bool vertical) const {
    SubtreeSizes const& sizes = GetSubtreeSizes();
    return vertical ? sizes.stretchyHeight : sizes.stretchyWidth;
}

}  // namespace moxworkspace::workspace
