/*
 * Keeps the table of points where Wine departs from documented Win32 behaviour, and decides what a
 * contract check that meets one of them does. A check hands its result to FailsDocumentedCheck:
 * outside Wine a false result is a failure, while under Wine it never fails and the matching table
 * entry is printed and recorded instead. Whether Wine is present is found by probing ntdll once
 * and keeping the answer for the rest of the process.
 */
#include "tests/win32/KnownWineDifferences.h"

#include <cstdio>

#include "tests/win32/Win32Api.h"

std::vector<KnownWineDifference> const& KnownWineDifferences() {
    static const std::vector<KnownWineDifference> kList = {
        {WineDifference::RegionOnShownWindow, "region on a shown window",
         "A non-rectangular region set with SetWindowRgn on a window that is already shown is not "
         "used by WindowFromPoint until the window is hidden and shown again; Windows uses the "
         "region at once."},
        {WineDifference::ActivateAppThreadId, "WM_ACTIVATEAPP thread id",
         "WM_ACTIVATEAPP sent because a window of another thread is activated or deactivated "
         "carries 0 in lParam; Windows documents lParam as that other thread's identifier."},
        {WineDifference::ActivationRaisesLoneWindow, "activation raises the window",
         "Activating a window that overlaps no other window leaves it where it is in the z-order; "
         "Windows brings the activated window to the top of the z-order."},
        {WineDifference::PostQueueLimit, "posted-message quota",
         "A thread's queue takes more than 10 000 posted messages; Windows refuses the 10 001st "
         "with ERROR_NOT_ENOUGH_QUOTA."},
        {WineDifference::MinimisedPosition, "minimised position",
         "A minimised top-level window is not moved to (-32000, -32000); Windows hides minimised "
         "windows there."},
        {WineDifference::SystemRegionOfTopLevel, "system region under other windows",
         "GetRandomRgn(SYSRGN) of a top-level window is its whole rectangle even where another "
         "top-level window covers it; Windows documents it as the visible area of the window, "
         "which leaves out what opaque windows above cover."},
        {WineDifference::InvalidHandleError, "error code for a destroyed window",
         "DestroyWindow of a window that no longer exists sets ERROR_ACCESS_DENIED; Windows sets "
         "ERROR_INVALID_WINDOW_HANDLE, as every user32 call does for a handle that names no "
         "window."},
        {WineDifference::MenuIdsMinusOneAndTwo, "menu items with ids -1 and -2",
         "A click on a popup menu item whose id is -1 or -2 neither ends TrackPopupMenu nor "
         "returns the id (the menu loop uses those two values for itself); Windows returns "
         "whatever id the chosen item has."},
        {WineDifference::LeaveWhenNotOver, "leave tracking of a window the pointer is not over",
         "TrackMouseEvent(TME_LEAVE) for a window the pointer is not over never posts "
         "WM_MOUSELEAVE; Windows documents that the leave notification is then generated at "
         "once."},
    };
    return kList;
}

bool RunningUnderWine() {
#ifdef MOX_REAL_WIN32
    // Wine's ntdll exports wine_get_version and the one in Windows does not, so the presence of
    // the export decides. GetModuleHandleW adds no reference, so there is nothing to release.
    static const bool kWine = [] {
        HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
        return ntdll && GetProcAddress(ntdll, "wine_get_version") != nullptr;
    }();
    return kWine;
#else
    // Without MOX_REAL_WIN32 no check is excused: the documented behaviour is required in full.
    return false;
#endif
}

// Returns true when the caller has to report a failure. Under Wine the result is false whatever
// `holds` says, so a difference that has disappeared shows only in the printed line.
bool FailsDocumentedCheck(WineDifference difference, bool holds) {
    if (!RunningUnderWine()) {
        return !holds;
    }
    // An id without an entry in the table prints and records nothing and still returns false, so a
    // new WineDifference value needs its entry above.
    for (KnownWineDifference const& known : KnownWineDifferences()) {
        if (known.id == difference) {
            std::printf("[ KNOWN    ] %s: %s\n", known.name,
                        holds ? "holds under this Wine (no difference seen)" : "Wine differs");
            ::testing::Test::RecordProperty("known_wine_difference", known.name);
        }
    }
    return false;
}
