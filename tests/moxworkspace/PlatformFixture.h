/*
 * Thin subclasses of the platform classes write what reaches them into one PlatformLog, owned by
 * the PlatformTest fixture and passed around as a raw pointer. The fixture creates a host window
 * and attaches a TestWorkspace to it; the workspace makes the main window, floating windows on
 * request and at most one tracker at a time. Host messages take another path, through the plain
 * function RecordHostEvent and the global sHostLog. Teardown order matters, since windows may
 * still send messages, and so write to the log, while they are being destroyed.
 */
#pragma once

// The platform layer on its own: a workspace, windows and a tracker that implement only what
// the layer leaves to the classes above it, and record what reaches them. Each test gets a fresh
// virtual desktop with a host application window the workspace attaches to.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/moxui/manager/OS_NodeManager.h"
#include "platform/win32/Automation.h"
#include "platform/win32/Windows.h"
#include "workspace/os/OS_TabPanel.h"
#include "workspace/os/OS_TopLevelWindow.h"
#include "workspace/os/OS_Tracker.h"
#include "workspace/os/OS_Workspace.h"
#include "workspace/os/OS_WorkspaceFrame.h"

namespace moxworkspace::testing {

using moxcore::PointT;
using moxcore::RectT;
using moxui::ui::OS_Event;
using namespace moxworkspace::workspace;

// What reached the test classes, in order.
struct PlatformLog {
    std::vector<std::string> lines;
    void Add(std::string line) { lines.push_back(std::move(line)); }
    void Clear() { lines.clear(); }
};

class TestTopLevelWindow : public OS_TopLevelWindow {
public:
    // Has no owner and no rectangle; the workspace uses this form for its main window and the
    // other one for floating windows.
    TestTopLevelWindow(OS_Workspace* workspace, PlatformLog* log, std::string name)
        : OS_TopLevelWindow(workspace), mLog(log), mName(std::move(name)) {}
    TestTopLevelWindow(OS_Workspace* workspace, OS_TopLevelWindow* owner, RectT<long> const& rect,
                       PlatformLog* log, std::string name)
        : OS_TopLevelWindow(workspace, owner, rect), mLog(log), mName(std::move(name)) {}

    bool GetSplitterSnappingEnabled() override { return true; }
    bool GetLayoutEnabled() override { return true; }
    long GetTabMinHeight() override { return 20; }
    long GetTabMinWidth() override { return 35; }

    HWND Hwnd() const { return GetPlatformWindow(false); }

protected:
    // Records the activation look each window is asked to take, as "name:wParam".
    void UI_HandleOSEvent(OS_Event* event) override {
        // The wParam is 0 for the inactive look and nonzero for the active one, so "main:0" means
        // the main window was asked to look inactive.
        if (event->GetMsg() == WM_NCACTIVATE) {
            mLog->Add(mName + ":" + std::to_string(event->GetWParam()));
        }
        // The event is passed on after it is logged, so its line comes before any line that
        // handling it causes.
        OS_TopLevelWindow::UI_HandleOSEvent(event);
    }

private:
    PlatformLog* mLog;
    std::string mName;
};

class TestFrame : public OS_WorkspaceFrame {
public:
    TestFrame(OS_TopLevelWindow* window, RectT<long> const& rect)
        : OS_WorkspaceFrame(window, nullptr, rect) {}
};

class TestPanel : public OS_TabPanel {
public:
    TestPanel(OS_WorkspaceFrame* frame, RectT<long> const& rect, bool createNativeWindow)
        : OS_TabPanel(frame, rect, createNativeWindow) {}
};

// Begins by capturing the mouse, ends by releasing it; records the screen points it tracks.
class TestTracker : public OS_Tracker {
public:
    TestTracker(OS_TopLevelWindow* mainWindow, PlatformLog* log)
        : OS_Tracker(mainWindow), mLog(log) {}

    bool WantsKeyEvents() const override { return false; }
    bool WantsIdleEvents() const override { return false; }
    void Begin(PointT<long> const&, bool* handled) override {
        // Paired with ReleaseMouse in End.
        CaptureMouse();
        if (handled) {
            *handled = true;
        }
    }
    void Track(PointT<long> const& point, moxui::ui::KeyboardEvent const*) override {
        mLog->Add("track " + std::to_string(point.x) + "," + std::to_string(point.y));
        points.push_back(point);
        // Sets only the flag, without going through Cancel, so the caller learns of it by asking
        // HasBeenCancelled after Track returns.
        if (cancelOnTrack) {
            mCancelled = true;
        }
    }
    void End() override {
        mLog->Add("end");
        ReleaseMouse();
    }
    void DoIdleEvent(OS_Event const&) override {}
    void DoKeyEvent(moxui::ui::KeyboardEvent const&) override {}
    void Cancel() override {
        // Set before the base class acts, so HasBeenCancelled is already true for anything that
        // runs during its Cancel.
        mCancelled = true;
        OS_Tracker::Cancel();
    }
    bool HasBeenCancelled() const override { return mCancelled; }

    std::vector<PointT<long>> points;
    bool cancelOnTrack = false;

private:
    PlatformLog* mLog;
    bool mCancelled = false;
};

class TestWorkspace : public OS_Workspace {
public:
    explicit TestWorkspace(PlatformLog* log) : mLog(log) {}
    // The windows go while this is still a whole workspace: their last messages call it.
    ~TestWorkspace() override {
        // The tracker goes first because it was built on a plain pointer to the main window.
        mTracker.reset();
        mMain.reset();
        DeleteChildren();
    }

    void CreateMainTopLevelWindow(void (*osEventFunc)(OS_Event*)) override {
        mMain.reset(new TestTopLevelWindow(this, mLog, "main"));
        mMain->UI_SetClientOSEventFunc(osEventFunc);
        ChildPushBack(mMain);
    }
    // Null when no tracking is under way, including while ReleaseTracker is ending a tracker.
    OS_Tracker* GetTracker() const override { return mTracker.get(); }
    // The tracker is cancelled when asked, then ended, then gone.
    void ReleaseTracker(bool cancel) override {
        // Logged before the check for a tracker, so a call that finds none still leaves its line.
        // Cancelling a running tracker gives "release cancel", then "end".
        mLog->Add(std::string("release ") + (cancel ? "cancel" : "end"));
        // Moved out of the member first: if Cancel or End leads back here, for example through the
        // loss of the mouse capture, the nested call finds no tracker and returns, and End runs
        // only once.
        std::unique_ptr<TestTracker> tracker = std::move(mTracker);
        if (!tracker) {
            return;
        }
        if (cancel) {
            tracker->Cancel();
        }
        tracker->End();
    }

    TestTracker* StartTracker(PointT<long> const& point) {
        // Stored before Begin captures the mouse, so messages caused by the capture already find
        // it. The returned pointer, and the points it collected, are valid only until
        // ReleaseTracker or the next StartTracker.
        mTracker = std::make_unique<TestTracker>(mMain.get(), mLog);
        bool handled = false;
        mTracker->Begin(point, &handled);
        return mTracker.get();
    }
    // A floating window, made hidden and shown when asked (as the window above would).
    boost::intrusive_ptr<TestTopLevelWindow> AddFloatingWindow(RectT<long> const& rect,
                                                               std::string name, bool show = true) {
        boost::intrusive_ptr<TestTopLevelWindow> w(
            new TestTopLevelWindow(this, mMain.get(), rect, mLog, std::move(name)));
        ChildPushBack(w);
        if (show) {
            w->UI_Show(true);
        }
        return w;
    }
    TestTopLevelWindow* Main() const { return mMain.get(); }

private:
    PlatformLog* mLog;
    boost::intrusive_ptr<TestTopLevelWindow> mMain;
    std::unique_ptr<TestTracker> mTracker;
};

// The host's raw messages, as its event function sees them: "host:message".
inline PlatformLog* sHostLog = nullptr;
// Has to be a plain function because it is handed over as a function pointer, hence the global
// log. Only two messages are recorded, to keep others out of the expected lines: WM_NCACTIVATE
// gives "host:134" and WM_USER + 7 gives "host:1031".
inline void RecordHostEvent(OS_Event* event) {
    if (sHostLog != nullptr &&
        (event->GetMsg() == WM_NCACTIVATE || event->GetMsg() == WM_USER + 7)) {
        sHostLog->Add("host:" + std::to_string(event->GetMsg()));
    }
}

class PlatformTest : public ::testing::Test {
protected:
    // The outer rectangle on the screen, 800 by 600 with its corner at (200, 150); the client area
    // is smaller by the frame and caption.
    static constexpr RECT kHostRect{200, 150, 1000, 750};

    PlatformTest() {
        win32::automation::Reset();
        mManager = std::make_unique<moxui::ui::OS_NodeManager>();
        // Set before the workspace attaches, so host messages sent during the attachment are
        // recorded too.
        sHostLog = &mLog;
        WNDCLASSW wc{};
        wc.lpfnWndProc = &DefWindowProcW;
        wc.lpszClassName = u"PlatformTestHost";
        RegisterClassW(&wc);
        mHost =
            CreateWindowExW(0, u"PlatformTestHost", u"Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                            kHostRect.left, kHostRect.top, kHostRect.right - kHostRect.left,
                            kHostRect.bottom - kHostRect.top, nullptr, nullptr, nullptr, nullptr);
        mWorkspace = std::make_unique<TestWorkspace>(&mLog);
        mWorkspace->AttachToClientApp(GetModuleHandleW(nullptr), GetModuleHandleW(nullptr), mHost,
                                      &RecordHostEvent, true);
        // Delivers what creation left in the queue before the test body runs. The log is not
        // cleared afterwards, so it may already hold lines when a test starts.
        win32::automation::PumpUntilIdle();
    }
    ~PlatformTest() override {
        // The workspace goes while the log and the node manager still exist, because its windows
        // can use both as they close. The desktop is reset last.
        mWorkspace.reset();
        sHostLog = nullptr;
        mManager.reset();
        win32::automation::Reset();
    }

    TestTopLevelWindow* Main() const { return mWorkspace->Main(); }

    static RECT WindowRect(HWND hwnd) {
        RECT r{};
        GetWindowRect(hwnd, &r);
        return r;
    }
    static RECT ClientOnScreen(HWND hwnd) {
        RECT c{};
        GetClientRect(hwnd, &c);
        // A RECT is passed as two points, its top left and bottom right corners. A client area of
        // 300 by 200 whose corner is at (50, 40) on the screen gives (50, 40, 350, 240).
        MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&c), 2);
        return c;
    }
    static void ClickAt(LONG x, LONG y) {
        win32::automation::ClickAt(x, y);
        win32::automation::PumpUntilIdle();
    }

    // Declared first, so it is destroyed after the members that hold pointers to it.
    PlatformLog mLog;
    std::unique_ptr<moxui::ui::OS_NodeManager> mManager;
    HWND mHost = nullptr;
    std::unique_ptr<TestWorkspace> mWorkspace;
};

// RECT has no comparison of its own; all four edges must match exactly.
inline bool SameRect(RECT const& a, RECT const& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
inline std::string Describe(RECT const& r) {
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " +
           std::to_string(r.right) + ", " + std::to_string(r.bottom) + ")";
}

}  // namespace moxworkspace::testing
