// The Windows layer under the workspace: native windows of the main window, floating windows,
// frames and panels; the window under a point; enablement and activation kept in step with the
// main window; pointer messages fed to the active tracker; the main window's placement saved,
// restored and defaulted.
#include <chrono>
#include <cstdlib>
#include <future>
#include <optional>
#include <thread>

#include "platform/moxcore/PropList.h"
#include "platform/moxui/windows/OS_Window.h"
#include "tests/moxui/Pixels.h"
#include "tests/moxworkspace/PlatformFixture.h"

namespace moxworkspace::testing {
namespace {

namespace automation = win32::automation;
using moxui::testing::PixelAt;
using moxui::testing::RGB;

// The sum is 0x80000000 + 0x00C00000 + 0x00080000 + 0x00040000. It is compared with a style from
// which WS_VISIBLE and WS_CLIPSIBLINGS have been masked out, so neither bit belongs in it.
constexpr DWORD kFloatingStyle = 0x80CC0000;  // WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME

// The result points into `windows`, so that vector has to outlive it; keep the list in a local
// rather than passing a temporary. Null means that no entry has the handle, and the callers assert
// on this before reading a field.
automation::WindowInfo const* FindWindowInfo(std::vector<automation::WindowInfo> const& windows,
                                             HWND hwnd) {
    for (auto const& w : windows) {
        if (w.hwnd == hwnd) {
            return &w;
        }
    }
    return nullptr;
}

// --- Native windows ------------------------------------------------------------------------

TEST_F(PlatformTest, AttachAdoptsTheHostWindowAndStoresTheHandles) {
    EXPECT_EQ(mWorkspace->GetAppWindow(), mHost);
    EXPECT_EQ(mWorkspace->GetAppInst(), GetModuleHandleW(nullptr));
    EXPECT_EQ(mWorkspace->GetResInst(), GetModuleHandleW(nullptr));
    ASSERT_NE(Main(), nullptr);
    EXPECT_EQ(Main()->Hwnd(), mHost);
    // The link holds in both directions: the toolkit's object gives the handle, and the handle
    // leads back to the same object rather than to a second wrapper.
    EXPECT_EQ(moxui::ui::OS_Window::FromPlatformWindow(mHost), Main());
    EXPECT_EQ(Main()->UI_GetNodeID(), "OS_TopLevelWindow");
    EXPECT_EQ(Main()->GetOSWorkspace(), mWorkspace.get());
    // The host's window keeps its own class, title and style.
    auto const windows = automation::ListWindows();
    auto const* info = FindWindowInfo(windows, mHost);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->className, u"PlatformTestHost");
    EXPECT_EQ(info->title, u"Host");
    EXPECT_TRUE(info->visible);
    // The toolkit was set up for the instance: its window class is registered there.
    WNDCLASSW wc{};
    EXPECT_TRUE(GetClassInfoW(GetModuleHandleW(nullptr), u"moxui::ui::OS_Window", &wc));
}

TEST_F(PlatformTest, FloatingWindowsFramesAndPanelsMakeTheirNativeWindows) {
    // With false as the last argument the window starts hidden, as the table below expects. Tests
    // that leave the argument out get a window that can be found on the screen.
    auto floating = mWorkspace->AddFloatingWindow(RectT<long>(1200, 200, 400, 300), "tool", false);
    boost::intrusive_ptr<TestFrame> frame(new TestFrame(Main(), RectT<long>(10, 20, 300, 200)));
    boost::intrusive_ptr<TestPanel> panel(
        new TestPanel(frame.get(), RectT<long>(5, 25, 290, 170), true));
    // Counted once the floating window, the frame and the first panel exist, so that the
    // windowless panel is the one thing that could change the number.
    size_t const before = automation::ListWindows().size();
    boost::intrusive_ptr<TestPanel> windowless(
        new TestPanel(frame.get(), RectT<long>(5, 25, 290, 170), false));
    // This snapshot also serves the table below, so the windows listed there must have been made
    // before it is taken.
    auto const windows = automation::ListWindows();
    EXPECT_EQ(windows.size(), before);  // a windowless panel makes none
    EXPECT_EQ(windowless->GetPlatformWindow(false), nullptr);
    EXPECT_EQ(windowless->UI_GetNodeID(), "OS_TabPanel");
    EXPECT_EQ(frame->UI_GetNodeID(), "OS_WorkspaceFrame");
    EXPECT_EQ(panel->UI_GetNodeID(), "OS_TabPanel");
    EXPECT_EQ(floating->UI_GetNodeID(), "OS_TopLevelWindow");

    // Parent and owner are kept apart: the floating window is a popup with an owner and no parent,
    // while the frame and the panel are children with a parent and no owner.
    struct Expected {
        char const* what;
        HWND hwnd;
        HWND parent;
        HWND owner;
        std::u16string title;
        DWORD style;  // without WS_VISIBLE
        DWORD exStyle;
        bool visible;
        RECT windowRect;  // on the screen
    };
    RECT const hostClient = ClientOnScreen(mHost);
    // The frame was given as position and size relative to the host's client area, while a RECT
    // holds edges: 10 + 300 gives 310 and 20 + 200 gives 220.
    RECT const frameRect{hostClient.left + 10, hostClient.top + 20, hostClient.left + 310,
                         hostClient.top + 220};
    // The panel's position counts from the frame's client area, not the host's. Its edges there
    // are 5 + 290 = 295 and 25 + 170 = 195.
    RECT const frameClient = ClientOnScreen(frame->GetPlatformWindow(false));
    Expected const expected[] = {
        {"floating window", floating->Hwnd(), nullptr, mHost, u"", kFloatingStyle, WS_EX_TOOLWINDOW,
         false /* shown by the window above */, RECT{1200, 200, 1600, 500}},
        {"frame", frame->GetPlatformWindow(false), mHost, nullptr, u"Quillhaven - Frame Window",
         WS_CHILD, 0, true, frameRect},
        {"panel", panel->GetPlatformWindow(false), frame->GetPlatformWindow(false), nullptr,
         u"Quillhaven - TabPanel Window", WS_CHILD, 0, false,
         RECT{frameClient.left + 5, frameClient.top + 25, frameClient.left + 295,
              frameClient.top + 195}},
    };
    for (Expected const& e : expected) {
        SCOPED_TRACE(e.what);
        auto const* info = FindWindowInfo(windows, e.hwnd);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->className, u"moxui::ui::OS_Window");
        EXPECT_EQ(info->title, e.title);
        EXPECT_EQ(info->parent, e.parent);
        EXPECT_EQ(info->owner, e.owner);
        // Visibility has its own check below, and Windows adds WS_CLIPSIBLINGS to top-level
        // windows by itself, so both bits are removed before comparing.
        EXPECT_EQ(info->style & ~(WS_VISIBLE | WS_CLIPSIBLINGS), e.style);
        // Windows sets WS_EX_WINDOWEDGE itself on windows with a caption or sizing border, so it
        // says nothing about the style that was asked for.
        EXPECT_EQ(info->exStyle & ~WS_EX_WINDOWEDGE, e.exStyle);
        EXPECT_EQ(info->visible, e.visible);
        EXPECT_TRUE(SameRect(info->windowRect, e.windowRect)) << Describe(info->windowRect);
    }
    // The panels were built on a plain pointer to the frame, so they are let go before it.
    panel.reset();
    windowless.reset();
    frame.reset();
}

// --- The window under a point --------------------------------------------------------------

TEST_F(PlatformTest, TheTopLevelWindowUnderAPointIsFoundOnlyForThisThreadsWindows) {
    // A monitor left of the primary one, for points with negative coordinates.
    ASSERT_TRUE(automation::SetMonitors(
        {automation::MonitorWithTaskbar(RECT{0, 0, 1920, 1080}, 40, true),
         automation::MonitorWithTaskbar(RECT{-1280, 0, 0, 1024}, 0, false)}));
    // Covers x from -900 to -500 and y from 100 to 400 on the left monitor, which puts the point
    // (-700, 300) used below inside it.
    auto leftTool = mWorkspace->AddFloatingWindow(RectT<long>(-900, 100, 400, 300), "left");
    auto floating = mWorkspace->AddFloatingWindow(RectT<long>(1300, 100, 400, 300), "tool");
    boost::intrusive_ptr<TestFrame> frame(new TestFrame(Main(), RectT<long>(10, 10, 400, 300)));
    boost::intrusive_ptr<TestPanel> panel(
        new TestPanel(frame.get(), RectT<long>(20, 20, 200, 150), true));
    // A native panel starts hidden, and WindowFromPoint passes over hidden windows; without this
    // call the panel's point would find the frame.
    panel->UI_Show(true);
    HWND const foreign = automation::CreateForeignWindow(u"Other", RECT{1300, 600, 1700, 900});

    // A window of a second thread of this process.
    std::promise<HWND> made;
    // Three promises order the two threads: `made` hands over the handle, `done` keeps the window
    // alive until the cases have run, and `destroyed` reports that it is gone. The window is
    // destroyed inside the thread because Windows lets a window be destroyed only by the thread
    // that created it.
    std::promise<void> done;
    std::promise<void> destroyed;
    std::thread other([&] {
        HWND h = CreateWindowExW(0, u"PlatformTestHost", u"Second thread", WS_POPUP | WS_VISIBLE,
                                 100, 800, 300, 200, nullptr, nullptr, nullptr, nullptr);
        made.set_value(h);
        done.get_future().wait();
        DestroyWindow(h);
        destroyed.set_value();
    });
    // The second thread's window talks to this thread's windows while it is made and
    // destroyed: this thread keeps taking its messages meanwhile.
    std::future<HWND> madeFuture = made.get_future();
    // Waiting in short slices with a pump between them lets messages sent from the other thread be
    // answered. A plain get() here could leave each thread waiting for the other.
    while (madeFuture.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready) {
        automation::PumpUntilIdle();
    }
    HWND const secondThread = madeFuture.get();
    ASSERT_NE(secondThread, nullptr);

    // The rectangles are read back from the screen, so the points below follow wherever the host's
    // client area lies.
    RECT const panelRect = WindowRect(panel->GetPlatformWindow(false));
    RECT const frameRect = WindowRect(frame->GetPlatformWindow(false));
    RECT const hostClient = ClientOnScreen(mHost);
    struct Case {
        char const* what;
        PointT<long> point;
        HWND expectedUnder;  // what the desktop finds there, to show the case is what it says
        OS_TopLevelWindow* expected;
    };
    // The frame's point is 5 pixels inside its bottom right corner, clear of the panel, which ends
    // at 220 across and 170 down in a frame of 400 by 300. The bare desktop point at x = 1800 lies
    // right of the tool window, whose right edge is 1700.
    Case const cases[] = {
        {"panel", {panelRect.left + 5, panelRect.top + 5}, panel->GetPlatformWindow(false), Main()},
        {"frame",
         {frameRect.right - 5, frameRect.bottom - 5},
         frame->GetPlatformWindow(false),
         Main()},
        {"main client", {hostClient.right - 5, hostClient.bottom - 5}, mHost, Main()},
        {"tool window", {1500, 300}, floating->Hwnd(), floating.get()},
        {"tool window left of the primary monitor", {-700, 300}, leftTool->Hwnd(), leftTool.get()},
        {"other application", {1500, 800}, foreign, nullptr},
        {"second thread", {200, 900}, secondThread, nullptr},
        {"bare desktop", {1800, 50}, GetDesktopWindow(), nullptr},
        {"off every monitor", {-500, -500}, nullptr, nullptr},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // Checked before the workspace's own lookup, so that a failure tells a wrongly arranged
        // screen from a wrong answer. For the foreign window and the second thread's window the
        // desktop finds a window, yet the workspace must return null.
        EXPECT_EQ(
            WindowFromPoint(POINT{static_cast<LONG>(c.point.x), static_cast<LONG>(c.point.y)}),
            c.expectedUnder);
        EXPECT_EQ(mWorkspace->GetTopLevelWindowFromPos(c.point), c.expected);
    }
    // Lets the other thread go on to DestroyWindow, which again needs this thread to take
    // messages; hence the same pumping loop as for the creation.
    done.set_value();
    std::future<void> destroyedFuture = destroyed.get_future();
    while (destroyedFuture.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready) {
        automation::PumpUntilIdle();
    }
    // join() takes no messages, so it comes after `destroyed` has been set, when DestroyWindow has
    // already returned on the other thread.
    other.join();
    panel.reset();
    frame.reset();
}

// --- Enablement ----------------------------------------------------------------------------

// Sets an environment variable for the length of a scope (unset when `value` is null).
class ScopedEnvironment {
public:
    // The pointer is kept, not a copy of the text, so `name` must live as long as the object; the
    // uses here pass string literals. A null value removes the variable, which is a different case
    // from setting it to some other text.
    ScopedEnvironment(char const* name, char const* value) : mName(name) {
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnvironment() { unsetenv(mName); }
    // A copy would unset the variable when it was destroyed, while the first object's scope was
    // still running.
    ScopedEnvironment(ScopedEnvironment const&) = delete;
    ScopedEnvironment& operator=(ScopedEnvironment const&) = delete;

private:
    char const* mName;
};

// The setting makes the tool window follow the main window. Following is limited to windows that
// are both owned by the main window and tool windows, so one window lacking each property stands
// by as a control.
TEST_F(PlatformTest, DisablingTheMainWindowDisablesItsToolWindowsWhileTheDebugEntrySaysSo) {
    auto tool = mWorkspace->AddFloatingWindow(RectT<long>(1200, 100, 300, 200), "tool");
    // Owned by the main window but no tool window; and a tool window owned by nobody.
    HWND const owned = CreateWindowExW(0, u"PlatformTestHost", u"Owned", WS_POPUP | WS_VISIBLE,
                                       1200, 400, 300, 200, mHost, nullptr, nullptr, nullptr);
    HWND const unowned =
        CreateWindowExW(WS_EX_TOOLWINDOW, u"PlatformTestHost", u"Unowned", WS_POPUP | WS_VISIBLE,
                        1200, 700, 300, 200, nullptr, nullptr, nullptr, nullptr);
    struct Case {
        char const* value;  // of MOX_DEBUG_MOX_syncWindowEnablement, null for unset
        bool follows;
    };
    // The value has to be the lower-case word "true", with a leading space tolerated; "TRUE", "1"
    // and "yes" count as off. As the seven values take turns in one process, the entry has to be
    // read anew when enablement changes: a value remembered from the first case would fail the
    // last two.
    Case const cases[] = {
        {nullptr, false}, {"false", false}, {"yes", false},  {"1", false},
        {"TRUE", false},  {"true", true},   {" true", true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "unset");
        ScopedEnvironment const entry("MOX_DEBUG_MOX_syncWindowEnablement", c.value);
        EnableWindow(mHost, FALSE);  // as a modal dialog does
        EXPECT_FALSE(IsWindowEnabled(mHost));
        // IsWindowEnabled gives a BOOL, so it is turned into "is disabled" before being compared
        // with `follows`.
        EXPECT_EQ(IsWindowEnabled(tool->Hwnd()) == FALSE, c.follows);
        EXPECT_TRUE(IsWindowEnabled(owned));
        EXPECT_TRUE(IsWindowEnabled(unowned));
        EnableWindow(mHost, TRUE);
        // Holds in both kinds of case: a window that followed is enabled again with the main
        // window, and one that did not follow was not disabled in the first place.
        EXPECT_TRUE(IsWindowEnabled(tool->Hwnd()));
        // Puts the tool window back even when a check above failed, so that one bad case does not
        // spoil the next.
        EnableWindow(tool->Hwnd(), TRUE);
    }
    // Enabling the tool window itself reaches nothing else.
    ScopedEnvironment const entry("MOX_DEBUG_MOX_syncWindowEnablement", "true");
    // The entry is on here, so the main window staying enabled shows that the coupling runs from
    // the main window to its tool windows and not back.
    EnableWindow(tool->Hwnd(), FALSE);
    EXPECT_TRUE(IsWindowEnabled(mHost));
    EnableWindow(tool->Hwnd(), TRUE);
    // These two were made directly with CreateWindowExW and no toolkit object holds them, so the
    // test destroys them itself.
    DestroyWindow(owned);
    DestroyWindow(unowned);
}

// --- Activation ----------------------------------------------------------------------------

class ActivationTest : public PlatformTest {
protected:
    // Making the tool window can move activation, so a click on the main window brings it back.
    // The log is then cleared, and the tests start with the main window active and no recorded
    // messages.
    ActivationTest() {
        mTool = mWorkspace->AddFloatingWindow(RectT<long>(1300, 200, 400, 300), "tool");
        automation::PumpUntilIdle();
        ClickAt(ClientOnScreen(mHost).left + 50, ClientOnScreen(mHost).top + 50);
        mLog.Clear();
    }
    // The sync switch is static and would outlast the fixture; turning it off here gives the next
    // test the state that the sync-off test relies on. The tool window is let go before the base
    // class takes down the workspace.
    ~ActivationTest() override {
        OS_Workspace::SetIsSyncWindowActivationEnabled(false);
        mTool.reset();
    }

    // Whether each window's caption is drawn in the active colour, read from the screen.
    bool CaptionLooksActive(HWND hwnd) {
        RECT const window = WindowRect(hwnd);
        RECT const client = ClientOnScreen(hwnd);
        // Samples one pixel, halfway across the window and halfway between its top edge and the
        // top of its client area, which falls in the caption strip. For a window from x = 1300 to
        // 1700 that is x = 1500.
        int const x = (window.left + window.right) / 2;
        int const y = (window.top + client.top) / 2;
        cairo_surface_t* shot = automation::Screenshot(RECT{x, y, x + 1, y + 1});
        RGB const c = PixelAt(shot, 0, 0);
        // The caller owns the surface. The colour has been copied out by then, so the surface can
        // go before the comparison.
        cairo_surface_destroy(shot);
        COLORREF const active = GetSysColor(COLOR_ACTIVECAPTION);
        COLORREF const inactive = GetSysColor(COLOR_INACTIVECAPTION);
        auto matches = [&c](COLORREF color) {
            return c.r == GetRValue(color) && c.g == GetGValue(color) && c.b == GetBValue(color);
        };
        // Without this check a covered caption or a missed pixel would give false and pass for an
        // inactive caption.
        EXPECT_TRUE(matches(active) || matches(inactive)) << "no caption colour at the caption";
        return matches(active);
    }

    void ClickTool() {
        RECT const c = ClientOnScreen(mTool->Hwnd());
        ClickAt(c.left + 30, c.top + 30);
    }
    void ClickMain() {
        RECT const c = ClientOnScreen(mHost);
        ClickAt(c.left + 30, c.top + 30);
    }
    // The WM_NCACTIVATE messages the windows saw, without those the host's function recorded.
    std::vector<std::string> NCSequence() const {
        std::vector<std::string> out;
        for (auto const& line : mLog.lines) {
            // rfind with position 0 looks at the start of the line alone, so this is a "starts
            // with" test. What remains are the entries of the form window:wParam, where "main:0"
            // is the main window being told to look inactive and "tool:1" the tool window being
            // told to look active.
            if (line.rfind("host:", 0) != 0) {
                out.push_back(line);
            }
        }
        return out;
    }

    boost::intrusive_ptr<TestTopLevelWindow> mTool;
};

TEST_F(ActivationTest, WithSyncOnEveryWindowKeepsTheApplicationsActivationLook) {
    // Switched on after the constructor's click, so the sequences below belong to the clicks made
    // in this test.
    OS_Workspace::SetIsSyncWindowActivationEnabled(true);
    EXPECT_TRUE(OS_Workspace::IsSyncWindowActivationEnabled());

    ClickTool();
    EXPECT_EQ(GetActiveWindow(), mTool->Hwnd());
    // The main window is told it loses activation to one of ours: it and the tool window are
    // drawn active; then the tool window gains it and draws the main window active too.
    EXPECT_EQ(NCSequence(), (std::vector<std::string>{"main:0", "tool:1", "tool:1", "main:1"}));
    EXPECT_TRUE(CaptionLooksActive(mHost));
    EXPECT_TRUE(CaptionLooksActive(mTool->Hwnd()));
    // The counter is static, so a click that left it above zero would carry over into later
    // activations.
    EXPECT_EQ(OS_TopLevelWindow::mNCActivateShield, 0);

    mLog.Clear();
    ClickMain();
    EXPECT_EQ(GetActiveWindow(), mHost);
    // The mirror image of the first sequence: the window losing activation comes first, then both
    // are drawn active, then the one gaining it draws the other.
    EXPECT_EQ(NCSequence(), (std::vector<std::string>{"tool:0", "main:1", "main:1", "tool:1"}));
    EXPECT_TRUE(CaptionLooksActive(mHost));
    EXPECT_TRUE(CaptionLooksActive(mTool->Hwnd()));

    // Another application takes activation: everything is drawn inactive.
    mLog.Clear();
    automation::ActivateOtherApplication();
    automation::PumpUntilIdle();
    // GetActiveWindow answers for the calling thread's windows, so null means that activation has
    // left this application, not that no window anywhere is active.
    EXPECT_EQ(GetActiveWindow(), nullptr);
    // The main window loses activation and draws the tool window inactive too; then it hears
    // that the application lost activation and does so again.
    EXPECT_EQ(NCSequence(), (std::vector<std::string>{"main:0", "tool:0", "main:0", "tool:0"}));
    EXPECT_FALSE(CaptionLooksActive(mHost));
    EXPECT_FALSE(CaptionLooksActive(mTool->Hwnd()));

    // And coming back to the tool window draws them all active again.
    ClickTool();
    // Only the look is checked here, so the log is not cleared and still holds the messages from
    // before the click.
    EXPECT_TRUE(CaptionLooksActive(mHost));
    EXPECT_TRUE(CaptionLooksActive(mTool->Hwnd()));
    EXPECT_EQ(OS_TopLevelWindow::mNCActivateShield, 0);
}

// Two messages per switch instead of the four seen with sync on, because no window passes its
// state to the other.
TEST_F(ActivationTest, WithSyncOffOnlyTheActiveWindowLooksActive) {
    ClickTool();
    EXPECT_EQ(NCSequence(), (std::vector<std::string>{"main:0", "tool:1"}));
    EXPECT_FALSE(CaptionLooksActive(mHost));
    EXPECT_TRUE(CaptionLooksActive(mTool->Hwnd()));

    mLog.Clear();
    ClickMain();
    EXPECT_EQ(NCSequence(), (std::vector<std::string>{"tool:0", "main:1"}));
    EXPECT_TRUE(CaptionLooksActive(mHost));
    EXPECT_FALSE(CaptionLooksActive(mTool->Hwnd()));

    mLog.Clear();
    automation::ActivateOtherApplication();
    automation::PumpUntilIdle();
    // The tool window was already inactive, as the click before had activated the main window, so
    // a single message is enough.
    EXPECT_EQ(NCSequence(), (std::vector<std::string>{"main:0"}));
    EXPECT_FALSE(CaptionLooksActive(mHost));
}

TEST_F(ActivationTest, TheHostSeesItsWindowsRawMessagesBeforeTheWorkspace) {
    // With sync on the workspace answers WM_NCACTIVATE itself; the host still sees it first.
    OS_Workspace::SetIsSyncWindowActivationEnabled(true);
    ClickTool();
    // Looks at the very first entry: the host's function has to run before the main window's own
    // handling adds "main:0".
    EXPECT_EQ(mLog.lines.front(), "host:" + std::to_string(WM_NCACTIVATE));
    int hostSaw = 0;
    for (auto const& line : mLog.lines) {
        // The comparison adds 1 for a match and 0 otherwise, which counts the host's entries among
        // those of the other windows.
        hostSaw += line == "host:" + std::to_string(WM_NCACTIVATE);
    }
    EXPECT_EQ(hostSaw, 2);  // the one from the system and the one the tool window forwarded
    mLog.Clear();
    // SendMessageW to a window of the same thread calls its procedure directly, so the log is
    // complete without pumping. An ordinary message leaves just the host's entry, because the
    // other entries come from WM_NCACTIVATE.
    SendMessageW(mHost, WM_USER + 7, 0, 0);
    EXPECT_EQ(mLog.lines, (std::vector<std::string>{"host:" + std::to_string(WM_USER + 7)}));
}

// --- Trackers ------------------------------------------------------------------------------

class TrackerTest : public PlatformTest {
protected:
    // The button goes down, and its message is taken, before the tracker starts at the same point.
    // The tracker therefore begins with the button held and without seeing the press. Clearing
    // both logs last leaves each test with nothing but its own moves and releases.
    TrackerTest() {
        // A second monitor left of the primary one, for pointer positions below zero.
        automation::SetMonitors(
            {automation::MonitorWithTaskbar(RECT{0, 0, 1920, 1080}, 40, true),
             automation::MonitorWithTaskbar(RECT{-1280, 0, 0, 1024}, 0, false)});
        automation::PumpUntilIdle();
        // Read after the monitors have changed and the resulting messages have been handled, since
        // the later positions are all worked out from it.
        mClient = ClientOnScreen(mHost);
        automation::MoveMouse(mClient.left + 100, mClient.top + 100);
        automation::MouseDown();
        automation::PumpUntilIdle();
        mTracker = mWorkspace->StartTracker(PointT<long>(mClient.left + 100, mClient.top + 100));
        automation::ClearLogs();
        mLog.Clear();
    }

    RECT mClient{};
    TestTracker* mTracker = nullptr;
};

TEST_F(TrackerTest, PointerMovesReachTheTrackerOnTheScreenAndTheReleaseEndsIt) {
    // The main window holds the capture while tracking, which is why moves outside its client area
    // still arrive there.
    EXPECT_EQ(GetCapture(), mHost);
    // Left of and above the client area the message carries negative coordinates.
    std::vector<POINT> const path = {{mClient.left + 150, mClient.top + 120},
                                     {mClient.left - 30, mClient.top - 20},
                                     {mClient.left - 5, mClient.top + 40},
                                     {-200, 300},  // on the monitor left of the primary one
                                     {1500, 900}};
    std::vector<std::string> expected;
    // Windows merges waiting mouse moves into the latest one, so each move is pumped before the
    // next; otherwise the tracker could miss points on the path. The second point is (-30, -20) in
    // client coordinates, which the message packs into 16-bit halves: read as unsigned, -30 would
    // become 65506. The tracker must report the screen position.
    for (POINT const& p : path) {
        automation::MoveMouse(p.x, p.y);
        automation::PumpUntilIdle();
        expected.push_back("track " + std::to_string(p.x) + "," + std::to_string(p.y));
    }
    automation::MouseUp();
    automation::PumpUntilIdle();
    // The release ends the tracking once, normally, though releasing the capture it holds
    // sends WM_CAPTURECHANGED meanwhile.
    expected.push_back("release end");
    expected.push_back("end");
    // The whole log is compared, so a second ending or a "release cancel" line would fail as well
    // as a wrong position.
    EXPECT_EQ(mLog.lines, expected);
    EXPECT_EQ(mWorkspace->GetTracker(), nullptr);
    EXPECT_EQ(GetCapture(), nullptr);
    // The beep belongs to a cancelled tracking, so silence confirms that this one ended normally.
    EXPECT_TRUE(automation::BeepLog().empty());

    // Without a tracker the messages only reach the toolkit.
    mLog.Clear();
    ClickAt(mClient.left + 20, mClient.top + 20);
    EXPECT_TRUE(mLog.lines.empty());
}

TEST_F(TrackerTest, LosingTheCaptureOtherwiseCancelsTheTrackingWithABeep) {
    auto tool = mWorkspace->AddFloatingWindow(RectT<long>(1300, 200, 300, 200), "tool");
    // Making the tool window may record messages, and the check below compares the complete log.
    mLog.Clear();
    // Windows sends WM_CAPTURECHANGED to the window that loses the capture. With no button release
    // behind it, the tracking ends as cancelled.
    SetCapture(tool->Hwnd());  // another window takes the capture
    automation::PumpUntilIdle();
    EXPECT_EQ(mLog.lines, (std::vector<std::string>{"release cancel", "end"}));
    EXPECT_EQ(automation::BeepLog(), (std::vector<UINT>{MB_ICONEXCLAMATION}));
    EXPECT_EQ(GetCapture(), tool->Hwnd());  // the tracker let go only of its own capture
    ReleaseCapture();
    // The button is still down from the constructor. Its release now finds no tracker, and the log
    // staying at two entries shows that the ending is not repeated.
    automation::MouseUp();
    automation::PumpUntilIdle();
    EXPECT_EQ(mLog.lines.size(), 2u);
}

TEST_F(TrackerTest, ATrackerCancelledWhileTrackingIsReleased) {
    // The flag makes the tracker cancel itself inside its next track call, so the workspace has to
    // notice this after the call returns and let the tracker go. The move is still logged first,
    // and the ending reads "release end" rather than "release cancel".
    mTracker->cancelOnTrack = true;
    automation::MoveMouse(mClient.left + 140, mClient.top + 100);
    automation::PumpUntilIdle();
    EXPECT_EQ(mLog.lines, (std::vector<std::string>{"track " + std::to_string(mClient.left + 140) +
                                                        "," + std::to_string(mClient.top + 100),
                                                    "release end", "end"}));
    EXPECT_EQ(mWorkspace->GetTracker(), nullptr);
    EXPECT_EQ(GetCapture(), nullptr);
    // The late button release must add nothing to the three entries already there.
    automation::MouseUp();
    automation::PumpUntilIdle();
    EXPECT_EQ(mLog.lines.size(), 3u);
}

// --- Window state --------------------------------------------------------------------------

enum class Taskbar { Bottom, Top };

// The taskbar is 40 pixels high, so the work area runs from y = 0 to 1040 or from y = 40 to 1080.
// The side matters because a window placement is stored relative to the work area: with the
// taskbar at the top, screen y = 200 is stored as 160. ASSERT_TRUE leaves just this function when
// it fails, not the calling test.
void UseTaskbar(Taskbar taskbar) {
    RECT const monitor{0, 0, 1920, 1080};
    RECT const work = taskbar == Taskbar::Bottom ? RECT{0, 0, 1920, 1040} : RECT{0, 40, 1920, 1080};
    ASSERT_TRUE(automation::SetMonitors({{monitor, work, true}}));
    automation::PumpUntilIdle();
}

char const* Name(Taskbar t) {
    return t == Taskbar::Bottom ? "taskbar at the bottom" : "taskbar at the top";
}

class WindowStateTest : public PlatformTest {
protected:
    // Puts the main window at `rect` (its outer rectangle on the screen), shown normally.
    void PlaceNormally(RECT const& rect) {
        // Taken out of the minimised or maximised state first, because SetWindowPos on such a
        // window would not set its normal rectangle.
        ShowWindow(mHost, SW_RESTORE);
        SetWindowPos(mHost, nullptr, rect.left, rect.top, rect.right - rect.left,
                     rect.bottom - rect.top, SWP_NOZORDER | SWP_NOACTIVATE);
        automation::PumpUntilIdle();
    }
    static moxcore::PropList State(std::optional<unsigned int> showCmd, std::vector<long> minPos,
                                   std::vector<long> maxPos, std::vector<long> normalPos) {
        moxcore::PropList list;
        // A missing value or an empty vector leaves the key out altogether. That is how the table
        // builds states without a key, as distinct from states whose key holds the wrong number of
        // elements.
        if (showCmd) {
            list.SetValue("ShowCmd", *showCmd);
        }
        if (!minPos.empty()) {
            list.SetValue("MinPos", minPos);
        }
        if (!maxPos.empty()) {
            list.SetValue("MaxPos", maxPos);
        }
        if (!normalPos.empty()) {
            list.SetValue("NormalPos", normalPos);
        }
        return list;
    }
    // Restores from the minimised state the window is put in, to see where it comes back to.
    bool RestoresToMaximised() {
        // A window minimised from the maximised state remembers that, and SW_RESTORE then brings
        // it back maximised; from the normal state it comes back normal. The call ends in one of
        // those two states, so a caller wanting the normal rectangle must restore once more.
        ShowWindow(mHost, SW_MINIMIZE);
        ShowWindow(mHost, SW_RESTORE);
        automation::PumpUntilIdle();
        return IsZoomed(mHost) != FALSE;
    }

    // Both constants hold edges, not sizes: this one is 800 by 600 and the other 600 by 400. They
    // differ in position as well as size, so a restore that did nothing, or did half its work,
    // shows up.
    static constexpr RECT kSaved{300, 200, 1100, 800};
    static constexpr RECT kElsewhere{40, 60, 640, 460};
};

TEST_F(WindowStateTest, AWindowComesBackWhereItWasWhateverSideTheTaskbarIsOn) {
    struct Case {
        char const* state;
        int show;
        unsigned int savedShowCmd;
        bool maximised;  // after the restore
    };
    Case const cases[] = {
        {"normal", SW_SHOWNORMAL, SW_SHOWNORMAL, false},
        {"maximised", SW_SHOWMAXIMIZED, SW_SHOWMAXIMIZED, true},
        {"minimised", SW_SHOWMINIMIZED, SW_SHOWMINIMIZED, false},  // comes back normal
    };
    for (Taskbar taskbar : {Taskbar::Bottom, Taskbar::Top}) {
        UseTaskbar(taskbar);
        for (Case const& c : cases) {
            SCOPED_TRACE(std::string(c.state) + ", " + Name(taskbar));
            PlaceNormally(kSaved);
            ShowWindow(mHost, c.show);
            automation::PumpUntilIdle();
            moxcore::PropList saved;
            Main()->SaveWindowStateData(saved);
            unsigned int showCmd = 0;
            ASSERT_TRUE(saved.GetValue("ShowCmd", showCmd));
            EXPECT_EQ(showCmd, c.savedShowCmd);
            std::vector<long> normal;
            // The four values are not compared with kSaved, since they are relative to the work
            // area and differ with the taskbar's side; the round trip below checks them.
            ASSERT_TRUE(saved.GetValue("NormalPos", normal));
            ASSERT_EQ(normal.size(), 4u);
            std::vector<long> point;
            ASSERT_TRUE(saved.GetValue("MinPos", point));
            EXPECT_EQ(point.size(), 2u);
            ASSERT_TRUE(saved.GetValue("MaxPos", point));
            EXPECT_EQ(point.size(), 2u);

            // Moves the window away, so that finding it at kSaved later has to be the work of the
            // restore.
            PlaceNormally(kElsewhere);
            ASSERT_TRUE(Main()->RestoreWindowStateData(saved));
            automation::PumpUntilIdle();
            EXPECT_TRUE(IsWindowVisible(mHost));
            EXPECT_FALSE(IsIconic(mHost));
            EXPECT_EQ(IsZoomed(mHost) != FALSE, c.maximised);
            if (c.maximised) {
                EXPECT_TRUE(RestoresToMaximised());  // WPF_RESTORETOMAXIMIZED
                // The window is maximised again at this point and its outer rectangle would be the
                // maximised one; this brings out the normal rectangle for measuring.
                ShowWindow(mHost, SW_RESTORE);
            }
            RECT const window = WindowRect(mHost);
            EXPECT_TRUE(SameRect(window, kSaved)) << Describe(window);
            // The toolkit's node follows the native window.
            EXPECT_EQ(Main()->UI_GetGlobalStructureRect(),
                      moxcore::RectT<long>(kSaved.left, kSaved.top, kSaved.right - kSaved.left,
                                           kSaved.bottom - kSaved.top));
        }
    }
}

TEST_F(WindowStateTest, OnlyShowCommandThreeMaximisesAndNoStateHidesOrEmptiesTheWindow) {
    UseTaskbar(Taskbar::Top);  // the stored rectangle is in work-area coordinates
    // The work area starts at y = 40 here, so stored edges 200 and 800 come out at 240 and 840 on
    // the screen. The left and right edges stay, as the work area starts at x = 0.
    RECT const onScreen{kSaved.left, kSaved.top + 40, kSaved.right, kSaved.bottom + 40};
    std::vector<long> const minPos{-1, -1};
    std::vector<long> const maxPos{-1, -1};
    std::vector<long> const normalPos{kSaved.left, kSaved.top, kSaved.right, kSaved.bottom};
    enum Outcome { kMaximised, kNormal, kRefused };
    struct Case {
        char const* what;
        moxcore::PropList state;
        Outcome outcome;
    };
    // Three groups: show commands with a good rectangle, lists that are missing or of the wrong
    // length, and rectangles without width or height. The last group includes commands 0 and 3, so
    // a bad rectangle is refused whatever the show command says.
    Case const cases[] = {
        {"maximised", State(3u, minPos, maxPos, normalPos), kMaximised},
        {"normal", State(1u, minPos, maxPos, normalPos), kNormal},
        {"hidden", State(0u, minPos, maxPos, normalPos), kNormal},
        {"minimised", State(2u, minPos, maxPos, normalPos), kNormal},
        {"minimize", State(6u, minPos, maxPos, normalPos), kNormal},
        {"minimised without activation", State(7u, minPos, maxPos, normalPos), kNormal},
        {"force minimize", State(11u, minPos, maxPos, normalPos), kNormal},
        {"shown without activation", State(4u, minPos, maxPos, normalPos), kNormal},
        {"no show command", State(std::nullopt, minPos, maxPos, normalPos), kNormal},
        {"normal position of 3", State(1u, minPos, maxPos, {300, 200, 1100}), kRefused},
        {"normal position of 5", State(1u, minPos, maxPos, {300, 200, 1100, 800, 0}), kRefused},
        {"min position of 1", State(1u, {-1}, maxPos, normalPos), kRefused},
        {"max position of 3", State(1u, minPos, {-1, -1, 0}, normalPos), kRefused},
        {"no normal position", State(1u, minPos, maxPos, {}), kRefused},
        {"no min position", State(1u, {}, maxPos, normalPos), kRefused},
        {"empty rectangle", State(1u, minPos, maxPos, {300, 200, 300, 200}), kRefused},
        {"inverted rectangle", State(1u, minPos, maxPos, {1100, 800, 300, 200}), kRefused},
        {"no height", State(1u, minPos, maxPos, {300, 200, 1100, 200}), kRefused},
        {"maximised over an empty rectangle", State(3u, minPos, maxPos, {0, 0, 0, 0}), kRefused},
        {"hidden with no width", State(0u, minPos, maxPos, {300, 200, 300, 800}), kRefused},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the normal state at kElsewhere, which is also where a refused
        // state must leave the window.
        PlaceNormally(kElsewhere);
        bool const applied = Main()->RestoreWindowStateData(c.state);
        automation::PumpUntilIdle();
        EXPECT_EQ(applied, c.outcome != kRefused);
        EXPECT_TRUE(IsWindowVisible(mHost));
        EXPECT_FALSE(IsIconic(mHost));
        EXPECT_EQ(IsZoomed(mHost) != FALSE, c.outcome == kMaximised);
        if (c.outcome == kMaximised) {
            EXPECT_TRUE(RestoresToMaximised());
        } else {
            // Also rules out a window that looks normal now but would come back maximised after
            // being minimised.
            EXPECT_FALSE(RestoresToMaximised());
        }
        ShowWindow(mHost, SW_RESTORE);
        RECT const window = WindowRect(mHost);
        EXPECT_TRUE(SameRect(window, c.outcome == kRefused ? kElsewhere : onScreen))
            << Describe(window);
    }
}

TEST_F(WindowStateTest, AWindowWhoseNativeWindowIsGoneSavesAZeroPlacement) {
    moxcore::PropList saved;
    // Stores real values first, so that the zeros found later prove that the second save replaced
    // them and did not just leave keys out.
    Main()->SaveWindowStateData(saved);
    DestroyWindow(mHost);
    // Destroying the native window makes the toolkit's object drop its handle, while the object
    // itself lives on and can still be called.
    ASSERT_EQ(Main()->Hwnd(), nullptr);
    Main()->SaveWindowStateData(saved);  // overwrites every key
    // Starts at 1 so that the expected 0 has to come from the list.
    unsigned int showCmd = 1;
    std::vector<long> minPos, maxPos, normalPos;
    ASSERT_TRUE(saved.GetValue("ShowCmd", showCmd));
    ASSERT_TRUE(saved.GetValue("MinPos", minPos));
    ASSERT_TRUE(saved.GetValue("MaxPos", maxPos));
    ASSERT_TRUE(saved.GetValue("NormalPos", normalPos));
    EXPECT_EQ(showCmd, 0u);
    EXPECT_EQ(minPos, (std::vector<long>{0, 0}));
    EXPECT_EQ(maxPos, (std::vector<long>{0, 0}));
    EXPECT_EQ(normalPos, (std::vector<long>{0, 0, 0, 0}));
    // The state it has just written is refused: its rectangle is 0, 0, 0, 0, which is empty.
    EXPECT_FALSE(Main()->RestoreWindowStateData(saved));
}

TEST_F(WindowStateTest, AFloatingWindowNeverTakesAStoredState) {
    auto tool = mWorkspace->AddFloatingWindow(RectT<long>(1200, 300, 400, 300), "tool");
    RECT const before = WindowRect(tool->Hwnd());
    moxcore::PropList state;
    // Taken from the main window, so the state itself is well formed and the refusal comes from
    // the kind of window it is applied to.
    Main()->SaveWindowStateData(state);
    // Tries both the normal and the maximised command; SetValue replaces the stored one and leaves
    // the positions as they were.
    for (unsigned int showCmd : {1u, 3u}) {
        state.SetValue("ShowCmd", showCmd);
        EXPECT_FALSE(tool->RestoreWindowStateData(state));
        EXPECT_FALSE(IsZoomed(tool->Hwnd()));
        EXPECT_TRUE(SameRect(WindowRect(tool->Hwnd()), before));
    }
}

TEST_F(WindowStateTest, TheDefaultStateIsMaximisedOverANormalRectangleInsideMonitorZero) {
    for (Taskbar taskbar : {Taskbar::Bottom, Taskbar::Top}) {
        SCOPED_TRACE(Name(taskbar));
        UseTaskbar(taskbar);
        PlaceNormally(kElsewhere);
        Main()->ApplyDefaultWindowState();
        automation::PumpUntilIdle();
        EXPECT_TRUE(IsZoomed(mHost));
        EXPECT_TRUE(RestoresToMaximised());
        // Brings out the normal rectangle behind the maximised window, which is what the default
        // state is meant to have set.
        ShowWindow(mHost, SW_RESTORE);
        MONITORINFO info{};
        // GetMonitorInfoW fails unless the size is filled in first.
        info.cbSize = sizeof(info);
        GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &info);
        // The work area shrunk by 10 on each side: 10, 10, 1910, 1030 with the taskbar at the
        // bottom and 10, 50, 1910, 1070 with it at the top.
        RECT const expected{info.rcWork.left + 10, info.rcWork.top + 10, info.rcWork.right - 10,
                            info.rcWork.bottom - 10};
        RECT const window = WindowRect(mHost);
        EXPECT_TRUE(SameRect(window, expected)) << Describe(window);
        // Saved now, it comes back there.
        moxcore::PropList saved;
        // Saved while the window is in its normal state, so the restore gives back this rectangle
        // directly, with no maximised state to undo before measuring.
        Main()->SaveWindowStateData(saved);
        PlaceNormally(kElsewhere);
        ASSERT_TRUE(Main()->RestoreWindowStateData(saved));
        EXPECT_TRUE(SameRect(WindowRect(mHost), expected)) << Describe(WindowRect(mHost));
    }
}

}  // namespace
}  // namespace moxworkspace::testing
