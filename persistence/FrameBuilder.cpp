/*
 * Builds one frame, or a placeholder for it, into a side of the parent splitter. Panels for the
 * visible types come from the pool and make a shown frame; the other types become cached hidden
 * tabs or, failing that, mere records of removed tabs. If no visible panel could be had, a
 * FrameDataProxy takes the place in the tree and that side is hidden. The context must supply the
 * pool, the parent and the frames list.
 */
#include "persistence/FrameBuilder.h"

#include "frames/TabPanel.h"
#include "frames/WorkspaceFrame.h"
#include "layout/FrameDataProxy.h"
#include "layout/Splitter.h"
#include "workspace/TopLevelWindow.h"
#include "workspace/Workspace.h"

namespace moxworkspace::workspace {

namespace {

// Sets both directions of the link, the element's parent and the parent's side, which have to
// agree.
void Link(BuildContext const& context, LayoutManagerElement* element) {
    element->SetParent(context.parent);
    if (context.first) {
        context.parent->SetLeftOrTop(element);
    } else {
        context.parent->SetRightOrBottom(element);
    }
}

}  // namespace

FrameBuilder::FrameBuilder(moxcore::UTF8String const& tabType) : mVisibleTypes{tabType} {}

FrameBuilder::FrameBuilder(std::list<moxcore::UTF8String> const& tabTypes)
    : mVisibleTypes(tabTypes) {}

void FrameBuilder::AddTab(moxcore::UTF8String const& tabType, bool other) {
    (other ? mOtherTypes : mVisibleTypes).push_back(tabType);
}

void FrameBuilder::SetFrontTabIdx(unsigned long const& index) {
    mFrontTabIdx = index;
}

void FrameBuilder::Build(Workspace* workspace, TopLevelWindow* window, BuildContext& context) {
    PanelPool::Panels& pool = *context.pool;
    boost::intrusive_ptr<WorkspaceFrame> frame;
    // 1.
    unsigned long added = 0;
    for (moxcore::UTF8String const& type : mVisibleTypes) {
        if (!frame) {
            frame = window->CreateWorkspaceFrame();
        }
        boost::intrusive_ptr<TabPanel> panel =
            PanelPool::Take(pool, *workspace, type, frame.get(), context.hidden, false);
        if (panel) {
            frame->AddTab(panel);
            // The frame enters the tree and the context's list with its first panel, and just
            // once, so a frame that got no panel leaves no trace in either.
            if (added++ == 0) {
                Link(context, frame->GetLMFrame());
                context.frames->push_back(frame);
            }
        } else if (added == 0) {
            // Nothing was placed in this frame, so it is let go; the next type starts with a new
            // one.
            frame = nullptr;
        }
    }
    // 2. Without a visible panel the hidden panels go into a hidden frame, which stands in the
    // tree through its placeholder once it holds one of them.
    bool hiddenFrame = false;
    for (auto it = mOtherTypes.begin(); it != mOtherTypes.end();) {
        if (!workspace->TabTypeHidesWhenClosed(*it)) {
            // The type stays in mOtherTypes, and step 3 records it as removed.
            ++it;
            continue;
        }
        bool const madeHere = !frame;
        if (madeHere) {
            frame = window->CreateWorkspaceFrame();
            frame->ShowFrame(false);
        }
        boost::intrusive_ptr<TabPanel> panel =
            PanelPool::Take(pool, *workspace, *it, frame.get(), context.hidden, true);
        if (!panel) {
            if (madeHere) {
                frame = nullptr;
            }
            ++it;
            continue;
        }
        panel->UI_Show(false);
        panel->SetFrame(nullptr);
        frame->CacheTabData(panel, true);
        // True just for the panel that caused the frame to be made. Later hidden panels find the
        // frame set and join it, so it is added to the window once.
        if (madeHere) {
            window->AddHiddenFrame(frame);
            hiddenFrame = true;
        }
        // A type that now has a cached panel leaves the list, so step 3 does not record it as
        // removed as well. This changes the builder itself.
        it = mOtherTypes.erase(it);
    }
    // 3.
    TabDataList removed;
    for (moxcore::UTF8String const& type : mOtherTypes) {
        if (frame) {
            frame->AddRemovedTabData(type, "");
        }
        removed.emplace_back(type, "");
    }
    // 4.
    if (added > 0) {
        // Fewer panels than types may have been placed, so the index is limited: 4 with 3 tabs
        // gives 2.
        unsigned long const front =
            mFrontTabIdx < frame->GetTabCount() ? mFrontTabIdx : frame->GetTabCount() - 1;
        frame->BringTabToFront(front);
        frame->GetTabPanel(front)->UI_Show(true);
        return;
    }
    LayoutManager* const manager = context.parent->GetLayoutManager();
    FrameDataProxy* proxy = nullptr;
    if (hiddenFrame) {
        // With a hidden frame the placeholder refers to that frame as well as to the removed
        // types; otherwise the removed types are all it has.
        proxy = new FrameDataProxy(manager, frame->GetLMFrame());
        proxy->SetTabData(removed);
    } else {
        proxy = new FrameDataProxy(manager, removed);
    }
    Link(context, proxy);
    if (context.first) {
        context.parent->SetLeftOrTopVisible(false);
    } else {
        context.parent->SetRightOrBottomVisible(false);
    }
}

}  // namespace moxworkspace::workspace
