// Windows: frames, coordinates, the window tree, destruction, z-order, subclassing, properties.
#include <algorithm>

#include "tests/win32/KnownWineDifferences.h"
#include "tests/win32/Win32TestFixture.h"

namespace {

// Checks window management calls against each other and against the system metrics, mostly by
// creating windows through the fixture, acting on them, then reading back state or the fixture's
// message log. Tests that look at messages clear the log after creating their windows, so that
// only the action under test is recorded. The frame cases are a table of styles with functions for
// the expected widths. Classes registered here are unregistered within the same test, and the
// subclassing test shares its state with its window procedure through two globals.
struct FrameCase {
    const char* name;
    DWORD style;
    DWORD exStyle;
    // Expected frame widths from the metrics: left/right/bottom, top.
    int (*side)();
    int (*top)();
};

int Zero() {
    return 0;
}
int Border() {
    return GetSystemMetrics(SM_CXBORDER);
}
// A resizable border is the frame width plus the padded border; the frame metric alone would come
// out too thin wherever the padding is not zero.
int Sizing() {
    return GetSystemMetrics(SM_CXFRAME) + GetSystemMetrics(SM_CXPADDEDBORDER);
}
int Fixed() {
    return GetSystemMetrics(SM_CXFIXEDFRAME);
}
// The top edge is the sizing border with the caption height on top of it. The horizontal border
// metrics serve for the vertical edge too.
int SizingAndCaption() {
    return Sizing() + GetSystemMetrics(SM_CYCAPTION);
}
// Tool windows have the small caption, so only the caption metric differs from the ordinary
// sizable frame.
int SizingAndSmallCaption() {
    return Sizing() + GetSystemMetrics(SM_CYSMCAPTION);
}
int FixedAndCaption() {
    return Fixed() + GetSystemMetrics(SM_CYCAPTION);
}

// The last two columns are functions and not numbers, so the metrics are read when the test runs
// and not during static initialisation.
const FrameCase kFrames[] = {
    {"plain popup", WS_POPUP, 0, Zero, Zero},
    {"bordered popup", WS_POPUP | WS_BORDER, 0, Border, Border},
    {"overlapped window", WS_OVERLAPPEDWINDOW, 0, Sizing, SizingAndCaption},
    {"floating tool window", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, WS_EX_TOOLWINDOW,
     Sizing, SizingAndSmallCaption},
    {"captioned dialog", WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, Fixed, FixedAndCaption},
};

class WindowsContractTest : public Win32Test {};

TEST_F(WindowsContractTest, NonClientFrameFollowsTheSystemMetrics) {
    for (FrameCase const& c : kFrames) {
        SCOPED_TRACE(c.name);
        HWND h = mWindows->Create(c.exStyle, c.style | WS_VISIBLE, Rect(100, 100, 400, 300));
        ASSERT_NE(h, nullptr);
        RECT window;
        RECT client;
        GetWindowRect(h, &window);
        GetClientRect(h, &client);
        // The client area's own 0, 0 converted to the screen gives the inner corner of the frame;
        // its distance from the window rectangle is the frame width.
        POINT origin{0, 0};
        ClientToScreen(h, &origin);
        EXPECT_EQ(origin.x - window.left, c.side());
        EXPECT_EQ(origin.y - window.top, c.top());
        // GetClientRect starts at 0, 0, so client.right is a width and needs origin.x added before
        // it can be compared with a screen coordinate.
        EXPECT_EQ(window.right - (origin.x + client.right), c.side());
        EXPECT_EQ(window.bottom - (origin.y + client.bottom), c.side());
        // The same frame the other way round: the client rectangle, moved to its screen position
        // and grown by AdjustWindowRectEx, must give exactly the window rectangle. FALSE says the
        // window has no menu.
        RECT adjusted = client;
        OffsetRect(&adjusted, origin.x, origin.y);
        AdjustWindowRectEx(&adjusted, c.style, FALSE, c.exStyle);
        EXPECT_TRUE(EqualRect(&adjusted, &window));
    }
}

TEST_F(WindowsContractTest, CoordinatesConvertThroughParentsAndFrames) {
    HWND top = TopLevel(Rect(200, 150, 500, 400), WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND child = Child(top, Rect(30, 40, 200, 100));
    HWND grandChild = Child(child, Rect(5, 6, 50, 50));
    POINT topOrigin{0, 0};
    ClientToScreen(top, &topOrigin);
    POINT p{0, 0};
    ClientToScreen(grandChild, &p);
    // Child offsets add up through both levels: 30 + 5 = 35 across and 40 + 6 = 46 down, measured
    // from the client origin of the top window and not from its frame.
    EXPECT_EQ(p.x, topOrigin.x + 35);
    EXPECT_EQ(p.y, topOrigin.y + 46);
    ScreenToClient(grandChild, &p);
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 0);
    POINT pts[2] = {{1, 2}, {3, 4}};
    // The return value packs the shift applied to the points, x in the low word and y in the high
    // word. Here 1 + 35 = 36 and 4 + 46 = 50. The words are read as short because a shift can be
    // negative.
    int offsets = MapWindowPoints(grandChild, top, pts, 2);
    EXPECT_EQ(pts[0].x, 36);
    EXPECT_EQ(pts[1].y, 50);
    EXPECT_EQ(static_cast<short>(LOWORD(offsets)), 35);
    EXPECT_EQ(static_cast<short>(HIWORD(offsets)), 46);
    RECT childRect;
    GetWindowRect(child, &childRect);
    EXPECT_EQ(childRect.left, topOrigin.x + 30);
    EXPECT_EQ(childRect.right - childRect.left, 200);
}

TEST_F(WindowsContractTest, ParentOwnerAndTheWindowTree) {
    HWND owner = TopLevel(Rect(0, 0, 300, 300), WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND child = Child(owner, Rect(0, 0, 10, 10));
    // A child is passed as the owner on purpose; the system goes up to its top-level window and
    // records that one.
    HWND ownedPopup = TopLevel(Rect(50, 50, 100, 100), WS_POPUP | WS_VISIBLE, 0, child);
    HWND ownedOverlapped = TopLevel(Rect(60, 60, 200, 200), WS_OVERLAPPED | WS_VISIBLE, 0, owner);
    EXPECT_EQ(GetParent(child), owner);
    EXPECT_EQ(GetParent(ownedPopup), owner);  // the owner is the top-level window
    // GetParent reports an owner only for WS_POPUP windows, so this overlapped window gives null
    // although it was created with one.
    EXPECT_EQ(GetParent(ownedOverlapped), nullptr);
    EXPECT_EQ(GetWindow(ownedPopup, GW_OWNER), owner);
    EXPECT_EQ(GetWindow(owner, GW_CHILD), child);
    EXPECT_EQ(GetAncestor(child, GA_ROOT), owner);
    EXPECT_EQ(GetAncestor(owner, GA_PARENT), GetDesktopWindow());
    EXPECT_TRUE(IsChild(owner, child));
    // Owning is not parenting: the popup belongs to the owner but is no descendant of it.
    EXPECT_FALSE(IsChild(owner, ownedPopup));
    // Every top-level window is a child of the desktop in z-order.
    std::vector<HWND> tops;
    for (HWND h = GetWindow(GetDesktopWindow(), GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
        tops.push_back(h);
    }
    EXPECT_NE(std::find(tops.begin(), tops.end(), ownedPopup), tops.end());
    EXPECT_EQ(std::find(tops.begin(), tops.end(), child), tops.end());
}

TEST_F(WindowsContractTest, OwnedWindowsStayAboveTheirOwner) {
    HWND owner = TopLevel(Rect(0, 0, 300, 300), WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND owned = TopLevel(Rect(50, 50, 100, 100), WS_POPUP | WS_VISIBLE, WS_EX_TOOLWINDOW, owner);
    HWND other = TopLevel(Rect(20, 20, 100, 100), WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    // Walks down the z-order from `a` and reports whether `b` turns up below it. Reaching the
    // bottom without meeting `b` gives false.
    auto above = [](HWND a, HWND b) {
        for (HWND h = GetWindow(a, GW_HWNDNEXT); h; h = GetWindow(h, GW_HWNDNEXT)) {
            if (h == b) {
                return true;
            }
        }
        return false;
    };
    // The window created last starts on top, which gives the next step something to change.
    EXPECT_TRUE(above(other, owner));
    // Raising the owner must lift it over `other` and carry the owned window along, still in front
    // of it.
    SetWindowPos(owner, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_TRUE(above(owner, other));
    EXPECT_TRUE(above(owned, owner));
    // Even a request for the very bottom leaves the owned window above its owner.
    SetWindowPos(owned, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_TRUE(above(owned, owner));
}

TEST_F(WindowsContractTest, DestroyingAWindowTakesItsChildrenAndOwnedWindows) {
    HWND owner = TopLevel(Rect(0, 0, 300, 300), WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND child = Child(owner, Rect(0, 0, 10, 10));
    HWND owned = TopLevel(Rect(50, 50, 100, 100), WS_POPUP | WS_VISIBLE, 0, owner);
    mWindows->ClearLog();
    EXPECT_TRUE(DestroyWindow(owner));
    EXPECT_FALSE(IsWindow(owner));
    EXPECT_FALSE(IsWindow(child));
    EXPECT_FALSE(IsWindow(owned));
    // Owned windows are destroyed completely before the owner starts. Within the tree WM_DESTROY
    // reaches the parent before the child, while WM_NCDESTROY reaches the child first, so the
    // parent's comes last of all.
    auto order = mWindows->Sequence({WM_DESTROY, WM_NCDESTROY});
    std::vector<std::pair<HWND, UINT>> expected = {{owned, WM_DESTROY},   {owned, WM_NCDESTROY},
                                                   {owner, WM_DESTROY},   {child, WM_DESTROY},
                                                   {child, WM_NCDESTROY}, {owner, WM_NCDESTROY}};
    EXPECT_EQ(order, expected);
    // The handle is already dead, so a second destroy has to fail, and the error check below reads
    // the code this call left behind.
    EXPECT_FALSE(DestroyWindow(owner));
    EXPECT_DOCUMENTED(InvalidHandleError,
                      GetLastError() == static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
}

TEST_F(WindowsContractTest, CreateFailsWhenCreationIsRefused) {
    HWND refused = nullptr;
    TestWindows* windows = mWindows.get();
    WNDCLASSW wc{};
    wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        // Returning -1 from WM_CREATE makes the system destroy the half-made window and hand null
        // to the caller.
        if (m == WM_CREATE) {
            return -1;
        }
        return DefWindowProcW(h, m, w, l);
    };
    wc.lpszClassName = W32TEXT("MoxRefusingWindow");
    ASSERT_NE(RegisterClassW(&wc), 0);
    refused = CreateWindowExW(0, W32TEXT("MoxRefusingWindow"), W32TEXT(""), WS_POPUP, 0, 0, 10, 10,
                              nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(refused, nullptr);
    // A class name nobody registered fails as well, before there is a window procedure to ask.
    EXPECT_EQ(CreateWindowExW(0, W32TEXT("NoSuchClass"), W32TEXT(""), WS_POPUP, 0, 0, 10, 10,
                              nullptr, nullptr, nullptr, nullptr),
              nullptr);
    // A class stays registered for the life of the process, so leaving it would make a second run
    // of this test in the same process fail at RegisterClassW.
    UnregisterClassW(W32TEXT("MoxRefusingWindow"), nullptr);
    (void)windows;
}

LRESULT CALLBACK QueriedClassProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    return DefWindowProcW(h, m, w, l);
}

TEST_F(WindowsContractTest, GetClassInfoReportsWhatWasRegistered) {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
    WNDCLASSW wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = &QueriedClassProc;
    // A size other than zero, so that the value read back cannot be mistaken for a default.
    wc.cbWndExtra = 2 * sizeof(void*);
    wc.hInstance = instance;
    wc.hCursor = arrow;
    wc.lpszClassName = W32TEXT("MoxQueriedClass");
    ATOM atom = RegisterClassW(&wc);
    ASSERT_NE(atom, 0);
    WNDCLASSW info{};
    // Class names are not case sensitive.
    EXPECT_NE(GetClassInfoW(instance, W32TEXT("moxqueriedclass"), &info), 0);
    EXPECT_EQ(info.style, static_cast<UINT>(CS_DBLCLKS));
    EXPECT_EQ(info.lpfnWndProc, &QueriedClassProc);
    EXPECT_EQ(info.cbWndExtra, static_cast<int>(2 * sizeof(void*)));
    // This field was never set; wc{} zeroed it, and the query must report it as zero.
    EXPECT_EQ(info.cbClsExtra, 0);
    EXPECT_EQ(info.hCursor, arrow);
    EXPECT_TRUE(UnregisterClassW(W32TEXT("MoxQueriedClass"), instance));
    // Cleared first, so that an error left by an earlier call cannot satisfy the check below.
    SetLastError(0);
    EXPECT_FALSE(GetClassInfoW(instance, W32TEXT("MoxQueriedClass"), &info));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_DOES_NOT_EXIST));
}

WNDPROC gOriginalProc = nullptr;
int gSubclassCalls = 0;

// Counts one private message and passes everything on, including that one, so the window behaves
// as before while the subclass is in place.
LRESULT CALLBACK SubclassProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_APP + 7) {
        ++gSubclassCalls;
    }
    return CallWindowProcW(gOriginalProc, h, m, w, l);
}

TEST_F(WindowsContractTest, AnAdoptedWindowCanBeSubclassed) {
    HWND h = TopLevel(Rect(0, 0, 100, 100));
    gSubclassCalls = 0;
    // The swap returns the procedure it replaces; SubclassProc needs that value to forward
    // messages, and the test needs it to restore the window.
    gOriginalProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SubclassProc)));
    ASSERT_NE(gOriginalProc, nullptr);
    EXPECT_EQ(GetWindowLongPtrW(h, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&SubclassProc));
    mWindows->ClearLog();
    SendMessageW(h, WM_APP + 7, 1, 2);
    EXPECT_EQ(gSubclassCalls, 1);
    ASSERT_EQ(mWindows->Messages(WM_APP + 7).size(), 1u);  // the original procedure still runs
    // The window outlives this step, so it gets its own procedure back before the remaining
    // checks.
    SetWindowLongPtrW(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(gOriginalProc));
    SetWindowLongPtrW(h, GWLP_USERDATA, 1234);
    EXPECT_EQ(GetWindowLongPtrW(h, GWLP_USERDATA), 1234);
    EXPECT_EQ(GetWindowLongW(h, GWL_STYLE) & WS_POPUP, static_cast<LONG>(WS_POPUP));
}

TEST_F(WindowsContractTest, PropertiesAreKeptPerWindow) {
    HWND a = TopLevel(Rect(0, 0, 10, 10));
    HWND b = TopLevel(Rect(0, 0, 10, 10));
    int value = 5;
    // A property holds only the pointer, and the checks compare addresses; &value and &other are
    // told apart by where they lie, not by 5 and 6.
    EXPECT_TRUE(SetPropW(a, W32TEXT("moxui::ui::OS_Window::property"), &value));
    EXPECT_EQ(GetPropW(a, W32TEXT("moxui::ui::OS_Window::property")), &value);
    EXPECT_EQ(GetPropW(b, W32TEXT("moxui::ui::OS_Window::property")), nullptr);
    // Setting a name again replaces its value; another name is another property.
    int other = 6;
    EXPECT_TRUE(SetPropW(a, W32TEXT("moxui::ui::OS_Window::property"), &other));
    EXPECT_TRUE(SetPropW(a, W32TEXT("moxui::ui::OS_Window::other"), &value));
    EXPECT_EQ(GetPropW(a, W32TEXT("moxui::ui::OS_Window::property")), &other);
    EXPECT_EQ(GetPropW(a, W32TEXT("moxui::ui::OS_Window::other")), &value);
    EXPECT_EQ(RemovePropW(a, W32TEXT("moxui::ui::OS_Window::other")), &value);
    // Removing returns the value last stored, and the name then reads as null, just like one that
    // was never set.
    EXPECT_EQ(RemovePropW(a, W32TEXT("moxui::ui::OS_Window::property")), &other);
    EXPECT_EQ(GetPropW(a, W32TEXT("moxui::ui::OS_Window::property")), nullptr);
}

TEST_F(WindowsContractTest, MovingSendsPositionChangesAndClientSizes) {
    HWND h = TopLevel(Rect(10, 10, 300, 200), WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    mWindows->ClearLog();
    MoveWindow(h, 40, 50, 320, 240, TRUE);
    auto order = mWindows->Sequence({WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE});
    ASSERT_GE(order.size(), 4u);
    // Only the first two places are fixed. WM_MOVE and WM_SIZE may follow in either order, so they
    // are looked up by kind below.
    EXPECT_EQ(order[0].second, WM_WINDOWPOSCHANGING);
    EXPECT_EQ(order[1].second, WM_WINDOWPOSCHANGED);
    auto sizes = mWindows->Messages(WM_SIZE, h);
    ASSERT_EQ(sizes.size(), 1u);
    RECT client;
    GetClientRect(h, &client);
    // WM_SIZE carries the client size, which is smaller than the 320 by 240 passed to MoveWindow
    // because of the frame.
    EXPECT_EQ(LOWORD(sizes[0].lParam), client.right);
    EXPECT_EQ(HIWORD(sizes[0].lParam), client.bottom);
    auto moves = mWindows->Messages(WM_MOVE, h);
    ASSERT_EQ(moves.size(), 1u);
    POINT origin{0, 0};
    ClientToScreen(h, &origin);
    // WM_MOVE likewise carries the client origin and not the window corner. The words are signed,
    // since a window can lie left of or above the screen's origin.
    EXPECT_EQ(static_cast<short>(LOWORD(moves[0].lParam)), origin.x);
    EXPECT_EQ(static_cast<short>(HIWORD(moves[0].lParam)), origin.y);
}

TEST_F(WindowsContractTest, EnableWindowReportsThePreviousStateAndSendsWmEnable) {
    HWND h = TopLevel(Rect(0, 0, 10, 10));
    mWindows->ClearLog();
    // The return value tells whether the window was disabled before the call: FALSE for the first
    // call, TRUE for both later ones.
    EXPECT_FALSE(EnableWindow(h, FALSE));
    EXPECT_FALSE(IsWindowEnabled(h));
    EXPECT_TRUE(EnableWindow(h, FALSE));  // already disabled: no second message
    EXPECT_TRUE(EnableWindow(h, TRUE));
    auto enables = mWindows->Messages(WM_ENABLE, h);
    // Three calls but two changes of state, hence two messages.
    ASSERT_EQ(enables.size(), 2u);
    EXPECT_EQ(enables[0].wParam, static_cast<WPARAM>(FALSE));
    EXPECT_EQ(enables[1].wParam, static_cast<WPARAM>(TRUE));
}

TEST_F(WindowsContractTest, VisibilityFollowsTheParents) {
    HWND top = TopLevel(Rect(0, 0, 100, 100), WS_POPUP);
    HWND child = Child(top, Rect(0, 0, 10, 10));
    // The child's own visible flag is set, yet a hidden parent makes it count as hidden. Showing
    // the parent is enough to reverse that.
    EXPECT_FALSE(IsWindowVisible(child));
    ShowWindow(top, SW_SHOWNA);
    EXPECT_TRUE(IsWindowVisible(child));
    ShowWindow(child, SW_HIDE);
    EXPECT_FALSE(IsWindowVisible(child));
}

}  // namespace
