// Frames a window keeps out of its tree while they hold hidden tabs, bringing frames back into
// their placeholders, and letting every panel of the window go.
#include <algorithm>
#include <vector>

#include "frames/TabPanel.h"
#include "frames/WorkspaceFrame.h"
#include "layout/FrameDataProxy.h"
#include "workspace/TopLevelWindow.h"
#include "workspace/Workspace.h"

namespace moxworkspace::workspace {

namespace {

// The window's tabbed frames, held, first to last.
std::vector<boost::intrusive_ptr<WorkspaceFrame>> TabbedFrames(TopLevelWindow const& window) {
    // The references matter: callers remove frames from the window while going through this list,
    // which would disturb a walk over the live children and could free a frame in use.
    std::vector<boost::intrusive_ptr<WorkspaceFrame>> frames;
    for (auto const& child : window.GetChildren()) {
        if (auto* frame = dynamic_cast<WorkspaceFrame*>(child.get())) {
            frames.emplace_back(frame);
        }
    }
    return frames;
}

}  // namespace

// --- Hidden frames -------------------------------------------------------------------------

void TopLevelWindow::AddHiddenFrame(boost::intrusive_ptr<WorkspaceFrame>& frame) {
    // Null is kept out because the searches below and DestroyHiddenFrames use the entries without
    // checking them.
    if (frame) {
        mHiddenFrames.push_back(frame);
    }
}

void TopLevelWindow::DestroyHiddenFrames() {
    // The loop walks the member list itself, not a copy, so nothing that DestroyHiddenTabs sets
    // off may erase entries from it.
    for (auto const& frame : mHiddenFrames) {
        frame->DestroyHiddenTabs();
    }
    mHiddenFrames.clear();
}

// Asks the placeholders in the layout tree, which also covers one that was not made from a frame
// and holds just tab data.
bool TopLevelWindow::CanReanimateFrame(moxcore::UTF8String const& tabType) const {
    return mLayoutManager->FindFrameForReanimation(tabType) != nullptr;
}

// Asks the hidden frames, not the tree. A true answer is no promise for ReanimateFrame, which also
// needs a placeholder for the frame it finds.
bool TopLevelWindow::CanReanimateFrame(boost::intrusive_ptr<TabPanel> const& panel) const {
    return std::any_of(mHiddenFrames.begin(), mHiddenFrames.end(),
                       [&](auto const& frame) { return frame->CanReanimateTab(panel); });
}

bool TopLevelWindow::HasReanimatableFrames() const {
    return mLayoutManager->HasAnyReanimatableFrames();
}

bool TopLevelWindow::ReanimateFrame(boost::intrusive_ptr<TabPanel> const& panel) {
    // 1.
    auto const found =
        std::find_if(mHiddenFrames.begin(), mHiddenFrames.end(),
                     [&](auto const& frame) { return frame->CanReanimateTab(panel); });
    if (found == mHiddenFrames.end()) {
        return false;
    }
    // A reference of its own, because the list entry that found points to is removed further down.
    boost::intrusive_ptr<WorkspaceFrame> const frame = *found;
    // 2.
    FrameDataProxy* const proxy = mLayoutManager->FindFrameForReanimation(frame->GetLMFrame());
    // Nothing has been changed yet, so the frame stays in the hidden list.
    if (proxy == nullptr) {
        return false;
    }
    // 3.
    ChildPushBack(frame);
    // The frame is back in the window and shown before its leaf takes the placeholder's position,
    // and the tab is revived last, inside a frame that has its place again.
    frame->ShowFrame(true);
    mLayoutManager->ReanimateFrame(proxy, frame->GetLMFrame());
    frame->ReanimateTab(panel);
    mHiddenFrames.remove(frame);
    // 4.
    WorkspaceFrameBase* const home = panel->GetFrame();
    // The layout is asked for the frame the panel reports as its own, with the revived frame as
    // the fallback when it reports none.
    Frame* const leaf = home != nullptr ? home->GetLMFrame() : frame->GetLMFrame();
    // When the layout manager does not lay the frame out itself, the whole window is invalidated
    // and updated at once.
    if (!mLayoutManager->LayoutNewFrame(leaf)) {
        UI_Invalidate(nullptr);
        UpdateNow();
    }
    return true;
}

bool TopLevelWindow::ReanimateFrame(moxcore::UTF8String const& tabType) {
    // 1.
    FrameDataProxy* const proxy = mLayoutManager->FindFrameForReanimation(tabType);
    if (proxy == nullptr) {
        return false;
    }
    // 2.
    boost::intrusive_ptr<WorkspaceFrame> frame;
    // A placeholder made from a frame is matched to its hidden frame by comparing leaves. The
    // other kind has no frame behind it, so a new one is made.
    if (proxy->IsMadeFromFrame()) {
        auto const found = std::find_if(
            mHiddenFrames.begin(), mHiddenFrames.end(),
            [&](auto const& hidden) { return hidden->GetLMFrame() == proxy->GetProxiedFrame(); });
        // The proxied frame is not in this window's list, so the call fails before anything is
        // altered.
        if (found == mHiddenFrames.end()) {
            return false;
        }
        frame = *found;
        // Copying the pointer first keeps the frame alive across the erase. Leaving the list here
        // also means that RemoveFrame, on the failure path below, cannot list it twice.
        mHiddenFrames.erase(found);
        frame->ShowFrame(true);
    } else {
        frame = CreateWorkspaceFrame();
        // The stored tab data has to be in the new frame before ReanimateTab looks for the type.
        frame->SetRemovedTabData(proxy->GetAllTabData());
    }
    // 3.
    ChildPushBack(frame);
    mLayoutManager->ReanimateFrame(proxy, frame->GetLMFrame());
    frame->ReanimateTab(tabType);
    if (frame->GetTabCount() == 0) {
        // The creator made no panel: the frame goes back to being a placeholder with its tabs,
        // rather than stay in the tree empty.
        RemoveFrame(frame, frame->HasRemovedTabProxy() || frame->HasHiddenTabs());
        return false;
    }
    // 4.
    if (!mLayoutManager->LayoutNewFrame(frame->GetLMFrame())) {
        UI_Invalidate(nullptr);
        UpdateNow();
    }
    return true;
}

// --- Letting the panels go -----------------------------------------------------------------

void TopLevelWindow::RemoveTabPanels(bool onlyObliterating) {
    // Removing tabs can drop the last outside reference to the window, so it holds itself until
    // the method returns.
    boost::intrusive_ptr<TopLevelWindow> const hold(this);
    std::vector<boost::intrusive_ptr<WorkspaceFrame>> const frames = TabbedFrames(*this);
    // Two passes on purpose: the panels of every frame hear that the window is closing before the
    // first tab is removed. Counting tabs down keeps the remaining indices valid if a notified
    // panel leaves its frame.
    for (auto frame = frames.rbegin(); frame != frames.rend(); ++frame) {
        for (unsigned long i = (*frame)->GetTabCount(); i-- > 0;) {
            (*frame)->GetTabPanel(i)->NotifyTopLevelWindowIsClosing();
        }
    }
    for (auto frame = frames.rbegin(); frame != frames.rend(); ++frame) {
        (*frame)->RemoveAllTabs(onlyObliterating);
    }
}

void TopLevelWindow::DestroyTabPanels() {
    boost::intrusive_ptr<TopLevelWindow> const hold(this);
    std::vector<boost::intrusive_ptr<WorkspaceFrame>> const frames = TabbedFrames(*this);
    for (auto frame = frames.rbegin(); frame != frames.rend(); ++frame) {
        // Index 0 is taken repeatedly, since the remaining tabs move up. The break stops an
        // endless loop when a detach yields nothing and the count does not fall.
        while ((*frame)->GetTabCount() > 0) {
            if (!(*frame)->DetachTabPanel(0)) {
                break;
            }
        }
        (*frame)->DestroyHiddenTabs();
        // With keepProxy false, RemoveFrame adds nothing to mHiddenFrames, so the final call deals
        // with just the frames that were hidden earlier.
        RemoveFrame(*frame, false);
    }
    DestroyHiddenFrames();
}

}  // namespace moxworkspace::workspace
