// Which bars lie under a point, the cursor to show there, and the tracker that drags them.
#include <algorithm>

#include "layout/LayoutManager.h"
#include "layout/NodeCast.h"
#include "layout/SplitterTrackerMark2.h"
#include "layout/TreeWalk.h"

namespace moxworkspace::workspace {

// While a frame is maximized no bar is reported, so the cursor check and the tracker both find
// nothing to act on.
std::vector<Splitter*> LayoutManager::FindSplittersContainingPoint(long x, long y) {
    std::vector<Splitter*> found;
    if (mMaximizedFrame != nullptr) {
        return found;
    }
    VisitSplitters(GetRoot(), [&](Splitter* splitter) {
        if (splitter->IsVisible() && splitter->ContainsPoint(x, y)) {
            found.push_back(splitter);
        }
    });
    return found;
}

LayoutManager::CursorType LayoutManager::HitCheckCursor(long x, long y) {
    std::vector<Splitter*> found = FindSplittersContainingPoint(x, y);
    if (found.empty()) {
        return kCursorNone;
    }
    if (found.size() == 1) {
        return found.front()->IsVertical() ? kCursorVerticalSplitter : kCursorHorizontalSplitter;
    }
    // Two or more bars under the point give the cross, whatever their orientations; the drag then
    // moves them together.
    return kCursorSplitterCross;
}

// Leaves out empty when no bar lies under the point, so the caller must test it before use.
void LayoutManager::AcquireTracker(long x, long y, moxcore::ScopedPtr<Tracker>& out) {
    out.reset();
    std::vector<Splitter*> found = FindSplittersContainingPoint(x, y);
    if (found.empty()) {
        return;
    }
    // Each bar first moves up to divide its whole row or column; nothing moves on screen.
    for (Splitter* splitter : found) {
        MajorizeSplitter(splitter);
    }
    // The tracker's constructor notes each bar's placement, so it has to run after the bars above
    // were rearranged.
    out.reset(new SplitterTrackerMark2(this, found));
}

// Compares the extent across s: for a vertical s whose location runs from y 100 to y 300, a
// visible splitter matches when its location has those same two ends, wherever it lies in x.
std::vector<Splitter*> LayoutManager::FindAllSplittersInSameRowCol(Splitter* s) const {
    std::vector<Splitter*> result;
    Axis cross = CrossAxis(s->GetAxis());
    RectT<long> span = s->GetLocation();
    VisitSplitters(mRootHolder, [&](Splitter* splitter) {
        if (splitter == s || !splitter->IsVisible()) {
            return;
        }
        RectT<long> location = splitter->GetLocation();
        if (Origin(location, cross) == Origin(span, cross) &&
            EndOf(location, cross) == EndOf(span, cross)) {
            result.push_back(splitter);
        }
    });
    return result;
}

void LayoutManager::FindAdjacentSnapPoints(Splitter* s, bool vertical, long lo, long hi,
                                           std::vector<Splitter*> const& excluded,
                                           SnapPointList& out) {
    DoFindAdjacentSnapPoints(s, mRootHolder, vertical, lo, hi, excluded, out);
}

// Recurses into first sides and loops along second sides. A hidden bar, one of the other
// orientation or an excluded one ends the walk there, so nothing below it is offered.
void LayoutManager::DoFindAdjacentSnapPoints(Splitter* s, Splitter* start, bool vertical, long lo,
                                             long hi, std::vector<Splitter*> const& excluded,
                                             SnapPointList& out) {
    Splitter* current = start;
    while (current != nullptr && current->IsVisible() && current->IsVertical() == vertical &&
           std::find(excluded.begin(), excluded.end(), current) == excluded.end()) {
        // The value stays 0, which TrySnap reads as a request to line up with the adjacent bar's
        // current pixel.
        auto point = std::make_unique<SnapPoint>();
        point->owner = s;
        point->adjacent = current;
        point->fromStart = true;
        out.push_back(std::move(point));
        Splitter* first = AsSplitter(current->GetLeftOrTop());
        if (first != nullptr && first->IsLeftOrTopSubtreeVisible()) {
            DoFindAdjacentSnapPoints(s, first, vertical, lo, hi, excluded, out);
        }
        Splitter* second = AsSplitter(current->GetRightOrBottom());
        current = second != nullptr && second->IsRightOrBottomSubtreeVisible() ? second : nullptr;
    }
}

}  // namespace moxworkspace::workspace
