#pragma once

// A frame of a workspace described in code: the tab types it shows, and the tab types it keeps
// for reanimation (hidden panels for types that hide when closed, removed-tab entries for the
// others). A frame that ends up with no visible panel leaves a placeholder.
#include <list>

#include "persistence/BuilderBase.h"
#include "platform/moxcore/Strings.h"

namespace moxworkspace::workspace {

class FrameBuilder : public BuilderBase {
public:
    explicit FrameBuilder(moxcore::UTF8String const& tabType);
    explicit FrameBuilder(std::list<moxcore::UTF8String> const& tabTypes);

    // Appends a visible tab type (`other` false) or one not to be shown (`other` true).
    void AddTab(moxcore::UTF8String const& tabType, bool other);
    // Which visible tab ends in front; past the last tab, the last one.
    void SetFrontTabIdx(unsigned long const& index);

    // The types that became hidden tabs leave the list of other types.
    void Build(Workspace* workspace, TopLevelWindow* window, BuildContext& context) override;

private:
    std::list<moxcore::UTF8String> mVisibleTypes;
    std::list<moxcore::UTF8String> mOtherTypes;
    unsigned long mFrontTabIdx = 0;
};

}  // namespace moxworkspace::workspace
