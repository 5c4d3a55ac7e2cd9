#pragma once

// Moves one bar, or several at once at a junction of bars, while the user drags: keeps every
// frame between the bar and the row's end at least the tab minimum, and snaps the bar to
// positions where a neighbouring panel gets its preferred size.
#include <memory>
#include <vector>

#include "layout/LayoutManager.h"
#include "layout/SnapPoint.h"

namespace moxworkspace::workspace {

class Frame;
class Splitter;

// One tracked bar.
struct TrackedSplitter {
    Splitter* splitter = nullptr;
    // The reachable frames nearest the bar on either side.
    Frame* firstFrame = nullptr;
    Frame* secondFrame = nullptr;
    float placement = 0.5f;
    long lowerLimit = 0;
    long upperLimit = 0;
    // Bars of the same orientation found on each side.
    long firstCount = 0;
    long secondCount = 0;
    LayoutManager::SnapPointList snapPoints;
    // The counted bars and the tracked one: alignment snapping must not use them.
    std::vector<Splitter*> sameOrientationBars;
};

class SplitterTrackerMark2 : public LayoutManager::Tracker {
public:
    // A coordinate strictly closer than this to a snap point's target is pulled onto it.
    static constexpr long kSnapThreshold = 20;

    SplitterTrackerMark2(LayoutManager* manager, std::vector<Splitter*> const& splitters);
    ~SplitterTrackerMark2() override;
    // The records own their snap points.
    SplitterTrackerMark2(SplitterTrackerMark2 const&) = delete;
    SplitterTrackerMark2& operator=(SplitterTrackerMark2 const&) = delete;

    void Begin(PointT<long> const& point) override;
    void Track(PointT<long> const& point) override;
    void End() override;

    std::vector<TrackedSplitter> const& GetRecordsForTesting() const { return mRecords; }

private:
    // What the records of one Track call share: a coordinate snapped by one record holds for
    // the records after it.
    struct SharedSnap {
        bool snappedX = false;
        bool snappedY = false;
        PointT<long> point;
    };

    void ComputeLimitsAndSnapPoints(TrackedSplitter& record);
    void ScanSide(TrackedSplitter& record, LayoutManagerElement* node, bool fromStart);
    void ScanChildren(TrackedSplitter& record, Splitter* node, bool fromStart);
    void AddFrameSnapPoints(TrackedSplitter& record, Frame* frame, bool fromStart);
    bool TrySnap(SnapPoint const& point, long& coordinate) const;
    void MoveRecord(TrackedSplitter& record, PointT<long> const& point, SharedSnap& shared);

    std::vector<TrackedSplitter> mRecords;
    PointT<long> mStartPoint;
    PointT<long> mLastPoint;
    long mTabMinWidth;
    long mTabMinHeight;
    long mSplitterHalfWidth;
    LayoutManager* mManager;
};

}  // namespace moxworkspace::workspace
