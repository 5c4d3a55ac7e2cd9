/*
 * Computes, paints and runs a window's menu bar on the shared virtual desktop. TrackMouse and
 * TrackKeyboard turn a press or key into a starting position and hand it to Track, a modal loop
 * that alternates between the bar's own input and the open drop-down until something is chosen or
 * the user leaves. The loop works on a BarState copied by ReadBar under the lock, because the
 * messages it sends let the application run and change its menus. The highlight goes the other
 * way: SetHot stores it in the desktop and Draw reads it there. NoteKeyDown must see the key downs
 * before IsMenuKeyRelease can judge an Alt release.
 */
#include "platform/win32/MenuBar.h"

#include <algorithm>
#include <cwctype>

#include "platform/win32/MenuFont.h"
#include "platform/win32/MenuTracker.h"
#include "platform/win32/MessagePump.h"
#include "platform/win32/ModalLoop.h"
#include "platform/win32/Utf8.h"
#include "platform/win32/WinGdi.h"
#include "platform/win32/WinMonitor.h"

namespace win32 {

namespace {

// Space on each side of a label. ItemRects adds it twice to the width and Draw starts the text one
// padding in, so both must use the same value for the text to stay centred.
constexpr LONG kItemPadding = 8;

// The label as shown, and its mnemonic (the character after a single "&").
std::u16string Label(std::u16string const& text, WCHAR* mnemonic) {
    // "&File" gives "File" with mnemonic F, and "A&&B" gives "A&B" with none. A lone "&" at the
    // very end is kept as text. The first mnemonic wins, and only if the caller set *mnemonic to 0
    // beforehand.
    std::u16string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size()) {
            ++i;
            if (text[i] != u'&' && mnemonic != nullptr && *mnemonic == 0) {
                *mnemonic = text[i];
            }
        }
        out += text[i];
    }
    return out;
}

void SetColor(cairo_t* cr, COLORREF c) {
    cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
}

// On Win32 the menu value of a child window is its control id, so a WS_CHILD window never has a
// bar. The result points into the desktop's records, so look it up again after the lock has been
// released.
MenuRecord* BarMenu(VirtualDesktop& d, WindowRecord const& w) {
    if (!w.mMenu || (w.mStyle & WS_CHILD)) {
        return nullptr;
    }
    return FindMenuQuiet(d, w.mMenu);
}

// The bar's items as the loop needs them, read under the lock. A window with WS_SYSMENU has
// its window menu in the keyboard's round as well, as one more position after the last item
// (so Left from the first item reaches it, and Left again the last item).
struct BarState {
    HMENU menu = nullptr;
    std::vector<MenuItem> items;
    // Runs parallel to items, with the same index in both; the window menu's rectangle is kept
    // apart in windowMenuRect.
    std::vector<RECT> rects;
    HMENU windowMenu = nullptr;
    RECT windowMenuRect{0, 0, 0, 0};  // the caption's left corner, where the window menu drops

    // With three items the window menu is position 3 and Positions() is 4. Without a window menu
    // this is -1, which matches no position from 0 up, so callers check the range before using
    // IsWindowMenu or At.
    int WindowMenuPosition() const { return windowMenu ? static_cast<int>(items.size()) : -1; }
    int Positions() const { return static_cast<int>(items.size()) + (windowMenu ? 1 : 0); }
    bool IsWindowMenu(int position) const { return position == WindowMenuPosition(); }
    // The item at a position; the window menu as a drop-down item of its own.
    MenuItem At(int position) const {
        if (IsWindowMenu(position)) {
            MenuItem item;
            item.mType = MF_POPUP;
            item.mSubMenu = windowMenu;
            return item;
        }
        return items[static_cast<size_t>(position)];
    }
    RECT RectAt(int position) const {
        return IsWindowMenu(position) ? windowMenuRect : rects[static_cast<size_t>(position)];
    }
};

// The window menu's commands as the window's state allows them.
void UpdateWindowMenu(WindowRecord const& w, MenuRecord& menu) {
    // Works from the style bits alone and writes into the shared menu record, so the drop-down
    // opened later shows the result. A maximized window, for example, gets Restore enabled and
    // Move, Size and Maximize grayed.
    bool const minimized = (w.mStyle & WS_MINIMIZE) != 0;
    bool const maximized = (w.mStyle & WS_MAXIMIZE) != 0;
    bool const normal = !minimized && !maximized;
    for (MenuItem& item : menu.mItems) {
        bool enabled = true;
        switch (item.mId) {
            case SC_RESTORE:
                enabled = !normal;
                break;
            case SC_MOVE:
                enabled = !maximized;
                break;
            case SC_SIZE:
                enabled = normal && (w.mStyle & WS_THICKFRAME);
                break;
            case SC_MINIMIZE:
                enabled = !minimized && (w.mStyle & WS_MINIMIZEBOX);
                break;
            case SC_MAXIMIZE:
                enabled = !maximized && (w.mStyle & WS_MAXIMIZEBOX);
                break;
            default:
                break;
        }
        item.mState = enabled ? item.mState & ~(MF_GRAYED | MF_DISABLED) : item.mState | MF_GRAYED;
    }
}

bool ReadBar(HWND hwnd, BarState* state) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    WindowRecord* w = d.Window(hwnd);
    MenuRecord* m = w ? BarMenu(d, *w) : nullptr;
    if (!m) {
        return false;
    }
    // Copies, not references: Track keeps using them long after the lock is gone.
    state->menu = m->mHandle;
    state->items = m->mItems;
    state->rects = MenuBar::ItemRects(d, *w);
    state->windowMenu = nullptr;
    if (w->mStyle & WS_SYSMENU) {
        // GetSystemMenu is called without the lock. The window can vanish or lose its menu
        // meanwhile, so the old pointers are dropped and both are looked up again. A false return
        // from here leaves state partly filled, and callers must not use it.
        lock.unlock();
        HMENU const windowMenu = GetSystemMenu(hwnd, FALSE);
        lock.lock();
        w = d.Window(hwnd);
        MenuRecord* wm = w ? FindMenuQuiet(d, windowMenu) : nullptr;
        if (!w || !BarMenu(d, *w)) {
            return false;
        }
        if (wm) {
            UpdateWindowMenu(*w, *wm);
            state->windowMenu = windowMenu;
            RECT const client = d.ScreenClientRect(*w);
            // The bar lies directly above the client area and the caption above the bar. With
            // client.top 100, a menu height of 20 and a caption of 22, barTop is 80 and the square
            // spans 58 to 80; its bottom edge is where the window menu drops.
            LONG const barTop = client.top - d.Metric(SM_CYMENU);
            LONG const caption = d.Metric(SM_CYCAPTION);
            state->windowMenuRect =
                RECT{client.left, barTop - caption, client.left + caption, barTop};
        }
    }
    return true;
}

// PtInRect leaves out the right and bottom edges, so a point on the border of two items belongs to
// the right one. The window menu is not searched: it can be reached from the keyboard but not hit
// here.
int ItemAtPoint(BarState const& bar, POINT pt) {
    for (size_t i = 0; i < bar.rects.size(); ++i) {
        if (PtInRect(&bar.rects[i], pt)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool Usable(MenuItem const& item) {
    return !(item.mType & MF_SEPARATOR) && !(item.mState & (MF_GRAYED | MF_DISABLED));
}

// The next usable position from `from` in direction `step`, wrapping; `from` when there is none.
int Step(BarState const& bar, int from, int step) {
    int const count = bar.Positions();
    int next = from;
    for (int n = 0; n < count; ++n) {
        // Adding count keeps the value from going negative when stepping left. With 4 positions,
        // Left from 0 gives (0 - 1 + 4) % 4 = 3. A start of -1 with step 1 gives 0, which is how
        // TrackKeyboard finds the first usable item.
        next = (next + step + count) % count;
        if (Usable(bar.At(next))) {
            return next;
        }
    }
    return from;
}

void SetHot(HWND hwnd, int item) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    {
        // The inner block releases the lock before RedrawWindow is called. An item of -1 clears
        // the highlight, since Draw compares it with indexes from 0 up.
        Lock lock = d.Acquire();
        d.mMenuBarWindow = item >= 0 ? hwnd : nullptr;
        d.mMenuBarHot = item;
    }
    // The bar is part of the frame: the frame is drawn by the compositor from this state.
    RedrawWindow(hwnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

}  // namespace

// Takes no lock itself; ReadBar calls it with the lock held. There is one rectangle per menu item,
// in menu order, and nothing wraps or is cut at the client's right edge.
std::vector<RECT> MenuBar::ItemRects(VirtualDesktop& d, WindowRecord const& w) {
    std::vector<RECT> rects;
    MenuRecord* m = BarMenu(d, w);
    if (!m) {
        return rects;
    }
    RECT const client = d.ScreenClientRect(const_cast<WindowRecord&>(w));
    LONG const height = d.Metric(SM_CYMENU);
    LONG x = client.left;
    for (MenuItem const& item : m->mItems) {
        // Measured on the label without its "&", as Draw shows it. Text widths of 30 and 40 from a
        // client.left of 100 give items at 100 to 146 and 146 to 202.
        LONG const width =
            static_cast<LONG>(MenuTextWidth(Label(item.mText, nullptr))) + 2 * kItemPadding;
        rects.push_back(RECT{x, client.top - height, x + width, client.top});
        x += width;
    }
    return rects;
}

// `item` is a position on the bar, not a command id. When the result is false, *rect is left as it
// was.
bool MenuBar::ItemRect(VirtualDesktop& d, HWND hwnd, HMENU menu, UINT item, RECT* rect) {
    WindowRecord* w = d.Window(hwnd);
    if (!w || !menu || w->mMenu != menu || (w->mStyle & WS_CHILD) || !rect) {
        return false;
    }
    std::vector<RECT> const rects = ItemRects(d, *w);
    if (item >= rects.size()) {
        return false;
    }
    *rect = rects[item];
    return true;
}

void MenuBar::Draw(VirtualDesktop& d, cairo_t* cr, WindowRecord const& w) {
    MenuRecord* m = BarMenu(d, w);
    if (!m) {
        return;
    }
    RECT const client = d.ScreenClientRect(const_cast<WindowRecord&>(w));
    LONG const height = d.Metric(SM_CYMENU);
    SetColor(cr, GetSysColor(COLOR_MENU));
    cairo_rectangle(cr, client.left, client.top - height, client.right - client.left, height);
    cairo_fill(cr);
    std::vector<RECT> const rects = ItemRects(d, w);
    SelectMenuFont(cr);
    for (size_t i = 0; i < rects.size() && i < m->mItems.size(); ++i) {
        MenuItem const& item = m->mItems[i];
        RECT const& r = rects[i];
        // The desktop holds a single highlight for all windows, so the window has to match as well
        // as the index.
        bool const hot = d.mMenuBarWindow == w.mHandle && d.mMenuBarHot == static_cast<int>(i);
        if (hot) {
            SetColor(cr, GetSysColor(COLOR_HIGHLIGHT));
            cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
            cairo_fill(cr);
        }
        bool const disabled = (item.mState & (MF_GRAYED | MF_DISABLED)) != 0;
        // Disabled is tested before hot: a grayed item under the highlight keeps its gray text.
        if (disabled) {
            SetColor(cr, GetSysColor(COLOR_GRAYTEXT));
        } else if (hot) {
            cairo_set_source_rgb(cr, 1, 1, 1);
        } else {
            SetColor(cr, GetSysColor(COLOR_MENUTEXT));
        }
        // Cairo places text by its baseline, so the point lies 4 below the middle of the bar: 14
        // down for a height of 20.
        cairo_move_to(cr, r.left + kItemPadding, r.top + (r.bottom - r.top) / 2 + 4);
        cairo_show_text(cr, Utf8(Label(item.mText, nullptr)).c_str());
    }
}

namespace {
// Alt went down with no other key since; the mouse button presses counted then.
thread_local bool tAltAlone = false;
// Kept per thread, like tAltAlone, so the press and the release of Alt must be handled on the same
// thread.
thread_local std::uint64_t tPressesAtAlt = 0;

std::uint64_t ButtonPresses() {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    return d.mButtonPresses;
}
}  // namespace

void MenuBar::NoteKeyDown(UINT key) {
    if (key == VK_MENU) {
        // Holding Alt repeats its key down. Only the first one records the count, so a click
        // between repeats still shows: recorded at 5, one click makes it 6, and the release no
        // longer counts as Alt alone.
        if (!tAltAlone) {
            tPressesAtAlt = ButtonPresses();
        }
        tAltAlone = true;
    } else {
        tAltAlone = false;
    }
}

bool MenuBar::IsMenuKeyRelease(UINT key) {
    if (key == VK_F10) {
        return true;
    }
    // A click while Alt was held (Alt with a drag, say) is no menu request either.
    bool const alone = key == VK_MENU && tAltAlone && ButtonPresses() == tPressesAtAlt;
    // Cleared after the test, so one Alt press can select the bar at most once.
    tAltAlone = false;
    return alone;
}

void MenuBar::SendKeyMenu(HWND hwnd, WCHAR key) {
    // The key may have gone to a control deep inside the window, while the menu bar belongs to the
    // top-level one.
    HWND const root = GetAncestor(hwnd, GA_ROOT);
    if (!root || !GetMenu(root)) {
        return;
    }
    MessagePump::Send(root, WM_SYSCOMMAND, SC_KEYMENU, static_cast<LPARAM>(key));
}

void MenuBar::TrackMouse(HWND hwnd, POINT screen) {
    BarState bar;
    if (!ReadBar(hwnd, &bar)) {
        return;
    }
    // A press on the empty part of the bar, right of the last item, starts nothing.
    int const item = ItemAtPoint(bar, screen);
    if (item < 0) {
        return;
    }
    Track(hwnd, item, /*open=*/true, /*byMouse=*/true);
}

void MenuBar::TrackKeyboard(HWND hwnd, WCHAR key) {
    BarState bar;
    if (!ReadBar(hwnd, &bar) || bar.items.empty()) {
        return;
    }
    if (key == 0) {
        // Selects the first usable item without opening it. If no position is usable, Step returns
        // -1 and Track refuses it.
        Track(hwnd, Step(bar, -1, 1), /*open=*/false, /*byMouse=*/false);
        return;
    }
    for (size_t i = 0; i < bar.items.size(); ++i) {
        WCHAR mnemonic = 0;
        Label(bar.items[i].mText, &mnemonic);
        // The comparison ignores case. A grayed item is passed over, so a later item with the same
        // mnemonic can still match.
        if (mnemonic && std::towupper(mnemonic) == std::towupper(key) && Usable(bar.items[i])) {
            Track(hwnd, static_cast<int>(i), /*open=*/true, /*byMouse=*/false);
            return;
        }
    }
    MessageBeep(0);  // no item has that mnemonic
}

void MenuBar::Track(HWND hwnd, int item, bool open, bool byMouse) {
    BarState bar;
    if (!ReadBar(hwnd, &bar) || item < 0 || item >= bar.Positions()) {
        return;
    }
    VirtualDesktop& d = VirtualDesktop::Instance();
    MessagePump::Send(hwnd, WM_ENTERMENULOOP, FALSE, 0);
    MessagePump::Send(hwnd, WM_INITMENU, reinterpret_cast<WPARAM>(bar.menu), 0);
    UINT chosen = 0;
    bool done = false;
    bool pressed = byMouse;       // the press that opened the bar is still down
    bool fromWindowMenu = false;  // the choice came from the window menu
    // Changes the `item` parameter itself, so the loop's next pass works on the new position. The
    // window menu has no place on the bar, so selecting it clears the highlight.
    auto select = [&](int index) {
        item = index;
        if (bar.IsWindowMenu(item)) {
            SetHot(hwnd, -1);
            MessagePump::Send(hwnd, WM_MENUSELECT, MAKEWPARAM(0, MF_POPUP | MF_SYSMENU),
                              reinterpret_cast<LPARAM>(bar.windowMenu));
            return;
        }
        SetHot(hwnd, item);
        MenuItem const& it = bar.items[static_cast<size_t>(item)];
        // The low word is the position for an item with a drop-down and the command id for a plain
        // one, as WM_MENUSELECT defines it.
        MessagePump::Send(hwnd, WM_MENUSELECT,
                          MAKEWPARAM(it.mSubMenu ? item : it.mId,
                                     it.mState | it.mType | (it.mSubMenu ? MF_POPUP : 0)),
                          reinterpret_cast<LPARAM>(bar.menu));
    };
    select(item);
    while (!done && IsWindow(hwnd)) {
        MenuItem const current = bar.At(item);
        bool const windowMenu = bar.IsWindowMenu(item);
        // `open` can stay true on a plain command item. The bar then takes the input itself, and
        // moving on to an item with a drop-down opens that one at once.
        if (open && current.mSubMenu && Usable(current)) {
            MessagePump::Send(hwnd, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(current.mSubMenu),
                              windowMenu ? MAKELPARAM(0, TRUE) : MAKELPARAM(item, FALSE));
            RECT const r = bar.RectAt(item);
            {
                // These desktop fields are how the loop and MenuTracker talk. The exit is reset
                // first, so a reason left from an earlier drop-down cannot be taken for this
                // one's; if it is still None afterwards, the switch below ends the loop.
                Lock lock = d.Acquire();
                d.mMenuFromBar = true;
                d.mMenuBarSelectFirst = !pressed;
                d.mMenuBarExit = MenuBarExit::None;
            }
            // TPM_RETURNCMD makes the choice come back as the result, so it can be posted after
            // the bar has closed. A result of 0 means nothing was chosen, and the exit reason
            // decides what happens next.
            UINT const id = static_cast<UINT>(MenuTracker::Track(
                current.mSubMenu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD | TPM_NONOTIFY,
                r.left, r.bottom, hwnd));
            MenuBarExit exit;
            POINT press;
            {
                Lock lock = d.Acquire();
                d.mMenuFromBar = false;
                exit = d.mMenuBarExit;
                press = d.mMenuBarPress;
            }
            if (id != 0) {
                chosen = id;
                fromWindowMenu = windowMenu;
                break;
            }
            // The application ran while the drop-down was open and may have changed the menu or
            // destroyed the window, so the copy is renewed and the position checked again.
            if (!ReadBar(hwnd, &bar) || item >= bar.Positions()) {
                break;
            }
            switch (exit) {
                case MenuBarExit::Left:
                case MenuBarExit::Right:
                    select(Step(bar, item, exit == MenuBarExit::Left ? -1 : 1));
                    pressed = false;  // the neighbour opens from the keyboard
                    continue;
                case MenuBarExit::Escape:
                    open = false;  // back to the bar, the item still selected
                    pressed = false;
                    continue;
                case MenuBarExit::Press: {
                    // A press on another item moves there with the button still down. On the same
                    // item it closes the bar, as does a press anywhere else.
                    int const other = ItemAtPoint(bar, press);
                    if (other >= 0 && other != item) {
                        select(other);
                        pressed = true;
                        continue;
                    }
                    done = true;
                    continue;
                }
                default:
                    done = true;
                    continue;
            }
        }
        // The bar itself has the keys (and the pointer, for a command item on it).
        SetCapture(hwnd);
        MSG msg;
        // When no message comes, the loop ends through break, so the cleanup after it still runs.
        if (!ModalLoop::Next(&msg, 0, 0)) {
            break;
        }
        bool const mouse = msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST;
        if (mouse) {
            int const at = ItemAtPoint(bar, msg.pt);
            switch (msg.message) {
                case WM_LBUTTONDOWN:
                case WM_LBUTTONDBLCLK:
                    if (at < 0) {
                        done = true;
                    } else {
                        select(at);
                        pressed = true;
                        open = true;
                    }
                    break;
                case WM_LBUTTONUP:
                    // A command item fires only when the button is released on the item selected
                    // by the press or drag. Releasing elsewhere, off the bar included, closes it
                    // without a choice.
                    if (pressed && at == item && !current.mSubMenu && Usable(current)) {
                        chosen = current.mId;
                        done = true;
                    } else if (pressed && at != item) {
                        done = true;
                    }
                    pressed = false;
                    break;
                case WM_MOUSEMOVE:
                    // Leaving the bar gives -1 and keeps the selection; without a held button the
                    // pointer changes nothing.
                    if (pressed && at >= 0 && at != item) {
                        select(at);
                    }
                    break;
                default:
                    if (msg.message != WM_MOUSEMOVE) {
                        done = msg.message == WM_RBUTTONDOWN || msg.message == WM_MBUTTONDOWN;
                    }
                    break;
            }
            continue;
        }
        if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
            switch (msg.wParam) {
                case VK_ESCAPE:
                case VK_MENU:
                case VK_F10:
                    done = true;
                    break;
                case VK_LEFT:
                case VK_RIGHT:
                    // `open` is left alone: after Escape has closed a drop-down, the arrows only
                    // move the highlight.
                    select(Step(bar, item, msg.wParam == VK_LEFT ? -1 : 1));
                    break;
                case VK_DOWN:
                case VK_UP:
                case VK_RETURN:
                    if (current.mSubMenu) {
                        open = true;
                    } else if (msg.wParam == VK_RETURN && Usable(current)) {
                        chosen = current.mId;
                        done = true;
                    }
                    break;
                default:
                    // In the bar a letter works without Alt. A key down carries a virtual-key
                    // code, which for letters equals the capital, so only the mnemonic needs
                    // converting.
                    for (size_t i = 0; i < bar.items.size(); ++i) {
                        WCHAR mnemonic = 0;
                        Label(bar.items[i].mText, &mnemonic);
                        if (mnemonic &&
                            std::towupper(mnemonic) == static_cast<wint_t>(msg.wParam) &&
                            Usable(bar.items[i])) {
                            select(static_cast<int>(i));
                            if (bar.items[i].mSubMenu) {
                                open = true;
                            } else {
                                chosen = bar.items[i].mId;
                                done = true;
                            }
                            break;
                        }
                    }
                    break;
            }
            continue;
        }
        // The key down has already done the work, so its release and character are dropped and do
        // not reach the window.
        if (msg.message == WM_KEYUP || msg.message == WM_SYSKEYUP || msg.message == WM_CHAR ||
            msg.message == WM_SYSCHAR) {
            continue;
        }
        // Painting, timers and the like still go to their windows. A handler may destroy hwnd,
        // hence the IsWindow test on each pass and again after the loop.
        DispatchMessageW(&msg);
    }
    // Given back only if it is still ours; another window may have taken the capture in the
    // meantime.
    if (GetCapture() == hwnd) {
        ReleaseCapture();
    }
    if (IsWindow(hwnd)) {
        SetHot(hwnd, -1);
        // Flags of 0xFFFF with a null menu are the Win32 sign that the menu has closed.
        MessagePump::Send(hwnd, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
        MessagePump::Send(hwnd, WM_EXITMENULOOP, FALSE, 0);
        if (chosen != 0 && fromWindowMenu) {
            // Posted, not sent, so the command runs after the bar is cleared and WM_EXITMENULOOP
            // handled, and its handler may open a dialog or destroy the window without this loop
            // still running beneath it.
            PostMessageW(hwnd, WM_SYSCOMMAND, chosen, 0);
        } else if (chosen != 0) {
            PostMessageW(hwnd, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(chosen), 0), 0);
        }
    }
}

}  // namespace win32
