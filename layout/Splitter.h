#pragma once

// Interior node of a split tree: divides its location in two at a fractional placement.
#include "layout/Axis.h"
#include "layout/LayoutManagerElement.h"

namespace moxworkspace::workspace {

// What a layout pass needs of a subtree, kept on its splitter: the subtree's minimum size and
// the children's minimum sizes along the splitter's axis (every effective placement reads them),
// and its constraint size and stretchiness (only a constrained pass and a drag read them). Only
// visible sides count.
struct SubtreeSizes {
    PointT<long> minimum;
    long firstMinimum = 0;
    long secondMinimum = 0;
    PointT<long> constraint;
    bool stretchyWidth = false;
    bool stretchyHeight = false;
};

class Splitter : public LayoutManagerElement {
public:
    Splitter(LayoutManager* manager, bool vertical);

    bool AllowSnapping(bool vertical, Frame* frame) const override;

    bool IsVertical() const { return mVertical; }
    void SetVertical(bool vertical);
    // The axis the bar moves along.
    Axis GetAxis() const { return SplitterAxis(mVertical); }

    RectT<long> GetLocation() const { return mLocation; }
    void SetLocation(RectT<long> const& location) { mLocation = location; }

    LayoutManagerElement* GetLeftOrTop() const { return mLeftOrTop; }
    LayoutManagerElement* GetRightOrBottom() const { return mRightOrBottom; }
    // The setters leave the child's parent pointer alone.
    void SetLeftOrTop(LayoutManagerElement* element);
    void SetRightOrBottom(LayoutManagerElement* element);
    void ReplaceElement(LayoutManagerElement* oldElement, LayoutManagerElement* newElement);

    void SetLeftOrTopVisible(bool visible);
    void SetRightOrBottomVisible(bool visible);
    bool IsLeftOrTopSubtreeVisible() const { return mLeftOrTopVisible && mLeftOrTop != nullptr; }
    bool IsRightOrBottomSubtreeVisible() const {
        return mRightOrBottomVisible && mRightOrBottom != nullptr;
    }
    bool IsVisible() const {
        return IsLeftOrTopSubtreeVisible() && IsRightOrBottomSubtreeVisible();
    }
    void SetConstrained(bool constrained) { mConstrained = constrained; }
    bool GetConstrained() const { return mConstrained; }

    bool SameOrientation(LayoutManagerElement* element) const;

    long CalcPixelPlacement(float placement, RectT<long> const& rect) const {
        Axis axis = GetAxis();
        // Single-precision on purpose: bars land on the same pixels as they always have.
        float position = static_cast<float>(Origin(rect, axis)) +
                         placement * static_cast<float>(Extent(rect, axis));
        return static_cast<long>(static_cast<double>(position) + 0.5);
    }
    bool CalcPlacement(long pixel, float& out) const {
        return CalcPlacementIn(mLocation, pixel, out);
    }
    // A placement limited to [0, 1].
    static float ClampedPlacement(float placement) {
        return placement < 0.0f ? 0.0f : (placement > 1.0f ? 1.0f : placement);
    }
    void SetPlacement(float placement);
    void SetPlacementNormalize(float placement);
    void SetPixelPlacement(long pixel);
    // The effective placement: the stored one corrected for the children's minimum sizes.
    float GetPlacement() const { return Effective().placement; }
    long GetPixelPlacement() const { return Effective().pixel; }
    void GetPlacementSizes(long& first, long& second) const;
    // Saves the effective placement and the location as they are now.
    void SavePlacementState() {
        SubtreeSizes const& sizes = GetMinimumSizes();
        SavePlacementState(IsVisible(), sizes.firstMinimum, sizes.secondMinimum);
    }
    float GetPrevPlacement() const { return PrevEffective().placement; }
    long GetPrevPixelPlacement() const { return PrevEffective().pixel; }
    void GetPrevPlacementSizes(long& first, long& second) const;

    RectT<long> GetDrawRect() const;
    bool ContainsPoint(long x, long y) const;

    float GetStoredPlacementForTesting() const { return mPlacement; }

    // The sizes of this subtree. They are worked out bottom-up when first asked for after a
    // change below (a child, a visibility flag, a frame's constraint), and kept: the minimum
    // sizes first, whatever is asked for (they ask the hosts), the constraint size and
    // stretchiness from the children's when first asked for.
    SubtreeSizes const& GetSubtreeSizes() const {
        GetMinimumSizes();
        if (!mConstraintKnown) {
            StoreConstraintSizes();
        }
        return mSizes;
    }
    // The same with only the minimum sizes sure to be current.
    SubtreeSizes const& GetMinimumSizes() const {
        if (!mSizesKnown) {
            StoreSubtreeSizes(VisibleSideMinimum(mLeftOrTop, IsLeftOrTopSubtreeVisible()),
                              VisibleSideMinimum(mRightOrBottom, IsRightOrBottomSubtreeVisible()));
        }
        return mSizes;
    }
    // Whether the minimum sizes are kept; the constraint size and stretchiness may be kept
    // only while they are.
    bool AreSubtreeSizesKnown() const { return mSizesKnown; }
    bool IsSubtreeConstraintKnown() const { return mConstraintKnown; }
    // The minimum sizes of this subtree from those of the sides (the refresh has just read them
    // from the hosts); returns the subtree's. The constraint size and stretchiness stay as they
    // are: whatever they depend on forgets them when it changes.
    PointT<long> StoreSubtreeSizes(PointT<long> const& firstMinimum,
                                   PointT<long> const& secondMinimum) const {
        bool first = IsLeftOrTopSubtreeVisible();
        bool second = IsRightOrBottomSubtreeVisible();
        PointT<long> none;
        Axis axis = GetAxis();
        PointT<long> minimum = Combine(first ? firstMinimum : none, second ? secondMinimum : none);
        mSizes.minimum = minimum;
        mSizes.firstMinimum = first ? Component(firstMinimum, axis) : 0;
        mSizes.secondMinimum = second ? Component(secondMinimum, axis) : 0;
        mSizesKnown = true;
        return minimum;
    }
    // Something the sizes of this subtree depend on changed: they, and those of every ancestor,
    // are worked out again when next asked for.
    void ForgetSubtreeSizes() const;

    // The refresh saves the placement state before it changes any visibility below, with the
    // children's minimum sizes along the axis as they were: `visible` is whether both sides
    // were visible.
    void SavePlacementState(bool visible, long firstMinimum, long secondMinimum) {
        mPrevPlacement = mPlacement;
        mPrevCorrected = visible;
        mPrevFirstMinimum = firstMinimum;
        mPrevSecondMinimum = secondMinimum;
        mPrevLocation = mLocation;
    }
    // The refresh sets the visibility flags it found without forgetting the minimum sizes,
    // which it stores next; a changed flag forgets the constraint sizes here and above.
    void SetRefreshedVisibility(bool first, bool second) {
        if (first != mLeftOrTopVisible || second != mRightOrBottomVisible) {
            ForgetSubtreeConstraint();
        }
        mLeftOrTopVisible = first;
        mRightOrBottomVisible = second;
    }

    // (w1 + w2, max(h1, h2)) for a vertical splitter, (max(w1, w2), h1 + h2) otherwise.
    PointT<long> Combine(PointT<long> const& first, PointT<long> const& second) const {
        if (mVertical) {
            return PointT<long>(first.x + second.x, first.y > second.y ? first.y : second.y);
        }
        return PointT<long>(first.x > second.x ? first.x : second.x, first.y + second.y);
    }

private:
    PointT<long> DoGetMinimumSize() override;
    void DoGetSnapSizes(std::vector<PointT<long>>& sizes) const override;
    void DoGetConstraintSize(PointT<long>& out) const override;
    bool DoGetIsStretchy(bool vertical) const override;

    // Works the constraint size and stretchiness out from the visible children's.
    void StoreConstraintSizes() const;
    // Forgets the constraint sizes of this subtree and of every ancestor.
    void ForgetSubtreeConstraint() const;

    static PointT<long> VisibleSideMinimum(LayoutManagerElement* child, bool visible) {
        return visible ? child->GetMinimumSize() : PointT<long>();
    }
    // The placement of `pixel` in `location`; false when the location has no extent.
    bool CalcPlacementIn(RectT<long> const& location, long pixel, float& out) const {
        Axis axis = GetAxis();
        long extent = Extent(location, axis);
        if (extent == 0) {
            return false;
        }
        out = static_cast<float>(pixel - Origin(location, axis)) / static_cast<float>(extent);
        return true;
    }
    // An effective placement and the bar's pixel for it in its location.
    struct Placed {
        float placement;
        long pixel;
    };
    Placed PlacedIn(RectT<long> const& location, float placement) const {
        return Placed{placement, CalcPixelPlacement(placement, location)};
    }
    // A stored placement in a location, clamped, and where both sides are visible corrected
    // for their minimum sizes along the axis: 0.5 when they do not fit, else the bar moves just
    // far enough for the side that is too small. An uncorrected placement keeps the pixel
    // worked out to check it.
    Placed EffectivePlacement(RectT<long> const& location, float placement, bool bothVisible,
                              long min1, long min2) const {
        if (!bothVisible) {
            return PlacedIn(location, ClampedPlacement(placement));
        }
        Axis axis = GetAxis();
        long origin = Origin(location, axis);
        long extent = Extent(location, axis);
        if (extent < min1 + min2) {
            return PlacedIn(location, 0.5f);
        }
        float result = placement;
        long pixel = CalcPixelPlacement(placement, location);
        long size1 = pixel - origin;
        long size2 = extent - size1;
        if (size1 < min1) {
            CalcPlacementIn(location, origin + min1, result);
        } else if (size2 < min2) {
            CalcPlacementIn(location, origin + extent - min2, result);
        } else if (ClampedPlacement(placement) == placement) {
            return Placed{placement, pixel};
        }
        return PlacedIn(location, ClampedPlacement(result));
    }
    Placed Effective() const {
        SubtreeSizes const& sizes = GetMinimumSizes();
        return EffectivePlacement(mLocation, mPlacement, IsVisible(), sizes.firstMinimum,
                                  sizes.secondMinimum);
    }
    Placed PrevEffective() const {
        return EffectivePlacement(mPrevLocation, mPrevPlacement, mPrevCorrected, mPrevFirstMinimum,
                                  mPrevSecondMinimum);
    }

    // The saved state: the stored placement and the location at the last save, and whether
    // and for which minimum sizes its effective placement is corrected.
    float mPrevPlacement = 0.5f;
    bool mPrevCorrected = false;
    long mPrevFirstMinimum = 0;
    long mPrevSecondMinimum = 0;
    RectT<long> mPrevLocation;
    float mPlacement = 0.5f;
    RectT<long> mLocation;
    bool mVertical;
    bool mConstrained = false;
    bool mLeftOrTopVisible = true;
    bool mRightOrBottomVisible = true;
    LayoutManagerElement* mLeftOrTop = nullptr;
    LayoutManagerElement* mRightOrBottom = nullptr;

    mutable SubtreeSizes mSizes;
    mutable bool mSizesKnown = false;
    mutable bool mConstraintKnown = false;
};

}  // namespace moxworkspace::workspace
