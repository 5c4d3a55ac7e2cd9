#pragma once

// A host application on the virtual desktop: its own captioned main window, a workspace
// attached to it that records every hook, and panel kinds that paint themselves.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frames/TabPanel.h"
#include "frames/TablessWorkspaceFrame.h"
#include "platform/moxui/drawing/Theme.h"
#include "platform/moxui/drawing/ThemeColors.h"
#include "platform/win32/Automation.h"
#include "platform/win32/Windows.h"
#include "tests/moxui/Pixels.h"
#include "tests/moxworkspace/HostWindow.h"
#include "workspace/TabCreator.h"
#include "workspace/TopLevelWindow.h"
#include "workspace/Workspace.h"
#include "workspace/WorkspaceBorderElement.h"
#include "workspace/WorkspaceUIManager.h"

namespace moxworkspace::testing {

using moxcore::PointT;
using moxcore::RectT;
using moxui::drawbot::ColorRGBA;
using namespace moxworkspace::workspace;

struct HookLog {
    std::vector<std::string> lines;
    void Add(std::string line) { lines.push_back(std::move(line)); }
    void Clear() { lines.clear(); }
};

// A panel that fills itself with one colour and reports its snap sizes.
class ColourPanel : public TabPanel {
public:
    ColourPanel(Workspace* workspace, WorkspaceFrameBase* frame, moxcore::UTF8String type,
                ColorRGBA colour, std::vector<PointT<long>> snapSizes, HookLog* log)
        : TabPanel(workspace, frame, true, type, moxcore::UTF8to16(type), nullptr, false),
          mColour(colour),
          mSnapSizes(std::move(snapSizes)),
          mLog(log) {}

    bool UI_SupportsDrawbot() const override { return true; }
    void UI_Draw(moxui::drawbot::Drawbot* drawbot) const override {
        drawbot->GetSurface()->FillRect(UI_GetLocalRectF(false), mColour);
        TabPanel::UI_Draw(drawbot);
    }

protected:
    ~ColourPanel() override {
        if (mLog != nullptr) {
            mLog->Add("panel destroyed " + GetTabType());
        }
    }

private:
    void DoGetSnapSizes(std::vector<PointT<long>>& sizes) const override {
        sizes.insert(sizes.end(), mSnapSizes.begin(), mSnapSizes.end());
    }

    ColorRGBA mColour;
    std::vector<PointT<long>> mSnapSizes;
    HookLog* mLog;
};

// A tool bar or status bar: a panel that can also sit on a window edge.
class BarPanel : public ColourPanel, public WorkspaceBorderElement {
public:
    BarPanel(Workspace* workspace, WorkspaceFrameBase* frame, moxcore::UTF8String type,
             ColorRGBA colour, long height, bool rippable, HookLog* log)
        : ColourPanel(workspace, frame, type, colour, {PointT<long>(0, height)}, log),
          mRippable(rippable),
          mLog(log) {}

    bool IsRippable() const override { return mRippable; }
    void ConvertToBorderElement() override { mLog->Add("to border " + GetTabType()); }
    void ConvertToRegularTab() override { mLog->Add("to tab " + GetTabType()); }

private:
    bool mRippable;
    HookLog* mLog;
};

// Makes panels through a function; records its own deletion.
class FunctionCreator : public TabCreator {
public:
    using Make = std::function<TabPanel*(Workspace*, WorkspaceFrameBase*)>;
    FunctionCreator(moxcore::UTF8String type, Make make, HookLog* log)
        : TabCreator(std::move(type)), mMake(std::move(make)), mLog(log) {}
    ~FunctionCreator() override { mLog->Add("creator deleted " + GetTabType()); }
    TabPanel* CreateTabPanel(Workspace* workspace, WorkspaceFrameBase* frame) const override {
        return mMake(workspace, frame);
    }

private:
    Make mMake;
    HookLog* mLog;
};

// The host's workspace: every hook recorded.
class HostWorkspace : public Workspace {
public:
    explicit HostWorkspace(HookLog* log) : Workspace(true), mLog(log) {}

    void OnTabPanelGainedFocus(TabPanel* panel) override {
        mLog->Add("gained focus " + panel->GetTabType());
    }
    void OnTopLevelWindowActivated(TopLevelWindow* window) override {
        mLog->Add(std::string("activated ") + (window->IsMain() ? "main" : "floating"));
    }
    void NotifyTopLevelUserResizeBegin(TopLevelWindow* window, bool byUser) override {
        mLog->Add(std::string("resize begin ") + (window != nullptr ? "window" : "none") +
                  (byUser ? " by user" : ""));
    }
    void NotifyTopLevelUserResizeEnd(TopLevelWindow* window, bool byUser) override {
        mLog->Add(std::string("resize end ") + (window != nullptr ? "window" : "none") +
                  (byUser ? " by user" : ""));
    }

private:
    HookLog* mLog;
};

class WorkspaceTest : public ::testing::Test, protected HostClientArea {
protected:
    WorkspaceTest() {
        win32::automation::Reset();
        moxui::ui::Theme::SetBrightness(1.0f);
        mManager = std::make_unique<WorkspaceUIManager>();
        mHost = CreateHostWindow(u"WorkspaceTestHost", &HostProc, kClientRect);
        AttachWorkspace<HostWorkspace>();
        Register("red", Red(), {PointT<long>(200, 150)});
        Register("green", Green(), {PointT<long>(200, 150)});
        RegisterBar("toolbar", Blue(), 30, true);
        RegisterBar("statusbar", Yellow(), 20, false);
        win32::automation::PumpUntilIdle();
    }
    ~WorkspaceTest() override {
        mWorkspace.reset();
        mManager.reset();
        win32::automation::Reset();
    }

    static ColorRGBA Red() { return ColorRGBA(1, 0, 0, 1); }
    static ColorRGBA Green() { return ColorRGBA(0, 1, 0, 1); }
    static ColorRGBA Blue() { return ColorRGBA(0, 0, 1, 1); }
    static ColorRGBA Yellow() { return ColorRGBA(1, 1, 0, 1); }

    void Register(std::string const& type, ColorRGBA colour, std::vector<PointT<long>> snaps) {
        HookLog* log = &mLog;
        mWorkspace->RegisterTabCreator(new FunctionCreator(
            type,
            [=](Workspace* w, WorkspaceFrameBase* f) -> TabPanel* {
                return new ColourPanel(w, f, type, colour, snaps, log);
            },
            log));
    }
    void RegisterBar(std::string const& type, ColorRGBA colour, long height, bool rippable) {
        HookLog* log = &mLog;
        mWorkspace->RegisterTabCreator(new FunctionCreator(
            type,
            [=](Workspace* w, WorkspaceFrameBase* f) -> TabPanel* {
                return new BarPanel(w, f, type, colour, height, rippable, log);
            },
            log));
    }

    TopLevelWindow* Main() const { return mWorkspace->GetMainTopLevelWindow(); }

    // Puts a new workspace of type W in the place of the fixture's workspace and attaches it to
    // the host window as a host attaches its own. The old workspace goes before the new one is
    // made: a workspace takes the toolkit's callbacks when it is made and gives them up when it
    // goes.
    template <typename W>
    void AttachWorkspace(bool initializeUI = true) {
        mWorkspace.reset();
        mWorkspace = std::make_unique<W>(&mLog);
        mWorkspace->AttachToClientApp(GetModuleHandleW(nullptr), GetModuleHandleW(nullptr), mHost,
                                      nullptr, initializeUI);
    }

    // The host's window procedure: a close request is counted and the window kept, as a host
    // that first asks whether to save would.
    static inline int sHostCloseRequests = 0;
    static LRESULT CALLBACK HostProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
        if (msg == WM_CLOSE) {
            ++sHostCloseRequests;
            return 0;
        }
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    }

    static RECT ScreenRect(HWND hwnd) {
        RECT r{};
        GetWindowRect(hwnd, &r);
        return r;
    }
    static HWND Native(moxui::ui::OS_Window const* window) {
        return window->GetPlatformWindow(false);
    }

    // The colour at a screen point, as the screen shows it.
    static moxui::testing::RGB ScreenPixel(long x, long y) {
        cairo_surface_t* shot = win32::automation::Screenshot(RECT{0, 0, 1920, 1080});
        moxui::testing::RGB const c =
            moxui::testing::PixelAt(shot, static_cast<int>(x), static_cast<int>(y));
        cairo_surface_destroy(shot);
        return c;
    }
    static bool Shows(moxui::testing::RGB const& c, ColorRGBA const& colour) {
        using moxui::testing::To255;
        return moxui::testing::Near(c, To255(colour.red), To255(colour.green), To255(colour.blue));
    }

    HookLog mLog;
    std::unique_ptr<WorkspaceUIManager> mManager;
    HWND mHost = nullptr;
    std::unique_ptr<HostWorkspace> mWorkspace;
};

}  // namespace moxworkspace::testing
