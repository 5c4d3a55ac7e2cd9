#pragma once

// Interior node of a split tree: divides its location in two at a fractional placement.
#include <cstdint>

#include "layout/Axis.h"
#include "layout/LayoutManagerElement.h"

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

    long CalcPixelPlacement(float placement, RectT<long> const& rect) const;
    bool CalcPlacement(long pixel, float& out) const;
    void SetPlacement(float placement);
    void SetPlacementNormalize(float placement);
    void SetPixelPlacement(long pixel);
    // The effective placement: the stored one corrected for the children's minimum sizes.
    float GetPlacement() const;
    long GetPixelPlacement() const;
    void GetPlacementSizes(long& first, long& second) const;
    void SavePlacementState();
    float GetPrevPlacement() const { return mPrevPlacement; }
    long GetPrevPixelPlacement() const;
    void GetPrevPlacementSizes(long& first, long& second) const;

    RectT<long> GetDrawRect() const;
    bool ContainsPoint(long x, long y) const;

    float GetStoredPlacementForTesting() const { return mPlacement; }

    // Called by the refresh once both children are refreshed: stores this subtree's sizes for
    // the pass that follows (SubtreeSizeCache).
    void PrimeSizeCache();

private:
    PointT<long> DoGetMinimumSize() override;
    void DoGetSnapSizes(std::vector<PointT<long>>& sizes) const override;
    void DoGetConstraintSize(PointT<long>& out) const override;
    bool DoGetIsStretchy(bool vertical) const override;

    // (w1 + w2, max(h1, h2)) for a vertical splitter, (max(w1, w2), h1 + h2) otherwise.
    PointT<long> Combine(PointT<long> const& first, PointT<long> const& second) const;
    // The minimum size of a visible child, from its primed cache when it is a splitter.
    static PointT<long> PrimedMinimum(LayoutManagerElement* child, std::uint64_t stamp);

    float mPrevPlacement = 0.5f;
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
        PointT<long> minimum;
        PointT<long> constraint;
        bool stretchy[2] = {false, false};
    };
    mutable CachedSizes mCache;
};

}  // namespace moxworkspace::workspace
