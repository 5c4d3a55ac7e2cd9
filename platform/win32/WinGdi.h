/*
 * Declares the drawing side of the desktop: regions that describe areas of pixels, calls that read
 * a device context's clip, and colours with the brushes made from them. The region calls write
 * into a region the caller has already created and mostly return its resulting type as an int, so
 * a return of NULLREGION means an empty area rather than a failure.
 */
#pragma once

// Regions, device contexts and brushes (the gdi32 subset).
#include "platform/win32/WinTypes.h"

// Region types returned by the region calls.
constexpr int ERROR = 0;
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;
constexpr int COMPLEXREGION = 3;
constexpr int RGN_ERROR = ERROR;

// CombineRgn modes.
constexpr int RGN_AND = 1;
constexpr int RGN_OR = 2;
constexpr int RGN_XOR = 3;
// The order of the sources matters here: the result is src1 with src2 taken out.
constexpr int RGN_DIFF = 4;
constexpr int RGN_COPY = 5;

// GetRandomRgn: the visible (system) region of a device context, in screen coordinates.
constexpr INT SYSRGN = 4;

// Red sits in the lowest byte, the reverse of the usual RRGGBB notation: RGB(0x12, 0x34, 0x56)
// gives 0x00563412. Each part is cut to a byte first, so 256 becomes 0.
#define RGB(r, g, b)                                                                               \
    (static_cast<COLORREF>(static_cast<BYTE>(r) | (static_cast<WORD>(static_cast<BYTE>(g)) << 8) | \
                           (static_cast<DWORD>(static_cast<BYTE>(b)) << 16)))
#define GetRValue(c) (LOBYTE(c))
#define GetGValue(c) (LOBYTE((static_cast<WORD>(c)) >> 8))
#define GetBValue(c) (LOBYTE((c) >> 16))

// System colours (a class background may be given as COLOR_x + 1).
constexpr int COLOR_SCROLLBAR = 0;
constexpr int COLOR_BACKGROUND = 1;
constexpr int COLOR_ACTIVECAPTION = 2;
constexpr int COLOR_INACTIVECAPTION = 3;
constexpr int COLOR_MENU = 4;
constexpr int COLOR_WINDOW = 5;
constexpr int COLOR_WINDOWFRAME = 6;
constexpr int COLOR_MENUTEXT = 7;
constexpr int COLOR_WINDOWTEXT = 8;
constexpr int COLOR_CAPTIONTEXT = 9;
constexpr int COLOR_BTNFACE = 15;
constexpr int COLOR_HIGHLIGHT = 13;
constexpr int COLOR_HIGHLIGHTTEXT = 14;
constexpr int COLOR_GRAYTEXT = 17;
constexpr int COLOR_INACTIVECAPTIONTEXT = 19;
// An alias, so a switch cannot list both names as cases.
constexpr int COLOR_3DFACE = COLOR_BTNFACE;

HRGN WINAPI CreateRectRgn(int left, int top, int right, int bottom);
HRGN WINAPI CreateRectRgnIndirect(const RECT* rect);
int WINAPI CombineRgn(HRGN dest, HRGN src1, HRGN src2, int mode);
int WINAPI OffsetRgn(HRGN region, int dx, int dy);
int WINAPI GetRgnBox(HRGN region, LPRECT rect);
BOOL WINAPI SetRectRgn(HRGN region, int left, int top, int right, int bottom);
BOOL WINAPI PtInRegion(HRGN region, int x, int y);
BOOL WINAPI RectInRegion(HRGN region, const RECT* rect);
BOOL WINAPI EqualRgn(HRGN a, HRGN b);
// Win32 returns 1, 0 or -1 here (copied, no region, error), not one of the region types above.
int WINAPI GetRandomRgn(HDC hdc, HRGN region, INT which);
int WINAPI GetClipBox(HDC hdc, LPRECT rect);
BOOL WINAPI DeleteObject(HGDIOBJ object);
HBRUSH WINAPI CreateSolidBrush(COLORREF color);
HBRUSH WINAPI GetSysColorBrush(int index);
DWORD WINAPI GetSysColor(int index);
