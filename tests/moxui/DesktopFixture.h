/*
 * Tests derive from DesktopTest, open windows with MakeWindow, hang views in them with Add, and
 * then send input through win32::automation. Messages are pumped until idle after each step, so
 * the handlers have run by the time a test reads the result. The views of a test write to one
 * EventLog, which makes the order of events between views checkable. The log, the manager and the
 * windows live in the fixture, and its destructor takes them down in a fixed order.
 */
#pragma once

// A fresh virtual desktop and node manager for each test, and views that record what reaches
// them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/moxui/manager/OS_NodeManager.h"
#include "platform/moxui/nodes/UI_SubView.h"
#include "platform/moxui/windows/OS_Window.h"
#include "platform/win32/Automation.h"
#include "platform/win32/Windows.h"

namespace moxui::testing {

using moxcore::PointT;
using moxcore::RectT;
using namespace moxui::ui;

// Everything that reached the recording views, in order, as "id:what".
struct EventLog {
    std::vector<std::string> lines;
    void Add(std::string line) { lines.push_back(std::move(line)); }
    void Clear() { lines.clear(); }
};

class RecordingView : public UI_SubView {
public:
    RecordingView(EventLog* log, std::string id, RectT<float> rect, bool handlesMouse = false,
                  bool wantsFocus = false)
        : mLog(log), mHandlesMouse(handlesMouse), mWantsFocus(wantsFocus) {
        UI_SetNodeID(id);
        UI_SetLocalRectF(rect);
        UI_Show(true);
    }

    // Moves are left out of the log but still kept in lastMouse. The entry names the receiving
    // view first and the target last, so an event passed up from a child shows both.
    bool UI_DoMouseEvent(UI_Node* target, MouseEvent const& e) override {
        if (!e.IsAction(MouseEvent::kMouseMove)) {
            mLog->Add(UI_GetNodeID() + ":mouse" + std::to_string(e.GetAction()) + "@" +
                      std::to_string(static_cast<int>(e.GetPosition().x)) + "," +
                      std::to_string(static_cast<int>(e.GetPosition().y)) + " for " +
                      target->UI_GetNodeID());
        }
        lastMouse = e;
        return mHandlesMouse;
    }
    // Returning false after logging leaves the key unhandled.
    bool UI_DoKeyboardEvent(UI_Node*, KeyboardEvent const& e) override {
        if (e.IsActionKeyDown()) {
            mLog->Add(UI_GetNodeID() + ":key" +
                      std::to_string(static_cast<int>(e.GetKeyboardCode())));
        }
        return false;
    }
    bool UI_DoTimerNotify(long id) override {
        mLog->Add(UI_GetNodeID() + ":timer" + std::to_string(id));
        return true;
    }
    bool UI_WantsKeyboardFocus() const override { return mWantsFocus; }
    bool UI_InvalidateOnMouseOverChange() const override { return true; }

    int focusChanges = 0;
    MouseEvent lastMouse;

protected:
    // The sign tells whether the focus is on this view or inside it, so a group whose child takes
    // the focus from it logs "+" again.
    void UI_FocusChanged() override {
        ++focusChanges;
        mLog->Add(UI_GetNodeID() + ":focus" + (UI_HasKeyboardFocus(false) ? "+" : "-"));
    }

private:
    EventLog* mLog;
    bool mHandlesMouse;
    bool mWantsFocus;
};

class TestWindow : public OS_Window {
public:
    TestWindow() { UI_SetNodeID("window"); }
};

class DesktopTest : public ::testing::Test {
protected:
    DesktopTest() {
        win32::automation::Reset();
        mManager = std::make_unique<OS_NodeManager>();
    }
    // Members of a derived fixture are already gone here. The windows are let go while the manager
    // still exists, and the desktop is reset last.
    ~DesktopTest() override {
        mWindows.clear();
        mManager.reset();
        win32::automation::Reset();
    }

    // A shown top-level window whose client area is at `client` on the screen.
    boost::intrusive_ptr<TestWindow> MakeWindow(RectT<long> const& client) {
        boost::intrusive_ptr<TestWindow> w(new TestWindow());
        w->UI_CreateWindow(u"Test", nullptr, client, WS_POPUP | WS_VISIBLE, 0);
        mWindows.push_back(w);
        win32::automation::PumpUntilIdle();
        return w;
    }

    // The returned reference keeps the node alive even after the parent has removed it.
    template <typename T, typename... Args>
    boost::intrusive_ptr<T> Add(UI_Container* parent, Args&&... args) {
        boost::intrusive_ptr<T> node(new T(std::forward<Args>(args)...));
        parent->ChildPushBack(node);
        return node;
    }

    // Takes screen coordinates: with a client area at (100, 100), a click at (180, 120) reaches
    // the window's point (80, 20).
    static void ClickAt(LONG x, LONG y) {
        win32::automation::ClickAt(x, y);
        win32::automation::PumpUntilIdle();
    }

    EventLog mLog;
    std::unique_ptr<OS_NodeManager> mManager;
    std::vector<boost::intrusive_ptr<OS_Window>> mWindows;
};

}  // namespace moxui::testing
