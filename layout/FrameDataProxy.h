#pragma once

// Placeholder left in the tree where a frame was removed, so that one of its tabs can come
// back in the same place. It has no size and no preference; its side of the splitter is
// invisible while it is there.
#include "layout/LayoutManagerElement.h"

namespace moxworkspace::workspace {

class FrameDataProxy : public LayoutManagerElement {
public:
    // Not made from a frame: holds a copy of the given (tab type, state) pairs.
    FrameDataProxy(LayoutManager* manager, TabDataList const& tabData);
    // Made from a frame that still exists, hidden.
    FrameDataProxy(LayoutManager* manager, Frame* frame);

    void SetTabData(TabDataList const& tabData) { mTabData = tabData; }
    // The held pairs, then the proxied frame's shown, removed and hidden tabs.
    TabDataList GetAllTabData() const;
    // Whether a held pair names `tabType`; the proxied frame's own tabs are not consulted.
    bool HoldsTabType(moxcore::UTF8String const& tabType) const;
    bool IsMadeFromFrame() const { return mMadeFromFrame; }
    Frame* GetProxiedFrame() const { return mFrame; }

private:
    PointT<long> DoGetMinimumSize() override;
    void DoGetSnapSizes(std::vector<PointT<long>>& sizes) const override;
    void DoGetConstraintSize(PointT<long>& out) const override;
    bool DoGetIsStretchy(bool vertical) const override;

    bool mMadeFromFrame;
    TabDataList mTabData;
    Frame* mFrame;
};

}  // namespace moxworkspace::workspace
