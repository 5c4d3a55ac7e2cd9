/*
 * Stands in a split tree as an element without size or preference, while keeping the tabs that
 * belong to its place. The tabs come from a stored list, from a proxied frame asked at the time of
 * the call, or from both.
 */
#include "layout/FrameDataProxy.h"

#include "layout/Frame.h"

namespace moxworkspace::workspace {

FrameDataProxy::FrameDataProxy(LayoutManager* manager, TabDataList const& tabData)
    : LayoutManagerElement(manager, Kind::kPlaceholder),
      mMadeFromFrame(false),
      mTabData(tabData),
      mFrame(nullptr) {}

// The stored list starts empty, so HoldsTabType finds nothing until SetTabData is called.
FrameDataProxy::FrameDataProxy(LayoutManager* manager, Frame* frame)
    : LayoutManagerElement(manager, Kind::kPlaceholder), mMadeFromFrame(true), mFrame(frame) {}

TabDataList FrameDataProxy::GetAllTabData() const {
    TabDataList all = mTabData;
    if (mMadeFromFrame && mFrame != nullptr) {
        // Separate lists fix the order of the result, whatever order the host fills them in.
        TabDataList shown;
        TabDataList removed;
        TabDataList hidden;
        mFrame->GetTabData(shown, removed, hidden);
        all.insert(all.end(), shown.begin(), shown.end());
        all.insert(all.end(), removed.begin(), removed.end());
        all.insert(all.end(), hidden.begin(), hidden.end());
    }
    return all;
}

bool FrameDataProxy::HoldsTabType(moxcore::UTF8String const& tabType) const {
    for (auto const& entry : mTabData) {
        if (entry.first == tabType) {
            return true;
        }
    }
    return false;
}

PointT<long> FrameDataProxy::DoGetMinimumSize() {
    return PointT<long>();
}
void FrameDataProxy::DoGetSnapSizes(std::vector<PointT<long>>&) const {}
// The caller's value is left as it was, not zeroed.
void FrameDataProxy::DoGetConstraintSize(PointT<long>&) const {}
bool FrameDataProxy::DoGetIsStretchy(bool) const {
    return true;
}

}  // namespace moxworkspace::workspace
