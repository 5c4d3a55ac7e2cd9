#pragma once

// The menu bar of a top-level window: its items laid out left to right along the top of the
// client area, drawn with the frame, and the loop that runs while the bar is in use. A press on
// an item (SC_MOUSEMENU) opens its drop-down; F10, Alt alone or Alt with an item's mnemonic
// (SC_KEYMENU) select the bar from the keyboard, where Left and Right move between the items
// and, for a window with WS_SYSMENU, the window menu (between the last item and the first),
// Down, Up and Return open the drop-down and Escape steps back. Inside a drop-down Left and
// Right move to the neighbouring drop-down. A chosen command reaches the window as WM_COMMAND,
// one from the window menu as WM_SYSCOMMAND.
#include <cairo.h>

#include <vector>

#include "platform/win32/VirtualDesktop.h"

namespace win32 {

class MenuBar {
public:
    // Screen rectangles of the bar's items (empty when the window has no menu bar).
    static std::vector<RECT> ItemRects(VirtualDesktop& d, WindowRecord const& w);
    // GetMenuItemRect for a bar item: false when `menu` is not `hwnd`'s menu bar.
    static bool ItemRect(VirtualDesktop& d, HWND hwnd, HMENU menu, UINT item, RECT* rect);
    static void Draw(VirtualDesktop& d, cairo_t* cr, WindowRecord const& w);

    // The SC_MOUSEMENU and SC_KEYMENU commands of DefWindowProc: `screen` is the press (mouse),
    // `key` the mnemonic typed with Alt, or 0 for F10 or Alt alone (keyboard).
    static void TrackMouse(HWND hwnd, POINT screen);
    static void TrackKeyboard(HWND hwnd, WCHAR key);

    // The keys of DefWindowProc: a key down (0 for a character typed with Alt) ends "Alt
    // alone"; the release of F10, or of Alt pressed alone, selects the menu bar.
    static void NoteKeyDown(UINT key);
    static bool IsMenuKeyRelease(UINT key);
    // SC_KEYMENU to the top-level window of `hwnd` when it has a menu bar.
    static void SendKeyMenu(HWND hwnd, WCHAR key);

private:
    // Runs the bar from item `item`, its drop-down open or not.
    static void Track(HWND hwnd, int item, bool open, bool byMouse);
};

}  // namespace win32
