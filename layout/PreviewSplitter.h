#pragma once

// A splitter of the throw-away copy a preview edits. Built from a real splitter, it copies the
// subtree below it: splitters keep their orientation and effective placement, frames become
// new frames bound to stand-in hosts, placeholders and empty slots are left out. It owns the
// clone frames it created and their stand-in hosts.
#include <memory>

#include "layout/Splitter.h"

namespace moxworkspace::workspace {

class FrameHostProxy;

class PreviewSplitter : public Splitter {
public:
    explicit PreviewSplitter(Splitter* source);
    ~PreviewSplitter() override;

    PreviewSplitter(PreviewSplitter const&) = delete;
    PreviewSplitter& operator=(PreviewSplitter const&) = delete;

    std::vector<Frame*> const& GetCloneFrames() const { return mCloneFrames; }

private:
    LayoutManagerElement* CloneChild(LayoutManagerElement* source);

    std::vector<Frame*> mCloneFrames;
    std::vector<std::unique_ptr<FrameHostProxy>> mCloneHosts;
};

}  // namespace moxworkspace::workspace
