#pragma once

// Interior node of a split tree: divides its location in two at a fractional placement.
#include <cstdint>

#include "layout/Axis.h"
#include "layout/LayoutManagerElement.h"
#include "layout/SubtreeSizeCache.h"

namespace moxworkspace::workspace {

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
    float GetPlacement() const;
    long GetPixelPlacement() const {
        return IsVisible() ? GetVisiblePixelPlacement(mLocation)
                           : CalcPixelPlacement(ClampedPlacement(mPlacement), mLocation);
    }
    // GetPixelPlacement of a splitter with both sides visible (every bar of a fit), given its
    // location. The fit passes the rectangle it has just stored as the location: computed from
    // where that rectangle already is, the pixel does not wait for the stored copy.
    long GetVisiblePixelPlacement(RectT<long> const& location) const {
        if (mCache.childMinimumStamp == SubtreeSizeCache::Epoch()) {
            return EffectivePixelPlacement(location, mPlacement, mCache.firstMinimum,
                                           mCache.secondMinimum);
        }
        return CalcPixelPlacement(GetPlacement(), location);
    }
    void GetPlacementSizes(long& first, long& second) const;
    void SavePlacementState();
    float GetPrevPlacement() const {
        return mPrevCorrected ? EffectivePlacementIn(mPrevLocation, mPrevStoredPlacement,
                                                     mPrevFirstMinimum, mPrevSecondMinimum)
                              : mPrevPlacement;
    }
    long GetPrevPixelPlacement() const;
    void GetPrevPlacementSizes(long& first, long& second) const;

    RectT<long> GetDrawRect() const;
    bool ContainsPoint(long x, long y) const;

    float GetStoredPlacementForTesting() const { return mPlacement; }

    // SavePlacementState for a refresh: `wasVisible` is IsVisible() and the minimum sizes are
    // the children's along the axis, both as they were before the refresh changed any
    // visibility below. Every refresh saves every splitter's state but only a constrained or a
    // pixel-keeping fit reads it back, so the correction for the minimum sizes is made when the
    // state is read.
    void SavePlacementState(bool wasVisible, long firstMinimum, long secondMinimum) {
        mPrevCorrected = wasVisible;
        if (mPrevCorrected) {
            mPrevStoredPlacement = mPlacement;
            mPrevFirstMinimum = firstMinimum;
            mPrevSecondMinimum = secondMinimum;
        } else {
            mPrevPlacement = ClampedPlacement(mPlacement);
        }
        mPrevLocation = mLocation;
    }

    // The refresh's last step on a splitter whose children are refreshed, while the size
    // cache is active: clears the constrained mark, stores the new visibility flags (the
    // refresh holds invalidation back) and this subtree's sizes for the pass that follows,
    // stamped `stamp` (SubtreeSizeCache::PrimeEpoch). `firstShown`, `secondShown`: whether
    // each side holds a shown frame (a side without a child never does). Returns the
    // subtree's minimum size.
    PointT<long> FinishRefresh(bool firstShown, bool secondShown, PointT<long> const& firstMinimum,
                               PointT<long> const& secondMinimum, std::uint64_t stamp) {
        // A refresh that keeps the epoch primes with the current one: it must tell when its
        // answers differ from those already current.
        if (stamp == SubtreeSizeCache::Epoch()) {
            NoteRefreshChanges(firstShown, secondShown, firstMinimum, secondMinimum, stamp);
        }
        mConstrained = false;
        mLeftOrTopVisible = firstShown;
        mRightOrBottomVisible = secondShown;
        PointT<long> none;
        PointT<long> minimum =
            Combine(firstShown ? firstMinimum : none, secondShown ? secondMinimum : none);
        mCache.minimum = minimum;
        mCache.minimumStamp = stamp;
        if (firstShown && secondShown) {
            Axis axis = GetAxis();
            mCache.firstMinimum = Component(firstMinimum, axis);
            mCache.secondMinimum = Component(secondMinimum, axis);
            mCache.childMinimumStamp = stamp;
        }
        return minimum;
    }
    // Whether this subtree's minimum size is answered for the current epoch.
    bool HasCurrentSizes() const { return mCache.minimumStamp == SubtreeSizeCache::Epoch(); }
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
    // The effective placement of a splitter with both sides visible, from the children's
    // minimum sizes along the axis.
    float EffectivePlacement(long min1, long min2) const {
        return EffectivePlacementIn(mLocation, mPlacement, min1, min2);
    }
    // The same for a stored placement in a location.
    float EffectivePlacementIn(RectT<long> const& location, float placement, long min1,
                               long min2) const {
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
    // CalcPixelPlacement(EffectivePlacementIn(location, placement, min1, min2), location).
    // Asked for by every splitter of every fit: where the placement needs no correction its
    // pixel is the one the check for a correction computes, and it is not computed again.
    long EffectivePixelPlacement(RectT<long> const& location, float placement, long min1,
                                 long min2) const {
        Axis axis = GetAxis();
        long origin = Origin(location, axis);
        long extent = Extent(location, axis);
        if (extent < min1 + min2) {
            return CalcPixelPlacement(0.5f, location);
        }
        long pixel = CalcPixelPlacement(placement, location);
        long size1 = pixel - origin;
        float result = placement;
        if (size1 < min1) {
            CalcPlacementIn(location, origin + min1, result);
        } else if (extent - size1 < min2) {
            CalcPlacementIn(location, origin + extent - min2, result);
        } else if (placement >= 0.0f && placement <= 1.0f) {
            return pixel;
        }
        return CalcPixelPlacement(ClampedPlacement(result), location);
    }
    // Invalidates (held back: marks the refresh as changing sizes) when FinishRefresh would
    // store other answers than those stamped `stamp` already.
    void NoteRefreshChanges(bool firstShown, bool secondShown, PointT<long> const& firstMinimum,
                            PointT<long> const& secondMinimum, std::uint64_t stamp) const;

    // The saved placement is mPrevPlacement, or, while mPrevCorrected is set, the effective
    // placement of mPrevStoredPlacement in mPrevLocation with the saved minimum sizes.
    float mPrevPlacement = 0.5f;
    bool mPrevCorrected = false;
    float mPrevStoredPlacement = 0.5f;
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

    // Answers kept for the current epoch of SubtreeSizeCache.
    struct CachedSizes {
        std::uint64_t minimumStamp = 0;
        std::uint64_t constraintStamp = 0;
        std::uint64_t stretchyStamp[2] = {0, 0};
        // The children's minimum sizes along the axis, asked for by every effective placement.
        std::uint64_t childMinimumStamp = 0;
        long firstMinimum = 0;
        long secondMinimum = 0;
        PointT<long> minimum;
        PointT<long> constraint;
        bool stretchy[2] = {false, false};
    };
    mutable CachedSizes mCache;
};

}  // namespace moxworkspace::workspace
