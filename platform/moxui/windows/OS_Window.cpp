/*
 * Keeps a UI node and a native Win32 window in step in both directions. Bind stores the object as
 * a window property; WindowProc finds it there, offers each message to the client function and
 * UI_HandleOSEvent, and sends unhandled ones to CallDefault. Platform moves reach the node through
 * SyncRectFromPlatform, and node changes reach the window through SyncPlatformRect and
 * SyncPlatformVisibility. mSyncing marks a transfer in progress so that its echo is dropped.
 * mCreated marks a window this object must destroy, while mOriginalProc holds the procedure to
 * give back to an adopted one.
 */
#include "platform/moxui/windows/OS_Window.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "platform/moxcore/Error.h"
#include "platform/moxui/drawing/CairoSurface.h"
#include "platform/moxui/manager/UI_NodeManager.h"
#include "platform/moxui/utility/ToolkitErrors.h"
#include "platform/win32/Win32Ext.h"
#include "platform/win32/Windows.h"

namespace moxui::ui {

// The property under this name holds the OS_Window pointer. Its presence also marks a window as
// taken, which UI_AttachWindow checks before adopting one.
WCHAR const kOSWindowProperty[] = u"moxui::ui::OS_Window::property";

namespace {
constexpr WCHAR kWindowClass[] = u"moxui::ui::OS_Window";

[[noreturn]] void ThrowNoWindow() {
    moxcore::ThrowError(moxcore::errors::kLevel,
                        "$$$/moxui/Error/NoWindow=The native window could not be made or adopted.",
                        errors::kToolkitGroup, errors::kNoWindow);
}

// Mouse coordinates are signed 16-bit values, and the cast to short keeps the sign: 0xFFF6 means
// -10, as happens left of the primary monitor or while the mouse is captured.
short LowWord(LPARAM v) {
    return static_cast<short>(v & 0xFFFF);
}
short HighWord(LPARAM v) {
    return static_cast<short>((v >> 16) & 0xFFFF);
}

// Shift and Control come from the message, so they match the moment of the mouse event; the other
// modifiers are taken from the current keyboard state.
ModifierFlags ModsFromMouseKeys(WPARAM keys) {
    ModifierFlags mods = GetCurrentModKeys();
    mods.Set(0, (keys & MK_SHIFT) != 0);
    mods.Set(2, (keys & MK_CONTROL) != 0);
    return mods;
}

// The client area in screen coordinates. Node rectangles describe this area and not the outer
// frame, which TargetWindowRect adds back.
RectT<float> ScreenClientRect(HWND hwnd) {
    RECT c{};
    GetClientRect(hwnd, &c);
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    return RectT<float>(static_cast<float>(origin.x), static_cast<float>(origin.y),
                        static_cast<float>(c.right - c.left), static_cast<float>(c.bottom - c.top));
}

// A node as a native-window node, or null; nodes that are no window are passed over without a
// cast.
OS_Window* AsOSWindow(UI_Node* node) {
    return node->AsWindow() != nullptr ? dynamic_cast<OS_Window*>(node) : nullptr;
}
OS_Window const* AsOSWindow(UI_Node const* node) {
    return node->AsWindow() != nullptr ? dynamic_cast<OS_Window const*>(node) : nullptr;
}

// GetParent returns the owner for a popup window, so the WS_CHILD test is what separates a real
// parent from an owner.
HWND ParentHwnd(HWND hwnd) {
    return (GetWindowLongW(hwnd, GWL_STYLE) & static_cast<LONG>(WS_CHILD)) != 0 ? GetParent(hwnd)
                                                                                : nullptr;
}

// The moves collected on this thread while a DeferMoves lives: each child window's last
// rectangle in its parent's client area, in the order first asked.
struct PendingMove {
    // The reference keeps the object alive until the batch is applied, so DeferMoves can still
    // compare its current handle with the recorded one.
    boost::intrusive_ptr<OS_Window> window;
    HWND hwnd;
    HWND parent;
    RECT rect;
};
struct PendingMoves {
    int depth = 0;
    std::vector<PendingMove> moves;
    // Maps a window to its position in moves, so a repeated move replaces the earlier rectangle
    // instead of adding an entry.
    std::unordered_map<HWND, std::size_t> index;
};
thread_local PendingMoves tPendingMoves;
}  // namespace

OS_Window::OS_Window() {
    UI_SetNodeID("OS_Window");
}

OS_Window::~OS_Window() {
    // The object is going: the window must no longer reach it, whatever happens to it next.
    HWND const hwnd = mHwnd;
    // Read before Unbind, which clears the flag. An adopted window is left alive for whoever made
    // it.
    bool const created = mCreated;
    Unbind();
    if (created && hwnd != nullptr && IsWindow(hwnd)) {
        DestroyWindow(hwnd);
    }
}

void OS_Window::UI_Initialize(HINSTANCE instance) {
    // Registering again fails harmlessly; a desktop that was reset has lost the class.
    WNDCLASSW wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = &OS_Window::WindowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kWindowClass;
    RegisterClassW(&wc);
}

// Creates the native window hidden, binds it, and then brings rectangle, visibility and extended
// style into line. Throws when the object already has a window or the creation fails.
HWND OS_Window::UI_CreateWindow(moxcore::UTF16String const& title, HWND parent,
                                RectT<long> const& rect, DWORD style, DWORD exStyle) {
    if (mHwnd != nullptr) {
        ThrowNoWindow();
    }
    UI_Initialize(GetModuleHandleW(nullptr));
    // Shown through the node's show state, so the node and the window agree.
    bool const visible = (style & WS_VISIBLE) != 0;
    // Passing this as the creation parameter lets WindowProc bind the object at WM_NCCREATE, so
    // messages sent before CreateWindowExW returns already reach it.
    HWND const hwnd = CreateWindowExW(exStyle, kWindowClass, title.c_str(), style & ~WS_VISIBLE,
                                      static_cast<int>(rect.left), static_cast<int>(rect.top),
                                      static_cast<int>(rect.width), static_cast<int>(rect.height),
                                      parent, nullptr, GetModuleHandleW(nullptr), this);
    if (hwnd == nullptr) {
        ThrowNoWindow();
    }
    if (mHwnd != hwnd) {
        Bind(hwnd);
    }
    // Set before the steps below, so that if one of them throws, the destructor still destroys the
    // window.
    mCreated = true;
    SyncRectFromPlatform();
    if (visible) {
        UI_Show(true);
    }
    SyncPlatformVisibility();
    ApplyExStyle();
    return hwnd;
}

// Adopts a window made elsewhere by replacing its window procedure. A null or dead handle, a
// window that already has a node, and an object that already has a window are refused.
void OS_Window::UI_AttachWindow(HWND hwnd) {
    if (mHwnd != nullptr || hwnd == nullptr || !IsWindow(hwnd) ||
        GetPropW(hwnd, kOSWindowProperty) != nullptr) {
        ThrowNoWindow();
    }
    // The property has to be in place before the procedure is replaced, because WindowProc sends a
    // window without it to the plain defaults and would bypass the original procedure.
    Bind(hwnd);
    mCreated = false;
    mOriginalProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&OS_Window::WindowProc)));
    SyncRectFromPlatform();
    // The node takes over the window's visibility here; the flag stops that change from calling
    // ShowWindow in return.
    mSyncing = true;
    UI_Show(IsWindowVisible(hwnd) != FALSE);
    mSyncing = false;
}

// Releases the window without destroying it. Since Unbind clears mCreated, the caller becomes
// responsible for the returned handle.
HWND OS_Window::UI_DetachOSWindow() {
    HWND const hwnd = mHwnd;
    Unbind();
    return hwnd;
}

void OS_Window::Bind(HWND hwnd) {
    mHwnd = hwnd;
    SetPropW(hwnd, kOSWindowProperty, static_cast<HANDLE>(this));
}

void OS_Window::Unbind() {
    HWND const hwnd = mHwnd;
    if (hwnd == nullptr) {
        return;
    }
    // Cleared first, so a message arriving during the remaining steps fails the handle check in
    // WindowProc and does not reach the node.
    mHwnd = nullptr;
    mTrackingLeave = false;
    if (!IsWindow(hwnd)) {
        return;
    }
    if (GetPropW(hwnd, kOSWindowProperty) == static_cast<HANDLE>(this)) {
        RemovePropW(hwnd, kOSWindowProperty);
    }
    // An adopted window gets its own procedure back; a made one a procedure that only does
    // the defaults, so a message still in flight never reaches this object.
    WNDPROC const neutral = mOriginalProc != nullptr ? mOriginalProc : &DefWindowProcW;
    SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(neutral));
    mOriginalProc = nullptr;
    mCreated = false;
}

HWND OS_Window::GetPlatformWindow(bool searchParents) const {
    if (mHwnd != nullptr || !searchParents) {
        return mHwnd;
    }
    for (UI_Node* n = UI_GetParentNode(); n != nullptr; n = n->UI_GetParentNode()) {
        if (auto* w = AsOSWindow(n); w != nullptr && w->mHwnd != nullptr) {
            return w->mHwnd;
        }
    }
    return nullptr;
}

OS_Window* OS_Window::FromPlatformWindow(HWND hwnd) {
    return hwnd ? static_cast<OS_Window*>(GetPropW(hwnd, kOSWindowProperty)) : nullptr;
}

// Visits the toolkit windows of the calling thread until the function returns false. Handles are
// collected before the first call, because a callback may create, destroy or reorder windows and
// upset a live walk.
void OS_Window::UI_EnumerateAllWindows(boost::function<bool(OS_Window*)> const& function) {
    std::vector<HWND> handles;
    std::vector<HWND> stack;
    for (HWND h = GetWindow(GetDesktopWindow(), GW_CHILD); h != nullptr;
         h = GetWindow(h, GW_HWNDNEXT)) {
        if (GetWindowThreadProcessId(h, nullptr) != GetCurrentThreadId()) {
            continue;
        }
        stack.assign(1, h);
        while (!stack.empty()) {
            HWND const w = stack.back();
            stack.pop_back();
            handles.push_back(w);
            std::vector<HWND> children;
            for (HWND c = GetWindow(w, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT)) {
                children.push_back(c);
            }
            // Pushed in reverse so that the first child is popped first: for children A and B, A
            // and its whole subtree are listed before B.
            stack.insert(stack.end(), children.rbegin(), children.rend());
        }
    }
    for (HWND h : handles) {
        // Looked up again at this point, so a window that an earlier callback destroyed or
        // detached is passed over.
        if (OS_Window* w = FromPlatformWindow(h)) {
            NodeHold keep(w);
            if (!function(w)) {
                return;
            }
        }
    }
}

DWORD OS_Window::UI_GetWindowExStyleFlags() const {
    return mHwnd ? static_cast<DWORD>(GetWindowLongW(mHwnd, GWL_EXSTYLE)) : 0;
}

OS_Window* OS_Window::ParentWindowNode() const {
    for (UI_Node* n = UI_GetParentNode(); n != nullptr; n = n->UI_GetParentNode()) {
        if (auto* w = AsOSWindow(n); w != nullptr && w->mHwnd != nullptr) {
            return w;
        }
    }
    return nullptr;
}

void OS_Window::UI_SynchronizeParent() {
    if (mHwnd == nullptr || ParentHwnd(mHwnd) == nullptr) {
        return;  // a top-level window keeps its owner
    }
    OS_Window* parent = ParentWindowNode();
    HWND const newParent = parent ? parent->mHwnd : nullptr;
    // Without a native ancestor the window stays under its present parent. The parent must be
    // settled before SyncPlatformRect, which calculates the rectangle in the parent's client
    // coordinates.
    if (newParent != nullptr && GetParent(mHwnd) != newParent) {
        SetParent(mHwnd, newParent);
    }
    SyncPlatformRect();
    SyncPlatformVisibility();
}

// --- Geometry ------------------------------------------------------------------------------

void OS_Window::SyncRectFromPlatform() {
    // While this object is itself moving the window, the resulting size and move messages stop
    // here; otherwise the rounded pixel values would overwrite the node's fractional rectangle.
    if (mHwnd == nullptr || mSyncing) {
        return;
    }
    RectT<float> const screen = ScreenClientRect(mHwnd);
    UI_Node const* parent = UI_GetParentNode();
    RectT<float> local = screen;
    if (parent != nullptr) {
        // Node rectangles are relative to the parent node, while a node without a parent uses
        // screen coordinates.
        local = parent->UI_GlobalToLocalF(screen);
    } else if (HWND const p = ParentHwnd(mHwnd)) {
        // A child window not yet in a tree keeps its rectangle in its native parent's client
        // area, where its node will lie: joining that window's node then moves nothing.
        POINT origin{0, 0};
        ClientToScreen(p, &origin);
        local.left -= static_cast<float>(origin.x);
        local.top -= static_cast<float>(origin.y);
    }
    // Taken before the update so that the test further down can tell a move from a mere change of
    // size.
    RectT<float> const before = UI_GetLocalRectF(true);
    mSyncing = true;
    try {
        // The child windows the new size lays out move together.
        DeferMoves together;
        SetLocalRectFromPlatform(local);
    } catch (...) {
        // Without this reset an exception would leave the flag raised and cut off later
        // synchronisation in both directions.
        mSyncing = false;
        throw;
    }
    mSyncing = false;
    // Native children that are not native children of this window follow where it moved; a
    // change of size alone moves none of them on the screen.
    if (before.left == local.left && before.top == local.top) {
        return;
    }
    if (auto const* children = GetChildNodes()) {
        // Works on a copy of the child list, since a handler may add or remove children while it
        // is walked.
        auto const list = *children;
        for (auto const& child : list) {
            child->UI_DispatchNodeChange(kNodeChangeMoved);
        }
    }
}

// Calculates the outer window rectangle that puts the client area on the node's rectangle, in
// screen coordinates or, with a native parent, in its client coordinates. It needs a live mHwnd.
RECT OS_Window::TargetWindowRect(HWND nativeParent) const {
    UI_Node const* parent = UI_GetParentNode();
    RectT<float> const local = UI_GetLocalRectF(true);
    RectT<long> const screen = RoundRect(parent ? parent->UI_LocalToGlobalF(local) : local);
    RECT r{static_cast<LONG>(screen.left), static_cast<LONG>(screen.top),
           static_cast<LONG>(screen.GetRight()), static_cast<LONG>(screen.GetBottom())};
    // The outer rectangle around that client area.
    RECT client{};
    GetClientRect(mHwnd, &client);
    RECT outer{};
    GetWindowRect(mHwnd, &outer);
    POINT origin{0, 0};
    ClientToScreen(mHwnd, &origin);
    // The frame is measured from the window as it stands. With a client area at (100, 100) sized
    // 200 by 100, a frame of 8 pixels at the sides and bottom and 31 at the top gives left 92, top
    // 69, right 308 and bottom 208.
    r.left -= origin.x - outer.left;
    r.top -= origin.y - outer.top;
    r.right += outer.right - (origin.x + client.right);
    r.bottom += outer.bottom - (origin.y + client.bottom);
    if (nativeParent == nullptr) {
        return r;
    }
    // Into the parent's client area: through its node where the parent is this node's nearest
    // window, since its native window may not have moved yet; otherwise through the native one.
    OS_Window const* const parentWindow = ParentWindowNode();
    POINT tl{r.left, r.top};
    if (parentWindow != nullptr && parentWindow->mHwnd == nativeParent) {
        UI_Node const* const above = parentWindow->UI_GetParentNode();
        RectT<float> const area = parentWindow->UI_GetLocalRectF(true);
        PointT<float> const corner =
            above ? above->UI_LocalToGlobalF(PointT<float>(area.left, area.top))
                  : PointT<float>(area.left, area.top);
        // The corner is rounded to whole pixels just as the node's own rectangle was, so that both
        // lie on the same pixel grid before one is subtracted from the other.
        tl.x -= static_cast<LONG>(RoundHalfUp(corner.x));
        tl.y -= static_cast<LONG>(RoundHalfUp(corner.y));
    } else {
        ScreenToClient(nativeParent, &tl);
    }
    // Right and bottom are shifted by the same distance as the corner, which keeps the size. This
    // must happen before left and top are overwritten.
    r.right += tl.x - r.left;
    r.bottom += tl.y - r.top;
    r.left = tl.x;
    r.top = tl.y;
    return r;
}

void OS_Window::SyncPlatformRect() {
    if (mHwnd == nullptr || mSyncing) {
        return;
    }
    HWND const nativeParent = ParentHwnd(mHwnd);
    RECT const r = TargetWindowRect(nativeParent);
    PendingMoves& pending = tPendingMoves;
    // Top-level windows move at once; child windows wait for the outermost DeferMoves on this
    // thread to end.
    if (pending.depth > 0 && nativeParent != nullptr) {
        // The first request fixes the window's place in the list and later ones replace its
        // target, so a window laid out three times within a scope moves once.
        auto const [it, added] = pending.index.emplace(mHwnd, pending.moves.size());
        if (added) {
            pending.moves.push_back(PendingMove{this, mHwnd, nativeParent, r});
        } else {
            pending.moves[it->second].parent = nativeParent;
            pending.moves[it->second].rect = r;
        }
        return;
    }
    // SetWindowPos sends its size and move messages before it returns, and the flag keeps them
    // from writing back to the node.
    mSyncing = true;
    SetWindowPos(mHwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    mSyncing = false;
}

// Scopes may nest. The one that found the depth at 0 is the outermost, and its destructor carries
// out the collected moves.
OS_Window::DeferMoves::DeferMoves() : mOutermost(tPendingMoves.depth == 0) {
    ++tPendingMoves.depth;
}

OS_Window::DeferMoves::~DeferMoves() {
    PendingMoves& pending = tPendingMoves;
    if (!mOutermost) {
        --pending.depth;
        return;
    }
    // The list is taken and the shared state reset before any window moves, because the messages
    // sent by a move can request new ones or open another scope.
    std::vector<PendingMove> moves = std::move(pending.moves);
    pending.moves.clear();
    pending.index.clear();
    --pending.depth;
    // One batch per native parent, in the order the windows were first moved; a window that
    // went or changed parent meanwhile is left where it is.
    std::stable_sort(moves.begin(), moves.end(), [](PendingMove const& a, PendingMove const& b) {
        return a.parent < b.parent;
    });
    for (std::size_t i = 0; i < moves.size();) {
        std::size_t end = i;
        while (end < moves.size() && moves[end].parent == moves[i].parent) {
            ++end;
        }
        HDWP batch = BeginDeferWindowPos(static_cast<int>(end - i));
        std::vector<OS_Window*> moving;
        for (std::size_t k = i; k < end && batch != nullptr; ++k) {
            PendingMove const& m = moves[k];
            if (m.window->mHwnd != m.hwnd || !IsWindow(m.hwnd) || GetParent(m.hwnd) != m.parent) {
                continue;
            }
            // The returned handle may differ from the one passed in and has to replace it. Null
            // means the batch is lost: the loop stops, and the handle must not reach
            // EndDeferWindowPos.
            batch = DeferWindowPos(batch, m.hwnd, nullptr, m.rect.left, m.rect.top,
                                   m.rect.right - m.rect.left, m.rect.bottom - m.rect.top,
                                   SWP_NOZORDER | SWP_NOACTIVATE);
            moving.push_back(m.window.get());
        }
        if (batch != nullptr) {
            // The windows' own position messages must not move their nodes back.
            for (OS_Window* w : moving) {
                w->mSyncing = true;
            }
            EndDeferWindowPos(batch);
            for (OS_Window* w : moving) {
                w->mSyncing = false;
            }
        }
        i = end;
    }
}

// Decides what the native window should show, which can differ from the node's own state. Windows
// knows nothing of plain nodes between two native windows, so a hidden one among them has to hide
// this window here. Requires a live mHwnd.
bool OS_Window::ShouldBeVisible() const {
    if (!UI_IsShown()) {
        return false;
    }
    if (ParentHwnd(mHwnd) == nullptr) {
        return true;  // a top-level window shows by its own state
    }
    for (UI_Node const* n = UI_GetParentNode(); n != nullptr; n = n->UI_GetParentNode()) {
        if (auto const* w = AsOSWindow(n); w && w->HasPlatformWindow()) {
            return true;  // the native parent hides its children itself
        }
        if (!n->UI_IsShown()) {
            return false;
        }
    }
    return true;
}

void OS_Window::SyncPlatformVisibility() {
    if (mHwnd == nullptr || mSyncing) {
        return;
    }
    bool const visible = ShouldBeVisible();
    // Reads the window's own style bit, because IsWindowVisible also reports false when a parent
    // is hidden and would cause needless ShowWindow calls.
    bool const now = (GetWindowLongW(mHwnd, GWL_STYLE) & static_cast<LONG>(WS_VISIBLE)) != 0;
    if (visible != now) {
        // SW_SHOWNA shows the window without activating it, so a change in the node tree does not
        // take the activation.
        ShowWindow(mHwnd, visible ? SW_SHOWNA : SW_HIDE);
    }
}

RectT<long> OS_Window::UI_GetGlobalStructureRect() const {
    if (mHwnd == nullptr) {
        return UI_Window::UI_GetGlobalStructureRect();
    }
    RECT r{};
    GetWindowRect(mHwnd, &r);
    return RectT<long>(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

void OS_Window::UI_SetGlobalStructureRect(RectT<long> const& rect) {
    if (mHwnd == nullptr) {
        UI_Window::UI_SetGlobalStructureRect(rect);
        return;
    }
    RECT r{static_cast<LONG>(rect.left), static_cast<LONG>(rect.top),
           static_cast<LONG>(rect.GetRight()), static_cast<LONG>(rect.GetBottom())};
    if (HWND const p = ParentHwnd(mHwnd)) {
        // A child window is positioned in its parent's client coordinates. The rectangle is
        // converted as two corner points, hence the count of 2.
        MapWindowPoints(nullptr, p, reinterpret_cast<POINT*>(&r), 2);
    }
    SetWindowPos(mHwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    // Brings the node up to date even when the call produced no size or move message.
    SyncRectFromPlatform();
}

OS_Window::SetGlobalStructureRect::SetGlobalStructureRect(OS_Window* window,
                                                          RectT<long> const& rect)
    : mWindow(window), mRect(rect) {
    // The rectangle is applied on construction and checked again on destruction, so code running
    // during the object's life may move the window for a time. A null window makes both steps do
    // nothing.
    if (mWindow) {
        mWindow->UI_SetGlobalStructureRect(mRect);
    }
}

OS_Window::SetGlobalStructureRect::~SetGlobalStructureRect() {
    // Whatever moved the window meanwhile, it ends at the rectangle (unless maximized or
    // minimized, where the rectangle is the one it comes back to).
    if (mWindow && mWindow->mHwnd && !IsZoomed(mWindow->mHwnd) && !IsIconic(mWindow->mHwnd) &&
        mWindow->UI_GetGlobalStructureRect() != mRect) {
        mWindow->UI_SetGlobalStructureRect(mRect);
    }
}

// --- Node changes --------------------------------------------------------------------------

void OS_Window::UI_NodeChanged(long code) {
    switch (code) {
        case kNodeChangeShown:
            SyncPlatformVisibility();
            break;
        case kNodeChangeMoved:
            SyncPlatformRect();
            break;
        case kNodeChangeParent:
            UI_SynchronizeParent();
            break;
        case kNodeChangeDragImage:
            // The flag makes a repeated notice harmless: a second one would otherwise save the
            // drag style itself as the style to restore.
            if (mHwnd != nullptr && !mDragImage) {
                mExStyleBeforeDragImage = UI_GetWindowExStyleFlags();
                mDragImage = true;
                ApplyExStyle();
            }
            break;
        case kNodeChangePermanent:
            if (mHwnd != nullptr && mDragImage) {
                mDragImage = false;
                // Restoring the saved style drops the layered and transparent bits; ApplyExStyle
                // then adds the layered bit again if the opacity is still below 1.
                SetWindowLongW(mHwnd, GWL_EXSTYLE, static_cast<LONG>(mExStyleBeforeDragImage));
                ApplyExStyle();
            }
            break;
        default:
            break;
    }
}

void OS_Window::UI_SetOpacity(float opacity) {
    UI_Window::UI_SetOpacity(std::clamp(opacity, 0.0f, 1.0f));
    ApplyExStyle();
}

// Adds the extended style bits that opacity and drag state call for. It removes none, so a window
// that was translucent stays layered and returns to full opacity through its alpha value.
void OS_Window::ApplyExStyle() {
    if (mHwnd == nullptr) {
        return;
    }
    DWORD ex = UI_GetWindowExStyleFlags();
    DWORD wanted = ex;
    bool const translucent = UI_GetOpacity() < 1.0f;
    if (mDragImage) {
        // Together these two bits let mouse input pass to whatever lies under the dragged window.
        wanted |= WS_EX_LAYERED | WS_EX_TRANSPARENT;
    }
    if (translucent) {
        wanted |= WS_EX_LAYERED;
    }
    if (wanted != ex) {
        SetWindowLongW(mHwnd, GWL_EXSTYLE, static_cast<LONG>(wanted));
        ex = wanted;
    }
    if ((ex & WS_EX_LAYERED) != 0) {
        // The alpha can be set once the layered bit is in place. An opacity of 0.5 gives 127.5,
        // which rounds to 128; 1.0 gives 255.
        auto const alpha = static_cast<BYTE>(std::lround(UI_GetOpacity() * 255.0f));
        SetLayeredWindowAttributes(mHwnd, 0, alpha, LWA_ALPHA);
    }
}

// --- Painting ------------------------------------------------------------------------------

void OS_Window::InvalidateWindowArea(RectT<float> const& area) {
    if (mHwnd == nullptr) {
        return;
    }
    RectT<long> const r = RoundRect(area);
    RECT const wr{static_cast<LONG>(r.left), static_cast<LONG>(r.top),
                  static_cast<LONG>(r.GetRight()), static_cast<LONG>(r.GetBottom())};
    // FALSE requests no background erase, as painting covers the area itself.
    InvalidateRect(mHwnd, &wr, FALSE);
}

void OS_Window::UpdateWindowNow() {
    if (mHwnd != nullptr) {
        RedrawWindow(mHwnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
}

void OS_Window::Paint() {
    PAINTSTRUCT ps{};
    // BeginPaint marks the damaged area as valid. Without it Windows would keep sending WM_PAINT,
    // so it is called even when no drawing context can be made afterwards.
    HDC const hdc = BeginPaint(mHwnd, &ps);
    cairo_t* context = hdc ? win32ext::CreateDCContext(hdc) : nullptr;
    if (context != nullptr) {
        drawbot::CairoSurface surface(context);
        // Limits drawing to the damaged part of the window.
        surface.ClipRect(RectT<float>(static_cast<float>(ps.rcPaint.left),
                                      static_cast<float>(ps.rcPaint.top),
                                      static_cast<float>(ps.rcPaint.right - ps.rcPaint.left),
                                      static_cast<float>(ps.rcPaint.bottom - ps.rcPaint.top)));
        SupplierInterface const* supplier = UI_GetDrawSupplier();
        Drawbot drawbot(supplier, &surface);
        try {
            if (UI_SupportsDrawbot()) {
                UI_Draw(&drawbot);
            } else {
                // The qualified name bypasses any override of UI_Draw in a class that does not
                // support the drawing interface.
                UI_Node::UI_Draw(&drawbot);
            }
        } catch (...) {
            // EndPaint has to match BeginPaint on this path as well, before the exception goes on
            // to WindowProc.
            EndPaint(mHwnd, &ps);
            throw;
        }
    }
    EndPaint(mHwnd, &ps);
}

void OS_Window::UI_Activate() {
    if (mHwnd == nullptr) {
        return;
    }
    // Activation belongs to top-level windows, so a child window activates its root.
    HWND const root = GetAncestor(mHwnd, GA_ROOT);
    SetActiveWindow(root ? root : mHwnd);
}

void OS_Window::UI_CloseWindow() {
    HWND const hwnd = mHwnd;
    bool const created = mCreated;
    // Unbinding before the destruction keeps the closing messages away from this object. The flag
    // was read first because Unbind clears it, and an adopted window is merely released.
    Unbind();
    if (created && hwnd != nullptr && IsWindow(hwnd)) {
        DestroyWindow(hwnd);
    }
}

// --- Hit testing and input -----------------------------------------------------------------

UI_Node* OS_Window::HitTest(PointT<float> const& windowPoint) {
    UI_Node* node = this;
    drawbot::Matrix toNode;  // window coordinates to `node`'s
    for (;;) {
        auto const* children = node->GetChildNodes();
        UI_Node* hit = nullptr;
        drawbot::Matrix hitMatrix;
        if (children != nullptr) {
            // Children are tested from last to first, so where siblings overlap the later one gets
            // the hit.
            for (auto it = children->rbegin(); it != children->rend(); ++it) {
                UI_Node* child = it->get();
                if (!child->UI_IsShown()) {
                    continue;
                }
                if (auto* w = AsOSWindow(child); w && w->mHwnd != nullptr) {
                    continue;  // native children get their own messages
                }
                drawbot::Matrix const m = child->GetSelfToParentMatrix();
                // A matrix without an inverse flattens the child to no area, so there is nothing
                // to hit and no way to map the point.
                if (!m.IsInvertible()) {
                    continue;
                }
                // Takes a window point to the current node and from there into the child. For a
                // child shifted by (10, 20) inside the window, (15, 25) becomes (5, 5).
                drawbot::Matrix const childFromWindow = m.Inverse().Concat(toNode);
                if (child->UI_GetLocalRectF(false).Contains(childFromWindow.Apply(windowPoint))) {
                    hit = child;
                    hitMatrix = childFromWindow;
                    break;
                }
            }
        }
        if (hit == nullptr) {
            return node;
        }
        node = hit;
        toNode = hitMatrix;
    }
}

// Turns a native mouse message into a MouseEvent, finds the target with HitTest and leaves
// delivery to the node manager. A message that matches no table entry and is not a wheel message
// counts as a move.
void OS_Window::HandleMouse(OS_Event* event) {
    UINT const msg = event->GetMsg();
    // Each button message: what happened, to which button (1 left, 2 right, 3 middle), clicks.
    struct ButtonMessage {
        UINT msg;
        int action;
        int button;
        int clicks;
    };
    static constexpr ButtonMessage kButtonMessages[] = {
        {WM_LBUTTONDOWN, MouseEvent::kMouseDown, 1, 1},
        {WM_RBUTTONDOWN, MouseEvent::kMouseDown, 2, 1},
        {WM_MBUTTONDOWN, MouseEvent::kMouseDown, 3, 1},
        {WM_LBUTTONDBLCLK, MouseEvent::kMouseDown, 1, 2},
        {WM_RBUTTONDBLCLK, MouseEvent::kMouseDown, 2, 2},
        {WM_MBUTTONDBLCLK, MouseEvent::kMouseDown, 3, 2},
        {WM_LBUTTONUP, MouseEvent::kMouseUp, 1, 1},
        {WM_RBUTTONUP, MouseEvent::kMouseUp, 2, 1},
        {WM_MBUTTONUP, MouseEvent::kMouseUp, 3, 1},
    };
    int action = MouseEvent::kMouseMove;
    int button = MouseEvent::kButtonNone;
    int clicks = 1;
    int wheel = 0;
    if (msg == WM_MOUSEWHEEL) {
        action = MouseEvent::kMouseWheel;
        // The wheel distance is the signed high word: 0xFF88 is -120, one notch towards the user.
        wheel = static_cast<short>((event->GetWParam() >> 16) & 0xFFFF);
    }
    for (ButtonMessage const& m : kButtonMessages) {
        if (m.msg == msg) {
            action = m.action;
            button = m.button;
            clicks = m.clicks;
        }
    }
    // Win32 gives no click count on release, so the count of the last press is kept: both the
    // press and the release of a double click carry 2. Moves and wheel events carry 0.
    if (action == MouseEvent::kMouseDown) {
        mLastClickCount = clicks;
    } else if (action == MouseEvent::kMouseUp) {
        clicks = mLastClickCount;
    } else {
        clicks = 0;
    }
    POINT screen{LowWord(event->GetLParam()), HighWord(event->GetLParam())};
    // Wheel messages already carry screen coordinates, while the other mouse messages carry client
    // coordinates.
    if (msg != WM_MOUSEWHEEL) {
        ClientToScreen(mHwnd, &screen);
    }
    POINT client = screen;
    ScreenToClient(mHwnd, &client);
    PointT<float> const global(static_cast<float>(screen.x), static_cast<float>(screen.y));
    // Handlers reached through the routing may release this window, and members are used again
    // afterwards.
    NodeHold keep(this);
    UI_Node* target =
        HitTest(PointT<float>(static_cast<float>(client.x), static_cast<float>(client.y)));
    MouseEvent const e(action, button, clicks, global, global,
                       ModsFromMouseKeys(event->GetWParam()), wheel);
    if (action == MouseEvent::kMouseMove) {
        TrackMouseLeave();
    }
    UI_NodeManager::Get()->RouteMouseEvent(target, e);
    // A handler may have closed or detached the window during the routing, in which case no cursor
    // is chosen.
    if (action == MouseEvent::kMouseMove && mHwnd != nullptr) {
        UI_NodeManager::Get()->RouteCursor(target, global, e.GetModKey());
    }
    event->SetResult(0);
}

// A pointer that leaves for another window is heard there, but one that leaves for the bare
// desktop is heard nowhere: the window asks to be told, so that the mouse-over goes with it.
void OS_Window::TrackMouseLeave() {
    if (mTrackingLeave || mHwnd == nullptr) {
        return;
    }
    TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, mHwnd, 0};
    // The request is used up by a single WM_MOUSELEAVE. The flag avoids asking on each move, and
    // HandleMouseLeave clears it so that the next move asks again.
    mTrackingLeave = TrackMouseEvent(&track) != FALSE;
}

void OS_Window::HandleMouseLeave() {
    mTrackingLeave = false;
    UI_NodeManager* manager = UI_NodeManager::Get();
    // Only a mouse-over inside this native window goes: another window may have taken it
    // already, and nodes in native children are theirs to clear.
    UI_Node* owner = manager->GetMouseOverNode();
    // Climbs from the mouse-over node to the nearest node with a native window, which is the one
    // responsible for it.
    while (owner != nullptr) {
        if (auto* w = dynamic_cast<OS_Window*>(owner); w && w->mHwnd != nullptr) {
            break;
        }
        owner = owner->UI_GetParentNode();
    }
    if (owner == this) {
        NodeHold keep(this);
        manager->UpdateMouseOver(nullptr);
    }
}

void OS_Window::HandleSetCursor(OS_Event* event) {
    if (reinterpret_cast<HWND>(event->GetWParam()) != mHwnd ||
        LowWord(event->GetLParam()) != HTCLIENT) {
        return;  // the frame or a child: the defaults
    }
    POINT screen{};
    GetCursorPos(&screen);
    POINT client = screen;
    ScreenToClient(mHwnd, &client);
    UI_Node* target =
        HitTest(PointT<float>(static_cast<float>(client.x), static_cast<float>(client.y)));
    PointT<float> const global(static_cast<float>(screen.x), static_cast<float>(screen.y));
    UI_NodeManager* manager = UI_NodeManager::Get();
    // When no node picks a cursor the arrow is set, so the shape from the previous node does not
    // linger.
    if (!manager->RouteCursor(target, global, GetCurrentModKeys())) {
        manager->GetResourceManager()->SetCursor(kCursorArrow);
    }
    event->SetResult(TRUE);
}

void OS_Window::HandleKey(OS_Event* event) {
    UINT const msg = event->GetMsg();
    unsigned const vk = static_cast<unsigned>(event->GetWParam());
    // Bit 24 marks an extended key, which separates keypad Enter from Return although both share
    // one virtual key code.
    bool const extended = (event->GetLParam() & (1 << 24)) != 0;
    // Bit 30 tells whether the key was down before the message. It is also set on release, so the
    // event counts it as a repeat just for key-down messages.
    bool const repeat = (event->GetLParam() & (1 << 30)) != 0;
    int action = KeyboardEvent::kKeyDown;
    char16_t character = 0;
    if (msg == WM_KEYUP || msg == WM_SYSKEYUP) {
        action = KeyboardEvent::kKeyUp;
    } else if (msg == WM_CHAR || msg == WM_SYSCHAR) {
        action = KeyboardEvent::kChar;
        // In character messages wParam holds a UTF-16 code unit and not a key code, so the event
        // gets key code 0 and kKeyNone.
        character = static_cast<char16_t>(event->GetWParam());
    }
    KeyboardEvent const e(action, action == KeyboardEvent::kChar ? 0u : vk,
                          action == KeyboardEvent::kChar ? KeyboardCode::kKeyNone
                                                         : KeyboardCodeFromOSKey(vk, extended),
                          GetCurrentModKeys(), character,
                          repeat && action == KeyboardEvent::kKeyDown);
    NodeHold keep(this);
    // A key that nobody takes gets no result here, which leaves system keys such as Alt+F4 to the
    // default procedure.
    if (UI_NodeManager::Get()->RouteKeyboardEvent(this, e)) {
        event->SetResult(0);
    }
}

void OS_Window::HandleClose(OS_Event* event) {
    // The close box: the window's container decides; a window that is no child of any
    // container closes as usual, and an adopted window's close goes on to its own window
    // procedure: the host that made the window decides whether it closes.
    UI_Container* container = UI_GetParentContainer();
    if (container == nullptr || mOriginalProc != nullptr) {
        return;
    }
    NodeHold keep(this);
    container->ChildRequestRemove(boost::intrusive_ptr<UI_Node>(this));
    event->SetResult(0);
}

// --- Messages ------------------------------------------------------------------------------

void OS_Window::UI_HandleOSEvent(OS_Event* event) {
    if (mHwnd == nullptr || event->GetHWnd() != mHwnd) {
        return;
    }
    UI_NodeManager* manager = UI_NodeManager::Get();
    switch (event->GetMsg()) {
        case WM_PAINT:
            Paint();
            event->SetResult(0);
            break;
        case WM_ERASEBKGND:
            event->SetResult(1);  // painting covers the whole area
            break;
        case WM_SIZE:
        case WM_MOVE:
            SyncRectFromPlatform();
            break;
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDOWN:
        case WM_MBUTTONUP:
        case WM_MBUTTONDBLCLK:
        case WM_MOUSEWHEEL:
            HandleMouse(event);
            break;
        case WM_SETCURSOR:
            HandleSetCursor(event);
            break;
        case WM_MOUSELEAVE:
            HandleMouseLeave();
            event->SetResult(0);
            break;
        case WM_KEYDOWN:
        case WM_KEYUP:
        case WM_CHAR:
        case WM_SYSKEYDOWN:
        case WM_SYSKEYUP:
        case WM_SYSCHAR:
            HandleKey(event);
            break;
        case WM_MOUSEACTIVATE: {
            POINT screen{};
            GetCursorPos(&screen);
            POINT client = screen;
            ScreenToClient(mHwnd, &client);
            NodeHold keep(this);
            // Offers the activation click to the node under the pointer and then to its ancestors,
            // stopping at the first that accepts it.
            for (UI_Node* n = HitTest(
                     PointT<float>(static_cast<float>(client.x), static_cast<float>(client.y)));
                 n != nullptr; n = n->UI_GetParentNode()) {
                if (n->UI_DoMouseActivate()) {
                    break;
                }
            }
            break;
        }
        case WM_ACTIVATE: {
            WORD const state = static_cast<WORD>(event->GetWParam() & 0xFFFF);
            // The active state is updated before the notification, so a handler that asks for it
            // sees the new value.
            SetActiveState(state != WA_INACTIVE);
            UI_ActivationChanged(state == WA_INACTIVE      ? kDeactivated
                                 : state == WA_CLICKACTIVE ? kActivatedByClick
                                                           : kActivated);
            break;
        }
        case WM_SETFOCUS: {
            UI_Node* leaf = manager->GetKeyboardFocusLeaf();
            UI_Node* previous = manager->GetPreviousKeyboardFocus();
            // When the window regains the native focus, the node that last had it gets it back.
            // This is skipped while the manager is changing focus itself, when another node
            // already has it, or when the previous node is hidden or in another window.
            if (!manager->IsUpdatingFocus() && leaf == nullptr && previous != nullptr &&
                previous->UI_GetWindow() == this && previous->UI_IsVisible()) {
                previous->UI_GainKeyboardFocus();
            }
            break;
        }
        case WM_CAPTURECHANGED:
            if (InputCapture* capture = manager->GetInputCapture()) {
                UI_Node* node = capture->GetNode();
                // lParam names the window that receives the capture. If it is a different one, the
                // node of this window can no longer rely on mouse messages, so its capture is
                // ended.
                if (node != nullptr && node->UI_GetWindow() == this &&
                    reinterpret_cast<HWND>(event->GetLParam()) != mHwnd) {
                    manager->EndInputCapture(true);
                }
            }
            break;
        case WM_CLOSE:
            HandleClose(event);
            break;
        case WM_ENTERSIZEMOVE:
            manager->ReportUserResize(/*begin=*/true, this, /*byUser=*/true);
            break;
        case WM_EXITSIZEMOVE:
            manager->ReportUserResize(/*begin=*/false, this, /*byUser=*/true);
            break;
        default:
            break;
    }
}

LRESULT OS_Window::CallDefault(OS_Event const& event) {
    if (mOriginalProc != nullptr) {
        // A procedure obtained from SetWindowLongPtrW may be a handle instead of a callable
        // address, for instance between ANSI and Unicode windows, so it has to go through
        // CallWindowProcW.
        return CallWindowProcW(mOriginalProc, event.GetHWnd(), event.GetMsg(), event.GetWParam(),
                               event.GetLParam());
    }
    return DefWindowProcW(event.GetHWnd(), event.GetMsg(), event.GetWParam(), event.GetLParam());
}

// Entry point for messages of both made and adopted windows. The client function comes first, then
// UI_HandleOSEvent, then the defaults; each step checks whether the previous one handled the
// message or released the window.
LRESULT CALLBACK OS_Window::WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    OS_Window* window = FromPlatformWindow(hwnd);
    // A window under creation has no property yet, so its object is taken from the creation
    // parameter. Messages that arrive even earlier go to DefWindowProcW.
    if (window == nullptr && msg == WM_NCCREATE) {
        auto const* cs = reinterpret_cast<CREATESTRUCTW const*>(lParam);
        window = cs ? static_cast<OS_Window*>(cs->lpCreateParams) : nullptr;
        if (window != nullptr) {
            window->Bind(hwnd);
        }
    }
    if (window == nullptr || window->mHwnd != hwnd) {
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
    // Keeps the object valid to the end of this function, even when a handler drops the last other
    // reference.
    NodeHold keep(window);
    OS_Event event(hwnd, msg, wParam, lParam);
    try {
        // The host sees the raw message before any window class does, whatever it overrides.
        if (void (*client)(OS_Event*) = window->UI_GetClientOSEventFunc()) {
            client(&event);
        }
        if (!event.IsHandled() && window->mHwnd == hwnd) {
            window->UI_HandleOSEvent(&event);
        }
    } catch (...) {
        // Nothing unwinds through the platform's dispatch.
        UI_NodeManager::ReportException("window message", std::current_exception());
        event.SetHandled(true);
    }
    LRESULT result = event.IsHandled() ? event.GetResult() : 0;
    if (!event.IsHandled()) {
        // The window may have been let go meanwhile: then the plain defaults.
        result = window->mHwnd == hwnd ? window->CallDefault(event)
                                       : DefWindowProcW(hwnd, msg, wParam, lParam);
    }
    // WM_NCDESTROY is the last message a window gets. Forgetting the handle lets the object
    // outlive its window without destroying it again or using a handle that Windows may reuse.
    if (msg == WM_NCDESTROY && window->mHwnd == hwnd) {
        window->mHwnd = nullptr;
        window->mCreated = false;
        window->mOriginalProc = nullptr;
    }
    return result;
}

}  // namespace moxui::ui
