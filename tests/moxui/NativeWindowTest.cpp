// Native windows: drag images, detaching, the close box, adoption, node changes, cursors and
// exceptions stopped at the toolkit's dispatch.
#include <stdexcept>

#include "platform/moxcore/Error.h"
#include "platform/moxcore/Trace.h"
#include "platform/moxui/manager/OS_ResourceManager.h"
#include "tests/moxui/DesktopFixture.h"

namespace moxui::testing {
namespace {

using win32::automation::MoveMouse;
using win32::automation::PumpUntilIdle;

// Drives real native windows and compares what Win32 reports with what the toolkit's objects, the
// fixture's log or a counter recorded. A test makes or adopts a window, sends it messages or
// injected input, lets the queue run dry where the work is queued, and then checks both sides.
// Container counts the removal requests that reach it and can veto them, while the small window
// and view classes answer, record or throw. Window procedures and client event functions are plain
// functions without a test object, so they report through statics. A window that a test detaches
// or creates itself is destroyed by that test.
class Container : public UI_Container {
public:
    bool allowRemove = true;
    int requests = 0;
    bool ChildRequestRemove(boost::intrusive_ptr<UI_Node> node) override {
        // Counted before the decision, so a vetoed request shows too. With allowRemove false the
        // base class is not called and the child stays.
        ++requests;
        return allowRemove && UI_Container::ChildRequestRemove(node);
    }
};

TEST_F(DesktopTest, DragImageWindowIsPassedOverUntilMadePermanent) {
    auto below = MakeWindow(RectT<long>(100, 100, 300, 300));
    auto view = Add<RecordingView>(below.get(), &mLog, "below", RectT<float>(0, 0, 300, 300));
    auto drag = MakeWindow(RectT<long>(150, 150, 100, 100));
    POINT const p{200, 200};
    // Proves that the drag window starts on top at this point; otherwise the later hit on the
    // window below could be mere stacking order.
    ASSERT_EQ(WindowFromPoint(p), drag->GetPlatformWindow(false));

    drag->UI_DispatchNodeChange(kNodeChangeDragImage);
    drag->UI_SetOpacity(0.8f);
    EXPECT_TRUE(drag->IsDragImage());
    EXPECT_EQ(WindowFromPoint(p), below->GetPlatformWindow(false));
    ClickAt(200, 200);
    ASSERT_FALSE(mLog.lines.empty());
    // Screen point 200,200 less the window's origin 100,100 gives 100,100 in the view, so the
    // click went through the drag image.
    EXPECT_EQ(mLog.lines.front(), "below:mouse1@100,100 for below");

    drag->UI_DispatchNodeChange(kNodeChangePermanent);
    drag->UI_SetOpacity(1.0f);
    EXPECT_FALSE(drag->IsDragImage());
    // Being opaque again is not enough: a leftover transparent style could still let hits fall
    // through to the window below.
    EXPECT_EQ(drag->UI_GetWindowExStyleFlags() & WS_EX_TRANSPARENT, 0u);
    drag->UI_Activate();  // the click raised the window below; the permanent one comes back up
    EXPECT_EQ(WindowFromPoint(p), drag->GetPlatformWindow(false));
}

TEST_F(DesktopTest, DetachedWindowNoLongerReachesItsObject) {
    HWND hwnd = nullptr;
    {
        auto window = MakeWindow(RectT<long>(100, 100, 200, 200));
        Add<RecordingView>(window.get(), &mLog, "v", RectT<float>(0, 0, 200, 200),
                           /*handlesMouse=*/true);
        // From here the handle belongs to the test, which has to destroy it at the end.
        hwnd = window->UI_DetachOSWindow();
        ASSERT_NE(hwnd, nullptr);
        EXPECT_FALSE(window->HasPlatformWindow());
        // The property is the link from handle to object. It must be gone before the object is, or
        // a later message could follow it to freed memory.
        EXPECT_EQ(GetPropW(hwnd, kOSWindowProperty), nullptr);
        EXPECT_EQ(OS_Window::FromPlatformWindow(hwnd), nullptr);
        mWindows.clear();  // the object goes; the window outlives it
    }
    ASSERT_TRUE(IsWindow(hwnd));
    // Messages still in flight and new ones reach only the defaults.
    PostMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, 0);
    InvalidateRect(hwnd, nullptr, TRUE);
    ClickAt(150, 150);
    // A sent message runs the window procedure before the call returns, so the log can be checked
    // straight afterwards.
    SendMessageW(hwnd, WM_SIZE, 0, 0);
    EXPECT_TRUE(mLog.lines.empty());
    EXPECT_TRUE(DestroyWindow(hwnd));
}

TEST_F(DesktopTest, CloseBoxAsksTheContainerToRemoveTheWindow) {
    Container workspace;
    boost::intrusive_ptr<TestWindow> window(new TestWindow());
    // The caption and system menu styles are what give the window a close box to click.
    window->UI_CreateWindow(u"Floating", nullptr, RectT<long>(100, 100, 300, 200),
                            WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_VISIBLE,
                            WS_EX_TOOLWINDOW);
    workspace.ChildPushBack(window);
    HWND const hwnd = window->GetPlatformWindow(false);

    workspace.allowRemove = false;  // a veto keeps the window
    ASSERT_TRUE(win32::automation::ClickCloseBox(hwnd));
    PumpUntilIdle();
    EXPECT_EQ(workspace.requests, 1);
    EXPECT_TRUE(IsWindow(hwnd));
    EXPECT_EQ(workspace.GetChildCount(), 1u);

    workspace.allowRemove = true;
    // The same request without the mouse: default handling of SC_CLOSE sends WM_CLOSE, as a click
    // on the box does.
    SendMessageW(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
    PumpUntilIdle();
    EXPECT_EQ(workspace.requests, 2);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(workspace.GetChildCount(), 0u);
    // The test's own pointer keeps the object alive after the container let it go, so it can still
    // be asked about its window.
    EXPECT_FALSE(window->HasPlatformWindow());
}

int sHostCloses = 0;
// A host that keeps its window open when asked to close it, and counts the requests.
LRESULT CALLBACK KeepOpenProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CLOSE) {
        ++sHostCloses;
        // Returning here keeps the window, because DefWindowProcW would destroy it on WM_CLOSE.
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

TEST_F(DesktopTest, AnAdoptedWindowsCloseBoxIsLeftToTheHostsProcedure) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = &KeepOpenProc;
    // Window classes last as long as the process, so each host needs a name of its own. A second
    // registration under the same name fails, and windows would keep the first procedure.
    wc.lpszClassName = u"KeepOpenHost";
    RegisterClassW(&wc);
    HWND const host = CreateWindowExW(0, u"KeepOpenHost", u"Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                      0, 0, 800, 600, nullptr, nullptr, nullptr, nullptr);
    Container workspace;
    boost::intrusive_ptr<TestWindow> main(new TestWindow());
    main->UI_AttachWindow(host);
    workspace.ChildPushBack(main);
    // The counter is shared by the whole process, so it starts afresh before the click.
    sHostCloses = 0;

    ASSERT_TRUE(win32::automation::ClickCloseBox(host));
    PumpUntilIdle();
    EXPECT_EQ(sHostCloses, 1);
    EXPECT_EQ(workspace.requests, 0);  // the container is not asked to remove the host's window
    EXPECT_TRUE(IsWindow(host));
    EXPECT_EQ(workspace.GetChildCount(), 1u);
    workspace.DeleteChildren();
    DestroyWindow(host);
}

LRESULT CALLBACK HostProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_USER + 1) {
        // DefWindowProcW answers 0 to messages in the WM_USER range, so 42 can come from this
        // procedure alone.
        return 42;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

int sClientEvents = 0;
void CountClientEvent(OS_Event* event) {
    // Counts without setting a result, so the message goes on as if nobody had listened.
    if (event->GetMsg() == WM_USER + 2) {
        ++sClientEvents;
    }
}

// Adoption adds an object to a window that already has a procedure. Both must work while the
// object lives, and the window must be as before once it is gone.
TEST_F(DesktopTest, AdoptedHostWindowKeepsItsProcedureAndFindsItsObject) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = &HostProc;
    wc.lpszClassName = u"HostWindow";
    RegisterClassW(&wc);
    HWND const host = CreateWindowExW(0, u"HostWindow", u"Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                      0, 0, 800, 600, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(host, nullptr);
    {
        boost::intrusive_ptr<TestWindow> main(new TestWindow());
        main->UI_AttachWindow(host);
        main->UI_SetClientOSEventFunc(&CountClientEvent);
        EXPECT_EQ(OS_Window::FromPlatformWindow(host), main.get());
        EXPECT_TRUE(main->UI_IsShown());
        RECT client{};
        GetClientRect(host, &client);
        // The node covers the client area, which is narrower than the 800 pixels of the framed
        // window.
        EXPECT_EQ(main->UI_GetLocalRect(false).width, client.right);
        EXPECT_EQ(SendMessageW(host, WM_USER + 1, 0, 0), 42);  // the host's own procedure
        SendMessageW(host, WM_USER + 2, 0, 0);
        EXPECT_EQ(sClientEvents, 1);
        // One window carries one object: a second attach is refused, and the temporary object is
        // destroyed without disturbing the first.
        EXPECT_THROW(boost::intrusive_ptr<TestWindow>(new TestWindow())->UI_AttachWindow(host),
                     moxcore::Error);

        int found = 0;
        OS_Window::UI_EnumerateAllWindows([&](OS_Window* w) {
            // The comparison adds 1 for a match, so a total of 1 means the object is listed
            // exactly once, even after the refused attach.
            found += w == main.get();
            return true;
        });
        EXPECT_EQ(found, 1);
    }
    // The object went: the host window is the host's again.
    EXPECT_TRUE(IsWindow(host));
    EXPECT_EQ(GetPropW(host, kOSWindowProperty), nullptr);
    EXPECT_EQ(SendMessageW(host, WM_USER + 1, 0, 0), 42);
    DestroyWindow(host);
}

// A window class that answers a message itself, without the toolkit's handling.
class SwallowingWindow : public OS_Window {
protected:
    void UI_HandleOSEvent(OS_Event* event) override {
        if (event->GetMsg() == WM_USER + 3) {
            sSeen.push_back("window");
            // The base class is not called for this message, so the 7 the sender receives was set
            // here.
            event->SetResult(7);
            return;
        }
        OS_Window::UI_HandleOSEvent(event);
    }

public:
    // Written by both this class and the client event function, so the order of entries is the
    // order in which they saw a message.
    static std::vector<std::string> sSeen;
};
std::vector<std::string> SwallowingWindow::sSeen;

void RecordClientEvent(OS_Event* event) {
    if (event->GetMsg() == WM_USER + 3 || event->GetMsg() == WM_USER + 4) {
        SwallowingWindow::sSeen.push_back("host");
    }
    if (event->GetMsg() == WM_USER + 4) {
        event->SetResult(9);  // the host answers: the window never sees it
    }
}

// The client function runs first. If it leaves the result unset the window class still gets the
// message; if it sets one, dispatch ends there.
TEST_F(DesktopTest, TheHostSeesRawMessagesBeforeAnyWindowClass) {
    boost::intrusive_ptr<SwallowingWindow> w(new SwallowingWindow());
    w->UI_CreateWindow(u"W", nullptr, RectT<long>(10, 10, 100, 100), WS_POPUP | WS_VISIBLE, 0);
    w->UI_SetClientOSEventFunc(&RecordClientEvent);
    SwallowingWindow::sSeen.clear();
    EXPECT_EQ(SendMessageW(w->GetPlatformWindow(false), WM_USER + 3, 0, 0), 7);
    EXPECT_EQ(SwallowingWindow::sSeen, (std::vector<std::string>{"host", "window"}));
    SwallowingWindow::sSeen.clear();
    EXPECT_EQ(SendMessageW(w->GetPlatformWindow(false), WM_USER + 4, 0, 0), 9);
    EXPECT_EQ(SwallowingWindow::sSeen, (std::vector<std::string>{"host"}));
}

TEST_F(DesktopTest, NativeChildWindowsFollowTheirNode) {
    auto top = MakeWindow(RectT<long>(100, 100, 400, 300));
    auto holder = Add<RecordingView>(top.get(), &mLog, "holder", RectT<float>(50, 40, 300, 200));
    boost::intrusive_ptr<TestWindow> panel(new TestWindow());
    holder->ChildPushBack(panel);
    // The position is in the client area of the native parent, not in the holder: 60,50 less the
    // holder's 50,40 gives the node position 10,10.
    panel->UI_CreateWindow(u"Panel", top->GetPlatformWindow(false), RectT<long>(60, 50, 100, 80),
                           WS_CHILD | WS_VISIBLE, 0);
    EXPECT_EQ(panel->UI_GetLocalRect(true), RectT<long>(10, 10, 100, 80));

    // The holder moves: the native child follows once told (node change 2).
    holder->UI_SetLocalRectF(RectT<float>(70, 40, 300, 200));
    RECT r{};
    GetWindowRect(panel->GetPlatformWindow(false), &r);
    // GetWindowRect reports screen coordinates, so the offsets add up: top window 100, moved
    // holder 70, panel 10, which makes 180.
    EXPECT_EQ(r.left, 100 + 70 + 10);
    EXPECT_EQ(r.top, 100 + 40 + 10);

    // Hiding the holder hides the native child; showing brings it back.
    holder->UI_Show(false);
    // The holder is not the panel's native parent, and the top window stays visible, so the panel
    // itself must have been hidden.
    EXPECT_FALSE(IsWindowVisible(panel->GetPlatformWindow(false)));
    holder->UI_Show(true);
    EXPECT_TRUE(IsWindowVisible(panel->GetPlatformWindow(false)));

    // Moving the native window moves the node.
    SetWindowPos(panel->GetPlatformWindow(false), nullptr, 80, 60, 120, 90, SWP_NOZORDER);
    // The new native position 80,60 less the moved holder's 70,40 gives 10,20.
    EXPECT_EQ(panel->UI_GetLocalRect(true), RectT<long>(10, 20, 120, 90));
}

class CursorView : public RecordingView {
public:
    using RecordingView::RecordingView;
    // A negative value makes the view decline, which leaves the cursor to the toolkit's default.
    long cursor = -1;
    bool UI_DoCursor(UI_Node*, PointT<float> const&, ModifierFlags) override {
        if (cursor < 0) {
            return false;
        }
        UI_NodeManager::Get()->GetResourceManager()->SetCursor(cursor);
        return true;
    }
};

TEST_F(DesktopTest, ResourceCursorsReachTheCursorLog) {
    auto window = MakeWindow(RectT<long>(100, 100, 300, 300));
    auto view = Add<CursorView>(window.get(), &mLog, "v", RectT<float>(0, 0, 100, 100));
    struct Case {
        long id;
        LPCWSTR system;
    };
    Case const cases[] = {{kCursorSplitterH, IDC_SIZEWE},    {kCursorSplitterV, IDC_SIZENS},
                          {kCursorSplitterAll, IDC_SIZEALL}, {kCursorDragTab, IDC_HAND},
                          {kCursorDragFrame, IDC_SIZEALL},   {-1, IDC_ARROW}};
    // Each case moves to a new x, from 110 up to 135, so there is real motion each time and the
    // pointer stays inside the 100 wide view.
    LONG x = 10;
    for (Case const& c : cases) {
        view->cursor = c.id;
        win32::automation::ClearLogs();
        MoveMouse(100 + x, 120);
        PumpUntilIdle();
        x += 5;
        auto const log = win32::automation::CursorLog();
        ASSERT_FALSE(log.empty()) << c.id;
        // System cursors are shared, so loading one again yields the same handle and handles can
        // be compared.
        EXPECT_EQ(log.back().cursor, LoadCursorW(nullptr, c.system)) << "cursor " << c.id;
    }
    // Relies on the declining case being last in the table.
    EXPECT_EQ(mManager->GetResourceManager()->GetLastCursorID(), kCursorArrow);
}

class ThrowingView : public RecordingView {
public:
    using RecordingView::RecordingView;
    bool UI_DoMouseEvent(UI_Node*, MouseEvent const& e) override {
        if (e.IsAction(MouseEvent::kMouseDown)) {
            // A standard exception here and a toolkit error in UI_Draw show that dispatch stops
            // both kinds.
            throw std::runtime_error("handler failed");
        }
        return false;
    }
    bool UI_SupportsDrawbot() const override { return true; }
    void UI_Draw(Drawbot*) const override {
        if (throwOnDraw) {
            moxcore::ThrowError(1, "$$$/test/Error=Draw failed.", 105, 21);
        }
    }
    // Starts false so that painting the new window adds no trace before the click.
    bool throwOnDraw = false;
};

TEST_F(DesktopTest, ExceptionsInHandlersAreCaughtAtDispatchAndTraced) {
    std::vector<std::string> traced;
    class Collect : public moxcore::TraceHandler {
    public:
        explicit Collect(std::vector<std::string>* out) : mOut(out) {}
        void HandleTrace(moxcore::UTF8String const& line) override { mOut->push_back(line); }

    private:
        std::vector<std::string>* mOut;
    } collect(&traced);
    // The handler is a local object, so it has to be removed before this function returns. That is
    // done ahead of the first ASSERT, which would leave early.
    moxcore::InstallMasterTraceHandler(&collect);

    auto window = MakeWindow(RectT<long>(100, 100, 200, 200));
    auto view = Add<ThrowingView>(window.get(), &mLog, "v", RectT<float>(0, 0, 100, 100));
    ClickAt(150, 150);
    view->throwOnDraw = true;
    view->UI_Invalidate();
    PumpUntilIdle();
    moxcore::RemoveMasterTraceHandler();

    // One line for the button press and one for the failed draw; the button release does not
    // throw.
    ASSERT_EQ(traced.size(), 2u);
    EXPECT_NE(traced[0].find("mouse event"), std::string::npos) << traced[0];
    EXPECT_NE(traced[0].find("handler failed"), std::string::npos) << traced[0];
    EXPECT_NE(traced[1].find("group 105, code 21"), std::string::npos) << traced[1];
    // The desktop goes on: the window still answers.
    view->throwOnDraw = false;
    // The press throws again, but the collecting handler is gone; what counts is that the window
    // survives.
    ClickAt(150, 150);
    EXPECT_TRUE(IsWindow(window->GetPlatformWindow(false)));
}

}  // namespace
}  // namespace moxui::testing
