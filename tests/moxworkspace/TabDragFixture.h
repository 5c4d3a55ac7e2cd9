#pragma once

// The split-tree host with tab drags recorded: main window A | B (A holds red in front of
// yellow, B holds green), pointer helpers for pressing, dragging and releasing, and the drop
// points of a frame and of the window's edges.
#include <algorithm>
#include <string>
#include <vector>

#include "layout/DropZone.h"
#include "tests/moxworkspace/SplitTreeFixture.h"
#include "workspace/DropZoneOverlayWindow.h"
#include "workspace/EdgeDropZoneOverlayWindow.h"
#include "workspace/FrameDropZoneOverlayWindow.h"
#include "workspace/TabDragger.h"

namespace moxworkspace::testing {

// Records the tab-drag hooks beside the others.
class DragHostWorkspace : public SplitHostWorkspace {
public:
    explicit DragHostWorkspace(HookLog* log) : SplitHostWorkspace(log), mLog(log) {}
    void NotifyTabDragBegin(TabPanel* panel) override {
        mLog->Add("tab drag begin " + (panel != nullptr ? panel->GetTabType() : "none"));
    }
    void NotifyTabDragEnd(TabPanel* panel) override {
        mLog->Add("tab drag end " + (panel != nullptr ? panel->GetTabType() : "none"));
    }

private:
    HookLog* mLog;
};

class TabDragTest : public SplitTreeTest {
protected:
    // How far in from a panel's edge a point of a side zone is taken.
    static constexpr long kSideDepth = 20;

    TabDragTest() {
        AttachWorkspace<DragHostWorkspace>(/*initializeUI=*/false);
        Register("red", Red(), {PointT<long>(200, 150)});
        Register("green", Green(), {PointT<long>(200, 150)});
        Register("blue", Blue(), {PointT<long>(200, 150)});
        Register("yellow", Yellow(), {PointT<long>(200, 150)});
        RegisterBar("toolbar", Blue(), 30, true);
        win32::automation::PumpUntilIdle();
        mLog.Clear();
    }

    // A | B in the main window: A holds yellow and red (red in front and focused), B green.
    void SetUpAB() {
        mA = StartWith("yellow");
        mB = mWorkspace->NewFrameInFocused("green", LM::kInsertRight).get();
        mA->AddTab("red");
        mWorkspace->SetFocusedTabPanel(mA->GetTabPanel(1));
        win32::automation::PumpUntilIdle();
        ASSERT_EQ(TabTypes(mA), (std::vector<std::string>{"yellow", "red"}));
        mLog.Clear();
        win32::automation::ClearLogs();
    }

    static void Press(PointT<long> const& p) {
        win32::automation::MoveMouse(p.x, p.y);
        win32::automation::MouseDown();
        win32::automation::PumpUntilIdle();
    }
    static void MoveTo(PointT<long> const& p) {
        win32::automation::MoveMouse(p.x, p.y);
        win32::automation::PumpUntilIdle();
    }
    static void Release() {
        win32::automation::MouseUp();
        win32::automation::PumpUntilIdle();
    }
    // Moves in `steps` even steps from `from` to `to`.
    static void Glide(PointT<long> const& from, PointT<long> const& to, int steps = 4) {
        for (int i = 1; i <= steps; ++i) {
            MoveTo(PointT<long>(from.x + (to.x - from.x) * i / steps,
                                from.y + (to.y - from.y) * i / steps));
        }
    }

    // A point inside the zone of `type` over `frame` (screen), as the zones are laid out: the
    // side zones along the panel's edges (far enough in to miss the window's edge strips), the
    // centre, and the tab well after the last tab.
    static PointT<long> ZonePoint(WorkspaceFrame* frame, DropZone::DropType type) {
        RectT<long> const p = frame->GetTabPanelFrameGlobalRect();
        long const cx = p.left + p.width / 2;
        long const cy = p.top + p.height / 2;
        switch (type) {
            case DropZone::kDropTop:
                return PointT<long>(cx, p.top + kSideDepth);
            case DropZone::kDropLeft:
                return PointT<long>(p.left + kSideDepth, cy);
            case DropZone::kDropBottom:
                return PointT<long>(cx, p.top + p.height - kSideDepth);
            case DropZone::kDropRight:
                return PointT<long>(p.left + p.width - kSideDepth, cy);
            case DropZone::kDropTabWell: {
                RectT<long> last;
                frame->GetTabRect(frame->GetTabCount() - 1, last);
                RectT<long> const g = frame->UI_LocalToGlobal(last);
                return PointT<long>(g.left + g.width + 12, g.top + g.height / 2);
            }
            default:
                return PointT<long>(cx, cy);
        }
    }
    // A point in the hit strip along an edge of `window`'s client area.
    static PointT<long> EdgePoint(TopLevelWindow* window, DropZone::DropType edge) {
        RectT<long> const c = Global(*window);
        switch (edge) {
            case DropZone::kDropLeft:
                return PointT<long>(c.left + 3, c.top + c.height / 2);
            case DropZone::kDropTop:
                return PointT<long>(c.left + c.width / 4, c.top + 3);
            case DropZone::kDropRight:
                return PointT<long>(c.left + c.width - 4, c.top + c.height / 2);
            default:
                return PointT<long>(c.left + c.width / 4, c.top + c.height - 4);
        }
    }

    TabDragger* Dragger() const { return dynamic_cast<TabDragger*>(mWorkspace->GetTracker()); }
    // The lines of the tab-drag hooks, in order.
    std::vector<std::string> DragLines() const {
        std::vector<std::string> out;
        for (std::string const& line : mLog.lines) {
            if (line.rfind("tab drag ", 0) == 0) {
                out.push_back(line);
            }
        }
        return out;
    }
    std::string FocusedType() const {
        TabPanel* const panel = mWorkspace->GetFocusedTabPanel();
        return panel != nullptr ? panel->GetTabType() : "none";
    }
    // The frame of the main window holding a panel of `type`, or null.
    WorkspaceFrame* FrameHolding(TopLevelWindow* window, std::string const& type) const {
        for (unsigned long i = 0; i < window->GetFrameCount(); ++i) {
            std::vector<std::string> const types = TabTypes(window->GetFrame(i));
            if (std::find(types.begin(), types.end(), type) != types.end()) {
                return window->GetFrame(i);
            }
        }
        return nullptr;
    }
    // The floating windows of the workspace.
    std::vector<TopLevelWindow*> Floating() const {
        std::vector<TopLevelWindow*> out;
        for (TopLevelWindow* w : mWorkspace->GetTopLevelWindows()) {
            if (!w->IsMain()) {
                out.push_back(w);
            }
        }
        return out;
    }
    static void ExpectSoundTree(TopLevelWindow* window) {
        EXPECT_EQ(window->GetLayoutManager()->CheckStructure(), "");
    }

    WorkspaceFrame* mA = nullptr;
    WorkspaceFrame* mB = nullptr;
};

}  // namespace moxworkspace::testing
