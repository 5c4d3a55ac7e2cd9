#pragma once

// What every workspace benchmark starts from: an empty desktop, the light theme, the
// workspace's UI manager, and a workspace of fill panels attached to the host's window; with
// the tree and rectangle helpers that its scenes and their floors share.
#include <memory>

#include "platform/win32/Windows.h"
#include "workspace/TopLevelWindow.h"
#include "workspace/Workspace.h"
#include "workspace/WorkspaceUIManager.h"

namespace moxbench {

class BenchFixture {
public:
    BenchFixture();
    ~BenchFixture();
    BenchFixture(BenchFixture const&) = delete;
    BenchFixture& operator=(BenchFixture const&) = delete;

    // Starts a workspace attached to `host`, ending the one before, with the fill panels'
    // creator registered.
    void StartWorkspace(HWND host);
    moxworkspace::workspace::Workspace& GetWorkspace() const { return *mWorkspace; }

private:
    std::unique_ptr<moxworkspace::workspace::WorkspaceUIManager> mManager;
    std::unique_ptr<moxworkspace::workspace::Workspace> mWorkspace;
};

// Fills `window` with `panels` fill panels, `perFrame` to a frame, in a balanced split tree:
// frame i splits frame (i - 1) / 2, across and then down by depth. Pumps nothing.
void BuildBalancedTree(moxworkspace::workspace::TopLevelWindow& window, int panels, int perFrame);

// A native window's rectangle in the client area of `parent`.
RECT RectInClient(HWND hwnd, HWND parent);

}  // namespace moxbench
