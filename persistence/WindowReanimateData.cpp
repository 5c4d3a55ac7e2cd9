/*
 * Records what is needed to bring a removed window back: its tab types, its layout as text, and
 * the live panels worth keeping. FromWindow works in that order because the first two are read
 * from frames that still hold their tabs, and taking the panels out changes those frames. The two
 * Holds methods then search the finished record by type or by panel.
 */
#include "persistence/WindowReanimateData.h"

#include <algorithm>
#include <vector>

#include "frames/TabPanel.h"
#include "frames/WorkspaceFrame.h"
#include "layout/FrameDataProxy.h"
#include "layout/NodeCast.h"
#include "layout/Splitter.h"
#include "persistence/WorkspaceDefinition.h"
#include "platform/moxcore/Error.h"
#include "platform/moxcore/PropList.h"
#include "workspace/TopLevelWindow.h"

namespace moxworkspace::workspace {

boost::intrusive_ptr<Workspace::WindowReanimateData> Workspace::WindowReanimateData::FromWindow(
    TopLevelWindow& window) {
    boost::intrusive_ptr<WindowReanimateData> record(new WindowReanimateData());
    // 1.
    record->CollectTabTypes(window.GetLayoutManager()->GetRootSplitter());
    // 2. A panel state that cannot be written leaves the record without its layout: its panels
    // still come back, in a window of their own, instead of the window staying half removed.
    try {
        moxcore::PropList definition;
        SaveWindowDefinition(window, definition);
        record->mWindowDefinition = definition.OutputAsXMLFragment();
    } catch (moxcore::Error const&) {
        record->mWindowDefinition.clear();
    }
    // 3.
    std::vector<boost::intrusive_ptr<WorkspaceFrame>> frames;
    // Shown frames are gathered with references before any panel is detached, and the window's
    // hidden frames join them, so panels of closed frames are found too.
    for (auto const& child : window.GetChildren()) {
        if (auto* frame = dynamic_cast<WorkspaceFrame*>(child.get())) {
            frames.emplace_back(frame);
        }
    }
    frames.insert(frames.end(), window.HiddenFramesBegin(), window.HiddenFramesEnd());
    for (auto const& frame : frames) {
        record->CollectHiddenPanels(*frame);
    }
    // The kept panels outlive the window, so their links to its frames and parent windows are cut
    // once collecting is finished.
    for (auto const& panel : record->mHiddenPanels) {
        panel->SetFrame(nullptr);
        panel->UI_SetParent(nullptr);
    }
    return record;
}

// Walks the tree depth first and appends types without removing repeats. A splitter with a frame
// of A and B first and a placeholder of A second gives A, B, A.
void Workspace::WindowReanimateData::CollectTabTypes(LayoutManagerElement* node) {
    if (Frame* const frame = AsFrame(node)) {
        TabDataList visible;
        TabDataList removed;
        TabDataList hidden;
        frame->GetTabData(visible, removed, hidden);
        for (TabDataList const* list : {&visible, &removed, &hidden}) {
            for (auto const& entry : *list) {
                mRemovedTabTypes.push_back(entry.first);
            }
        }
    } else if (FrameDataProxy* const proxy = AsPlaceholder(node)) {
        for (auto const& entry : proxy->GetAllTabData()) {
            mRemovedTabTypes.push_back(entry.first);
        }
    } else if (Splitter* const splitter = AsSplitter(node)) {
        CollectTabTypes(splitter->GetLeftOrTop());
        CollectTabTypes(splitter->GetRightOrBottom());
    }
}

void Workspace::WindowReanimateData::CollectHiddenPanels(WorkspaceFrame& frame) {
    for (;;) {
        // The search starts over after each detachment because the later tabs move down. If B and
        // C hide when closed in A, B, C, B is taken at index 1 and C is then found at index 1 as
        // well.
        unsigned long index = 0;
        while (index < frame.GetTabCount() && !frame.GetTabPanel(index)->HideWhenClosed()) {
            ++index;
        }
        if (index >= frame.GetTabCount()) {
            break;
        }
        boost::intrusive_ptr<TabPanel> panel = frame.DetachTabPanel(index);
        // Without this exit a tab that could not be detached would be found again at the same
        // index without end.
        if (!panel) {
            break;
        }
        mHiddenPanels.push_back(panel);
    }
    // These panels are appended to the record without being detached from the frame's own hidden
    // list.
    mHiddenPanels.insert(mHiddenPanels.end(), frame.HiddenTabsBegin(), frame.HiddenTabsEnd());
}

bool Workspace::WindowReanimateData::HoldsTabType(moxcore::UTF8String const& tabType) const {
    return std::find(mRemovedTabTypes.begin(), mRemovedTabTypes.end(), tabType) !=
           mRemovedTabTypes.end();
}

// Compares panels by identity, not by type, and answers false for a null panel.
bool Workspace::WindowReanimateData::HoldsPanel(boost::intrusive_ptr<TabPanel> const& panel) const {
    return panel &&
           std::find(mHiddenPanels.begin(), mHiddenPanels.end(), panel) != mHiddenPanels.end();
}

}  // namespace moxworkspace::workspace
