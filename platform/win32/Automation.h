#pragma once

// The virtual desktop's automation API, for tests and hosts: what a user (or the machine) does to
// a desktop, and what can be read back from it. Input injected here waits in the desktop's input
// queue and is routed when the thread takes it, exactly like hardware input.
#include <cairo.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win32/Windows.h"

namespace win32::automation {

enum class MouseButton { Left, Right, Middle };

struct MonitorLayout {
    RECT monitor;
    RECT work;
    bool primary;
};

// A monitor whose work area leaves out a taskbar of `taskbarHeight` pixels along its bottom.
MonitorLayout MonitorWithTaskbar(RECT monitor, LONG taskbarHeight, bool primary);

// Destroys every window, menu, region, timer and queued message without sending anything, and
// restores the default desktop: one 1920 x 1080 monitor with a 40-pixel taskbar, the pointer in
// its middle, no keys held, the clock at its start and empty logs.
void Reset();
// Replaces the monitors. Exactly one must be primary and sit at (0, 0), none may be empty and
// every work area must lie inside its monitor; otherwise nothing changes and false is returned.
// Top-level windows get WM_DISPLAYCHANGE.
bool SetMonitors(std::vector<MonitorLayout> const& monitors);

void MoveMouse(LONG x, LONG y);
void MouseDown(MouseButton button = MouseButton::Left);
void MouseUp(MouseButton button = MouseButton::Left);
void Click(MouseButton button = MouseButton::Left);
void ClickAt(LONG x, LONG y, MouseButton button = MouseButton::Left);
void Wheel(int delta);
void KeyDown(UINT virtualKey);
void KeyUp(UINT virtualKey);
void KeyPress(UINT virtualKey);
// Types text: letters, digits, space and US punctuation as their keys (with Shift as needed),
// other characters as VK_PACKET keys that TranslateMessage turns into WM_CHAR.
void TypeText(std::u16string_view text);

// Holds keys down (modifiers) for its lifetime.
class HeldKeys {
public:
    HeldKeys(std::initializer_list<UINT> keys);
    ~HeldKeys();
    HeldKeys(HeldKeys const&) = delete;
    HeldKeys& operator=(HeldKeys const&) = delete;

private:
    std::vector<UINT> mKeys;
};

// Takes, translates and dispatches the calling thread's messages (due timers included) until
// none is left; returns how many were dispatched. A WM_QUIT stops it and stays queued.
int PumpUntilIdle();
// Moves the clock forward by `milliseconds`, stopping at every timer deadline on the way (in
// order) to pump, so timers fire as often and in the order they would in real time.
void AdvanceClock(DWORD milliseconds);
// A live host lets the clock follow real time; waiting calls then wake for timers.
void SetRealTimeClock(bool realTime);

// Answers for the next TrackPopupMenu(Ex), one per call, used in order. An id that is not an
// enabled command item of the menu cancels it (0).
void AnswerNextMenu(int commandId);
// Clicks the item at `position` of the next popup menu once it is shown (real input).
void ClickNextMenuItem(UINT position);
// Calls `action` with the popup window and the menu once the next popup menu is shown; it may
// inject input, which the menu loop then takes.
void OnNextMenu(std::function<void(HWND popup, HMENU menu)> action);
// Screen rectangles of the items of the popup menu being shown (empty when none).
std::vector<RECT> ShownMenuItemRects();
// Calls `action` with the next top-level window of the calling thread that is shown (one that
// was not shown at this call), once the thread next takes a message: for a message box or
// dialog that a call shows and runs by itself. The action may inject input, which the window's
// loop then takes.
void OnNextWindowShown(std::function<void(HWND window)> action);

struct CursorChange {
    HCURSOR cursor;
    HINSTANCE instance;   // the instance it was loaded from, null for system cursors
    std::u16string name;  // "#<id>" for integer resources
};
std::vector<UINT> BeepLog();
std::vector<CursorChange> CursorLog();
void ClearLogs();

struct WindowInfo {
    HWND hwnd;
    HWND parent;  // null for top-level windows
    HWND owner;
    std::u16string className;
    std::u16string title;
    RECT windowRect;  // screen
    RECT clientRect;  // screen
    DWORD style;
    DWORD exStyle;
    bool visible;  // shown with all its ancestors
    int depth;     // 0 for top-level windows
    int zOrder;    // index among its siblings, 0 the top
    BYTE alpha;    // layered alpha, 255 when not layered
    bool foreign;
};
// Every window, top-level windows in z-order (top first), each followed by its children.
std::vector<WindowInfo> ListWindows();

// A picture of the screen area composited from the shown windows in z-order, with their regions
// and layered alpha: an ARGB32 surface the caller destroys.
cairo_surface_t* Screenshot(RECT area);
cairo_surface_t* ScreenshotMonitor(size_t index);
bool SaveScreenshotPNG(RECT area, std::string const& path);
bool SaveMonitorScreenshotPNG(size_t index, std::string const& path);
// The parts of monitor `index` whose picture may differ from what it was at the previous call
// for that monitor, as non-overlapping screen rectangles; none when nothing changed. The first
// call for a monitor (monitors are new after Reset and SetMonitors), and the first after the
// system colours changed, gives the whole monitor. A host that keeps a picture of the monitor up to date needs to composite only
// these parts (Screenshot) again. An index past the monitors gives nothing.
std::vector<RECT> ChangedMonitorAreas(size_t index);

// Activation moves to another application that shows no window here.
void ActivateOtherApplication();
// The thread id of the other application (and of every foreign window), as WM_ACTIVATEAPP names it.
DWORD OtherApplicationThreadId();
// A shown window of another application (another process and thread), placed on top without
// being activated; it answers every message with the defaults at once.
HWND CreateForeignWindow(std::u16string const& title, RECT windowRect);
// The close box of a captioned window with WS_SYSMENU, in screen coordinates.
bool GetCloseBoxRect(HWND hwnd, RECT* rect);
// Moves the pointer to the middle of the close box and clicks it; false when there is none.
bool ClickCloseBox(HWND hwnd);

}  // namespace win32::automation
