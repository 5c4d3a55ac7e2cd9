#pragma once

// A splitter of a workspace described in code, with up to two child elements.
#include <memory>

#include "persistence/BuilderBase.h"

namespace moxworkspace::workspace {

class SplitterBuilder : public BuilderBase {
public:
    // `vertical`: children side by side. No children; the default placement.
    explicit SplitterBuilder(bool vertical);
    // Takes both children; the pointers are left empty.
    SplitterBuilder(bool vertical, std::unique_ptr<BuilderBase>& first,
                    std::unique_ptr<BuilderBase>& second);

    // Takes `element` as the first (left/top) or second child, replacing the one held there.
    void AddElement(std::unique_ptr<BuilderBase>& element, bool first);
    // The placement the splitter gets once its children are built.
    void SetSplitVal(float value);

    void Build(Workspace* workspace, TopLevelWindow* window, BuildContext& context) override;

private:
    bool mVertical;
    std::unique_ptr<BuilderBase> mFirst;
    std::unique_ptr<BuilderBase> mSecond;
    bool mSplitSet = false;
    float mSplitValue = 0.5f;
};

}  // namespace moxworkspace::workspace
