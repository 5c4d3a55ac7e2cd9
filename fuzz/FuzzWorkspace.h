#pragma once

// A host on the virtual desktop for the fuzz targets: its captioned main window, a workspace
// attached to it and a few panels: two tabs and a frame beside them in the main window, a
// closed panel its frame keeps hidden, a tool bar on the top edge and a floating window.
#include <memory>
#include <string>

#include "frames/WorkspaceFrame.h"
#include "fuzz/FuzzPanel.h"
#include "persistence/WorkspaceDefinition.h"
#include "platform/moxcore/PropList.h"
#include "platform/moxui/drawing/Theme.h"
#include "platform/win32/Automation.h"
#include "platform/win32/Windows.h"
#include "workspace/TopLevelWindow.h"
#include "workspace/Workspace.h"
#include "workspace/WorkspaceUIManager.h"

namespace moxfuzz {

class FuzzWorkspace {
public:
    FuzzWorkspace() {
        win32::automation::Reset();
        moxui::ui::Theme::SetBrightness(1.0f);
        mManager = std::make_unique<WorkspaceUIManager>();
        WNDCLASSW wc{};
        wc.lpfnWndProc = &DefWindowProcW;
        wc.lpszClassName = u"FuzzHost";
        RegisterClassW(&wc);
        RECT r{100, 80, 900, 680};
        DWORD const style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
        AdjustWindowRectEx(&r, style, FALSE, 0);
        mHost = CreateWindowExW(0, u"FuzzHost", u"Host", style, r.left, r.top, r.right - r.left,
                                r.bottom - r.top, nullptr, nullptr, nullptr, nullptr);
        mWorkspace = std::make_unique<Workspace>(true);
        mWorkspace->AttachToClientApp(GetModuleHandleW(nullptr), GetModuleHandleW(nullptr), mHost,
                                      nullptr, true);
        for (char const* type : {"red", "green", "blue"}) {
            mWorkspace->RegisterTabCreator(new FuzzCreator(type, /*hides=*/false, /*bar=*/false));
        }
        mWorkspace->RegisterTabCreator(new FuzzCreator("keeper", /*hides=*/true, /*bar=*/false));
        mWorkspace->RegisterTabCreator(new FuzzCreator("toolbar", /*hides=*/false, /*bar=*/true));

        TopLevelWindow* main = mWorkspace->GetMainTopLevelWindow();
        boost::intrusive_ptr<WorkspaceFrame> root = main->CreateRootFrame("red", true, false);
        root->AddTab("green");
        boost::intrusive_ptr<WorkspaceFrame> right =
            main->AddTabbedFrame(root.get(), "blue", LayoutManager::kInsertRight);
        right->AddTab("keeper");
        mWorkspace->RemoveTab(right.get(), 1L, /*cacheTab=*/true, /*applyClosePolicy=*/true);
        main->SetStaticElement("toolbar", LayoutManager::kInsertTop, true);
        RectT<long> const floating(950, 120, 400, 300);
        mWorkspace->AddTopLevelWindow(false, &floating)->CreateRootFrame("green", true, false);
        win32::automation::PumpUntilIdle();
        SaveWorkspace(*mWorkspace, mStart, u"");
    }
    ~FuzzWorkspace() {
        mWorkspace.reset();
        mManager.reset();
        win32::automation::Reset();
    }
    FuzzWorkspace(FuzzWorkspace const&) = delete;
    FuzzWorkspace& operator=(FuzzWorkspace const&) = delete;

    Workspace& Get() { return *mWorkspace; }
    TopLevelWindow* Main() const { return mWorkspace->GetMainTopLevelWindow(); }
    // The definition saved right after the start.
    moxcore::PropList const& Start() const { return mStart; }

    std::string SaveText() const {
        moxcore::PropList list;
        SaveWorkspace(*mWorkspace, list, u"");
        return list.OutputAsXMLFragment();
    }
    void Restore(moxcore::PropList const& list) {
        RestoreWorkspace(*mWorkspace, list, true, true, false);
        win32::automation::PumpUntilIdle();
    }
    // The faults of every window's split tree, each named by its window; empty when none.
    std::string StructureFaults() const {
        std::string faults;
        int index = 0;
        for (TopLevelWindow* window : mWorkspace->GetTopLevelWindows()) {
            std::string const fault = window->GetLayoutManager()->CheckStructure();
            if (!fault.empty()) {
                faults += "window " + std::to_string(index) + ": " + fault + "\n";
            }
            ++index;
        }
        return faults;
    }

private:
    std::unique_ptr<WorkspaceUIManager> mManager;
    HWND mHost = nullptr;
    std::unique_ptr<Workspace> mWorkspace;
    moxcore::PropList mStart;
};

}  // namespace moxfuzz
