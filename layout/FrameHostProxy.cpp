/*
 * Copies the real host's shown state and rectangles once, then answers from the copies, so that
 * sizing or hiding a previewed frame does not reach the real window. Conversions are still passed
 * on, so the proxied host must outlive this object.
 */
#include "layout/FrameHostProxy.h"

namespace moxworkspace::workspace {

FrameHostProxy::FrameHostProxy(FrameHostInterface* proxied)
    : mProxied(proxied),
      mShown(proxied->IsFrameShown()),
      mPanelGlobalRect(proxied->GetTabPanelFrameGlobalRect()),
      mFrameLocalRect(proxied->GetFrameLocalRect()),
      mTabWellGlobalRect(proxied->GetTabWellGlobalRect()) {}

void FrameHostProxy::SetSizeAndPos(FrameZones const& zones) {
    RectT<long> frame = zones[FrameZones::kWholeFrameZone];
    // The copied rectangles follow the change since the last call: a left edge going from 100 to
    // 130 shifts them by 30. This must precede the assignment to mFrameRect, or both differences
    // would be zero.
    long dx = frame.left - mFrameRect.left;
    long dy = frame.top - mFrameRect.top;
    mFrameRect = frame;
    mPanelGlobalRect = mPanelGlobalRect.Offset(dx, dy);
    mFrameLocalRect = mFrameLocalRect.Offset(dx, dy);
    mTabWellGlobalRect = mTabWellGlobalRect.Offset(dx, dy);
}

void FrameHostProxy::ShowFrame(bool show) {
    mShown = show;
}
bool FrameHostProxy::IsFrameShown() const {
    return mShown;
}
// With no snap sizes either, a shown Frame over this host is stretchy on both axes.
PointT<long> FrameHostProxy::GetMinimumSize() {
    return PointT<long>();
}
void FrameHostProxy::GetSnapSizes(std::vector<PointT<long>>&) const {}

RectT<long> FrameHostProxy::FrameRectToTabPanelRect(RectT<long> const& frameRect) {
    return mProxied->FrameRectToTabPanelRect(frameRect);
}

RectT<long> FrameHostProxy::FrameRectToTabWellRect(RectT<long> const& frameRect) {
    return mProxied->FrameRectToTabWellRect(frameRect);
}

RectT<long> FrameHostProxy::GetTabPanelFrameGlobalRect() {
    return mPanelGlobalRect;
}
RectT<long> FrameHostProxy::GetFrameLocalRect() {
    return mFrameLocalRect;
}
RectT<long> FrameHostProxy::GetTabWellGlobalRect() {
    return mTabWellGlobalRect;
}
void* FrameHostProxy::GetHostData() {
    return nullptr;
}
void FrameHostProxy::DoGetTabData(TabDataList&, TabDataList&, TabDataList&) const {}

}  // namespace moxworkspace::workspace
