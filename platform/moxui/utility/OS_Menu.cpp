/*
 * Wraps a Win32 popup menu and runs it as a blocking call that returns the chosen command id. The
 * two show functions convert node coordinates to screen coordinates, find an owner window through
 * the node's ancestors and hand both to Track. Ids pass through ToItemID on the way in and
 * FromItemID on the way out, so negative ids survive the trip.
 */
#include "platform/moxui/utility/OS_Menu.h"

#include "platform/moxui/manager/OS_NodeManager.h"
#include "platform/moxui/windows/OS_Window.h"
#include "platform/win32/Windows.h"

namespace moxui::ui {

namespace {
// Going through UINT avoids sign extension to 64 bits: -1 is stored as 0xFFFFFFFF, and FromItemID
// turns that back into -1.
UINT_PTR ToItemID(long id) {
    return static_cast<UINT_PTR>(static_cast<UINT>(static_cast<int>(id)));
}
long FromItemID(UINT id) {
    return static_cast<long>(static_cast<int>(id));
}

HWND OwnerWindow(UI_Node const& node) {
    for (UI_Node const* n = &node; n != nullptr; n = n->UI_GetParentNode()) {
        if (auto const* w = dynamic_cast<OS_Window const*>(n); w && w->HasPlatformWindow()) {
            return w->GetPlatformWindow(false);
        }
    }
    // A menu needs an owner window even when the node sits in no native one, so the manager's
    // timer window stands in.
    auto* manager = dynamic_cast<OS_NodeManager*>(UI_NodeManager::Get());
    return manager ? manager->GetTimerWindow() : nullptr;
}

long Track(OS_Menu& menu, HWND owner, POINT at, UINT align, RECT const* exclude) {
    if (menu.GetItemCount() <= 0) {
        return 0;
    }
    // TPM_RETURNCMD makes the call return the chosen id instead of a success flag, and
    // TPM_NONOTIFY keeps the owner from being sent menu messages. Because 0 also means dismissed,
    // a command with id 0 cannot be told apart from no choice.
    UINT const flags = TPM_RETURNCMD | TPM_LEFTBUTTON | TPM_NONOTIFY | align;
    BOOL result = 0;
    if (exclude != nullptr) {
        TPMPARAMS params{};
        params.cbSize = sizeof(params);
        params.rcExclude = *exclude;
        result = TrackPopupMenuEx(menu.GetHMENU(), flags, at.x, at.y, owner, &params);
    } else {
        result = TrackPopupMenu(menu.GetHMENU(), flags, at.x, at.y, 0, owner, nullptr);
    }
    return FromItemID(static_cast<UINT>(result));
}
}  // namespace

OS_Menu::OS_Menu() : mMenu(CreatePopupMenu()) {}

OS_Menu::~OS_Menu() {
    if (mMenu != nullptr) {
        DestroyMenu(mMenu);
    }
}

void OS_Menu::AppendItem(moxcore::UTF16String const& text, long commandID, bool enabled,
                         bool checked) {
    UINT flags = MF_STRING;
    flags |= enabled ? MF_ENABLED : MF_GRAYED;
    flags |= checked ? MF_CHECKED : MF_UNCHECKED;
    AppendMenuW(mMenu, flags, ToItemID(commandID), text.c_str());
}

void OS_Menu::AppendSeparator() {
    AppendMenuW(mMenu, MF_SEPARATOR, 0, nullptr);
}

long OS_Menu::GetItemCount() const {
    return GetMenuItemCount(mMenu);
}

long OS_Menu::GetItemID(long position) const {
    return FromItemID(GetMenuItemID(mMenu, static_cast<int>(position)));
}

bool OS_Menu::IsItemEnabled(long position) const {
    UINT const state = GetMenuState(mMenu, static_cast<UINT>(position), MF_BYPOSITION);
    // GetMenuState reports a position that does not exist as -1, which has all bits set and must
    // be ruled out before the flags are tested.
    return state != static_cast<UINT>(-1) && (state & (MF_GRAYED | MF_DISABLED)) == 0;
}

std::unique_ptr<OS_Menu> CreateOSMenu() {
    return std::make_unique<OS_Menu>();
}

long UI_DoPopupMenu(UI_Node const& node, OS_Menu& menu, moxcore::RectT<long> const& rect,
                    bool below) {
    moxcore::RectT<long> const g = node.UI_LocalToGlobal(rect);
    RECT const exclude{static_cast<LONG>(g.left), static_cast<LONG>(g.top),
                       static_cast<LONG>(g.GetRight()), static_cast<LONG>(g.GetBottom())};
    // For a rectangle at (10, 20) sized 80 by 22, the menu opens at (10, 42) when below, else at
    // (90, 20). The rectangle is also passed as the area to keep clear if the menu has to be
    // shifted to fit the screen.
    POINT const at =
        below ? POINT{exclude.left, exclude.bottom} : POINT{exclude.right, exclude.top};
    return Track(menu, OwnerWindow(node), at, below ? TPM_VERTICAL : TPM_HORIZONTAL, &exclude);
}

long UI_DoContextMenu(UI_Node const& node, OS_Menu& menu, moxcore::PointT<long> const& point) {
    moxcore::PointT<long> const g = node.UI_LocalToGlobal(point);
    return Track(menu, OwnerWindow(node), POINT{static_cast<LONG>(g.x), static_cast<LONG>(g.y)},
                 TPM_LEFTALIGN | TPM_TOPALIGN, nullptr);
}

}  // namespace moxui::ui
