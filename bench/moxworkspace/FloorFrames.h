#pragma once

// The floors' frame windows: what a workspace frame shows on screen (a native frame window that
// fills itself and draws its tab well, and one native window per panel), made, placed and
// painted with the toolkit directly, with no workspace logic.
#include <boost/intrusive_ptr.hpp>
#include <vector>

#include "platform/moxcore/Geometry.h"
#include "platform/moxcore/Strings.h"
#include "platform/moxui/controls/UI_TabWell.h"
#include "platform/moxui/windows/OS_Window.h"

namespace moxworkspace::workspace {
class WorkspaceFrame;
}

namespace moxbench {

// A toolkit window that fills itself and draws the nodes it holds (a frame window's tab well),
// as the workspace's frames draw theirs.
class FloorView : public moxui::ui::OS_Window {
public:
    bool UI_SupportsDrawbot() const override { return true; }
    void UI_Draw(moxui::drawbot::Drawbot* drawbot) const override;
};

struct PanelShape {
    moxcore::RectT<long> rect;  // in the frame window
    bool visible = false;
};

// Where a workspace frame lies and what it shows, as the floor makes it again.
struct FrameShape {
    moxcore::RectT<long> rect;  // in the top-level window's client area
    moxcore::RectT<long> well;  // in the frame window
    long front = 0;
    std::vector<moxcore::UTF16String> names;
    std::vector<PanelShape> panels;
};

FrameShape RecordFrame(moxworkspace::workspace::WorkspaceFrame& frame);

// A floor frame made from a shape: the frame window, its tab well and its panels' windows.
class FloorFrame {
public:
    FloorFrame(FloorView& window, FrameShape const& shape);
    // Gives the tab well and the panels the places `shape` holds; the frame window itself is
    // moved by the caller (with the others, in one batch).
    void PlaceContent(FrameShape const& shape);
    HWND GetPlatformWindow() const { return mFrame->GetPlatformWindow(false); }

private:
    boost::intrusive_ptr<FloorView> mFrame;
    boost::intrusive_ptr<moxui::controls::UI_TabWell> mWell;
    std::vector<boost::intrusive_ptr<FloorView>> mPanels;
};

}  // namespace moxbench
