#pragma once

// The one process-wide desktop: every window, class, menu, region, device context, timer and
// monitor, the pointer and keys, capture, focus and activation, the clock and the message queues.
// Everything is guarded by one recursive mutex, which is never held while a window procedure
// runs: callers look records up again by handle after any message they send.
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/win32/DeviceContext.h"
#include "platform/win32/MenuRecord.h"
#include "platform/win32/MessageQueue.h"
#include "platform/win32/MonitorRecord.h"
#include "platform/win32/RawInputEvent.h"
#include "platform/win32/Region.h"
#include "platform/win32/TimerRecord.h"
#include "platform/win32/WindowClassRecord.h"
#include "platform/win32/WindowRecord.h"

namespace win32 {

using Lock = std::unique_lock<std::recursive_mutex>;

struct CursorRecord {
    HCURSOR mHandle = nullptr;
    HINSTANCE mInstance = nullptr;
    std::u16string mName;  // "#<id>" for integer resources
};

struct BrushRecord {
    COLORREF mColor = 0;
    bool mStock = false;
};

// What the automation API asked the next popup menu to do.
struct MenuAnswer {
    enum class Kind { Command, ClickItem, Callback };
    Kind mKind = Kind::Command;
    int mCommand = 0;
    UINT mPosition = 0;
    std::function<void(HWND, HMENU)> mCallback;
};

// Why a menu bar's drop-down ended without a choice: the bar loop goes on accordingly.
enum class MenuBarExit { None, Escape, Left, Right, Press, Other };

// An automation action waiting for a top-level window of `mThread` that was not shown when it
// was registered.
struct ShownWindowWait {
    DWORD mThread = 0;
    std::vector<HWND> mShownBefore;
    std::function<void(HWND)> mAction;
};

// Moves collected by DeferWindowPos for one EndDeferWindowPos: all of windows of one parent.
struct DeferredPositions {
    HWND mParent = nullptr;
    std::vector<WINDOWPOS> mMoves;
    std::unordered_map<HWND, std::size_t> mIndex;  // each window's place in mMoves
};

class VirtualDesktop {
public:
    static VirtualDesktop& Instance();
    Lock Acquire() { return Lock(mMutex); }

    // Thread identity (stable per thread, never reused).
    static DWORD CurrentThreadId();
    static constexpr DWORD kProcessId = 0x1D4C;
    static constexpr DWORD kForeignProcessId = 0x2F10;
    static constexpr DWORD kForeignThreadId = 0x7FF0;

    // Everything below requires the lock.
    void Reset();
    void* NewHandleValue();
    WindowRecord* Window(HWND hwnd);
    WindowRecord& Desktop() { return *Window(mDesktop); }
    MessageQueue& Queue(DWORD threadId);
    MessageQueue* FindQueue(DWORD threadId);
    MessageQueue& CurrentQueue() { return Queue(CurrentThreadId()); }
    void WakeThread(DWORD threadId);
    void OnThreadExit(DWORD threadId);
    // Removes a window and its children without sending them anything.
    void FreeWindow(HWND hwnd);

    // Geometry.
    POINT ClientOrigin(WindowRecord const& w);  // screen position of the client area's corner
    POINT ParentClientOrigin(WindowRecord const& w);
    RECT ScreenWindowRect(WindowRecord const& w);
    RECT ScreenClientRect(WindowRecord const& w);
    bool IsTopLevel(WindowRecord const& w) const { return w.mParent == mDesktop; }
    bool IsShown(WindowRecord const& w);  // the window and all its ancestors are visible
    WindowRecord* Root(WindowRecord& w);  // top-level ancestor
    bool IsDescendant(HWND ancestor, HWND hwnd);
    std::vector<WindowRecord*>* SiblingList(WindowRecord const& w);
    // The non-client frame of a style: left, top, right and bottom widths.
    RECT NonClientInsets(DWORD style, DWORD exStyle, bool menu) const;
    int Metric(int index) const;
    // Region of the window in screen coordinates (its rectangle cut by its window region).
    Region ScreenWindowShape(WindowRecord& w);
    // The part of the client area (or whole window) that is visible on screen, in screen
    // coordinates: cut by the ancestors' client areas, clipped siblings and windows above.
    Region VisibleRegion(WindowRecord& w, bool clientOnly);
    // Deepest shown window under a screen point that passes `accept` (transparent windows and
    // points outside a window's region are passed over).
    // Every shown window under a screen point, deepest and topmost first, as Win32 collects them:
    // layered transparent windows, disabled children and points outside a window's region are
    // passed over, and the children of minimised or disabled windows are not searched.
    // With `firstTopLevelOnly`, only the first top-level window under the point and its children.
    std::vector<HWND> WindowsAtPoint(POINT pt, bool firstTopLevelOnly = false);

    // Z-order of top-level windows: topmost windows first, owned windows above their owner.
    void PlaceInZOrder(WindowRecord& w, HWND insertAfter);
    void NormalizeOwnedOrder();

    // Monitors.
    MonitorRecord const* MonitorFromRectImpl(RECT const& r, DWORD flags) const;
    MonitorRecord const* PrimaryMonitor() const;
    MonitorRecord const* FindMonitor(HMONITOR handle) const;
    RECT VirtualScreen() const;

    // Clock.
    std::uint64_t Now();

    // Painting.
    // Which children an invalidation reaches: those of windows without WS_CLIPCHILDREN, all of
    // them, or none.
    enum class ChildMode { ByStyle, All, None };
    void Invalidate(WindowRecord& w, Region const& clientRegion, bool erase, ChildMode mode);
    // Notes that `w` has an update region or an internal paint pending, for the walks that look
    // for windows to paint.
    void MarkPaintPending(WindowRecord& w);
    // Whether a window in the tree under `w` (itself included) has an update region or an
    // internal paint pending, shown or not; forgets the marks of trees found to have none.
    bool PaintPendingIn(WindowRecord& w);
    void Validate(WindowRecord& w, Region const* clientRegion, ChildMode mode);
    void InvalidateParentArea(WindowRecord& w, RECT const& rectInParent);

    std::recursive_mutex mMutex;
    HWND mDesktop = nullptr;
    // Changes whenever a window is created, destroyed, reparented or moved in a z-order list, so
    // that a walk which let go of the lock knows whether the lists it was walking still hold.
    std::uint64_t mTreeVersion = 0;
    std::unordered_map<HWND, std::unique_ptr<WindowRecord>> mWindows;
    std::vector<WindowRecord*> mMessageOnly;
    std::map<std::u16string, std::shared_ptr<WindowClassRecord>> mClasses;  // key: lower case
    ATOM mNextAtom = 0xC000;
    std::unordered_map<HMENU, std::unique_ptr<MenuRecord>> mMenus;
    std::unordered_map<HRGN, std::unique_ptr<Region>> mRegions;
    std::unordered_map<HRGN, HWND> mRegionOwners;  // regions a window took over
    std::unordered_map<HDC, DeviceContext> mDCs;
    std::unordered_map<HBRUSH, BrushRecord> mBrushes;
    std::unordered_map<HDWP, DeferredPositions> mDeferredPositions;
    std::vector<CursorRecord> mCursors;
    std::vector<MonitorRecord> mMonitors;
    std::vector<TimerRecord> mTimers;
    std::uint64_t mTimerSequence = 0;
    std::map<DWORD, std::shared_ptr<MessageQueue>> mQueues;
    std::deque<RawInputEvent> mRawInput;

    POINT mCursorPos{0, 0};
    HCURSOR mCursor = nullptr;
    std::array<bool, 256> mAsyncKeys{};
    std::array<bool, 256> mToggled{};
    HWND mCapture = nullptr;
    HWND mLeaveTracked = nullptr;  // TrackMouseEvent(TME_LEAVE): gets WM_MOUSELEAVE on leaving
    HWND mFocus = nullptr;
    HWND mActive = nullptr;
    bool mOtherAppActive = false;  // activation is with another application
    std::vector<UINT> mBeeps;
    std::vector<CursorRecord> mCursorLog;

    std::uint64_t mClock = 0;
    bool mRealTime = false;
    std::uint64_t mRealTimeBase = 0;

    // Double clicks.
    HWND mLastClickWindow = nullptr;
    int mLastClickButton = -1;
    std::uint64_t mLastClickTime = 0;
    POINT mLastClickPoint{0, 0};
    bool mLastClickWasDouble = false;
    std::uint64_t mButtonPresses = 0;  // every mouse button press routed, for "Alt alone"

    // Popup menus.
    std::deque<MenuAnswer> mMenuAnswers;
    int mMenuDepth = 0;
    bool mEndMenu = false;
    HWND mMenuPopup = nullptr;
    HMENU mMenuShown = nullptr;
    std::vector<RECT> mMenuItemRects;  // screen rectangles of the shown popup's items
    int mMenuHighlight = -1;

    // Menu bars: the window whose bar is in use and its selected item; while a bar's
    // drop-down runs, why it ended and where a press outside it was.
    HWND mMenuBarWindow = nullptr;
    int mMenuBarHot = -1;
    bool mMenuFromBar = false;
    bool mMenuBarSelectFirst = false;  // the drop-down was opened from the keyboard
    MenuBarExit mMenuBarExit = MenuBarExit::None;
    POINT mMenuBarPress{0, 0};

    // Automation actions run once a new window is shown (see OnNextWindowShown); the count is
    // read without the lock by the message calls.
    std::deque<ShownWindowWait> mShownWindowWaits;
    std::atomic<int> mShownWindowWaitCount{0};

    int mCascade = 0;

private:
    VirtualDesktop();
    // Invalidate below a window known to be shown: `region` and `bounds` are in the client
    // coordinates of the window the invalidation started at (`bounds` cut to the client areas of
    // the windows above `w`), `origin` is `w`'s client corner in those coordinates.
    void InvalidateShown(WindowRecord& w, Region const& region, RECT const& bounds, POINT origin,
                         bool erase, ChildMode mode);
    // Adds a non-empty area (client coordinates) to the window's update region.
    void AddToUpdateRegion(WindowRecord& w, Region const& add, bool erase);
    void CreateDesktopWindow();
    std::uintptr_t mNextHandle = 0x10010;
};

// Convenience for the API functions: find a window under the lock or set the last error.
WindowRecord* FindWindowOrFail(VirtualDesktop& d, HWND hwnd);

}  // namespace win32
