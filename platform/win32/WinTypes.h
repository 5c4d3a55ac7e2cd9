/*
 * Supplies the integer types, handles, rectangles and packing macros on which the other Win32
 * headers here build. Widths are fixed where Win32 fixes them, so LONG stays at 32 bits even where
 * the compiler's long has 64, and pointer-sized values need the _PTR types. WCHAR is char16_t, so
 * text literals take the u prefix rather than L.
 */
#pragma once

// Basic Win32 data types with Win32's names and layouts (LLP64: LONG is 32 bits).
#include <cstdint>

using BOOL = int;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using UINT = unsigned int;
using INT = int;
using SHORT = std::int16_t;
using USHORT = std::uint16_t;
using WCHAR = char16_t;
using LPCWSTR = const WCHAR*;
using LPWSTR = WCHAR*;
using LONG_PTR = std::intptr_t;
using ULONG_PTR = std::uintptr_t;
using UINT_PTR = std::uintptr_t;
using INT_PTR = std::intptr_t;
using DWORD_PTR = ULONG_PTR;
using WPARAM = UINT_PTR;
using LPARAM = LONG_PTR;
using LRESULT = LONG_PTR;
using ATOM = WORD;
using COLORREF = DWORD;
using LPVOID = void*;
using LPCVOID = const void*;
using LPDWORD = DWORD*;
using HANDLE = void*;
using HGDIOBJ = HANDLE;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif
#ifndef WINAPI
#define WINAPI
#endif
#ifndef CALLBACK
#define CALLBACK
#endif

// Handles are distinct pointer types to opaque structures, as in Win32; the virtual desktop hands
// out values that are never dereferenced.
#define MOX_DECLARE_HANDLE(name) \
    struct name##__;             \
    using name = name##__*
// Each handle has its own type, so passing an HMENU for an HWND does not compile. HGDIOBJ is a
// plain void pointer, which lets both HRGN and HBRUSH convert to it for DeleteObject.
MOX_DECLARE_HANDLE(HWND);
MOX_DECLARE_HANDLE(HINSTANCE);
MOX_DECLARE_HANDLE(HMENU);
MOX_DECLARE_HANDLE(HRGN);
MOX_DECLARE_HANDLE(HDC);
MOX_DECLARE_HANDLE(HBRUSH);
MOX_DECLARE_HANDLE(HICON);
MOX_DECLARE_HANDLE(HMONITOR);
MOX_DECLARE_HANDLE(HDWP);
#undef MOX_DECLARE_HANDLE
using HMODULE = HINSTANCE;
using HCURSOR = HICON;

// The right and bottom edges are exclusive: left 10 and right 30 make a width of 20, and column 30
// lies outside.
struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};
using LPRECT = RECT*;
using LPCRECT = const RECT*;

struct POINT {
    LONG x;
    LONG y;
};
using LPPOINT = POINT*;

struct SIZE {
    LONG cx;
    LONG cy;
};

// Word and byte helpers.
#define LOWORD(l) (static_cast<WORD>(static_cast<DWORD_PTR>(l) & 0xffff))
#define HIWORD(l) (static_cast<WORD>((static_cast<DWORD_PTR>(l) >> 16) & 0xffff))
#define LOBYTE(w) (static_cast<BYTE>(static_cast<DWORD_PTR>(w) & 0xff))
#define HIBYTE(w) (static_cast<BYTE>((static_cast<DWORD_PTR>(w) >> 8) & 0xff))
// Both halves are cut to 16 bits before joining, so a negative low part cannot spill into the high
// one: MAKELONG(-1, 2) is 0x0002FFFF.
#define MAKELONG(a, b)                                                                 \
    (static_cast<LONG>(static_cast<DWORD>((static_cast<DWORD>(static_cast<WORD>(a))) | \
                                          (static_cast<DWORD>(static_cast<WORD>(b)) << 16))))
#define MAKEWPARAM(l, h) (static_cast<WPARAM>(static_cast<DWORD>(MAKELONG(l, h))))
// The step through DWORD zero-extends the value on 64-bit targets: MAKELPARAM(-1, -1) is
// 0xFFFFFFFF, not -1.
#define MAKELPARAM(l, h) (static_cast<LPARAM>(static_cast<DWORD>(MAKELONG(l, h))))
#define MAKELRESULT(l, h) (static_cast<LRESULT>(static_cast<DWORD>(MAKELONG(l, h))))
// Signed coordinates packed into an LPARAM (mouse messages).
#define GET_X_LPARAM(lp) (static_cast<int>(static_cast<short>(LOWORD(lp))))
// The cast to short restores the sign: a high word of 0xFFFB reads as -5, where HIWORD alone would
// give 65531. Coordinates are negative left of or above the origin.
#define GET_Y_LPARAM(lp) (static_cast<int>(static_cast<short>(HIWORD(lp))))
#define MAKEINTRESOURCEW(i) (reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(static_cast<WORD>(i))))
// True for values below 0x10000, which are ids made by MAKEINTRESOURCEW and must not be read as
// string pointers.
#define IS_INTRESOURCE(r) ((reinterpret_cast<ULONG_PTR>(r) >> 16) == 0)
#define MAKEINTATOM(i) (reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(static_cast<WORD>(i))))
