#pragma once

// A window node with one native window (HWND): made by UI_CreateWindow or adopted with
// UI_AttachWindow (the host's own window, subclassed). The native window finds its object
// through the window property "moxui::ui::OS_Window::property". Every message first reaches
// the host's client function (UI_SetClientOSEventFunc), then UI_HandleOSEvent; the toolkit's
// handling there turns it into node events: painting, mouse events to the deepest shown node under
// the pointer and up, keys to the focus leaf and up, size changes, activation, the close box (the
// window's container is asked to remove it).
//
// An OS_Window's local rectangle is its client area: in its parent node's coordinates, on the
// screen for a window without a parent node.
#include <boost/function.hpp>

#include "platform/moxui/events/OS_Event.h"
#include "platform/moxui/nodes/UI_Window.h"
#include "platform/win32/WinTypes.h"
#include "platform/win32/WinUser.h"

namespace moxui::ui {

extern WCHAR const kOSWindowProperty[];  // "moxui::ui::OS_Window::property"

class OS_Window : public UI_Window {
public:
    OS_Window();

    // One-time set-up for an application instance: registers the toolkit's window class.
    static void UI_Initialize(HINSTANCE instance);

    // Makes the native window: `rect` is the window's outer rectangle, on the screen for a
    // top-level window, in the parent's client area for a child (WS_CHILD). Raises the
    // toolkit's no-window error when there is one already or it cannot be made.
    HWND UI_CreateWindow(moxcore::UTF16String const& title, HWND parent, RectT<long> const& rect,
                         DWORD style, DWORD exStyle);
    // Adopts an existing window (subclassing it); raises the no-window error for a handle that
    // is no window or belongs to another object.
    void UI_AttachWindow(HWND hwnd);
    // Lets go of the native window and returns it: the window no longer reaches this object
    // (its property and window procedure are taken away) and the caller owns it. Null when
    // there is none.
    HWND UI_DetachOSWindow();
    // The native window; with `searchParents`, the nearest native window above when this
    // node has none.
    HWND GetPlatformWindow(bool searchParents) const;
    // The object of a native window, or null.
    static OS_Window* FromPlatformWindow(HWND hwnd);
    // Calls `function` with each window object of the calling thread that has a native
    // window, top-level windows in z-order with their children after them, until it returns
    // false.
    static void UI_EnumerateAllWindows(boost::function<bool(OS_Window*)> const& function);

    DWORD UI_GetWindowExStyleFlags() const;
    // Gives the native window the nearest native window above as its parent again (after the
    // node moved to another parent) and puts it in place.
    void UI_SynchronizeParent();

    // The toolkit's handling of a raw message; overrides end by calling it.
    virtual void UI_HandleOSEvent(OS_Event* event);

    // Sets a structure rectangle for as long as it lives: the window moves there now, and
    // moves that ignore it meanwhile are undone when it goes.
    class SetGlobalStructureRect {
    public:
        SetGlobalStructureRect(OS_Window* window, RectT<long> const& rect);
        ~SetGlobalStructureRect();
        SetGlobalStructureRect(SetGlobalStructureRect const&) = delete;
        SetGlobalStructureRect& operator=(SetGlobalStructureRect const&) = delete;

    private:
        boost::intrusive_ptr<OS_Window> mWindow;
        RectT<long> mRect;
    };

    // While one lives on a thread, the child windows that nodes move there are not moved one by
    // one: when the outermost one ends, the children of each native parent move together in one
    // batch (DeferWindowPos), so that the parent's uncovered area is invalidated once. A window
    // read back meanwhile still has its old native rectangle; its node has the new one.
    class DeferMoves {
    public:
        DeferMoves();
        ~DeferMoves();
        DeferMoves(DeferMoves const&) = delete;
        DeferMoves& operator=(DeferMoves const&) = delete;

    private:
        bool mOutermost;
    };

    // UI_Window.
    bool HasPlatformWindow() const override { return mHwnd != nullptr; }
    void InvalidateWindowArea(RectT<float> const& area) override;
    void UpdateWindowNow() override;
    void UI_Activate() override;
    RectT<long> UI_GetGlobalStructureRect() const override;
    void UI_SetGlobalStructureRect(RectT<long> const& rect) override;
    void UI_CloseWindow() override;

    // UI_Node.
    void UI_SetOpacity(float opacity) override;
    void UI_NodeChanged(long code) override;
    UI_Node* HitTest(PointT<float> const& windowPoint);
    bool IsDragImage() const { return mDragImage; }

protected:
    ~OS_Window() override;

private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT CallDefault(OS_Event const& event);
    void Bind(HWND hwnd);
    void Unbind();

    void Paint();
    void HandleMouse(OS_Event* event);
    void HandleKey(OS_Event* event);
    void HandleSetCursor(OS_Event* event);
    void TrackMouseLeave();
    void HandleMouseLeave();
    void HandleClose(OS_Event* event);
    void SyncRectFromPlatform();
    void SyncPlatformRect();
    // The rectangle the native window should have for the node's: in the native parent's client
    // area for a child, on the screen for a top-level window.
    RECT TargetWindowRect(HWND nativeParent) const;
    void SyncPlatformVisibility();
    bool ShouldBeVisible() const;
    void ApplyExStyle();
    OS_Window* ParentWindowNode() const;

    HWND mHwnd = nullptr;
    WNDPROC mOriginalProc = nullptr;  // for an adopted window
    bool mCreated = false;            // made by UI_CreateWindow (destroyed with the object)
    bool mSyncing = false;
    bool mDragImage = false;
    DWORD mExStyleBeforeDragImage = 0;
    int mLastClickCount = 1;
    bool mTrackingLeave = false;  // asked to hear WM_MOUSELEAVE when the pointer goes
};

}  // namespace moxui::ui
