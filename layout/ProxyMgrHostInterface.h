#pragma once

// Host of a preview manager: allows everything, repaints nothing, sets no minimum.
#include "layout/LayoutManagerHostInterface.h"

namespace moxworkspace::workspace {

class ProxyMgrHostInterface : public LayoutManagerHostInterface {
public:
    void SuspendRedraws(bool suspend) override;
    void UpdateNow() override;
    bool GetSplitterSnappingEnabled() override;
    bool GetLayoutEnabled() override;
    long GetTabMinHeight() override;
    long GetTabMinWidth() override;
};

}  // namespace moxworkspace::workspace
