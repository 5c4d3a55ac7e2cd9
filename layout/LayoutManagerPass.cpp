// The layout pass: static border strips, the maximized frame, the refresh of constraints and
// visibility, and the fitting of every node into its rectangle.
#include <algorithm>
#include <cstdlib>

#include "layout/LayoutManager.h"
#include "layout/NodeCast.h"

namespace moxworkspace::workspace {

namespace {

// The parts of a rectangle before and after a bar at `pixel` on `axis`. The parts touch: the
// bar has no thickness here, the gap comes from the frames' edge zones.
RectT<long> PartBefore(RectT<long> const& rect, Axis axis, long pixel) {
    RectT<long> part = rect;
    Extent(part, axis) = pixel - Origin(rect, axis);
    return part;
}
RectT<long> PartAfter(RectT<long> const& rect, Axis axis, long pixel) {
    RectT<long> part = rect;
    Origin(part, axis) = pixel;
    Extent(part, axis) = EndOf(rect, axis) - pixel;
    return part;
}

PointT<long> NegatedOnAxis(PointT<long> delta, Axis axis) {
    Component(delta, axis) = -Component(delta, axis);
    return delta;
}

long Sign(long value) {
    return value > 0 ? 1 : (value < 0 ? -1 : 0);
}

}  // namespace

void LayoutManager::Layout(RectT<long> const& rect, bool constrain, bool refresh, bool keepPixels) {
    if (!LayoutEnabled()) {
        return;
    }
    if (rect.width <= 0 || rect.height <= 0) {
        return;
    }
    PointT<long> delta(rect.width - mContainingRect.width, rect.height - mContainingRect.height);
    mContainingRect = rect;

    StaticBorderPlan plan = PlanStaticBorders(rect);
    for (auto const& strip : plan.strips) {
        strip.first->SetSizeAndPos(ConstructFrameZones(strip.second));
    }
    if (mMaximizedFrame != nullptr) {
        mMaximizedFrame->SetSizeAndPos(ConstructFrameZones(plan.inner));
        return;
    }
    if (mRootHolder == nullptr) {
        return;
    }
    if (refresh) {
        RefreshSubtree(mRootHolder, /*clear=*/false);
    }
    FitNode(GetRoot(), plan.inner, FitArgs{plan.inner, constrain, /*preferFirst=*/true}, keepPixels,
            delta == PointT<long>() ? nullptr : &delta);
}

void LayoutManager::ReLayout(bool constrain, bool refresh, bool keepPixels) {
    Layout(mContainingRect, constrain, refresh, keepPixels);
}

LayoutManager::StaticBorderPlan LayoutManager::PlanStaticBorders(RectT<long> const& rect) {
    StaticBorderPlan plan;
    RectT<long>& r = plan.inner;
    r = rect;
    // Most windows have none: no lookups then.
    if (mStaticBorderFrames.empty()) {
        return plan;
    }
    auto strip = [&](InsertionType side) { return GetStaticBorderFrame(side); };
    auto takeTop = [&](Frame* frame) {
        long height = frame->GetMinimumSize().y;
        plan.strips.emplace_back(frame, RectT<long>(r.left, r.top, r.width, height));
        r.top += height;
        r.height -= height;
    };
    if (Frame* top = strip(kInsertTop)) {
        takeTop(top);
    }
    if (mEnableLeftStaticBorderAsSecondTopFrame) {
        if (Frame* left = strip(kInsertLeft)) {
            takeTop(left);
        }
    }
    if (Frame* bottom = strip(kInsertBottom)) {
        long height = bottom->GetMinimumSize().y;
        plan.strips.emplace_back(
            bottom, RectT<long>(r.left, rect.top + rect.height - height, r.width, height));
        r.height -= height;
    }
    if (!mEnableLeftStaticBorderAsSecondTopFrame) {
        if (Frame* left = strip(kInsertLeft)) {
            long width = left->GetMinimumSize().x;
            plan.strips.emplace_back(left, RectT<long>(r.left, r.top, width, r.height));
            r.left += width;
            r.width -= width;
        }
    }
    // The right strip is taken in both arrangements of the left one.
    if (Frame* right = strip(kInsertRight)) {
        long width = right->GetMinimumSize().x;
        plan.strips.emplace_back(
            right, RectT<long>(rect.left + rect.width - width, r.top, width, r.height));
        r.width -= width;
    }
    return plan;
}

bool LayoutManager::RefreshSubtree(LayoutManagerElement* node, bool clear) {
    Splitter* splitter = AsSplitter(node);
    if (splitter == nullptr) {
        RefreshedSizes sizes;
        return RefreshNode(node, clear, /*wantBefore=*/false, sizes);
    }
    bool known = splitter->AreSubtreeSizesKnown();
    PointT<long> before = known ? splitter->GetMinimumSizes().minimum : PointT<long>();
    RefreshedSizes sizes;
    bool shown = RefreshNode(node, clear, /*wantBefore=*/false, sizes);
    // The splitters above count this subtree's minimum size as it was: they work their sizes
    // out again when it changed. A changed constraint size or stretchiness has already made
    // them forget theirs.
    if (!known || !(before == sizes.after)) {
        if (Splitter* parent = AsSplitter(splitter->GetParent())) {
            parent->ForgetSubtreeSizes();
        }
    }
    return shown;
}

inline bool LayoutManager::RefreshFrame(Frame* frame, bool clear, bool wantBefore,
                                        RefreshedSizes& sizes) {
    PointT<long> minimum;
    bool shown = false;
    if (clear) {
        frame->ClearConstraintSize();
        shown = frame->IsFrameShown();
        if (shown) {
            minimum = frame->GetMinimumSize();
        }
    } else {
        shown = frame->SetConstraintSize(/*nearest=*/true, &minimum);
    }
    // A frame's minimum size does not depend on the refresh; a hidden one's is asked for
    // only where its side was visible before.
    if (!shown && wantBefore) {
        minimum = frame->GetMinimumSize();
    }
    sizes.before = minimum;
    sizes.after = minimum;
    return shown;
}

// Inline so that a splitter refreshes its frame children without a call each.
inline bool LayoutManager::RefreshNode(LayoutManagerElement* node, bool clear, bool wantBefore,
                                       RefreshedSizes& sizes) {
    if (Frame* frame = AsFrame(node)) {
        return RefreshFrame(frame, clear, wantBefore, sizes);
    }
    if (Splitter* splitter = AsSplitter(node)) {
        return RefreshSplitter(splitter, wantBefore, sizes);
    }
    // A placeholder or an empty slot makes its side invisible.
    sizes = RefreshedSizes();
    return false;
}

bool LayoutManager::RefreshSplitter(Splitter* splitter, bool wantBefore, RefreshedSizes& sizes) {
    // The placement state is saved as it was before the refresh: from the visibility flags
    // this splitter still has and its children's minimum sizes.
    bool wasFirst = splitter->IsLeftOrTopSubtreeVisible();
    bool wasSecond = splitter->IsRightOrBottomSubtreeVisible();
    bool needBefore = wantBefore || (wasFirst && wasSecond);
    RefreshedSizes first;
    RefreshedSizes second;
    // A splitter's children are refreshed without clearing.
    bool firstShown =
        RefreshNode(splitter->GetLeftOrTop(), /*clear=*/false, needBefore && wasFirst, first);
    bool secondShown =
        RefreshNode(splitter->GetRightOrBottom(), /*clear=*/false, needBefore && wasSecond, second);
    Axis axis = splitter->GetAxis();
    splitter->SavePlacementState(wasFirst && wasSecond, Component(first.before, axis),
                                 Component(second.before, axis));
    splitter->SetConstrained(false);
    splitter->SetRefreshedVisibility(firstShown, secondShown);
    PointT<long> none;
    sizes.before =
        splitter->Combine(wasFirst ? first.before : none, wasSecond ? second.before : none);
    sizes.after = splitter->StoreSubtreeSizes(first.after, second.after);
    // A side without a child is never shown.
    return firstShown || secondShown;
}

void LayoutManager::FitNodeToRect(LayoutManagerElement* node, RectT<long> rect,
                                  RectT<long> containing, bool constrain, bool preferFirst,
                                  bool keepPixels, PointT<long>* delta) {
    FitNode(node, rect, FitArgs{containing, constrain, preferFirst}, keepPixels, delta);
}

inline void LayoutManager::FitFrame(Frame* frame, RectT<long> const& rect) {
    // The zones come from the frame's own manager (a preview's clones name the real one).
    LayoutManager* owner = frame->GetLayoutManager() != nullptr ? frame->GetLayoutManager() : this;
    if (owner->LayoutEnabled()) {
        frame->SetSizeAndPos(owner->ConstructFrameZones(rect));
    }
}

// Inline so that a splitter fits its frame children without a call each.
inline void LayoutManager::FitNode(LayoutManagerElement* node, RectT<long> const& rect,
                                   FitArgs const& args, bool keepPixels, PointT<long>* delta) {
    if (!LayoutEnabled() || node == nullptr) {
        return;
    }
    if (node->IsFrameNode()) {
        FitFrame(static_cast<Frame*>(node), rect);
    } else if (node->IsSplitterNode()) {
        FitSplitter(static_cast<Splitter*>(node), rect, args, keepPixels, delta);
    }
}

void LayoutManager::FitSplitter(Splitter* s, RectT<long> const& rect, FitArgs const& args,
                                bool keepPixels, PointT<long>* delta) {
    RectT<long> old = s->GetLocation();
    s->SetLocation(rect);
    if (old.width == 0 && old.height == 0) {
        s->SavePlacementState();
    }

    Axis axis = s->GetAxis();
    PointT<long> delta1;
    PointT<long> delta2;
    PointT<long>* delta1Ptr = nullptr;
    PointT<long>* delta2Ptr = nullptr;
    // Only the constraint adjustment reads how much the rectangle changed.
    if (delta != nullptr && args.constrain) {
        delta1 = *delta;
        delta2 = NegatedOnAxis(*delta, axis);
        delta1Ptr = &delta1;
        delta2Ptr = &delta2;
    }

    LayoutManagerElement* first = s->GetLeftOrTop();
    LayoutManagerElement* second = s->GetRightOrBottom();
    if (!s->IsVisible()) {
        if (s->IsLeftOrTopSubtreeVisible()) {
            FitNode(first, rect, args, keepPixels, delta1Ptr);
        }
        if (s->IsRightOrBottomSubtreeVisible()) {
            FitNode(second, rect, args, keepPixels, delta2Ptr);
        }
        return;
    }

    bool adjusting = GetUserAdjustingSplitter();
    bool vertical = VerticalFlagOfAxis(axis);
    if (keepPixels ||
        (adjusting && (first->IsStretchy(vertical) || second->IsStretchy(vertical)))) {
        // The bar stays at its previous absolute pixel position.
        s->SetPixelPlacement(s->GetPrevPixelPlacement());
        s->SetConstrained(true);
    } else if (args.constrain) {
        ConstrainSplitter(s, args.preferFirst, delta);
        if (delta != nullptr) {
            long prev1 = 0;
            long prev2 = 0;
            long now1 = 0;
            long now2 = 0;
            s->GetPrevPlacementSizes(prev1, prev2);
            s->GetPlacementSizes(now1, now2);
            Component(delta1, axis) = now1 - prev1;
            Component(delta2, axis) = now2 - prev2;
        }
    }

    bool keep1 = keepPixels;
    bool keep2 = keepPixels;
    if (adjusting) {
        // While the user drags, splitters of the other orientation do not keep their pixels.
        Splitter* parent = AsSplitter(s->GetParent());
        if (parent != nullptr && parent->IsVertical() != s->IsVertical()) {
            keep1 = false;
            keep2 = false;
        }
        Splitter* firstSplitter = AsSplitter(first);
        if (firstSplitter != nullptr && firstSplitter->IsVertical() != s->IsVertical()) {
            keep1 = false;
        }
        Splitter* secondSplitter = AsSplitter(second);
        if (secondSplitter != nullptr && secondSplitter->IsVertical() != s->IsVertical()) {
            keep2 = false;
        }
    }

    long pixel = s->GetPixelPlacement();
    RectT<long> part1 = PartBefore(rect, axis, pixel);
    RectT<long> part2 = PartAfter(rect, axis, pixel);
    FitNode(first, part1, args, keep1, delta1Ptr);
    FitNode(second, part2, args, keep2, delta2Ptr);
}

// Children with a preferred size keep it while the rectangle changes, and move toward it only
// by as much as the rectangle changed and only in the direction it changed; stretchy children
// absorb the rest.
void LayoutManager::ConstrainSplitter(Splitter* s, bool preferFirst, PointT<long> const* delta) {
    if (s->GetConstrained()) {
        return;
    }
    Axis axis = s->GetAxis();
    bool vertical = VerticalFlagOfAxis(axis);
    bool hasDelta = delta != nullptr;
    long change = hasDelta ? Component(*delta, axis) : 0;
    if (hasDelta && change == 0) {
        return;
    }
    RectT<long> location = s->GetLocation();
    long extent = Extent(location, axis);
    LayoutManagerElement* first = s->GetLeftOrTop();
    LayoutManagerElement* second = s->GetRightOrBottom();
    bool stretchy1 = first->IsStretchy(vertical);
    bool stretchy2 = second->IsStretchy(vertical);
    long prev1 = 0;
    long prev2 = 0;
    s->GetPrevPlacementSizes(prev1, prev2);
    if (stretchy1 && stretchy2) {
        return;
    }

    long constraint1 = 0;
    long constraint2 = 0;
    PointT<long> size;
    if (!stretchy1) {
        first->GetConstraintSize(size);
        constraint1 = Component(size, axis);
    }
    if (!stretchy2) {
        second->GetConstraintSize(size);
        constraint2 = Component(size, axis);
    }

    bool targetFirst = false;
    if (constraint1 != 0 && constraint2 != 0) {
        targetFirst = preferFirst;
    } else if (constraint1 != 0) {
        targetFirst = true;
    } else if (constraint2 != 0) {
        targetFirst = false;
    } else {
        // Neither side has a preference on this axis: nothing to step toward.
        return;
    }

    long gap1 = constraint1 != 0 ? constraint1 - prev1 : 0;
    long gap2 = constraint2 != 0 ? constraint2 - prev2 : 0;
    if (hasDelta) {
        // Switch when absorbing the change would take the other child further from its
        // constraint; never toward a child without one.
        if (!targetFirst) {
            if ((gap1 == 0 || std::labs(gap1 - change) > std::labs(gap1)) && constraint1 != 0) {
                targetFirst = true;
            }
        } else {
            if ((gap2 == 0 || std::labs(gap2 - change) > std::labs(gap2)) && constraint2 != 0) {
                targetFirst = false;
            }
        }
    }

    long gap = targetFirst ? gap1 : gap2;
    long step = gap;
    if (hasDelta) {
        if (gap == 0 || Sign(gap) != Sign(change)) {
            step = 0;
        } else {
            step = Sign(gap) * std::min(std::labs(gap), std::labs(change));
        }
    }
    long target = (targetFirst ? prev1 : prev2) + step;
    if (target == extent) {
        return;
    }
    long firstSize = targetFirst ? target : extent - target;
    s->SetPixelPlacement(Origin(location, axis) + firstSize);
    s->SetPlacement(s->GetPlacement());
    s->SetConstrained(true);
}

void LayoutManager::LayoutSplitterChild(Splitter* s, LayoutManagerElement* child, bool constrain,
                                        bool isFirst, bool preferFirst, bool keepPixels,
                                        bool updateNow, PointT<long>* delta) {
    if (!LayoutEnabled()) {
        return;
    }
    RectT<long> part = s->GetLocation();
    if (s->IsVisible()) {
        long pixel = s->GetPixelPlacement();
        part =
            isFirst ? PartBefore(part, s->GetAxis(), pixel) : PartAfter(part, s->GetAxis(), pixel);
    }
    PointT<long> negated;
    PointT<long>* childDelta = delta;
    if (!isFirst && delta != nullptr) {
        negated = NegatedOnAxis(*delta, s->GetAxis());
        childDelta = &negated;
    }
    FitNode(child, part, FitArgs{mContainingRect, constrain, preferFirst}, keepPixels, childDelta);
    if (updateNow) {
        mHost->UpdateNow();
    }
}

void LayoutManager::LayoutSplitterChildren(Splitter* s, bool constrain, bool keepPixelsFirst,
                                           bool keepPixelsSecond, PointT<long>* delta) {
    PointT<long> copy1;
    PointT<long> copy2;
    if (delta != nullptr) {
        copy1 = *delta;
        copy2 = *delta;
    }
    LayoutSplitterChild(s, s->GetLeftOrTop(), constrain, /*isFirst=*/true, /*preferFirst=*/false,
                        keepPixelsFirst, /*updateNow=*/false, delta != nullptr ? &copy1 : nullptr);
    LayoutSplitterChild(s, s->GetRightOrBottom(), constrain, /*isFirst=*/false,
                        /*preferFirst=*/true, keepPixelsSecond, /*updateNow=*/false,
                        delta != nullptr ? &copy2 : nullptr);
    mHost->UpdateNow();
}

}  // namespace moxworkspace::workspace
