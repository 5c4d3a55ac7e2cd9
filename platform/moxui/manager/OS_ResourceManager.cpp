/*
 * Maps the toolkit's cursor numbers to stock Win32 cursors and shows them.
 */
#include "platform/moxui/manager/OS_ResourceManager.h"

#include "platform/win32/Windows.h"

namespace moxui::ui {

HCURSOR OS_ResourceManager::GetCursorHandle(long cursorID) {
    LPCWSTR name = IDC_ARROW;
    switch (cursorID) {
        case kCursorText:
            name = IDC_IBEAM;
            break;
        case kCursorWait:
            name = IDC_WAIT;
            break;
        case kCursorSplitterH:
            name = IDC_SIZEWE;
            break;
        case kCursorSplitterV:
            name = IDC_SIZENS;
            break;
        case kCursorSplitterAll:
            name = IDC_SIZEALL;
            break;
        case kCursorDragTab:
            name = IDC_HAND;
            break;
        case kCursorDragFrame:
            name = IDC_SIZEALL;
            break;
        // kCursorArrow and unknown numbers keep the arrow chosen at the top.
        default:
            break;
    }
    // A null instance selects a shared system cursor, which callers must not destroy.
    return LoadCursorW(nullptr, name);
}

void OS_ResourceManager::SetCursor(long cursorID) const {
    // The number is recorded as given, even when it falls back to the arrow.
    mLastCursorID = cursorID;
    ::SetCursor(GetCursorHandle(cursorID));
}

}  // namespace moxui::ui
