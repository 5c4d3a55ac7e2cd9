#pragma once

// The host of WorkspaceFixture.h with tabbed frames in split trees: where frames and panels lie
// on the screen, what the layout engine says they should be, and pointer helpers.
#include <map>
#include <string>
#include <vector>

#include "frames/WorkspaceFrame.h"
#include "layout/NodeCast.h"
#include "layout/Splitter.h"
#include "tests/moxworkspace/WorkspaceFixture.h"

namespace moxcore {
// Rectangles and points as tests print them.
template <typename T>
void PrintTo(RectT<T> const& r, std::ostream* out) {
    *out << "(" << r.left << ", " << r.top << ", " << r.width << ", " << r.height << ")";
}
template <typename T>
void PrintTo(PointT<T> const& p, std::ostream* out) {
    *out << "(" << p.x << ", " << p.y << ")";
}
}  // namespace moxcore

namespace moxworkspace::testing {

// Records the splitter-drag hooks beside the others.
class SplitHostWorkspace : public HostWorkspace {
public:
    explicit SplitHostWorkspace(HookLog* log) : HostWorkspace(log), mLog(log) {}
    void NotifySplitterDragBegin(TopLevelWindow* window) override {
        mLog->Add(std::string("splitter drag begin ") + (window->IsMain() ? "main" : "floating"));
    }
    void NotifySplitterDragEnd(TopLevelWindow* window) override {
        mLog->Add(std::string("splitter drag end ") + (window->IsMain() ? "main" : "floating"));
    }

private:
    HookLog* mLog;
};

class SplitTreeTest : public WorkspaceTest {
protected:
    using LM = LayoutManager;

    SplitTreeTest() {
        // The same host, with a workspace that also records splitter drags.
        AttachWorkspace<SplitHostWorkspace>(/*initializeUI=*/false);
        Register("red", Red(), {PointT<long>(200, 150)});
        Register("green", Green(), {PointT<long>(200, 150)});
        Register("blue", Blue(), {PointT<long>(300, 0)});
        Register("yellow", Yellow(), {});
        RegisterBar("toolbar", Blue(), 30, true);
        win32::automation::PumpUntilIdle();
        mLog.Clear();
    }

    static RectT<long> ToRect(RECT const& r) {
        return RectT<long>(r.left, r.top, r.right - r.left, r.bottom - r.top);
    }
    // A node's own bounds on the screen.
    static RectT<long> Global(moxui::ui::UI_Node const& node) {
        return node.UI_LocalToGlobal(node.UI_GetLocalRect(false));
    }
    // The native frame window's rectangle, in the client coordinates of its top-level window.
    static RectT<long> NativeInWindow(WorkspaceFrameBase* frame) {
        RectT<long> const r = ToRect(ScreenRect(Native(frame)));
        RectT<long> const client = Global(*frame->GetTopLevelWindow());
        return RectT<long>(r.left - client.left, r.top - client.top, r.width, r.height);
    }

    // What the layout engine gives every frame of `window`: the containing rectangle cut at the
    // pixel placement of each splitter with both sides shown.
    static std::map<Frame*, RectT<long>> EngineRects(TopLevelWindow* window) {
        std::map<Frame*, RectT<long>> out;
        LayoutManager* const lm = window->GetLayoutManager();
        // The tree's share of the window: inside the static elements along its edges.
        RectT<long> inner = lm->GetContainingRect();
        for (LM::InsertionType side :
             {LM::kInsertTop, LM::kInsertLeft, LM::kInsertBottom, LM::kInsertRight}) {
            TabPanel* const element = window->GetStaticElement(side);
            if (element == nullptr) {
                continue;
            }
            RectT<long> const e = element->GetFrame()->UI_GetLocalRect(true);
            if (side == LM::kInsertTop) {
                inner.top += e.height;
                inner.height -= e.height;
            } else if (side == LM::kInsertBottom) {
                inner.height -= e.height;
            } else if (side == LM::kInsertLeft) {
                inner.left += e.width;
                inner.width -= e.width;
            } else {
                inner.width -= e.width;
            }
        }
        Collect(lm->GetRootSplitter()->GetLeftOrTop(), inner, out);
        return out;
    }
    static void Collect(LayoutManagerElement* node, RectT<long> rect,
                        std::map<Frame*, RectT<long>>& out) {
        if (Frame* frame = AsFrame(node)) {
            out[frame] = rect;
            return;
        }
        Splitter* const s = AsSplitter(node);
        if (s == nullptr) {
            return;
        }
        if (!s->IsVisible()) {
            Collect(s->IsLeftOrTopSubtreeVisible() ? s->GetLeftOrTop() : s->GetRightOrBottom(),
                    rect, out);
            return;
        }
        long const p = s->GetPixelPlacement();
        RectT<long> first = rect;
        RectT<long> second = rect;
        if (s->IsVertical()) {
            first.width = p - rect.left;
            second.left = p;
            second.width = rect.left + rect.width - p;
        } else {
            first.height = p - rect.top;
            second.top = p;
            second.height = rect.top + rect.height - p;
        }
        Collect(s->GetLeftOrTop(), first, out);
        Collect(s->GetRightOrBottom(), second, out);
    }

    // Every frame's native window lies where the layout engine put it.
    static void ExpectFramesFollowTheEngine(TopLevelWindow* window) {
        std::map<Frame*, RectT<long>> const expected = EngineRects(window);
        ASSERT_EQ(expected.size(), window->GetFrameCount());
        for (unsigned long i = 0; i < window->GetFrameCount(); ++i) {
            WorkspaceFrame* const frame = window->GetFrame(i);
            auto const found = expected.find(frame->GetLMFrame());
            ASSERT_NE(found, expected.end()) << "frame " << i;
            EXPECT_EQ(NativeInWindow(frame), found->second) << "frame " << i;
        }
        window->GetLayoutManager()->AssertStructureOK();
    }

    // The middle of tab `index` of `frame`, on the screen.
    static PointT<long> TabCentre(WorkspaceFrame* frame, unsigned long index) {
        RectT<long> r;
        frame->GetTabRect(index, r);
        RectT<long> const g = frame->UI_LocalToGlobal(r);
        return PointT<long>(g.left + g.width / 2, g.top + g.height / 2);
    }
    static void ClickAt(PointT<long> const& p) {
        win32::automation::ClickAt(p.x, p.y);
        win32::automation::PumpUntilIdle();
    }

    WorkspaceFrame* RootOfMain() const { return Main()->GetRootFrame(); }
    // A main window with one frame holding a panel of `type`, focused.
    WorkspaceFrame* StartWith(std::string const& type) {
        mWorkspace->NewTabInFocused(type);
        win32::automation::PumpUntilIdle();
        return RootOfMain();
    }
    std::vector<std::string> TabTypes(WorkspaceFrame* frame) const {
        std::vector<std::string> types;
        for (unsigned long i = 0; i < frame->GetTabCount(); ++i) {
            types.push_back(frame->GetTabPanel(i)->GetTabType());
        }
        return types;
    }
};

}  // namespace moxworkspace::testing
