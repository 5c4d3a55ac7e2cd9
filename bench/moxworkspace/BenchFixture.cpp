/*
 * Sets up and tears down the state each benchmark scene starts from, and fills a window with
 * frames for it. The automation layer is reset before the manager exists and again after both
 * objects are gone. StartWorkspace needs the manager already made.
 */
#include "bench/moxworkspace/BenchFixture.h"

#include <vector>

#include "bench/moxworkspace/FillPanel.h"
#include "frames/WorkspaceFrame.h"
#include "platform/moxui/drawing/Theme.h"
#include "platform/win32/Automation.h"

namespace moxbench {

namespace automation = win32::automation;
using namespace moxworkspace::workspace;

BenchFixture::BenchFixture() {
    automation::Reset();
    moxui::ui::Theme::SetBrightness(1.0f);
    mManager = std::make_unique<WorkspaceUIManager>();
}

BenchFixture::~BenchFixture() {
    // Both are released here, not left to the members' own destruction, which would come after the
    // automation reset below.
    mWorkspace.reset();
    mManager.reset();
    automation::Reset();
}

void BenchFixture::StartWorkspace(HWND host) {
    // Plain assignment would build the new workspace while the old one still lived.
    mWorkspace.reset();
    mWorkspace = std::make_unique<Workspace>(true);
    mWorkspace->AttachToClientApp(GetModuleHandleW(nullptr), GetModuleHandleW(nullptr), host,
                                  nullptr, true);
    mWorkspace->RegisterTabCreator(new FillCreator());
}

void BuildBalancedTree(TopLevelWindow& window, int panels, int perFrame) {
    std::vector<WorkspaceFrame*> frames;
    std::vector<int> depth;
    for (int placed = 0; placed < panels; placed += perFrame) {
        WorkspaceFrame* frame = nullptr;
        if (frames.empty()) {
            frame = window.CreateRootFrame("fill", true, false).get();
            depth.push_back(0);
        } else {
            // Frame 1 splits frame 0 at depth 0, to the right; frame 2 splits it again, now at
            // depth 1, to the bottom.
            int const parent = static_cast<int>(frames.size() - 1) / 2;
            LayoutManager::InsertionType const where =
                depth[parent] % 2 == 0 ? LayoutManager::kInsertRight : LayoutManager::kInsertBottom;
            frame = window.AddTabbedFrame(frames[parent], "fill", where).get();
            depth.push_back(depth[parent] + 1);
            depth[parent] += 1;
        }
        frames.push_back(frame);
        // The last frame takes what is left: 8 panels at 3 per frame give 3, 3 and 2.
        for (int t = 1; t < perFrame && placed + t < panels; ++t) {
            frame->AddTab(moxcore::UTF8String("fill"));
        }
    }
}

RECT RectInClient(HWND hwnd, HWND parent) {
    RECT r;
    GetWindowRect(hwnd, &r);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

}  // namespace moxbench
