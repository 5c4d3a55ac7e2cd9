#pragma once

// TrackPopupMenu's modal loop over a popup window ("#32768") that shows the items: the pointer
// highlights, a release over an enabled item chooses it, a press outside, Escape or Alt cancels,
// the arrow keys and Enter choose from the keyboard. Disabled items and separators cannot be
// chosen.
#include "platform/win32/VirtualDesktop.h"

namespace win32 {

MenuRecord* FindMenuQuiet(VirtualDesktop& d, HMENU menu);

class MenuTracker {
public:
    static BOOL Track(HMENU menu, UINT flags, int x, int y, HWND owner);

private:
    static LRESULT CALLBACK PopupProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    static void Paint(HWND hwnd);
    static int ItemAt(POINT screen);
};

}  // namespace win32
