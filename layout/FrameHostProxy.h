#pragma once

// Stands in for a real frame window while a preview lays out a cloned tree: it records what
// it is given and asks the real window only for rectangle conversions.
#include "layout/FrameHostInterface.h"

namespace moxworkspace::workspace {

class FrameHostProxy : public FrameHostInterface {
public:
    explicit FrameHostProxy(FrameHostInterface* proxied);

    void SetSizeAndPos(FrameZones const& zones) override;
    void ShowFrame(bool show) override;
    bool IsFrameShown() const override;
    PointT<long> GetMinimumSize() override;
    void GetSnapSizes(std::vector<PointT<long>>& sizes) const override;
    RectT<long> FrameRectToTabPanelRect(RectT<long> const& frameRect) override;
    RectT<long> FrameRectToTabWellRect(RectT<long> const& frameRect) override;
    RectT<long> GetTabPanelFrameGlobalRect() override;
    RectT<long> GetFrameLocalRect() override;
    RectT<long> GetTabWellGlobalRect() override;
    void* GetHostData() override;
    void DoGetTabData(TabDataList& shown, TabDataList& removed, TabDataList& hidden) const override;

    // The frame rectangle received last (zone 5), (0, 0, 0, 0) before any.
    RectT<long> GetContainingRect() const { return mFrameRect; }
    FrameHostInterface* GetProxiedHost() const { return mProxied; }

private:
    FrameHostInterface* mProxied;
    bool mShown;
    RectT<long> mFrameRect;
    RectT<long> mPanelGlobalRect;
    RectT<long> mFrameLocalRect;
    RectT<long> mTabWellGlobalRect;
};

}  // namespace moxworkspace::workspace
