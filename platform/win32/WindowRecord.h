#pragma once

// What the desktop knows of one window. Rectangles are kept in the parent's client coordinates
// (screen coordinates for top-level windows), as Win32 reports them to SetWindowPos.
#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/win32/BackingImage.h"
#include "platform/win32/Region.h"
#include "platform/win32/WinUser.h"
#include "platform/win32/WindowClassRecord.h"

namespace win32 {

class WindowRecord {
public:
    WindowRecord(HWND handle, std::shared_ptr<WindowClassRecord> cls);
    ~WindowRecord();
    WindowRecord(WindowRecord const&) = delete;
    WindowRecord& operator=(WindowRecord const&) = delete;

    bool IsChild() const { return (mStyle & WS_CHILD) != 0; }
    bool HasStyle(DWORD s) const { return (mStyle & s) == s; }
    bool HasExStyle(DWORD s) const { return (mExStyle & s) == s; }
    LONG ClientWidth() const { return mClientRect.right - mClientRect.left; }
    LONG ClientHeight() const { return mClientRect.bottom - mClientRect.top; }

    // The backing image: an ARGB32 surface the size of the client area, kept between paints and
    // carried over (top-left aligned) when the client area changes size. Never null once created.
    cairo_surface_t* Surface();
    void ResizeSurface();
    // The children's handles in z-order: for walks that send messages, after which records
    // are looked up again.
    std::vector<HWND> ChildHandles() const;
    // Removes `w` from a z-order list.
    static void Unlink(std::vector<WindowRecord*>& list, WindowRecord const* w);

    HWND mHandle;
    std::shared_ptr<WindowClassRecord> mClass;
    WNDPROC mProc = nullptr;
    std::u16string mTitle;
    DWORD mStyle = 0;
    DWORD mExStyle = 0;
    HWND mParent = nullptr;  // the desktop for top-level windows
    HWND mOwner = nullptr;
    UINT_PTR mId = 0;
    HMENU mMenu = nullptr;        // menu bar of a top-level window
    HMENU mWindowMenu = nullptr;  // its window menu, once asked for (GetSystemMenu)
    HINSTANCE mInstance = nullptr;
    RECT mWindowRect{0, 0, 0, 0};
    RECT mClientRect{0, 0, 0, 0};
    // Z-order, top first. The desktop owns the records and unlinks a record from its list
    // before freeing it, so walks need no handle lookups.
    std::vector<WindowRecord*> mChildren;
    DWORD mThreadId = 0;
    bool mForeign = false;      // belongs to another application
    bool mMessageOnly = false;  // HWND_MESSAGE window: never shown
    bool mDesktop = false;
    bool mDestroying = false;
    bool mCreated = false;  // WM_NCCREATE has been answered
    // By name ("#" and the atom's value for an atom); looked up by a view of the name, so that a
    // look-up copies nothing.
    std::map<std::u16string, HANDLE, std::less<>> mProps;
    LONG_PTR mUserData = 0;
    std::vector<unsigned char> mExtra;

    std::unique_ptr<Region> mWindowRegion;  // window coordinates; owned by the window
    HRGN mWindowRegionHandle = nullptr;
    bool mLayeredSet = false;
    BYTE mAlpha = 255;
    COLORREF mColorKey = 0;
    DWORD mLayeredFlags = 0;

    // Placement (parent or workspace coordinates as Win32 reports them).
    RECT mNormalRect{0, 0, 0, 0};
    POINT mMinPosition{-1, -1};
    POINT mMaxPosition{-1, -1};
    bool mRestoreToMaximized = false;

    // Painting, in client coordinates.
    Region mUpdateRegion;
    bool mErasePending = false;
    bool mInternalPaint = false;
    // Set on this window and its ancestors when one of them may have a paint pending; cleared
    // only on trees found to have none.
    bool mPaintInTree = false;
    // Where the search for a window to paint resumes in mChildren: the children before this
    // index had no mark when it last passed them. It holds while the tree's lists are as they
    // were then (mPaintScanVersion) and is set back to 0 when a child gains a mark.
    std::size_t mPaintScanFrom = 0;
    std::uint64_t mPaintScanVersion = 0;
    bool mNCActive = false;

private:
    BackingImage mBacking;
};

}  // namespace win32
