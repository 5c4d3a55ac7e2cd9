#pragma once

// A menu and its items.
#include <string>
#include <vector>

#include "platform/win32/WinMenu.h"

namespace win32 {

struct MenuItem {
    UINT mType = MF_STRING;  // MF_STRING, MF_SEPARATOR, MF_POPUP, MF_OWNERDRAW, MF_BITMAP ...
    UINT mState = 0;         // MF_CHECKED, MF_GRAYED, MF_DISABLED, MF_HILITE, MF_DEFAULT
    UINT mId = 0;            // command ids are 32 bits, as in Win32
    HMENU mSubMenu = nullptr;
    std::u16string mText;

    bool IsSelectable() const {
        return !(mType & MF_SEPARATOR) && !(mState & (MF_GRAYED | MF_DISABLED)) && !mSubMenu;
    }
};

class MenuRecord {
public:
    MenuRecord(HMENU handle, bool popup) : mHandle(handle), mPopup(popup) {}

    HMENU mHandle;
    bool mPopup;
    std::vector<MenuItem> mItems;
};

}  // namespace win32
