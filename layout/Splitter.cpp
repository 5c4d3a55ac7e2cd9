#include "layout/Splitter.h"

#include <algorithm>

#include "layout/LayoutManager.h"
#include "layout/SubtreeSizeCache.h"

namespace moxworkspace::workspace {

namespace {

// Answers are stored only inside a scope and every outermost scope ends with a new epoch, so a
// stamp equal to the epoch was stored inside the scope still open.
bool IsCurrent(std::uint64_t stamp) {
    return stamp == SubtreeSizeCache::Epoch();
}

}  // namespace

Splitter::Splitter(LayoutManager* manager, bool vertical)
    : LayoutManagerElement(manager, Kind::kSplitter), mVertical(vertical) {}

void Splitter::SetVertical(bool vertical) {
    mVertical = vertical;
    SubtreeSizeCache::Invalidate();
}

void Splitter::SetLeftOrTop(LayoutManagerElement* element) {
    mLeftOrTop = element;
    SubtreeSizeCache::Invalidate();
}

void Splitter::SetRightOrBottom(LayoutManagerElement* element) {
    mRightOrBottom = element;
    SubtreeSizeCache::Invalidate();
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
    SubtreeSizeCache::Invalidate();
}

void Splitter::SetRightOrBottomVisible(bool visible) {
    mRightOrBottomVisible = visible;
    SubtreeSizeCache::Invalidate();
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

float Splitter::GetPlacement() const {
    if (!IsVisible()) {
        return ClampedPlacement(mPlacement);
    }
    if (IsCurrent(mCache.childMinimumStamp)) {
        return EffectivePlacement(mCache.firstMinimum, mCache.secondMinimum);
    }
    Axis axis = GetAxis();
    return EffectivePlacement(Component(mLeftOrTop->GetMinimumSize(), axis),
                              Component(mRightOrBottom->GetMinimumSize(), axis));
}

void Splitter::GetPlacementSizes(long& first, long& second) const {
    Axis axis = GetAxis();
    first = CalcPixelPlacement(mPlacement, mLocation) - Origin(mLocation, axis);
    second = Extent(mLocation, axis) - first;
}

void Splitter::SavePlacementState() {
    mPrevPlacement = GetPlacement();
    mPrevCorrected = false;
    mPrevLocation = mLocation;
}

long Splitter::GetPrevPixelPlacement() const {
    if (mPrevCorrected) {
        return EffectivePixelPlacement(mPrevLocation, mPrevStoredPlacement, mPrevFirstMinimum,
                                       mPrevSecondMinimum);
    }
    return CalcPixelPlacement(mPrevPlacement, mPrevLocation);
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
    if (IsCurrent(mCache.minimumStamp)) {
        return mCache.minimum;
    }
    PointT<long> first =
        IsLeftOrTopSubtreeVisible() ? mLeftOrTop->GetMinimumSize() : PointT<long>();
    PointT<long> second =
        IsRightOrBottomSubtreeVisible() ? mRightOrBottom->GetMinimumSize() : PointT<long>();
    PointT<long> result = Combine(first, second);
    if (SubtreeSizeCache::IsActive()) {
        mCache.minimumStamp = SubtreeSizeCache::Epoch();
        mCache.minimum = result;
    }
    return result;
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
    if (IsCurrent(mCache.constraintStamp)) {
        out = mCache.constraint;
        return;
    }
    PointT<long> first;
    PointT<long> second;
    if (IsLeftOrTopSubtreeVisible()) {
        mLeftOrTop->GetConstraintSize(first);
    }
    if (IsRightOrBottomSubtreeVisible()) {
        mRightOrBottom->GetConstraintSize(second);
    }
    out = Combine(first, second);
    if (SubtreeSizeCache::IsActive()) {
        mCache.constraintStamp = SubtreeSizeCache::Epoch();
        mCache.constraint = out;
    }
}

bool Splitter::DoGetIsStretchy(bool vertical) const {
    int index = vertical ? 1 : 0;
    if (IsCurrent(mCache.stretchyStamp[index])) {
        return mCache.stretchy[index];
    }
    bool result = (IsLeftOrTopSubtreeVisible() && mLeftOrTop->IsStretchy(vertical)) ||
                  (IsRightOrBottomSubtreeVisible() && mRightOrBottom->IsStretchy(vertical));
    if (SubtreeSizeCache::IsActive()) {
        mCache.stretchyStamp[index] = SubtreeSizeCache::Epoch();
        mCache.stretchy[index] = result;
    }
    return result;
}

void Splitter::NoteRefreshChanges(bool firstShown, bool secondShown,
                                  PointT<long> const& firstMinimum,
                                  PointT<long> const& secondMinimum, std::uint64_t stamp) const {
    bool firstVisible = firstShown && mLeftOrTop != nullptr;
    bool secondVisible = secondShown && mRightOrBottom != nullptr;
    PointT<long> none;
    PointT<long> minimum =
        Combine(firstVisible ? firstMinimum : none, secondVisible ? secondMinimum : none);
    Axis axis = GetAxis();
    bool same = mLeftOrTopVisible == firstShown && mRightOrBottomVisible == secondShown &&
                mCache.minimumStamp == stamp && mCache.minimum == minimum;
    if (same && firstVisible && secondVisible) {
        same = mCache.childMinimumStamp == stamp &&
               mCache.firstMinimum == Component(firstMinimum, axis) &&
               mCache.secondMinimum == Component(secondMinimum, axis);
    }
    if (!same) {
        SubtreeSizeCache::Invalidate();
    }
}

}  // namespace moxworkspace::workspace
