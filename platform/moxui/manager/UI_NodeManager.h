#pragma once

// The node manager, one per process: keyboard focus, input capture, timers, mouse-over
// state, the modal window, event routing and the toolkit's images and resources.
// OS_NodeManager is the Windows one; UI_NodeManager::Get makes one when the host has not.
#include <exception>
#include <map>
#include <memory>
#include <vector>

#include <boost/function.hpp>
#include <boost/intrusive_ptr.hpp>

#include "platform/moxui/drawing/ImageP.h"
#include "platform/moxui/events/InputCapture.h"
#include "platform/moxui/manager/DrawbotImageResourceCache.h"
#include "platform/moxui/manager/ResourceManager.h"
#include "platform/moxui/nodes/UI_Node.h"

namespace moxui::ui {

class UI_Window;

class UI_NodeManager {
public:
    // The process's manager; made (as an OS_NodeManager) on first use when none exists.
    static UI_NodeManager* Get();
    // The process's manager if there is one; never makes one.
    static UI_NodeManager* Existing();

    UI_NodeManager(UI_NodeManager const&) = delete;
    UI_NodeManager& operator=(UI_NodeManager const&) = delete;
    virtual ~UI_NodeManager();

    // --- Timers -------------------------------------------------------------------------
    // A timer id no other timer of the process uses.
    long NewTimerID() { return mNextTimerID++; }
    void AddTimer(UI_Node* node, long id, float seconds);
    void RemoveTimer(UI_Node* node, long id);
    void RemoveTimersOf(UI_Node* node);
    bool HasTimer(long id) const { return mTimers.count(id) > 0; }
    // A timer fired: the active capture's DoTimerNotify, then the node's UI_DoTimerNotify.
    void DispatchTimer(long id);

    // --- Input capture -------------------------------------------------------------------
    // Makes `capture` the active capture (ending any other first, with notification) and
    // calls its DoBeginCapture; the manager owns it from now on.
    void BeginInputCapture(InputCapture* capture);
    // Ends the active capture; with `notify`, its DoEndCapture is called first.
    void EndInputCapture(bool notify);
    InputCapture* GetInputCapture() const { return mCapture.get(); }

    // --- Modal window --------------------------------------------------------------------
    // While a modal window is set, mouse and keyboard input to the process's other windows
    // is ignored.
    void SetModalWindow(UI_Window* window) { mModalWindow = window; }
    UI_Window* GetModalWindow() const { return mModalWindow; }
    bool IsBlockedByModal(UI_Node const* node) const;

    // --- Keyboard focus ------------------------------------------------------------------
    UI_Node* GetKeyboardFocusLeaf() const { return mFocusLeaf; }
    // Makes `node` (or nobody, for null) the focus leaf and notifies every node whose focus
    // state changed; inside a grouping the notification waits for its end.
    void SetKeyboardFocusLeaf(UI_Node* node);
    UI_Node* GetPreviousKeyboardFocus() const { return mPreviousFocus; }
    void ClearPreviousKeyboardFocus() { mPreviousFocus = nullptr; }
    // True while the focus is being changed or a grouping is open.
    bool IsUpdatingFocus() const { return mUpdatingFocus > 0 || mFocusGroupDepth > 0; }

    // Holds focus notifications: with `group` true, nodes are told of focus changes once,
    // when the outermost grouping ends, and only those whose state differs from the start.
    // With false it groups nothing.
    class GroupingFocusChanges {
    public:
        explicit GroupingFocusChanges(bool group = true);
        ~GroupingFocusChanges();
        GroupingFocusChanges(GroupingFocusChanges const&) = delete;
        GroupingFocusChanges& operator=(GroupingFocusChanges const&) = delete;

    private:
        bool mGroup;
    };

    // --- Mouse-over ----------------------------------------------------------------------
    // The deepest node under the pointer; it and its ancestors are "mouse over".
    UI_Node* GetMouseOverNode() const { return mMouseOver; }
    void UpdateMouseOver(UI_Node* node);
    bool IsMouseOverSuspended() const { return mMouseOverSuspended > 0; }

    // Freezes mouse-over state while it lives (nested scopes count).
    class SuspendMouseOverUpdates {
    public:
        SuspendMouseOverUpdates();
        ~SuspendMouseOverUpdates();
        SuspendMouseOverUpdates(SuspendMouseOverUpdates const&) = delete;
        SuspendMouseOverUpdates& operator=(SuspendMouseOverUpdates const&) = delete;
    };

    // --- Mouse-event filters -------------------------------------------------------------
    // Registers `node` to see every mouse event first (UI_DoPreMouseEvent) while it lives.
    class AddAndRemoveMouseEventFilterNode {
    public:
        explicit AddAndRemoveMouseEventFilterNode(UI_Node* node);
        ~AddAndRemoveMouseEventFilterNode();
        AddAndRemoveMouseEventFilterNode(AddAndRemoveMouseEventFilterNode const&) = delete;
        AddAndRemoveMouseEventFilterNode& operator=(AddAndRemoveMouseEventFilterNode const&) =
            delete;

    private:
        UI_Node* mNode;
    };

    // --- User resizing -------------------------------------------------------------------
    // Called with true when a live resize of `node` (a top-level window) begins and with false
    // when it ends; the flag tells a resize by the user's frame drag (true) from one a
    // program makes through a splitter or similar (false).
    using UserResizeFunction = boost::function<void(bool begin, UI_Node* node, bool byUser)>;
    void InstallUserResizeFunction(UserResizeFunction function) {
        mUserResizeFunction = std::move(function);
    }
    // Reports begin at construction and end at destruction.
    class NotifyUserResizing {
    public:
        explicit NotifyUserResizing(UI_Node* node, bool byUser = false);
        ~NotifyUserResizing();
        NotifyUserResizing(NotifyUserResizing const&) = delete;
        NotifyUserResizing& operator=(NotifyUserResizing const&) = delete;

    private:
        boost::intrusive_ptr<UI_Node> mNode;
        bool mByUser;
    };
    void ReportUserResize(bool begin, UI_Node* node, bool byUser);

    // --- Application ---------------------------------------------------------------------
    virtual bool IsApplicationFrontmost() const = 0;

    // --- Resources and images ------------------------------------------------------------
    virtual ResourceManager* GetResourceManager() const = 0;
    // The toolkit's images by name (resources of type "png"), such as
    // "SelectedToolPopupMenu", the marker of the selected row of a tool menu.
    drawbot::ImageP GetImage(moxcore::UTF8String const& name, SupplierInterface const* supplier,
                             int fileType = drawbot::kImageFileTypePNG) const;
    // The supplier for nodes that name none.
    SupplierInterface const* GetDefaultDrawSupplier() const { return mDefaultSupplier.get(); }

    // --- Event routing (called by windows) -----------------------------------------------
    // Offers a mouse event aimed at `target` to the filters, the capture, or the target and
    // its ancestors; `global` is the pointer on the screen.
    bool RouteMouseEvent(UI_Node* target, MouseEvent const& global);
    // A key to the capture, or the focus leaf (else `fallback`) and its ancestors, then Tab.
    bool RouteKeyboardEvent(UI_Node* fallback, KeyboardEvent const& event);
    // The cursor over `target`; false when no node set one.
    bool RouteCursor(UI_Node* target, PointT<float> const& global, ModifierFlags mods);
    // Reports an exception that reached the toolkit's dispatch through the trace.
    static void ReportException(char const* where, std::exception_ptr error);

    // Called by nodes as they go.
    void NodeDestroyed(UI_Node* node);

protected:
    UI_NodeManager();

    // Platform timers behind node timers.
    virtual void StartPlatformTimer(long id, unsigned milliseconds) = 0;
    virtual void StopPlatformTimer(long id) = 0;
    // The platform side of a capture: the mouse is captured for `node`'s window.
    virtual void BeginPlatformCapture(UI_Node* /*node*/) {}
    virtual void EndPlatformCapture() {}
    // Keyboard input goes to the window of the focus leaf.
    virtual void FocusPlatformWindow(UI_Node* /*leaf*/) {}

private:
    friend class InputCapture;
    struct Timer {
        UI_Node* node;
        float seconds;
    };

    void NotifyFocusChanges(UI_Node* before, UI_Node* after);
    void ReleaseEndedCaptures();

    long mNextTimerID = 1;
    std::map<long, Timer> mTimers;

    std::unique_ptr<InputCapture> mCapture;
    std::vector<std::unique_ptr<InputCapture>> mEndedCaptures;
    // Runs one of the capture's handlers while counting it as running, so that a capture the
    // handler ends is deleted only once no handler of it runs any more: when the outermost
    // handler returns or throws, the captures ended meanwhile go.
    template <typename Handler>
    decltype(auto) CallCaptureHandler(Handler&& handler) {
        struct DepthGuard {
            UI_NodeManager& manager;
            ~DepthGuard() {
                --manager.mCaptureCallDepth;
                manager.ReleaseEndedCaptures();
            }
        };
        ++mCaptureCallDepth;
        DepthGuard const guard{*this};
        return handler();
    }

    int mCaptureCallDepth = 0;

    UI_Window* mModalWindow = nullptr;

    // Nodes are not held: a node going away takes itself out (NodeDestroyed).
    UI_Node* mFocusLeaf = nullptr;
    UI_Node* mPreviousFocus = nullptr;
    UI_Node* mFocusAtGroupStart = nullptr;
    bool mGroupChanged = false;
    int mFocusGroupDepth = 0;
    int mUpdatingFocus = 0;

    UI_Node* mMouseOver = nullptr;
    int mMouseOverSuspended = 0;
    std::vector<UI_Node*> mMouseFilters;

    UserResizeFunction mUserResizeFunction;
    std::unique_ptr<SupplierInterface> mDefaultSupplier;
    drawbot::DrawbotImageResourceCache mImages;
};

}  // namespace moxui::ui
