// Menus and their items.
#include <algorithm>

#include "platform/win32/MenuBar.h"
#include "platform/win32/MenuTracker.h"
#include "platform/win32/VirtualDesktop.h"
#include "platform/win32/WinBase.h"
#include "platform/win32/WinMenu.h"

using win32::Lock;
using win32::MenuItem;
using win32::MenuRecord;
using win32::VirtualDesktop;

namespace {

// The record is owned by mMenus: the pointer holds while the caller keeps the lock and nobody
// erases the menu.
MenuRecord* FindMenu(VirtualDesktop& d, HMENU menu) {
    auto it = d.mMenus.find(menu);
    if (it == d.mMenus.end()) {
        SetLastError(ERROR_INVALID_MENU_HANDLE);
        return nullptr;
    }
    return it->second.get();
}

// The item named by position or by command id (searching submenus, as Win32 does).
struct ItemRef {
    // Null means that nothing was found; index has a meaning only when this is set. It may be a
    // submenu of the menu searched, so changes must go through it.
    MenuRecord* menu = nullptr;
    size_t index = 0;
};

// A position refers to the given menu alone, while a command id is searched depth first in item
// order and the first match wins. The depth limit is needed because MakeItem accepts any existing
// menu as a submenu, even one that contains the new item. A null menu is allowed, so callers can
// pass the result of FindMenu unchecked.
ItemRef FindItem(VirtualDesktop& d, MenuRecord* menu, UINT item, UINT flags, int depth = 0) {
    if (!menu || depth > 32) {
        return {};
    }
    if (flags & MF_BYPOSITION) {
        if (item >= menu->mItems.size()) {
            return {};
        }
        return {menu, item};
    }
    for (size_t i = 0; i < menu->mItems.size(); ++i) {
        MenuItem const& it = menu->mItems[i];
        // An item that opens a submenu is not matched by its own id; it can be reached by position
        // alone.
        if (it.mSubMenu) {
            ItemRef inner =
                FindItem(d, win32::FindMenuQuiet(d, it.mSubMenu), item, flags, depth + 1);
            if (inner.menu) {
                return inner;
            }
        } else if (it.mId == item && !(it.mType & MF_SEPARATOR)) {
            return {menu, i};
        }
    }
    return {};
}

void DestroyMenuTree(VirtualDesktop& d, HMENU menu, int depth = 0) {
    auto it = d.mMenus.find(menu);
    if (it == d.mMenus.end() || depth > 32) {
        return;
    }
    // The handles are copied out first because erasing the menu destroys its item list.
    std::vector<HMENU> subs;
    for (MenuItem const& item : it->second->mItems) {
        if (item.mSubMenu) {
            subs.push_back(item.mSubMenu);
        }
    }
    // Erased before the recursion, so a menu that is reached twice, or that contains itself, is
    // simply not found the second time.
    d.mMenus.erase(it);
    for (HMENU s : subs) {
        DestroyMenuTree(d, s, depth + 1);
    }
}

// Splits the flags into type and state bits and drops the rest: MF_POPUP | MF_GRAYED gives type
// MF_POPUP and state MF_GRAYED. On failure `out` is partly filled, so callers build into a local
// item and discard it.
bool MakeItem(VirtualDesktop& d, UINT flags, UINT_PTR idNewItem, LPCWSTR newItem, MenuItem* out) {
    out->mType = flags & (MF_SEPARATOR | MF_POPUP | MF_OWNERDRAW | MF_BITMAP | MF_MENUBARBREAK |
                          MF_MENUBREAK | MF_RIGHTJUSTIFY);
    out->mState = flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_HILITE | MF_DEFAULT);
    if (flags & MF_POPUP) {
        HMENU sub = reinterpret_cast<HMENU>(idNewItem);
        // For a popup, idNewItem carries a menu handle, which must already exist.
        if (!d.mMenus.count(sub)) {
            SetLastError(ERROR_INVALID_MENU_HANDLE);
            return false;
        }
        out->mSubMenu = sub;
        out->mId = static_cast<UINT>(idNewItem);
    } else {
        // Command ids are 32 bits: negative ids round-trip as their 32-bit pattern.
        out->mId = static_cast<UINT>(idNewItem);
    }
    // For owner-drawn and bitmap items newItem is not a string, so it must not be read as one.
    if (!(flags & (MF_SEPARATOR | MF_OWNERDRAW | MF_BITMAP)) && newItem) {
        out->mText = newItem;
    }
    return true;
}

}  // namespace

// The new menu is empty and belongs to no window until SetMenu or an item refers to it.
HMENU WINAPI CreateMenu() {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    HMENU menu = static_cast<HMENU>(d.NewHandleValue());
    d.mMenus.emplace(menu, std::make_unique<MenuRecord>(menu, /*popup=*/false));
    return menu;
}

HMENU WINAPI CreatePopupMenu() {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    HMENU menu = static_cast<HMENU>(d.NewHandleValue());
    d.mMenus.emplace(menu, std::make_unique<MenuRecord>(menu, /*popup=*/true));
    return menu;
}

// Destroys the submenus as well, then clears the handle from the windows that used this menu, so
// that they do not keep a dead one.
BOOL WINAPI DestroyMenu(HMENU menu) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    if (!FindMenu(d, menu)) {
        return FALSE;
    }
    DestroyMenuTree(d, menu);
    for (auto& [hwnd, w] : d.mWindows) {
        if (w->mMenu == menu) {
            w->mMenu = nullptr;
        }
        if (w->mWindowMenu == menu) {
            w->mWindowMenu = nullptr;
        }
    }
    return TRUE;
}

BOOL WINAPI IsMenu(HMENU menu) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    return d.mMenus.count(menu) ? TRUE : FALSE;
}

BOOL WINAPI InsertMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR idNewItem,
                        LPCWSTR newItem) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    MenuRecord* m = FindMenu(d, menu);
    if (!m) {
        return FALSE;
    }
    MenuItem item;
    // Built before the position is looked up, so a failure leaves the menu unchanged.
    if (!MakeItem(d, flags, idNewItem, newItem, &item)) {
        return FALSE;
    }
    MenuRecord* target = m;
    size_t index = m->mItems.size();
    if (flags & MF_BYPOSITION) {
        // In a menu of three items, position 1 inserts before the second item, and 0xFFFFFFFF is
        // cut to 3, the end.
        index = std::min<size_t>(position, m->mItems.size());  // -1 and past the end append
    } else {
        ItemRef ref = FindItem(d, m, position, MF_BYCOMMAND);
        if (!ref.menu) {
            SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
            return FALSE;
        }
        // The item with that id may sit in a submenu; the new one is then inserted in front of it
        // there, not in the menu passed in.
        target = ref.menu;
        index = ref.index;
    }
    target->mItems.insert(target->mItems.begin() + static_cast<std::ptrdiff_t>(index), item);
    return TRUE;
}

// Passes the largest position, which InsertMenuW cuts to the item count.
BOOL WINAPI AppendMenuW(HMENU menu, UINT flags, UINT_PTR idNewItem, LPCWSTR newItem) {
    return InsertMenuW(menu, static_cast<UINT>(-1), (flags & ~MF_BYCOMMAND) | MF_BYPOSITION,
                       idNewItem, newItem);
}

// Replaces the whole item, so state that is not in `flags`, such as an earlier check mark, is
// lost.
BOOL WINAPI ModifyMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR idNewItem,
                        LPCWSTR newItem) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    ItemRef ref = FindItem(d, FindMenu(d, menu), position, flags);
    if (!ref.menu) {
        return FALSE;
    }
    MenuItem item;
    // Must succeed before the old submenu is destroyed, so that a bad popup handle leaves the old
    // item intact.
    if (!MakeItem(d, flags & ~MF_BYPOSITION, idNewItem, newItem, &item)) {
        return FALSE;
    }
    MenuItem& old = ref.menu->mItems[ref.index];
    // The old submenu goes with its item, unless the new item refers to the same one.
    if (old.mSubMenu && old.mSubMenu != item.mSubMenu) {
        DestroyMenuTree(d, old.mSubMenu);
    }
    old = item;
    return TRUE;
}

namespace {

// Shared by DeleteMenu and RemoveMenu, which differ just in what happens to the submenu.
BOOL RemoveItem(HMENU menu, UINT position, UINT flags, bool destroySubMenu) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    ItemRef ref = FindItem(d, FindMenu(d, menu), position, flags);
    if (!ref.menu) {
        return FALSE;
    }
    // Read before the erase, after which the item no longer exists.
    HMENU sub = ref.menu->mItems[ref.index].mSubMenu;
    ref.menu->mItems.erase(ref.menu->mItems.begin() + static_cast<std::ptrdiff_t>(ref.index));
    if (destroySubMenu && sub) {
        DestroyMenuTree(d, sub);
    }
    return TRUE;
}

}  // namespace

BOOL WINAPI DeleteMenu(HMENU menu, UINT position, UINT flags) {
    return RemoveItem(menu, position, flags, true);
}

// The submenu stays in mMenus with a valid handle; the caller can attach it elsewhere or has to
// destroy it.
BOOL WINAPI RemoveMenu(HMENU menu, UINT position, UINT flags) {
    return RemoveItem(menu, position, flags, false);
}

// Failure is -1 because 0 is the count of an empty menu.
int WINAPI GetMenuItemCount(HMENU menu) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    MenuRecord* m = FindMenu(d, menu);
    return m ? static_cast<int>(m->mItems.size()) : -1;
}

// Gives -1 for an item that opens a submenu as well as for a bad menu or position. The sign is
// tested before the cast, which would turn a negative position into a huge one.
UINT WINAPI GetMenuItemID(HMENU menu, int position) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    MenuRecord* m = FindMenu(d, menu);
    if (!m || position < 0 || static_cast<size_t>(position) >= m->mItems.size()) {
        return static_cast<UINT>(-1);
    }
    MenuItem const& item = m->mItems[static_cast<size_t>(position)];
    return item.mSubMenu ? static_cast<UINT>(-1) : item.mId;
}

// Null covers an unknown menu, a bad position and an item without a submenu.
HMENU WINAPI GetSubMenu(HMENU menu, int position) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    MenuRecord* m = FindMenu(d, menu);
    if (!m || position < 0 || static_cast<size_t>(position) >= m->mItems.size()) {
        return nullptr;
    }
    return m->mItems[static_cast<size_t>(position)].mSubMenu;
}

int WINAPI GetMenuStringW(HMENU menu, UINT item, LPWSTR buffer, int maxCount, UINT flags) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    ItemRef ref = FindItem(d, FindMenu(d, menu), item, flags);
    if (!ref.menu) {
        return 0;
    }
    std::u16string const& text = ref.menu->mItems[ref.index].mText;
    // Without room to write, the full length is returned, so callers can size a buffer; they must
    // add one for the terminator.
    if (!buffer || maxCount <= 0) {
        return static_cast<int>(text.size());
    }
    // One place is kept for the terminator: "Restore" with maxCount 5 is cut to "Rest", and the
    // result is 4.
    int n = std::min<int>(static_cast<int>(text.size()), maxCount - 1);
    std::copy_n(text.data(), n, buffer);
    buffer[n] = 0;
    return n;
}

// `check` carries both the way to find the item and its new state. Returns the old check bit, or
// -1 when there is no such item.
DWORD WINAPI CheckMenuItem(HMENU menu, UINT item, UINT check) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    ItemRef ref = FindItem(d, FindMenu(d, menu), item, check);
    if (!ref.menu) {
        return static_cast<DWORD>(-1);
    }
    MenuItem& it = ref.menu->mItems[ref.index];
    DWORD previous = it.mState & MF_CHECKED;
    // Replaces the check bit and keeps the others, such as MF_GRAYED.
    it.mState = (it.mState & ~MF_CHECKED) | (check & MF_CHECKED);
    return previous;
}

// Returns the old grey and disabled bits, so an item that was enabled gives 0 and a missing one
// -1. Enabling an item that had just MF_GRAYED returns 1 and clears both bits.
BOOL WINAPI EnableMenuItem(HMENU menu, UINT item, UINT enable) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    ItemRef ref = FindItem(d, FindMenu(d, menu), item, enable);
    if (!ref.menu) {
        return -1;
    }
    MenuItem& it = ref.menu->mItems[ref.index];
    BOOL previous = static_cast<BOOL>(it.mState & (MF_GRAYED | MF_DISABLED));
    it.mState = (it.mState & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
    return previous;
}

UINT WINAPI GetMenuState(HMENU menu, UINT item, UINT flags) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    ItemRef ref = FindItem(d, FindMenu(d, menu), item, flags);
    if (!ref.menu) {
        return static_cast<UINT>(-1);
    }
    MenuItem const& it = ref.menu->mItems[ref.index];
    UINT state = (it.mType | it.mState) & 0xFFFF;
    if (it.mSubMenu) {
        MenuRecord* sub = win32::FindMenuQuiet(d, it.mSubMenu);
        UINT count = sub ? static_cast<UINT>(sub->mItems.size()) : 0;
        // The item count goes above the low byte, so just the low eight flag bits fit beside it: a
        // popup item (0x10) with three entries gives 0x310.
        return (count << 8) | (state & 0xFF);
    }
    return state;
}

// A child window has no menu bar, so its mMenu is not handed out as one.
HMENU WINAPI GetMenu(HWND hwnd) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    win32::WindowRecord* w = win32::FindWindowOrFail(d, hwnd);
    return w && !(w->mStyle & WS_CHILD) ? w->mMenu : nullptr;
}

HMENU WINAPI GetSystemMenu(HWND hwnd, BOOL revert) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    win32::WindowRecord* w = win32::FindWindowOrFail(d, hwnd);
    if (!w) {
        return nullptr;
    }
    // Drops the window's own copy, with any changes made to it, and returns null; the next call
    // without revert builds the default commands again.
    if (revert) {
        if (w->mWindowMenu) {
            d.mMenus.erase(w->mWindowMenu);
            w->mWindowMenu = nullptr;
        }
        return nullptr;
    }
    if (!(w->mStyle & WS_SYSMENU)) {
        return nullptr;
    }
    // Built on first use and kept on the window, so changes made by the application last until a
    // revert.
    if (!w->mWindowMenu) {
        HMENU menu = static_cast<HMENU>(d.NewHandleValue());
        auto record = std::make_unique<MenuRecord>(menu, /*popup=*/true);
        struct Command {
            WPARAM id;
            char16_t const* text;
        };
        for (Command const c : {Command{SC_RESTORE, u"&Restore"}, Command{SC_MOVE, u"&Move"},
                                Command{SC_SIZE, u"&Size"}, Command{SC_MINIMIZE, u"Mi&nimize"},
                                Command{SC_MAXIMIZE, u"Ma&ximize"}, Command{0, nullptr},
                                Command{SC_CLOSE, u"&Close\tAlt+F4"}}) {
            // The entry with null text becomes the separator above Close; its id is not copied.
            MenuItem item;
            if (c.text) {
                item.mId = static_cast<UINT>(c.id);
                item.mText = c.text;
            } else {
                item.mType = MF_SEPARATOR;
            }
            record->mItems.push_back(item);
        }
        // Registered like any other menu, so the item functions accept its handle.
        d.mMenus.emplace(menu, std::move(record));
        w->mWindowMenu = menu;
    }
    return w->mWindowMenu;
}

// The lock's scope ends before SetWindowPos. The previous menu is not destroyed and stays with the
// caller; null removes the menu from the window.
BOOL WINAPI SetMenu(HWND hwnd, HMENU menu) {
    {
        VirtualDesktop& d = VirtualDesktop::Instance();
        Lock lock = d.Acquire();
        win32::WindowRecord* w = win32::FindWindowOrFail(d, hwnd);
        if (!w || (w->mStyle & WS_CHILD)) {
            return FALSE;
        }
        if (menu && !FindMenu(d, menu)) {
            return FALSE;
        }
        w->mMenu = menu;
    }
    // The menu bar is part of the frame: the client area changes.
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    return TRUE;
}

// Draws nothing and reports just whether the window exists.
BOOL WINAPI DrawMenuBar(HWND hwnd) {
    return IsWindow(hwnd);
}

// Tries the window's menu bar first, then the popup on display, whose item rectangles are in
// mMenuItemRects. A menu that is neither gives FALSE.
BOOL WINAPI GetMenuItemRect(HWND hwnd, HMENU menu, UINT item, LPRECT rect) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    if (hwnd && win32::MenuBar::ItemRect(d, hwnd, menu, item, rect)) {
        return TRUE;
    }
    if (!rect || menu != d.mMenuShown || item >= d.mMenuItemRects.size()) {
        return FALSE;
    }
    *rect = d.mMenuItemRects[item];
    return TRUE;
}

// The unnamed integer and rectangle are ignored, as are the extra parameters of TrackPopupMenuEx,
// so both calls act alike.
BOOL WINAPI TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND hwnd, const RECT*) {
    return win32::MenuTracker::Track(menu, flags, x, y, hwnd);
}

BOOL WINAPI TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND hwnd, LPTPMPARAMS) {
    return win32::MenuTracker::Track(menu, flags, x, y, hwnd);
}

BOOL WINAPI EndMenu() {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    // With no menu open the flag must stay clear, or the request would be left standing for a
    // later menu.
    if (d.mMenuDepth == 0) {
        return FALSE;
    }
    d.mEndMenu = true;
    return TRUE;
}
