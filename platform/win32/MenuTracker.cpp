/*
 * Runs a popup menu as a nested message loop and returns or posts the command picked. Track copies
 * the menu's items, lets the owner update them, lays out one row for each, and stores the menu
 * handle, popup, row rectangles and highlight in the VirtualDesktop, where Paint and ItemAt read
 * them under its lock. Those values must be in place before the popup is shown, and the previous
 * ones are put back when the loop ends, so menus can nest. Mouse input and key presses are
 * consumed by the loop; messages such as paints are dispatched.
 */
#include "platform/win32/MenuTracker.h"

#include <cairo.h>

#include <algorithm>
#include <cwctype>
#include <optional>

#include "platform/win32/InputRouter.h"
#include "platform/win32/MenuFont.h"
#include "platform/win32/MessagePump.h"
#include "platform/win32/ModalLoop.h"
#include "platform/win32/Utf8.h"
#include "platform/win32/Win32Ext.h"
#include "platform/win32/WinBase.h"
#include "platform/win32/WinGdi.h"
#include "platform/win32/WinMonitor.h"

namespace win32 {

namespace {

constexpr LPCWSTR kPopupClass = u"#32768";
constexpr LONG kItemHeight = 20;
constexpr LONG kSeparatorHeight = 9;
constexpr LONG kTextLeft = 24;
constexpr LONG kTextRight = 24;

// The label as shown: "&" marks the mnemonic ("&&" is a literal ampersand), a tab starts the
// accelerator text.
std::u16string Label(std::u16string const& text, WCHAR* mnemonic) {
    // "&Save\tCtrl+S" gives "Save    Ctrl+S" with mnemonic S, and "R&&D" gives "R&D" with none. An
    // "&" at the very end has nothing to mark and is kept as text.
    std::u16string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size()) {
            // The first marked character wins. The caller must pass a zeroed `mnemonic`, or null
            // when only the text matters.
            if (text[i + 1] != u'&' && mnemonic && !*mnemonic) {
                *mnemonic = text[i + 1];
            }
            ++i;
        }
        if (text[i] == u'\t') {
            out += u"    ";
            continue;
        }
        out += text[i];
    }
    return out;
}

// Searches the menu and its submenus for an item with this id that can be chosen. An item that
// opens a submenu is searched through, and its own id is not compared. The caller holds the
// desktop lock.
bool IsSelectableCommand(VirtualDesktop& d, HMENU menu, UINT id, int depth = 0) {
    MenuRecord* m = FindMenuQuiet(d, menu);
    // The depth limit ends the recursion if a menu contains itself through its submenus.
    if (!m || depth > 32) {
        return false;
    }
    for (MenuItem const& item : m->mItems) {
        if (item.mSubMenu) {
            if (IsSelectableCommand(d, item.mSubMenu, id, depth + 1)) {
                return true;
            }
        } else if (item.mId == id && item.IsSelectable()) {
            return true;
        }
    }
    return false;
}

}  // namespace

// Returns null for an unknown handle without setting an error, so callers that need one set it
// themselves. The record belongs to mMenus, so use the pointer only while holding the lock.
MenuRecord* FindMenuQuiet(VirtualDesktop& d, HMENU menu) {
    auto it = d.mMenus.find(menu);
    return it == d.mMenus.end() ? nullptr : it->second.get();
}

// Maps a screen point to an item index, or -1 for the border and anything outside the rows.
// PtInRect leaves out the right and bottom edges, so a point between two adjoining rows belongs to
// the lower one only.
int MenuTracker::ItemAt(POINT screen) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    for (size_t i = 0; i < d.mMenuItemRects.size(); ++i) {
        RECT const& r = d.mMenuItemRects[i];
        if (PtInRect(&r, screen)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Draws the menu named by mMenuShown with the row rectangles Track stored, so both must be set
// before the window is first painted.
void MenuTracker::Paint(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    cairo_t* cr = win32ext::CreateDCContext(hdc);
    if (cr) {
        VirtualDesktop& d = VirtualDesktop::Instance();
        Lock lock = d.Acquire();
        MenuRecord* m = FindMenuQuiet(d, d.mMenuShown);
        RECT client;
        WindowRecord* w = d.Window(hwnd);
        client = w ? RECT{0, 0, w->ClientWidth(), w->ClientHeight()} : RECT{0, 0, 0, 0};
        POINT origin = w ? d.ClientOrigin(*w) : POINT{0, 0};
        cairo_set_source_rgb(cr, 0.98, 0.98, 0.98);
        cairo_paint(cr);
        SelectMenuFont(cr);
        // Both bounds are checked because the rectangles come from the items Track copied, while
        // the live menu may have gained or lost items since. An unknown menu leaves just the
        // background.
        for (size_t i = 0; m && i < m->mItems.size() && i < d.mMenuItemRects.size(); ++i) {
            MenuItem const& item = m->mItems[i];
            RECT r = d.mMenuItemRects[i];
            // The stored rectangles are in screen coordinates for hit testing; drawing needs them
            // relative to the client area.
            OffsetRect(&r, -origin.x, -origin.y);
            if (item.mType & MF_SEPARATOR) {
                cairo_set_source_rgb(cr, 0.8, 0.8, 0.8);
                cairo_rectangle(cr, r.left + 4, (r.top + r.bottom) / 2, r.right - r.left - 8, 1);
                cairo_fill(cr);
                continue;
            }
            bool disabled = (item.mState & (MF_GRAYED | MF_DISABLED)) != 0;
            bool highlighted = static_cast<int>(i) == d.mMenuHighlight;
            // The highlight is filled before the check mark, text and arrow so that they stay
            // visible on top of it.
            if (highlighted) {
                cairo_set_source_rgb(cr, 0.0, 0.47, 0.84);
                cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
                cairo_fill(cr);
            }
            // Disabled wins over highlighted: a disabled item stays grey on the blue bar, while an
            // enabled one turns from black to white.
            double shade = disabled ? 0.55 : (highlighted ? 1.0 : 0.0);
            cairo_set_source_rgb(cr, shade, shade, shade);
            if (item.mState & MF_CHECKED) {
                cairo_move_to(cr, r.left + 7, r.top + 10);
                cairo_line_to(cr, r.left + 10, r.top + 14);
                cairo_line_to(cr, r.left + 16, r.top + 6);
                cairo_set_line_width(cr, 2);
                cairo_stroke(cr);
            }
            cairo_move_to(cr, r.left + kTextLeft, r.top + 14);
            cairo_show_text(cr, Utf8(Label(item.mText, nullptr)).c_str());
            if (item.mSubMenu) {
                cairo_move_to(cr, r.right - 12, r.top + 6);
                cairo_line_to(cr, r.right - 8, r.top + 10);
                cairo_line_to(cr, r.right - 12, r.top + 14);
                cairo_close_path(cr);
                cairo_fill(cr);
            }
        }
        // The context draws on the DC, so it goes before EndPaint gives the DC back. EndPaint runs
        // even without a context, since it must match BeginPaint.
        cairo_destroy(cr);
        (void)client;
    }
    EndPaint(hwnd, &ps);
}

LRESULT CALLBACK MenuTracker::PopupProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_PAINT:
            Paint(hwnd);
            return 0;
        case WM_MOUSEACTIVATE:
            // A click on the popup must not activate it; the owner keeps its activation while the
            // menu is open.
            return MA_NOACTIVATE;
        default:
            return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

// With TPM_RETURNCMD the result is the chosen id, or 0 if nothing was chosen. Otherwise it is TRUE
// once the menu has run, even if it was cancelled, and a choice reaches the owner as a posted
// WM_COMMAND. FALSE means the menu could not be shown.
BOOL MenuTracker::Track(HMENU menu, UINT flags, int x, int y, HWND owner) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    std::vector<MenuItem> items;
    {
        Lock lock = d.Acquire();
        MenuRecord* m = FindMenuQuiet(d, menu);
        if (!m) {
            SetLastError(ERROR_INVALID_MENU_HANDLE);
            return FALSE;
        }
        if (!d.Window(owner)) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return FALSE;
        }
        // A second menu while one is open needs TPM_RECURSE.
        if (d.mMenuDepth > 0 && !(flags & TPM_RECURSE)) {
            SetLastError(ERROR_POPUP_ALREADY_ACTIVE);
            return FALSE;
        }
        // A copy, because the lock is released while the menu runs and the record may change or
        // vanish meanwhile.
        items = m->mItems;
        WNDCLASSW wc{};
        wc.style = CS_SAVEBITS | CS_DBLCLKS;
        wc.lpfnWndProc = &MenuTracker::PopupProc;
        wc.lpszClassName = kPopupClass;
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        lock.unlock();
        RegisterClassW(&wc);  // once per desktop; later calls find it registered
    }
    bool notify = !(flags & TPM_NONOTIFY);
    if (notify) {
        SendMessageW(owner, WM_ENTERMENULOOP, TRUE, 0);
        SendMessageW(owner, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
        SendMessageW(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(0, FALSE));
        Lock lock = d.Acquire();
        // The handle is looked up again because the owner may have destroyed the menu while
        // handling the messages. In that case WM_EXITMENULOOP still answers the WM_ENTERMENULOOP
        // already sent.
        if (MenuRecord* m = FindMenuQuiet(d, menu)) {
            items = m->mItems;  // the owner may have changed the items
        } else {
            lock.unlock();
            if (notify) {
                SendMessageW(owner, WM_EXITMENULOOP, TRUE, 0);
            }
            return FALSE;
        }
    }

    // Layout: one row per item, as wide as the widest label.
    LONG width = 100;
    // Item, separator, item gives tops 0, 20 and 29 and a height of 49. A label 150.7 wide needs
    // 150 + 24 + 24 = 198, and no menu is narrower than 100.
    LONG height = 0;
    std::vector<LONG> tops;
    for (MenuItem const& item : items) {
        tops.push_back(height);
        height += (item.mType & MF_SEPARATOR) ? kSeparatorHeight : kItemHeight;
        width = std::max<LONG>(width, static_cast<LONG>(MenuTextWidth(Label(item.mText, nullptr))) +
                                          kTextLeft + kTextRight);
    }
    // A menu without items still gets a window with some height.
    height = std::max<LONG>(height, 4);
    LONG border = GetSystemMetrics(SM_CXBORDER);
    LONG outerW = width + 2 * border;
    LONG outerH = height + 2 * border;
    LONG left = x;
    LONG top = y;
    // With x = 500 and an outer width of 200, centring puts the left edge at 400 and right
    // alignment puts it at 300.
    if (flags & TPM_CENTERALIGN) {
        left = x - outerW / 2;
    } else if (flags & TPM_RIGHTALIGN) {
        left = x - outerW;
    }
    if (flags & TPM_BOTTOMALIGN) {
        top = y - outerH;
    } else if (flags & TPM_VCENTERALIGN) {
        top = y - outerH / 2;
    }
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    GetMonitorInfoW(MonitorFromPoint(POINT{x, y}, MONITOR_DEFAULTTONEAREST), &info);
    // Kept on the monitor: flipped to the other side of the point first, then pushed inside.
    if (left + outerW > info.rcMonitor.right) {
        // On a monitor from 0 to 1920, a popup 200 wide at x = 1800 would end at 2000, so it flips
        // to 1600. One 1900 wide at x = 100 has no room on the other side either and is pushed to
        // 20.
        left = x - outerW >= info.rcMonitor.left ? x - outerW : info.rcMonitor.right - outerW;
    }
    if (top + outerH > info.rcMonitor.bottom) {
        top = y - outerH >= info.rcMonitor.top ? y - outerH : info.rcMonitor.bottom - outerH;
    }
    // These come last, so a popup larger than the monitor keeps its left and top edges visible and
    // runs off the other side.
    left = std::max(left, info.rcMonitor.left);
    top = std::max(top, info.rcMonitor.top);

    HWND popup =
        CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kPopupClass, u"", WS_POPUP | WS_BORDER,
                        left, top, outerW, outerH, owner, nullptr, nullptr, nullptr);
    // No shared state has been changed yet, so only the loop notification has to be balanced here.
    if (!popup) {
        if (notify) {
            SendMessageW(owner, WM_EXITMENULOOP, TRUE, 0);
        }
        return FALSE;
    }
    // The state of an outer menu, kept in locals so that nested calls to Track restore it in
    // reverse order.
    HMENU savedShown;
    HWND savedPopup;
    std::vector<RECT> savedRects;
    int savedHighlight;
    {
        Lock lock = d.Acquire();
        savedShown = d.mMenuShown;
        savedPopup = d.mMenuPopup;
        savedRects = d.mMenuItemRects;
        savedHighlight = d.mMenuHighlight;
        ++d.mMenuDepth;
        // Clears an earlier request to end a menu, which would otherwise close this one at its
        // first message.
        d.mEndMenu = false;
        d.mMenuShown = menu;
        d.mMenuPopup = popup;
        d.mMenuHighlight = -1;
        d.mMenuItemRects.clear();
        for (size_t i = 0; i < items.size(); ++i) {
            LONG h = (items[i].mType & MF_SEPARATOR) ? kSeparatorHeight : kItemHeight;
            // Screen coordinates inside the border. With left 100, top 50, border 1 and width 198,
            // an item whose top is 20 covers 101 to 299 across and 71 to 91 down.
            d.mMenuItemRects.push_back(RECT{left + border, top + border + tops[i],
                                            left + border + width, top + border + tops[i] + h});
        }
    }
    // Shown without activation. UpdateWindow paints from the state stored above, and the capture
    // brings presses outside the popup to the loop.
    ShowWindow(popup, SW_SHOWNA);
    UpdateWindow(popup);
    SetCapture(popup);

    // -1 means nothing was chosen, and -2 a command that lies in a submenu and so has no index
    // here.
    int chosen = -1;  // index into items
    bool done = false;
    // Ignores -1, separators, disabled items and items with a submenu, and then leaves the menu
    // open.
    auto choose = [&](int index) {
        if (index >= 0 && static_cast<size_t>(index) < items.size() &&
            items[index].IsSelectable()) {
            chosen = index;
            done = true;
        }
    };
    auto highlight = [&](int index) {
        Lock lock = d.Acquire();
        // Moving the pointer within one row must not repaint the popup or send WM_MENUSELECT
        // again.
        if (d.mMenuHighlight == index) {
            return;
        }
        d.mMenuHighlight = index;
        // Released before the owner is called, since its handler may need the desktop. An index of
        // -1 clears the highlight without telling the owner.
        lock.unlock();
        InvalidateRect(popup, nullptr, FALSE);
        if (notify && index >= 0) {
            SendMessageW(owner, WM_MENUSELECT, MAKEWPARAM(items[index].mId, items[index].mState),
                         reinterpret_cast<LPARAM>(menu));
        }
    };

    // Why the drop-down of a menu bar ended, for the bar's loop; false for other menus.
    bool const fromBar = [&] {
        Lock lock = d.Acquire();
        // This menu is already counted, so a depth of 1 means there is no outer menu.
        return d.mMenuFromBar && d.mMenuDepth == 1;
    }();
    // A drop-down opened from the keyboard starts on its first item, as on Windows.
    bool const selectFirst = [&] {
        Lock lock = d.Acquire();
        return fromBar && d.mMenuBarSelectFirst;
    }();
    // Just separators are skipped; a disabled first item is highlighted too.
    for (size_t i = 0; selectFirst && i < items.size(); ++i) {
        if (!(items[i].mType & MF_SEPARATOR)) {
            highlight(static_cast<int>(i));
            break;
        }
    }
    // Records why the drop-down closes and returns true, or does nothing and returns false if the
    // menu does not come from a bar.
    auto barExit = [&](MenuBarExit exit, POINT pt) {
        if (!fromBar) {
            return false;
        }
        Lock lock = d.Acquire();
        d.mMenuBarExit = exit;
        d.mMenuBarPress = pt;
        return true;
    };

    // An answer the automation prepared for this menu.
    std::optional<MenuAnswer> answer;
    {
        Lock lock = d.Acquire();
        // Each menu shown takes at most one answer, from the front of the queue.
        if (!d.mMenuAnswers.empty()) {
            answer = d.mMenuAnswers.front();
            d.mMenuAnswers.pop_front();
        }
    }
    if (answer) {
        switch (answer->mKind) {
            case MenuAnswer::Kind::Command: {
                Lock lock = d.Acquire();
                UINT id = static_cast<UINT>(answer->mCommand);
                // The loop is skipped whether or not the id is found; an id that cannot be chosen
                // ends like a cancelled menu.
                done = true;
                for (size_t i = 0; i < items.size(); ++i) {
                    if (!items[i].mSubMenu && items[i].mId == id && items[i].IsSelectable()) {
                        chosen = static_cast<int>(i);
                    }
                }
                if (chosen < 0 && IsSelectableCommand(d, menu, id)) {
                    chosen = -2;  // an item of a submenu
                }
                break;
            }
            case MenuAnswer::Kind::ClickItem: {
                Lock lock = d.Acquire();
                // Queues a move, press and release at the middle of the row, such as (200, 81) for
                // a row from (101, 71) to (299, 91). `done` stays false, so the loop below handles
                // them like real input, and a disabled row is not chosen.
                if (answer->mPosition < d.mMenuItemRects.size()) {
                    RECT r = d.mMenuItemRects[answer->mPosition];
                    RawInputEvent ev;
                    ev.mKind = RawInputEvent::Kind::Move;
                    ev.mPoint = POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
                    InputRouter::Inject(d, ev);
                    ev.mKind = RawInputEvent::Kind::ButtonDown;
                    InputRouter::Inject(d, ev);
                    ev.mKind = RawInputEvent::Kind::ButtonUp;
                    InputRouter::Inject(d, ev);
                }
                break;
            }
            case MenuAnswer::Kind::Callback:
                // Runs without the lock, with the popup already on screen; the loop starts once it
                // returns.
                if (answer->mCallback) {
                    answer->mCallback(popup, menu);
                }
                break;
        }
    }

    MSG msg;
    while (!done && ModalLoop::Next(&msg, 0, 0)) {
        {
            Lock lock = d.Acquire();
            if (d.mEndMenu) {
                break;
            }
        }
        if (GetCapture() != popup) {
            break;  // something else took the mouse
        }
        bool mouse = msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST;
        if (mouse) {
            RECT popupRect;
            GetWindowRect(popup, &popupRect);
            // Tests the whole window with its border, unlike ItemAt, so a press on the border or a
            // separator does not cancel.
            bool inside = PtInRect(&popupRect, msg.pt) != FALSE;
            int index = ItemAt(msg.pt);
            switch (msg.message) {
                case WM_MOUSEMOVE:
                    highlight(index);
                    break;
                case WM_LBUTTONDOWN:
                case WM_RBUTTONDOWN:
                case WM_MBUTTONDOWN:
                case WM_LBUTTONDBLCLK:
                case WM_RBUTTONDBLCLK:
                    if (!inside) {
                        done = true;  // a press outside cancels
                        barExit(MenuBarExit::Press, msg.pt);
                    }
                    break;
                case WM_LBUTTONUP:
                    // The choice is made on release, so a press can be dragged to another row
                    // first. A release outside gives -1 and keeps the menu open.
                    choose(index);
                    break;
                case WM_RBUTTONUP:
                    if (flags & TPM_RIGHTBUTTON) {
                        choose(index);
                    }
                    break;
                default:
                    break;
            }
            continue;
        }
        // WM_SYSKEYDOWN is included because Alt, and keys pressed with it, arrive that way.
        if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
            int current;
            {
                Lock lock = d.Acquire();
                current = d.mMenuHighlight;
            }
            int count = static_cast<int>(items.size());
            switch (msg.wParam) {
                case VK_ESCAPE:
                case VK_MENU:
                    done = true;
                    barExit(msg.wParam == VK_ESCAPE ? MenuBarExit::Escape : MenuBarExit::Other,
                            msg.pt);
                    break;
                case VK_RETURN:
                    // Without a highlight this passes -1, and Enter does nothing.
                    choose(current);
                    break;
                case VK_LEFT:
                case VK_RIGHT:
                    // A menu bar's drop-down gives way to its neighbour.
                    if (barExit(msg.wParam == VK_LEFT ? MenuBarExit::Left : MenuBarExit::Right,
                                msg.pt)) {
                        done = true;
                    }
                    break;
                case VK_UP:
                case VK_DOWN: {
                    int step = msg.wParam == VK_DOWN ? 1 : -1;
                    int next = current;
                    // With 3 items, Down from 2 gives (2 + 1 + 3) % 3 = 0 and Up from 0 gives (0 -
                    // 1 + 3) % 3 = 2. Without a highlight, Down starts at the first item and Up at
                    // the last. The count limit ends the search when all items are separators.
                    for (int n = 0; n < count; ++n) {
                        next =
                            next < 0 ? (step > 0 ? 0 : count - 1) : (next + step + count) % count;
                        if (!(items[next].mType & MF_SEPARATOR)) {
                            break;
                        }
                    }
                    if (count > 0) {
                        highlight(next);
                    }
                    break;
                }
                default:
                    // For letters and digits the virtual key code equals the upper-case character,
                    // so "&Save" answers to the S key. The search stops at the first match even if
                    // that item cannot be chosen.
                    for (int i = 0; i < count; ++i) {
                        WCHAR mnemonic = 0;
                        Label(items[i].mText, &mnemonic);
                        if (mnemonic &&
                            std::towupper(mnemonic) == static_cast<wint_t>(msg.wParam)) {
                            choose(i);
                            break;
                        }
                    }
                    break;
            }
            continue;
        }
        // The rest of a key stroke is swallowed too, so that no window receives a release or
        // character without its key press.
        if (msg.message == WM_KEYUP || msg.message == WM_SYSKEYUP || msg.message == WM_CHAR ||
            msg.message == WM_SYSCHAR) {
            continue;
        }
        DispatchMessageW(&msg);
    }

    // If another window has taken the capture, it must keep it.
    if (GetCapture() == popup) {
        ReleaseCapture();
    }
    DestroyWindow(popup);
    {
        Lock lock = d.Acquire();
        --d.mMenuDepth;
        // A request that ended this menu must not also end the outer one.
        d.mEndMenu = false;
        d.mMenuShown = savedShown;
        d.mMenuPopup = savedPopup;
        d.mMenuItemRects = savedRects;
        d.mMenuHighlight = savedHighlight;
    }
    // Sent after the state is restored, so the owner may open another menu from these handlers
    // without TPM_RECURSE.
    if (notify) {
        SendMessageW(owner, WM_UNINITMENUPOPUP, reinterpret_cast<WPARAM>(menu), 0);
        SendMessageW(owner, WM_EXITMENULOOP, TRUE, 0);
    }
    UINT id = 0;
    if (chosen >= 0) {
        id = items[static_cast<size_t>(chosen)].mId;
    } else if (chosen == -2 && answer) {
        id = static_cast<UINT>(answer->mCommand);
    }
    // Tested on `chosen` rather than on the id, so that an item with id 0 is still posted as a
    // command.
    bool picked = chosen != -1;
    if (flags & TPM_RETURNCMD) {
        return picked ? static_cast<BOOL>(id) : 0;
    }
    if (picked) {
        // Carries just the low 16 bits: id 0x12345 arrives as 0x2345, while TPM_RETURNCMD returns
        // it whole. Being posted, it is handled after Track has sent its closing notifications.
        PostMessageW(owner, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), 0), 0);
    }
    return TRUE;
}

}  // namespace win32
