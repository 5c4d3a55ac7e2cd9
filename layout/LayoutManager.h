#pragma once

// Owns one top-level window's split tree and turns a rectangle into a rectangle for every
// frame. Members are spread over files by concern:
//   LayoutManager.cpp              construction, accessors, tree listings
//   LayoutManagerPass.cpp          the layout pass
//   LayoutManagerEdits.cpp         tree edits, maximize, static border frames
//   LayoutManagerPreviews.cpp      previews of an addition or a removal
//   LayoutManagerZones.cpp         frame zones and drop zones
//   LayoutManagerTracking.cpp      bar hit tests and tracker set-up (SplitterTrackerMark2.cpp)
//   LayoutManagerReanimation.cpp   placeholders and reanimation
//   LayoutManagerDiagnostics.cpp   Graphviz dump and structure check
#include <list>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "layout/DropZone.h"
#include "layout/FrameZones.h"
#include "layout/LayoutManagerHostInterface.h"
#include "layout/LayoutTypes.h"
#include "layout/SnapPoint.h"
#include "platform/moxcore/ScopedPtr.h"

namespace moxworkspace::workspace {

class Frame;
class FrameDataProxy;
class LayoutManagerElement;
class Splitter;

class LayoutManager {
public:
    // Any other value behaves like kInsertBottom (and makes a horizontal splitter).
    enum InsertionType : int {
        kInsertTop = 0,
        kInsertLeft = 1,
        kInsertBottom = 2,
        kInsertRight = 3
    };

    enum CursorType {
        kCursorNone = 0,
        kCursorVerticalSplitter = 1,
        kCursorHorizontalSplitter = 2,
        kCursorSplitterCross = 3
    };

    // Moves bars while the user drags; points are in the window's client coordinates.
    class Tracker {
    public:
        Tracker() = default;
        Tracker(Tracker const&) = default;
        Tracker& operator=(Tracker const&) = default;
        virtual ~Tracker();
        virtual void Begin(PointT<long> const& point) = 0;
        virtual void Track(PointT<long> const& point) = 0;
        virtual void End() = 0;
    };

    using SnapPointList = std::vector<std::unique_ptr<SnapPoint>>;

    explicit LayoutManager(LayoutManagerHostInterface* host);
    virtual ~LayoutManager();
    LayoutManager(LayoutManager const&) = delete;
    LayoutManager& operator=(LayoutManager const&) = delete;

    LayoutManagerHostInterface* GetHostInterface() const { return mHost; }
    // The root holder: its first child is the root element, its second child always null.
    Splitter* GetRootSplitter() const { return mRootHolder; }
    void SetBorderSize(long size) { mBorderSize = size; }
    long GetBorderSize() const { return mBorderSize; }
    void SetSplitterHalfWidth(long halfWidth) { mSplitterHalfWidth = halfWidth; }
    long GetSplitterHalfWidth() const { return mSplitterHalfWidth; }
    // Stores only; lays out nothing.
    void SetContainingRect(RectT<long> const& rect) { mContainingRect = rect; }
    RectT<long> GetContainingRect() const { return mContainingRect; }
    // Calls nest: true adds one, false takes one away.
    void SetUserAdjustingSplitter(bool adjusting) { mUserAdjustingCount += adjusting ? 1 : -1; }
    bool GetUserAdjustingSplitter() const { return mUserAdjustingCount > 0; }
    void EnableLeftStaticBorderAsSecondTopFrame(bool enable) {
        mEnableLeftStaticBorderAsSecondTopFrame = enable;
    }
    bool GetEnableLeftStaticBorderAsSecondTopFrame() const {
        return mEnableLeftStaticBorderAsSecondTopFrame;
    }
    bool LayoutEnabled() const { return mHost->GetLayoutEnabled(); }
    bool SplitterSnappingEnabled() const { return mHost->GetSplitterSnappingEnabled(); }
    long GetTabMinHeight() const { return mHost->GetTabMinHeight(); }
    long GetTabMinWidth() const { return mHost->GetTabMinWidth(); }

    // Layout pass.
    void Layout(RectT<long> const& rect, bool constrain, bool refresh, bool keepPixels);
    void ReLayout(bool constrain, bool refresh, bool keepPixels);
    void FitNodeToRect(LayoutManagerElement* node, RectT<long> rect, RectT<long> containing,
                       bool constrain, bool preferFirst, bool keepPixels, PointT<long>* delta);
    void LayoutSplitterChild(Splitter* splitter, LayoutManagerElement* child, bool constrain,
                             bool isFirst, bool preferFirst, bool keepPixels, bool updateNow,
                             PointT<long>* delta);
    void LayoutSplitterChildren(Splitter* splitter, bool constrain, bool keepPixelsFirst,
                                bool keepPixelsSecond, PointT<long>* delta);

    // Tree edits.
    void SetRootFrame(Frame* frame, RectT<long> const& rect);
    void AddFrame(Frame* target, InsertionType where, Frame* frame);
    RectT<long> PreviewAddFrame(Frame* target, InsertionType where, Frame* frame);
    void RemoveFrame(Frame* frame, bool leaveProxy, bool proxyKeepsFrame);
    RectT<long> PreviewRemoveFrame(Frame* frame, Frame* other);
    // Takes over `newHolder`; the old tree's splitters and placeholders are destroyed.
    void SwapRoot(Splitter* newHolder);
    void MajorizeSplitter(Splitter* splitter);
    Splitter* FindMajorSplitter(Splitter* splitter) const;
    void SetMaximizedFrame(Frame* frame);
    Frame* GetMaximizedFrame() { return mMaximizedFrame; }
    Frame const* GetMaximizedFrame() const { return mMaximizedFrame; }
    bool HasMaximizedFrame() const { return mMaximizedFrame != nullptr; }
    bool IsTheMaximizedFrame(Frame* frame) const { return frame == mMaximizedFrame; }
    void SetStaticBorderFrame(Frame* frame, RectT<long> const& rect, InsertionType side,
                              bool layoutNow);
    bool HasStaticBorderFrame(InsertionType side) const;
    Frame* GetStaticBorderFrame(InsertionType side) const;
    bool LayoutNewFrame(Frame* frame);
    std::vector<Frame*> GetFrames() const;
    std::vector<Splitter*> GetSplitters() const;

    // Zones.
    // Asked for every frame of every layout, hence inline.
    FrameZones ConstructFrameZones(RectT<long> const& rect) const {
        RectT<long> const& c = mContainingRect;
        // A side on the window's edge gets the border size, a side facing another frame half a
        // splitter.
        long b = mBorderSize;
        long h = mSplitterHalfWidth;
        return FrameZones(rect, rect.left == c.left ? b : h, rect.top == c.top ? b : h,
                          rect.left + rect.width == c.left + c.width ? b : h,
                          rect.top + rect.height == c.top + c.height ? b : h);
    }
    std::vector<DropZone> GetDropZones(Frame* frame, RectT<long> const& rect,
                                       std::vector<long> const& exclusions);

    // Splitter tracking.
    CursorType HitCheckCursor(long x, long y);
    void AcquireTracker(long x, long y, moxcore::ScopedPtr<Tracker>& out);
    std::vector<Splitter*> FindAllSplittersInSameRowCol(Splitter* splitter) const;
    void FindAdjacentSnapPoints(Splitter* splitter, bool vertical, long lo, long hi,
                                std::vector<Splitter*> const& excluded, SnapPointList& out);

    // Reanimation.
    bool HasAnyReanimatableFrames() const { return !mReanimationProxies.empty(); }
    FrameDataProxy* FindFrameForReanimation(moxcore::UTF8String const& tabType) const;
    FrameDataProxy* FindFrameForReanimation(Frame const* frame) const;
    void ReanimateFrame(LayoutManagerElement* proxy, Frame* frame);

    // Diagnostics.
    void DumpToGraphvis(std::basic_ostream<char>& out);
    // What is wrong with the tree, naming the node (by its path from the root: "root",
    // "root.1.2" for the second child of the root's first child) and the fault; empty when
    // nothing is. Works in every build.
    std::string CheckStructure() const;
    // Asserts that CheckStructure finds nothing.
    void AssertStructureOK() const;

    std::list<LayoutManagerElement*> const& GetReanimationProxiesForTesting() const {
        return mReanimationProxies;
    }

protected:
    LayoutManagerElement* GetRoot() const;

private:
    friend class SplitterTrackerMark2;

    // The nearest ancestor splitter with both sides visible, and whether the node's branch
    // is its first side.
    struct VisibleParent {
        Splitter* splitter = nullptr;
        bool isFirst = false;
    };

    // Where the static border frames go inside a containing rectangle.
    struct StaticBorderPlan {
        RectT<long> inner;
        std::vector<std::pair<Frame*, RectT<long>>> strips;
    };

    // Preview manager over a cloned tree; takes over `rootHolder`.
    LayoutManager(LayoutManager const& source, LayoutManagerHostInterface* host,
                  Splitter* rootHolder, RectT<long> const& rect);

    // Recomputes preferences and visibility bottom-up, saves every splitter's placement state
    // and stores its subtree sizes; returns whether the subtree holds a shown frame.
    bool RefreshSubtree(LayoutManagerElement* node, bool clear);
    // A subtree's minimum size before and after its refresh changed visibility below it.
    struct RefreshedSizes {
        PointT<long> before;
        PointT<long> after;
    };
    // `wantBefore`: the caller needs the size before the refresh even of a hidden frame.
    bool RefreshNode(LayoutManagerElement* node, bool clear, bool wantBefore,
                     RefreshedSizes& sizes);
    bool RefreshFrame(Frame* frame, bool clear, bool wantBefore, RefreshedSizes& sizes);
    bool RefreshSplitter(Splitter* splitter, bool wantBefore, RefreshedSizes& sizes);
    // What stays the same for every node of one fit.
    struct FitArgs {
        RectT<long> containing;
        bool constrain;
        bool preferFirst;
    };
    void FitNode(LayoutManagerElement* node, RectT<long> const& rect, FitArgs const& args,
                 bool keepPixels, PointT<long>* delta);
    void FitFrame(Frame* frame, RectT<long> const& rect);
    void FitSplitter(Splitter* splitter, RectT<long> const& rect, FitArgs const& args,
                     bool keepPixels, PointT<long>* delta);
    void ConstrainSplitter(Splitter* splitter, bool preferFirst, PointT<long> const* delta);
    StaticBorderPlan PlanStaticBorders(RectT<long> const& rect);

    VisibleParent FindVisibleParent(LayoutManagerElement* node) const;
    bool ContainsNode(LayoutManagerElement const* node) const;
    void DestroyTree();
    void DoFindAdjacentSnapPoints(Splitter* splitter, Splitter* start, bool vertical, long lo,
                                  long hi, std::vector<Splitter*> const& excluded,
                                  SnapPointList& out);
    std::vector<Splitter*> FindSplittersContainingPoint(long x, long y);

    LayoutManagerHostInterface* mHost;
    Splitter* mRootHolder;
    RectT<long> mContainingRect;
    long mBorderSize = 2;
    long mSplitterHalfWidth = 3;
    long mUserAdjustingCount = 0;
    std::list<LayoutManagerElement*> mReanimationProxies;
    std::map<InsertionType, Frame*> mStaticBorderFrames;
    bool mEnableLeftStaticBorderAsSecondTopFrame = false;
    Frame* mMaximizedFrame = nullptr;
    std::list<Frame*> mFramesHiddenByMaximize;
    // Preview splitters a removal unlinked; they still own clone frames read afterwards.
    std::vector<Splitter*> mUnlinkedPreviewSplitters;
};

}  // namespace moxworkspace::workspace
