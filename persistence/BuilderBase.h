#pragma once

// An element of a workspace described in code: a splitter or a frame, built into the tree of a
// top-level window.
#include "persistence/BuildContext.h"

namespace moxworkspace::workspace {

class TopLevelWindow;
class Workspace;

class BuilderBase {
public:
    BuilderBase() = default;
    BuilderBase(BuilderBase const&) = delete;
    BuilderBase& operator=(BuilderBase const&) = delete;
    virtual ~BuilderBase() = default;

    // Builds the element into the context's side of its parent splitter.
    virtual void Build(Workspace* workspace, TopLevelWindow* window, BuildContext& context) = 0;
};

}  // namespace moxworkspace::workspace
