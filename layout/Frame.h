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
    // the minimum size where there is none; stretchy where it is just the minimum. Returns
    // whether the frame is shown (a hidden frame keeps no preference); `minimum`, when given,
    // receives the host's minimum size of a shown frame, which the constraint was made from.
    bool SetConstraintSize(bool nearest, PointT<long>* minimum = nullptr);
    using LayoutManagerElement::GetConstraintSize;
    PointT<long> GetConstraintSize() const { return mConstraintSize; }
    // IsStretchy(false) and IsStretchy(true), for the splitter above without a dispatch.
    bool IsStretchyWidth() const { return mStretchyWidth; }
    bool IsStretchyHeight() const { return mStretchyHeight; }
    void GetNearestSnapSize(PointT<long>& out) const;
    void GetGreatestSnapSize(PointT<long>& out) const;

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
    // Stores the constraint and stretchiness; the sizes of the splitters above are worked out
    // again if they changed.
    void StoreConstraint(PointT<long> const& size, bool stretchyWidth, bool stretchyHeight);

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
