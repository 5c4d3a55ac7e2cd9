#pragma once

// Leaf of a split tree: stands for one frame window and talks to it through its host
// interface. The frame window owns its Frame; the manager only links and unlinks it.
#include "layout/FrameHostInterface.h"
#include "layout/LayoutManagerElement.h"

namespace moxworkspace::workspace {

class Frame : public LayoutManagerElement {
public:
    Frame(LayoutManager* manager, FrameHostInterface* host);

    bool AllowSnapping(bool vertical, Frame* frame) const override;

    // No preference and stretchy on both axes.
    void ClearConstraintSize();
    // The preferred size from the snap sizes (nearest to the current size, or the greatest),
    // the minimum size where there is none; stretchy where it is just the minimum.
    // `minimum`, when given, receives the host's minimum size if it was asked for (the frame is
    // shown); the return value tells whether it was. `scratch`, when given, holds the snap
    // sizes while they are read.
    bool SetConstraintSize(bool nearest, PointT<long>* minimum = nullptr,
                           std::vector<PointT<long>>* scratch = nullptr);
    // SetConstraintSize(true, &minimum, &scratch) inside a refresh scope: the same host calls in
    // the same order; it invalidates (which the refresh holds back) only when the constraint or
    // the stretchiness changes.
    bool RefreshConstraintSize(PointT<long>& minimum, std::vector<PointT<long>>& scratch);
    using LayoutManagerElement::GetConstraintSize;
    PointT<long> GetConstraintSize() const { return mConstraintSize; }
    void GetNearestSnapSize(PointT<long>& out) const;
    void GetGreatestSnapSize(PointT<long>& out) const;
    // The same, reading the snap sizes into `scratch` (emptied first).
    void GetNearestSnapSize(PointT<long>& out, std::vector<PointT<long>>& scratch) const;
    void GetGreatestSnapSize(PointT<long>& out, std::vector<PointT<long>>& scratch) const;

    // The host's minimum size, without the virtual dispatch of GetMinimumSize.
    PointT<long> GetHostMinimumSize() const { return mHostInterface->GetMinimumSize(); }

    FrameHostInterface* GetHostInterface() const { return mHostInterface; }

    void SetSizeAndPos(FrameZones const& zones) { mHostInterface->SetSizeAndPos(zones); }
    void ShowFrame(bool show) { mHostInterface->ShowFrame(show); }
    bool IsFrameShown() const { return mHostInterface->IsFrameShown(); }
    RectT<long> FrameRectToTabPanelRect(RectT<long> const& rect) const {
        return mHostInterface->FrameRectToTabPanelRect(rect);
    }
    RectT<long> FrameRectToTabWellRect(RectT<long> const& rect) const {
        return mHostInterface->FrameRectToTabWellRect(rect);
    }
    RectT<long> GetTabPanelFrameGlobalRect() const {
        return mHostInterface->GetTabPanelFrameGlobalRect();
    }
    RectT<long> GetFrameLocalRect() const { return mHostInterface->GetFrameLocalRect(); }
    RectT<long> GetTabWellGlobalRect() const { return mHostInterface->GetTabWellGlobalRect(); }
    void* GetHostData() const { return mHostInterface->GetHostData(); }
    void GetTabData(TabDataList& shown, TabDataList& removed, TabDataList& hidden) const {
        mHostInterface->DoGetTabData(shown, removed, hidden);
    }

private:
    PointT<long> DoGetMinimumSize() override;
    void DoGetSnapSizes(std::vector<PointT<long>>& sizes) const override;
    void DoGetConstraintSize(PointT<long>& out) const override;
    bool DoGetIsStretchy(bool vertical) const override;

    bool mStretchyWidth = true;
    bool mStretchyHeight = true;
    PointT<long> mConstraintSize;
    FrameHostInterface* mHostInterface;
};

}  // namespace moxworkspace::workspace
