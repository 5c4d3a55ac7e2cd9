/*
 * Answers the messages a window does not handle itself and runs the mouse loops that follow a
 * press on its frame. HitTest turns a screen point into a hit code, which WM_NCLBUTTONDOWN reads
 * from wParam. A press on a caption button goes to TrackCaptionButton, which sends WM_SYSCOMMAND
 * on release; a press on the caption or a sizing edge sends WM_SYSCOMMAND at once and ends in
 * SizeMoveLoop. Window records belong to the VirtualDesktop and are read under its lock, with the
 * needed values copied out before another message is sent. The caption rectangles build on
 * CaptionRect, so hit testing and title placement share one geometry.
 */
#include "platform/win32/DefaultWindowProc.h"

#include <algorithm>
#include <cstring>

#include "platform/win32/Activation.h"
#include "platform/win32/MenuBar.h"
#include "platform/win32/MessagePump.h"
#include "platform/win32/ModalLoop.h"
#include "platform/win32/WinBase.h"
#include "platform/win32/WinGdi.h"
#include "platform/win32/WinMonitor.h"
#include "platform/win32/WindowPositioner.h"

namespace win32 {

namespace {

// Half-open test: the left and top edges belong to the rectangle, the right and bottom do not, so
// adjoining rectangles do not both claim a shared edge and an empty one contains no point.
bool In(RECT const& r, POINT p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

POINT LParamPoint(LPARAM lp) {
    return POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
}

// Returns null for a window without WS_CHILD and for one whose parent is the desktop. The handlers
// that forward a message upwards rely on this null to stop at the top of the chain.
HWND ParentOfChild(HWND hwnd) {
    if (!(::GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD)) {
        return nullptr;
    }
    HWND parent = ::GetAncestor(hwnd, GA_PARENT);
    return parent == ::GetDesktopWindow() ? nullptr : parent;
}

}  // namespace

bool DefaultWindowProc::CaptionRect(VirtualDesktop& d, WindowRecord& w, RECT* out) {
    // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME, so both must be set; a plain nonzero test
    // would accept a window with just a border.
    if ((w.mStyle & WS_CAPTION) != WS_CAPTION || (w.mStyle & WS_MINIMIZE)) {
        return false;
    }
    RECT r = d.ScreenWindowRect(w);
    // The insets are asked for without the caption and menu, which leaves the frame thickness
    // alone. For a window from (100, 50) to x = 500 with a border of 8 and a caption height of 23,
    // the result is left 108, top 58, right 492, bottom 81.
    RECT frame = d.NonClientInsets(w.mStyle & ~WS_CAPTION, w.mExStyle, /*menu=*/false);
    bool tool = (w.mExStyle & WS_EX_TOOLWINDOW) != 0;
    // With only a caption and no frame style the caption border stands in for the frame.
    LONG border = frame.left ? frame.left : d.Metric(SM_CXDLGFRAME);
    LONG height = tool ? d.Metric(SM_CYSMCAPTION) : d.Metric(SM_CYCAPTION);
    *out = RECT{r.left + border, r.top + border, r.right - border, r.top + border + height};
    return true;
}

bool DefaultWindowProc::CloseBoxRect(VirtualDesktop& d, WindowRecord& w, RECT* out) {
    RECT caption;
    if (!(w.mStyle & WS_SYSMENU) || !CaptionRect(d, w, &caption)) {
        return false;
    }
    bool tool = (w.mExStyle & WS_EX_TOOLWINDOW) != 0;
    LONG width = tool ? d.Metric(SM_CXSMSIZE) : d.Metric(SM_CXSIZE);
    *out = RECT{caption.right - width, caption.top, caption.right, caption.bottom - 1};
    return true;
}

bool DefaultWindowProc::CaptionTextRect(VirtualDesktop& d, WindowRecord& w, RECT* out) {
    constexpr LONG kInset = 6;      // from the caption's left end to the title
    constexpr LONG kButtonGap = 4;  // kept clear before the first caption button
    RECT caption;
    if (!CaptionRect(d, w, &caption)) {
        return false;
    }
    // Without a close box the title may run to the inset from the caption's right end. The branch
    // below replaces this limit when there are buttons.
    LONG right = caption.right - kInset;
    RECT close;
    if (CloseBoxRect(d, w, &close)) {
        // The buttons as HitTest finds them: close, then maximize, then minimize to its left.
        LONG width = close.right - close.left;
        bool tool = (w.mExStyle & WS_EX_TOOLWINDOW) != 0;
        LONG buttons = 1;
        // A minimize box counts as three buttons even without a maximize box, because HitTest
        // looks for it two widths left of the close box and leaves the slot between them in place.
        // Tool windows have the close box alone.
        if (!tool && (w.mStyle & WS_MINIMIZEBOX)) {
            buttons = 3;
        } else if (!tool && (w.mStyle & WS_MAXIMIZEBOX)) {
            buttons = 2;
        }
        // With close.right at 492, a button width of 36 and three buttons, the title ends at 492 -
        // 108 - 4 = 380.
        right = close.right - buttons * width - kButtonGap;
    }
    // In a narrow window the right limit can fall left of the title's start; the max below then
    // gives an empty rectangle instead of an inverted one.
    LONG left = caption.left + kInset;
    *out = RECT{left, caption.top, std::max(left, right), caption.bottom};
    return true;
}

// The tests run from the general to the particular and the first match wins: outside, minimized,
// client area, sizing border, caption with its buttons, then menu bar. What is left of the window
// is HTBORDER. The order matters, since the sizing border has to be tested before the caption can
// claim a point.
LRESULT DefaultWindowProc::HitTest(HWND hwnd, POINT pt) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    WindowRecord* w = d.Window(hwnd);
    if (!w) {
        return HTERROR;
    }
    RECT window = d.ScreenWindowRect(*w);
    if (!In(window, pt)) {
        return HTNOWHERE;
    }
    // A minimized window has an empty client area, so its whole rectangle serves as caption.
    if (w->mStyle & WS_MINIMIZE) {
        return HTCAPTION;
    }
    if (In(d.ScreenClientRect(*w), pt)) {
        return HTCLIENT;
    }
    if (w->mStyle & WS_THICKFRAME) {
        LONG border = d.Metric(SM_CXFRAME) + d.Metric(SM_CXPADDEDBORDER);
        // A corner reaches further along the edge than the border is thick, which makes it easier
        // to grab. With a border of 8 and a corner of 23, a point 5 pixels below the top and 20
        // from the left is HTTOPLEFT, not HTTOP.
        LONG corner = d.Metric(SM_CYCAPTION);
        bool left = pt.x < window.left + border;
        bool right = pt.x >= window.right - border;
        bool top = pt.y < window.top + border;
        bool bottom = pt.y >= window.bottom - border;
        bool nearLeft = pt.x < window.left + corner;
        bool nearRight = pt.x >= window.right - corner;
        bool nearTop = pt.y < window.top + corner;
        bool nearBottom = pt.y >= window.bottom - corner;
        if (top)
            return nearLeft ? HTTOPLEFT : (nearRight ? HTTOPRIGHT : HTTOP);
        if (bottom)
            return nearLeft ? HTBOTTOMLEFT : (nearRight ? HTBOTTOMRIGHT : HTBOTTOM);
        if (left)
            return nearTop ? HTTOPLEFT : (nearBottom ? HTBOTTOMLEFT : HTLEFT);
        if (right)
            return nearTop ? HTTOPRIGHT : (nearBottom ? HTBOTTOMRIGHT : HTRIGHT);
    }
    RECT caption;
    if (CaptionRect(d, *w, &caption) && In(caption, pt)) {
        RECT close;
        bool tool = (w->mExStyle & WS_EX_TOOLWINDOW) != 0;
        if (CloseBoxRect(d, *w, &close)) {
            if (In(close, pt)) {
                return HTCLOSE;
            }
            // The maximize and minimize boxes have no rectangles of their own; they are the two
            // slots of the same width to the left of the close box. With close.left at 456 and a
            // width of 36, maximize covers x from 420 to 455 and minimize from 384 to 419.
            LONG width = close.right - close.left;
            if (!tool && (w->mStyle & WS_MAXIMIZEBOX) && pt.x >= close.left - width &&
                pt.x < close.left) {
                return HTMAXBUTTON;
            }
            if (!tool && (w->mStyle & WS_MINIMIZEBOX) && pt.x >= close.left - 2 * width &&
                pt.x < close.left - width) {
                return HTMINBUTTON;
            }
            // The system menu is a square at the caption's left end, as wide as the caption is
            // high. It sits inside the close box branch because both depend on WS_SYSMENU.
            if (!tool && pt.x < caption.left + (caption.bottom - caption.top)) {
                return HTSYSMENU;
            }
        }
        return HTCAPTION;
    }
    // The menu bar is the strip directly above the client area. A child window is left out because
    // its mMenu does not stand for a menu bar here.
    if (w->mMenu && !(w->mStyle & WS_CHILD)) {
        RECT client = d.ScreenClientRect(*w);
        if (pt.y < client.top && pt.y >= client.top - d.Metric(SM_CYMENU)) {
            return HTMENU;
        }
    }
    return HTBORDER;
}

// Runs until the left button is released and carries out the command if the pointer is still on
// the button that was pressed. The capture keeps the release coming to this window even when the
// pointer has left it.
void DefaultWindowProc::TrackCaptionButton(HWND hwnd, LRESULT hit) {
    ::SetCapture(hwnd);
    MSG msg;
    bool released = false;
    while (ModalLoop::Next(&msg, WM_MOUSEFIRST, WM_MOUSELAST)) {
        if (msg.message == WM_LBUTTONUP) {
            released = true;
            break;
        }
    }
    // The capture may have moved to another window during the loop, so it is released just when
    // this window still holds it.
    if (::GetCapture() == hwnd) {
        ::ReleaseCapture();
    }
    // The loop can end without a release, and a message handled meanwhile can destroy the window;
    // neither may lead to a command.
    if (!released || !::IsWindow(hwnd)) {
        return;
    }
    POINT pt = msg.pt;
    // Sliding off the button before letting go cancels the click, as the hit code then differs
    // from the pressed one.
    if (HitTest(hwnd, pt) != hit) {
        return;
    }
    WPARAM command =
        hit == HTCLOSE
            ? SC_CLOSE
            : (hit == HTMINBUTTON ? SC_MINIMIZE : (::IsZoomed(hwnd) ? SC_RESTORE : SC_MAXIMIZE));
    MessagePump::Send(hwnd, WM_SYSCOMMAND, command, MAKELPARAM(pt.x, pt.y));
}

// Moves or sizes the window with the pointer until the button is released. The upper bits of the
// command tell move from size and the low four bits hold the WMSZ edge: SC_SIZE + 8 drags the
// bottom right corner. A loop that ends in another way puts the window back where it started.
void DefaultWindowProc::SizeMoveLoop(HWND hwnd, WPARAM command) {
    bool move = (command & 0xFFF0) == SC_MOVE;
    WPARAM edge = command & 0x000F;
    if (::IsZoomed(hwnd) && move) {
        return;  // a maximised window is not dragged by its caption
    }
    RECT start;
    ::GetWindowRect(hwnd, &start);
    // GetWindowRect gives screen coordinates but SetWindowPos places a child relative to its
    // parent's client area. With the parent's origin at x = 100, a child at screen x = 150 is
    // placed at 50. For a top-level window the origin stays zero.
    HWND parent = ParentOfChild(hwnd);
    POINT origin{0, 0};
    if (parent) {
        ::ClientToScreen(parent, &origin);
    }
    // The drag is measured from where the button went down (the position of the message that
    // started it), not from where the pointer is by now.
    DWORD const pressedAt = ::GetMessagePos();
    // The casts to SHORT keep the sign, since a monitor left of or above the primary one has
    // negative coordinates.
    POINT anchor{static_cast<SHORT>(LOWORD(pressedAt)), static_cast<SHORT>(HIWORD(pressedAt))};
    MessagePump::Send(hwnd, WM_ENTERSIZEMOVE, 0, 0);
    ::SetCapture(hwnd);
    MINMAXINFO info{};
    {
        // The lock covers just the computation of the defaults. It is gone before WM_GETMINMAXINFO
        // is sent, because that runs the window's own code, which may need the lock itself.
        VirtualDesktop& d = VirtualDesktop::Instance();
        Lock lock = d.Acquire();
        if (WindowRecord* w = d.Window(hwnd)) {
            info = WindowPositioner::DefaultMinMaxInfo(d, *w, *d.PrimaryMonitor());
        }
    }
    MessagePump::Send(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    MSG msg;
    // Starts as true so that Escape, a lost capture, a destroyed window and an ended loop count as
    // a cancel without a line for each.
    bool cancelled = true;
    while (ModalLoop::Next(&msg, 0, 0)) {
        if (msg.message == WM_LBUTTONUP) {
            cancelled = false;
            break;
        }
        if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) {
            break;
        }
        if (msg.message == WM_CAPTURECHANGED || !::IsWindow(hwnd)) {
            break;
        }
        // Messages outside the mouse and keyboard ranges, such as paints and timers, are still
        // dispatched so that windows keep working during the drag. Other mouse and key messages
        // are swallowed.
        if (msg.message != WM_MOUSEMOVE) {
            if (msg.message < WM_MOUSEFIRST || msg.message > WM_MOUSELAST) {
                if (msg.message < WM_KEYFIRST || msg.message > WM_KEYLAST) {
                    ::DispatchMessageW(&msg);
                }
            }
            continue;
        }
        POINT now = msg.pt;
        LONG dx = now.x - anchor.x;
        LONG dy = now.y - anchor.y;
        // Each step is computed from the starting rectangle and the total distance, not from the
        // previous step, so a stretch spent against the minimum size does not leave the edge out
        // of step with the pointer.
        RECT r = start;
        if (move) {
            ::OffsetRect(&r, dx, dy);
            // The handler gets a pointer to the rectangle and may change it, for instance to snap
            // it; the changed values are what SetWindowPos uses below. WM_SIZING works the same
            // way.
            MessagePump::Send(hwnd, WM_MOVING, 0, reinterpret_cast<LPARAM>(&r));
        } else {
            if (edge == WMSZ_LEFT || edge == WMSZ_TOPLEFT || edge == WMSZ_BOTTOMLEFT) {
                // The edge being dragged stops at the minimum size while the opposite one stays
                // put. With left 100, right 300, a minimum width of 120 and dx = 150, left becomes
                // min(250, 180) = 180.
                r.left = std::min(r.left + dx, r.right - info.ptMinTrackSize.x);
            }
            if (edge == WMSZ_RIGHT || edge == WMSZ_TOPRIGHT || edge == WMSZ_BOTTOMRIGHT) {
                r.right = std::max(r.right + dx, r.left + info.ptMinTrackSize.x);
            }
            if (edge == WMSZ_TOP || edge == WMSZ_TOPLEFT || edge == WMSZ_TOPRIGHT) {
                r.top = std::min(r.top + dy, r.bottom - info.ptMinTrackSize.y);
            }
            if (edge == WMSZ_BOTTOM || edge == WMSZ_BOTTOMLEFT || edge == WMSZ_BOTTOMRIGHT) {
                r.bottom = std::max(r.bottom + dy, r.top + info.ptMinTrackSize.y);
            }
            MessagePump::Send(hwnd, WM_SIZING, edge, reinterpret_cast<LPARAM>(&r));
        }
        ::SetWindowPos(hwnd, nullptr, r.left - origin.x, r.top - origin.y, r.right - r.left,
                       r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // Handlers run during the loop may have destroyed the window or taken the capture, hence the
    // checks here and before the two steps that follow.
    if (::IsWindow(hwnd) && ::GetCapture() == hwnd) {
        ::ReleaseCapture();
    }
    if (cancelled && ::IsWindow(hwnd)) {
        ::SetWindowPos(hwnd, nullptr, start.left - origin.x, start.top - origin.y,
                       start.right - start.left, start.bottom - start.top,
                       SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (::IsWindow(hwnd)) {
        MessagePump::Send(hwnd, WM_EXITSIZEMOVE, 0, 0);
    }
}

// Messages without a case of their own get 0. Where a case needs the record, it takes the lock in
// a scope that ends before it sends a message or calls back into the window functions.
LRESULT DefaultWindowProc::Handle(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    switch (msg) {
        case WM_NCCREATE: {
            auto const* cs = reinterpret_cast<CREATESTRUCTW const*>(lParam);
            // A name made from an integer resource is a number in a pointer's clothing and must
            // not be read as a string.
            if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) {
                Lock lock = d.Acquire();
                if (WindowRecord* w = d.Window(hwnd)) {
                    w->mTitle = cs->lpszName;
                }
            }
            return TRUE;
        }
        case WM_NCCALCSIZE: {
            Lock lock = d.Acquire();
            WindowRecord* w = d.Window(hwnd);
            if (!w || !lParam) {
                return 0;
            }
            // With a nonzero wParam the proposed window rectangle is the first of the three in
            // NCCALCSIZE_PARAMS; otherwise lParam points to that one rectangle. It is turned into
            // the client rectangle in place.
            RECT* r = wParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0]
                             : reinterpret_cast<RECT*>(lParam);
            if (w->mStyle & WS_MINIMIZE) {
                r->right = r->left;
                r->bottom = r->top;
                return 0;
            }
            RECT insets = d.NonClientInsets(w->mStyle, w->mExStyle, w->mMenu != nullptr);
            r->left += insets.left;
            r->top += insets.top;
            // A window smaller than its frame gets an empty client area rather than an inverted
            // one: from left 0 and right 10 with insets of 8, left becomes 8 and right max(8, 2) =
            // 8.
            r->right = std::max(r->left, r->right - insets.right);
            r->bottom = std::max(r->top, r->bottom - insets.bottom);
            return 0;
        }
        case WM_NCHITTEST:
            return HitTest(hwnd, LParamPoint(lParam));
        case WM_NCACTIVATE: {
            Lock lock = d.Acquire();
            if (WindowRecord* w = d.Window(hwnd)) {
                w->mNCActive = wParam != 0;
            }
            return TRUE;
        }
        case WM_ACTIVATE:
            if (LOWORD(wParam) != WA_INACTIVE &&
                !(::GetWindowLongW(hwnd, GWL_STYLE) & WS_MINIMIZE)) {
                ::SetFocus(hwnd);
            }
            return 0;
        case WM_MOUSEACTIVATE: {
            // The parent is asked first and a nonzero answer is final. The MA_ codes start at 1,
            // so 0 means that the parent has no say.
            if (HWND parent = ParentOfChild(hwnd)) {
                LRESULT r = MessagePump::Send(parent, WM_MOUSEACTIVATE, wParam, lParam);
                if (r) {
                    return r;
                }
            }
            // A left press on the caption does not activate here because the WM_NCLBUTTONDOWN case
            // activates the root window itself before it starts the move.
            return (HIWORD(lParam) == WM_LBUTTONDOWN &&
                    static_cast<SHORT>(LOWORD(lParam)) == HTCAPTION)
                       ? MA_NOACTIVATE
                       : MA_ACTIVATE;
        }
        case WM_SETCURSOR: {
            // A parent that returns nonzero has set the cursor, and the child must not replace it.
            if (HWND parent = ParentOfChild(hwnd)) {
                if (MessagePump::Send(parent, WM_SETCURSOR, wParam, lParam)) {
                    return TRUE;
                }
            }
            SHORT hit = static_cast<SHORT>(LOWORD(lParam));
            LPCWSTR standard = IDC_ARROW;
            switch (hit) {
                case HTCLIENT: {
                    // The class cursor is copied under the lock and set after it is released. A
                    // class without a cursor leaves the current one alone and returns FALSE, so
                    // the window can choose its own.
                    HCURSOR classCursor = nullptr;
                    {
                        Lock lock = d.Acquire();
                        WindowRecord* w = d.Window(hwnd);
                        if (w && w->mClass) {
                            classCursor = w->mClass->mCursor;
                        }
                    }
                    if (classCursor) {
                        ::SetCursor(classCursor);
                        return TRUE;
                    }
                    return FALSE;
                }
                case HTLEFT:
                case HTRIGHT:
                    standard = IDC_SIZEWE;
                    break;
                case HTTOP:
                case HTBOTTOM:
                    standard = IDC_SIZENS;
                    break;
                case HTTOPLEFT:
                case HTBOTTOMRIGHT:
                    standard = IDC_SIZENWSE;
                    break;
                case HTTOPRIGHT:
                case HTBOTTOMLEFT:
                    standard = IDC_SIZENESW;
                    break;
                default:
                    break;
            }
            ::SetCursor(::LoadCursorW(nullptr, standard));
            return TRUE;
        }
        case WM_CLOSE:
            ::DestroyWindow(hwnd);
            return 0;
        case WM_SYSCOMMAND:
            // The low four bits carry a detail, such as the edge or the hit code, and are masked
            // off to find the command.
            switch (wParam & 0xFFF0) {
                case SC_CLOSE:
                    return MessagePump::Send(hwnd, WM_CLOSE, 0, 0);
                case SC_MINIMIZE:
                    ::ShowWindow(hwnd, SW_MINIMIZE);
                    return 0;
                case SC_MAXIMIZE:
                    ::ShowWindow(hwnd, SW_MAXIMIZE);
                    return 0;
                case SC_RESTORE:
                    ::ShowWindow(hwnd, SW_RESTORE);
                    return 0;
                case SC_MOVE:
                case SC_SIZE:
                    SizeMoveLoop(hwnd, wParam);
                    return 0;
                case SC_MOUSEMENU:
                    MenuBar::TrackMouse(hwnd, LParamPoint(lParam));
                    return 0;
                case SC_KEYMENU:
                    MenuBar::TrackKeyboard(hwnd, static_cast<WCHAR>(lParam));
                    return 0;
                default:
                    return 0;
            }
        case WM_NCLBUTTONDOWN: {
            LRESULT hit = static_cast<LRESULT>(wParam);
            if (hit == HTMENU) {
                if (::GetActiveWindow() != hwnd) {
                    Activation::Activate(hwnd, WA_CLICKACTIVE);
                }
                // HTMENU goes into the low four bits, which the WM_SYSCOMMAND case masks off
                // again.
                MessagePump::Send(hwnd, WM_SYSCOMMAND, SC_MOUSEMENU + HTMENU, lParam);
                return 0;
            }
            if (hit == HTCLOSE || hit == HTMINBUTTON || hit == HTMAXBUTTON) {
                TrackCaptionButton(hwnd, hit);
                return 0;
            }
            // The eight sizing codes are consecutive, from HTLEFT (10) to HTBOTTOMRIGHT (17).
            bool sizing = hit >= HTLEFT && hit <= HTBOTTOMRIGHT;
            if (hit == HTCAPTION || sizing) {
                HWND root = ::GetAncestor(hwnd, GA_ROOT);
                if (::GetActiveWindow() != root) {
                    Activation::Activate(root, WA_CLICKACTIVE);
                }
                // The hit codes and the WMSZ edges run in the same order, so a shift converts one
                // to the other: HTBOTTOMRIGHT gives 17 - 10 + 1 = 8, which is WMSZ_BOTTOMRIGHT.
                WPARAM command = hit == HTCAPTION
                                     ? SC_MOVE + HTCAPTION
                                     : SC_SIZE + static_cast<WPARAM>(hit - HTLEFT + WMSZ_LEFT);
                MessagePump::Send(hwnd, WM_SYSCOMMAND, command, lParam);
            }
            return 0;
        }
        case WM_NCLBUTTONDBLCLK:
            if (wParam == static_cast<WPARAM>(HTCAPTION) &&
                (::GetWindowLongW(hwnd, GWL_STYLE) & WS_MAXIMIZEBOX)) {
                MessagePump::Send(hwnd, WM_SYSCOMMAND, ::IsZoomed(hwnd) ? SC_RESTORE : SC_MAXIMIZE,
                                  lParam);
            }
            return 0;
        case WM_SYSKEYDOWN:
            MenuBar::NoteKeyDown(static_cast<UINT>(wParam));
            // Bit 29 says that Alt is down, which a system key message does not imply by itself.
            // The close is posted, so it runs after this key message is done.
            if (wParam == static_cast<WPARAM>(VK_F4) && (lParam & (1 << 29))) {
                ::PostMessageW(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
            }
            return 0;
        case WM_KEYDOWN:
            MenuBar::NoteKeyDown(static_cast<UINT>(wParam));
            return 0;
        case WM_KEYUP:
        case WM_SYSKEYUP:
            // F10 or Alt alone select the menu bar of the window's top-level window.
            if (MenuBar::IsMenuKeyRelease(static_cast<UINT>(wParam))) {
                MenuBar::SendKeyMenu(hwnd, 0);
            }
            return 0;
        case WM_SYSCHAR:
            MenuBar::NoteKeyDown(0);
            MenuBar::SendKeyMenu(hwnd, static_cast<WCHAR>(wParam));
            return 0;
        case WM_RBUTTONUP: {
            // WM_RBUTTONUP carries client coordinates while WM_CONTEXTMENU expects screen
            // coordinates.
            POINT p = LParamPoint(lParam);
            ::ClientToScreen(hwnd, &p);
            MessagePump::Send(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd),
                              MAKELPARAM(p.x, p.y));
            return 0;
        }
        case WM_CONTEXTMENU:
        case WM_MOUSEWHEEL:
            // Passes the message up one level with wParam unchanged, so for WM_CONTEXTMENU the
            // parent still learns which window was clicked.
            if (HWND parent = ParentOfChild(hwnd)) {
                return MessagePump::Send(parent, msg, wParam, lParam);
            }
            return 0;
        case WM_WINDOWPOSCHANGING: {
            // A sizable or overlapped window keeps within its tracking sizes, which the window
            // may change in WM_GETMINMAXINFO.
            auto* pos = reinterpret_cast<WINDOWPOS*>(lParam);
            if (!pos || (pos->flags & SWP_NOSIZE)) {
                return 0;
            }
            MINMAXINFO info{};
            DWORD style = 0;
            {
                Lock lock = d.Acquire();
                WindowRecord* w = d.Window(hwnd);
                if (!w) {
                    return 0;
                }
                style = w->mStyle;
                // Popups and children without a sizing frame may take whatever size they ask for.
                if (!(style & WS_THICKFRAME) && (style & (WS_POPUP | WS_CHILD))) {
                    return 0;
                }
                info = WindowPositioner::DefaultMinMaxInfo(
                    d, *w, *d.MonitorFromRectImpl(w->mWindowRect, MONITOR_DEFAULTTONEAREST));
            }
            MessagePump::Send(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
            // The minimum is applied after the maximum and so wins if the two conflict. A
            // minimized window skips the minimum, which would otherwise blow it up.
            pos->cx = std::min<int>(pos->cx, info.ptMaxTrackSize.x);
            pos->cy = std::min<int>(pos->cy, info.ptMaxTrackSize.y);
            if (!(style & WS_MINIMIZE)) {
                pos->cx = std::max<int>(pos->cx, info.ptMinTrackSize.x);
                pos->cy = std::max<int>(pos->cy, info.ptMinTrackSize.y);
            }
            return 0;
        }
        case WM_WINDOWPOSCHANGED: {
            auto const* pos = reinterpret_cast<WINDOWPOS const*>(lParam);
            if (!pos) {
                return 0;
            }
            RECT client{0, 0, 0, 0};
            POINT origin{0, 0};
            DWORD style = 0;
            {
                Lock lock = d.Acquire();
                WindowRecord* w = d.Window(hwnd);
                if (!w) {
                    return 0;
                }
                client = w->mClientRect;
                origin = POINT{client.left, client.top};
                style = w->mStyle;
            }
            // WM_MOVE and WM_SIZE originate here, so a window that handles WM_WINDOWPOSCHANGED
            // without passing it on does not get them from this code. The flags are negative: a
            // clear bit means that something changed.
            if (!(pos->flags & SWP_NOCLIENTMOVE)) {
                MessagePump::Send(hwnd, WM_MOVE, 0, MAKELPARAM(origin.x, origin.y));
            }
            // A change of state sends WM_SIZE even when the client size stays the same, because
            // the window must hear the new kind.
            if (!(pos->flags & SWP_NOCLIENTSIZE) || (pos->flags & SWP_STATECHANGED)) {
                WPARAM kind = (style & WS_MINIMIZE)
                                  ? SIZE_MINIMIZED
                                  : ((style & WS_MAXIMIZE) ? SIZE_MAXIMIZED : SIZE_RESTORED);
                MessagePump::Send(
                    hwnd, WM_SIZE, kind,
                    MAKELPARAM(client.right - client.left, client.bottom - client.top));
            }
            return 0;
        }
        case WM_PAINT: {
            // BeginPaint validates the update region; without the pair WM_PAINT would keep coming
            // back.
            PAINTSTRUCT ps;
            ::BeginPaint(hwnd, &ps);
            ::EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_ERASEBKGND: {
            HBRUSH brush = nullptr;
            {
                Lock lock = d.Acquire();
                WindowRecord* w = d.Window(hwnd);
                if (w && w->mClass) {
                    brush = w->mClass->mBackground;
                }
            }
            // Returning 0 tells the caller that the background has not been erased.
            if (!brush) {
                return 0;
            }
            RECT client;
            ::GetClientRect(hwnd, &client);
            ::FillRect(reinterpret_cast<HDC>(wParam), &client, brush);
            return 1;
        }
        case WM_SETTEXT: {
            Lock lock = d.Acquire();
            WindowRecord* w = d.Window(hwnd);
            if (!w) {
                return FALSE;
            }
            auto const* text = reinterpret_cast<LPCWSTR>(lParam);
            w->mTitle = text ? std::u16string(text) : std::u16string();
            return TRUE;
        }
        case WM_GETTEXT: {
            Lock lock = d.Acquire();
            WindowRecord* w = d.Window(hwnd);
            auto* buffer = reinterpret_cast<LPWSTR>(lParam);
            // The size in wParam includes the terminator, so a size of zero leaves no room even
            // for that, and wParam - 1 below would wrap round. With the title "Hello" and a size
            // of 4, "Hel" and a terminator are written and 3 is returned.
            if (!w || !buffer || wParam == 0) {
                return 0;
            }
            size_t n = std::min<size_t>(w->mTitle.size(), wParam - 1);
            std::copy_n(w->mTitle.data(), n, buffer);
            buffer[n] = 0;
            return static_cast<LRESULT>(n);
        }
        case WM_GETTEXTLENGTH: {
            Lock lock = d.Acquire();
            WindowRecord* w = d.Window(hwnd);
            return w ? static_cast<LRESULT>(w->mTitle.size()) : 0;
        }
        case WM_CANCELMODE:
            if (::GetCapture() == hwnd) {
                ::ReleaseCapture();
            }
            return 0;
        default:
            return 0;
    }
}

}  // namespace win32
