/*
 * Drags one or more bars at once. The constructor notes the bars, Begin works out the pixel limits
 * and snap candidates of each, and Track moves them to follow the pointer. Limits and candidates
 * are not worked out again during the drag, so Begin must come before Track, and the splitters and
 * frames noted must stay alive until the drag is over. Within one Track call the bars share their
 * snap result, so bars moving along the same axis aim for one coordinate.
 */
#include "layout/SplitterTrackerMark2.h"

#include <cstdlib>

#include "layout/NodeCast.h"

namespace moxworkspace::workspace {

SplitterTrackerMark2::SplitterTrackerMark2(LayoutManager* manager,
                                           std::vector<Splitter*> const& splitters)
    : mTabMinWidth(manager->GetTabMinWidth()),
      mTabMinHeight(manager->GetTabMinHeight()),
      mSplitterHalfWidth(manager->GetSplitterHalfWidth()),
      mManager(manager) {
    mRecords.resize(splitters.size());
    for (std::size_t i = 0; i < splitters.size(); ++i) {
        mRecords[i].splitter = splitters[i];
        mRecords[i].placement = splitters[i]->GetPlacement();
    }
}

SplitterTrackerMark2::~SplitterTrackerMark2() = default;

void SplitterTrackerMark2::Begin(PointT<long> const& point) {
    mStartPoint = point;
    mLastPoint = point;
    for (TrackedSplitter& record : mRecords) {
        Splitter* s = record.splitter;
        s->SetConstrained(true);
        ComputeLimitsAndSnapPoints(record);
        // The bar joins the exclusions before the search for alignment points. Otherwise it would
        // be offered its own position and would stick there on small moves.
        record.sameOrientationBars.push_back(s);
        RectT<long> location = s->GetLocation();
        Axis cross = CrossAxis(s->GetAxis());
        mManager->FindAdjacentSnapPoints(s, s->IsVertical(), Origin(location, cross),
                                         EndOf(location, cross), record.sameOrientationBars,
                                         record.snapPoints);
    }
}

void SplitterTrackerMark2::ComputeLimitsAndSnapPoints(TrackedSplitter& record) {
    Splitter* s = record.splitter;
    Axis axis = s->GetAxis();
    bool vertical = VerticalFlagOfAxis(axis);
    long tabMin = s->IsVertical() ? mTabMinWidth : mTabMinHeight;
    RectT<long> location = s->GetLocation();
    record.lowerLimit = Origin(location, axis);
    record.upperLimit = EndOf(location, axis);
    if (s->IsLeftOrTopSubtreeVisible()) {
        ScanSide(record, s->GetLeftOrTop(), true);
    }
    if (s->IsRightOrBottomSubtreeVisible()) {
        ScanSide(record, s->GetRightOrBottom(), false);
    }
    LayoutManagerElement* first = s->GetLeftOrTop();
    LayoutManagerElement* second = s->GetRightOrBottom();
    // Uses the frames nearest the bar, which the scans above have found, so the scans must come
    // first. A side that stretches along the axis offers no frame sizes.
    if (first != nullptr && !first->IsStretchy(vertical) && record.firstFrame != nullptr) {
        AddFrameSnapPoints(record, record.firstFrame, true);
    }
    if (second != nullptr && !second->IsStretchy(vertical) && record.secondFrame != nullptr) {
        AddFrameSnapPoints(record, record.secondFrame, false);
    }
    // Every frame between the bar and the row's end keeps at least the tab minimum.
    record.lowerLimit += (record.firstCount + 1) * tabMin;
    // With a location from 0 to 1000, a tab minimum of 100, two parallel bars counted on the first
    // side and none on the second, the bar may move between 300 and 900.
    record.upperLimit -= (record.secondCount + 1) * tabMin;
}

// Sorts a node into one of three cases: a visible splitter across the bar offers its whole size,
// any other splitter is searched further, and a frame competes to be the one nearest the bar.
void SplitterTrackerMark2::ScanSide(TrackedSplitter& record, LayoutManagerElement* node,
                                    bool fromStart) {
    Splitter* s = record.splitter;
    Axis axis = s->GetAxis();
    if (Splitter* n = AsSplitter(node)) {
        if (n->IsVisible() && n->IsVertical() != s->IsVertical()) {
            // A row across the bar: its preferred size as a whole is the candidate.
            if (n->IsStretchy(VerticalFlagOfAxis(axis))) {
                return;
            }
            PointT<long> constraint;
            n->GetConstraintSize(constraint);
            long value = Component(constraint, axis);
            // A zero value must not become a candidate, because TrySnap would take it for an
            // alignment point.
            if (constraint == PointT<long>() || value == 0) {
                return;
            }
            auto point = std::make_unique<SnapPoint>();
            point->owner = s;
            point->value = value;
            point->adjacent = n;
            point->fromStart = fromStart;
            record.snapPoints.push_back(std::move(point));
            return;
        }
        // With a side hidden the splitter shows no bar, so it is not counted, but its remaining
        // child is still scanned.
        if (n->IsVisible()) {
            record.sameOrientationBars.push_back(n);
            ++(fromStart ? record.firstCount : record.secondCount);
        }
        ScanChildren(record, n, fromStart);
        return;
    }
    if (Frame* frame = AsFrame(node)) {
        // On the first side the nearest frame is the one that starts last, on the second the one
        // that starts first: of first-side frames at 0 and 200, the one at 200 is kept. A tie
        // keeps the frame found earlier.
        long position = Origin(frame->GetFrameLocalRect(), axis);
        if (fromStart) {
            if (record.firstFrame == nullptr ||
                position > Origin(record.firstFrame->GetFrameLocalRect(), axis)) {
                record.firstFrame = frame;
            }
        } else {
            if (record.secondFrame == nullptr ||
                position < Origin(record.secondFrame->GetFrameLocalRect(), axis)) {
                record.secondFrame = frame;
            }
        }
    }
}

void SplitterTrackerMark2::ScanChildren(TrackedSplitter& record, Splitter* node, bool fromStart) {
    if (node->IsStretchy(VerticalFlagOfAxis(record.splitter->GetAxis()))) {
        return;
    }
    if (node->IsLeftOrTopSubtreeVisible()) {
        ScanSide(record, node->GetLeftOrTop(), fromStart);
    }
    if (node->IsRightOrBottomSubtreeVisible()) {
        ScanSide(record, node->GetRightOrBottom(), fromStart);
    }
}

void SplitterTrackerMark2::AddFrameSnapPoints(TrackedSplitter& record, Frame* frame,
                                              bool fromStart) {
    Axis axis = record.splitter->GetAxis();
    std::vector<PointT<long>> sizes;
    frame->GetSnapSizes(sizes);
    for (PointT<long> const& size : sizes) {
        long value = Component(size, axis);
        // A zero size would make the frame's own edge the target.
        if (value == 0) {
            continue;
        }
        auto point = std::make_unique<SnapPoint>();
        point->owner = record.splitter;
        point->value = value;
        point->frame = frame;
        point->fromStart = fromStart;
        record.snapPoints.push_back(std::move(point));
    }
}

// Changes the coordinate only when it returns true; the distance must be strictly below the
// threshold.
bool SplitterTrackerMark2::TrySnap(SnapPoint const& point, long& coordinate) const {
    Splitter* owner = point.owner;
    Axis axis = owner->GetAxis();
    long target = 0;
    if (point.adjacent != nullptr) {
        Splitter* adjacent = point.adjacent;
        if (point.value == 0) {
            // Read at the time of the call, so the target follows the adjacent bar if that has
            // moved since Begin.
            target = adjacent->GetPixelPlacement();
        } else {
            // The side next to the bar gets exactly the size the adjacent subtree prefers.
            RectT<long> location = adjacent->GetLocation();
            // The adjacent splitter runs across the owner, so its cross axis is the one the owner
            // moves along. For a row from 100 to 900 that prefers 250, the target is 350 on the
            // first side and 650 on the second.
            Axis across = CrossAxis(adjacent->GetAxis());
            target = point.fromStart ? Origin(location, across) + point.value
                                     : EndOf(location, across) - point.value;
        }
    } else if (point.frame != nullptr) {
        LayoutManagerElement* side =
            point.fromStart ? owner->GetLeftOrTop() : owner->GetRightOrBottom();
        if (side == nullptr || !side->AllowSnapping(VerticalFlagOfAxis(axis), point.frame)) {
            return false;
        }
        // The frame would get exactly its snap size.
        RectT<long> rect = point.frame->GetFrameLocalRect();
        target =
            point.fromStart ? Origin(rect, axis) + point.value : EndOf(rect, axis) - point.value;
    } else {
        return false;
    }
    if (std::labs(target - coordinate) < kSnapThreshold) {
        coordinate = target;
        return true;
    }
    return false;
}

void SplitterTrackerMark2::Track(PointT<long> const& point) {
    if (point == mLastPoint) {
        return;
    }
    for (TrackedSplitter& record : mRecords) {
        // All subtrees are refreshed before the first bar moves, so no bar is laid out against a
        // tracked subtree still waiting for its refresh.
        mManager->RefreshSubtree(record.splitter, /*clear=*/false);
        record.splitter->SetConstrained(true);
    }
    // Lives for one call only, so each pointer move looks for a snap afresh.
    SharedSnap shared;
    for (TrackedSplitter& record : mRecords) {
        MoveRecord(record, point, shared);
    }
    mLastPoint = point;
    mManager->GetHostInterface()->UpdateNow();
}

void SplitterTrackerMark2::MoveRecord(TrackedSplitter& record, PointT<long> const& point,
                                      SharedSnap& shared) {
    Splitter* s = record.splitter;
    Axis axis = s->GetAxis();
    bool vertical = VerticalFlagOfAxis(axis);
    bool snap = mManager->SplitterSnappingEnabled();
    long z = Component(point, axis);
    bool& snapped = axis == Axis::kX ? shared.snappedX : shared.snappedY;
    // An earlier bar has already snapped on this axis; taking its coordinate keeps the bars
    // together, and this bar's own candidates are not tried.
    if (snapped) {
        z = Component(shared.point, axis);
    } else if (snap) {
        // The first candidate within reach wins, not the nearest. Row sizes come first in the
        // list, then frame sizes, then alignment points.
        for (auto const& candidate : record.snapPoints) {
            if (TrySnap(*candidate, z)) {
                snapped = true;
                break;
            }
        }
    }
    if (z >= record.upperLimit) {
        z = record.upperLimit;
    } else if (z <= record.lowerLimit) {
        z = record.lowerLimit;
    }
    if (snapped) {
        // Stored after limiting, so later bars start from where this one really goes and then
        // apply their own limits.
        Component(shared.point, axis) = z;
    }
    PointT<long> move;
    // Must be worked out before the new placement is set, while the bar still reports its old
    // pixel: from 400 to 430 the move is 30. A zero move skips the layout.
    Component(move, axis) = z - s->GetPixelPlacement();
    if (Component(move, axis) == 0) {
        return;
    }
    s->SetPixelPlacement(z);
    // With snapping off every bar inside the two subtrees stays where it is on screen.
    bool keepFirst = !snap || s->GetLeftOrTop()->IsStretchy(vertical);
    // With snapping on, only a side that stretches along the axis passes true here.
    bool keepSecond = !snap || s->GetRightOrBottom()->IsStretchy(vertical);
    mManager->LayoutSplitterChildren(s, /*constrain=*/true, keepFirst, keepSecond, &move);
}

// Track applies each move at once, so no placement is left to commit.
void SplitterTrackerMark2::End() {}

}  // namespace moxworkspace::workspace
