#pragma once

// DefWindowProcW: the default answers to messages, the non-client frame's hit testing, the
// caption buttons and the move and size loops.
#include "platform/win32/VirtualDesktop.h"

namespace win32 {

class DefaultWindowProc {
public:
    static LRESULT Handle(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    // Hit test of a screen point against a window's frame (what WM_NCHITTEST answers).
    static LRESULT HitTest(HWND hwnd, POINT screenPoint);
    // Screen rectangles of the caption and of its close box; false when the window has none.
    static bool CaptionRect(VirtualDesktop& d, WindowRecord& w, RECT* out);
    static bool CloseBoxRect(VirtualDesktop& d, WindowRecord& w, RECT* out);
    // Screen rectangle of the caption that the title may use: after a small inset from the
    // caption's left end and before its buttons. False when the window has no caption.
    static bool CaptionTextRect(VirtualDesktop& d, WindowRecord& w, RECT* out);

private:
    static void TrackCaptionButton(HWND hwnd, LRESULT hit);
    static void SizeMoveLoop(HWND hwnd, WPARAM command);
};

}  // namespace win32
