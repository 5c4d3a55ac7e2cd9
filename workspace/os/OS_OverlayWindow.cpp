/*
 * Builds a layered pop-up at a screen rectangle and can cut it to the part of another window that
 * shows on the screen. The constructor does all the work in order: size check, native window,
 * shape, first invalidation. Failures leave it as exceptions that share one error group and differ
 * in code. Shaping is optional, and when it fails the overlay stays rectangular.
 */
#include "workspace/os/OS_OverlayWindow.h"

#include "platform/moxcore/Error.h"
#include "platform/win32/Windows.h"

namespace moxworkspace::workspace {

namespace {

constexpr long kWorkspaceErrorGroup = 102;
constexpr long kCannotCreateOverlayWindow = 20;
constexpr long kCannotCreateEmptyOverlayWindow = 21;

constexpr DWORD kOverlayStyle = WS_POPUP;
// Neither takes the mouse nor hides what lies under it.
constexpr DWORD kOverlayExStyle = WS_EX_LAYERED | WS_EX_TRANSPARENT;

[[noreturn]] void ThrowCannotCreate() {
    moxcore::ThrowError(
        moxcore::errors::kLevel,
        "$$$/mox/workspace/Error/CannotCreateOverlayWindow=Unable to create overlay window.",
        kWorkspaceErrorGroup, kCannotCreateOverlayWindow);
}

}  // namespace

OS_OverlayWindow::OS_OverlayWindow(moxui::ui::OS_Window* owner, moxui::ui::OS_Window* clipTo,
                                   moxcore::RectT<long> const& rect, bool noNativeWindow)
    : mOSWindowBacked(!noNativeWindow) {
    UI_SetNodeID("OS_OverlayWindow");
    // Returns before the size check, so an empty rectangle is accepted when no native window is
    // wanted.
    if (noNativeWindow) {
        return;
    }
    // 1.
    if (rect.width < 1 || rect.height < 1) {
        moxcore::ThrowError(moxcore::errors::kLevel,
                            "$$$/mox/workspace/Error/CannotCreateEmptyOverlayWindow=Attempted to "
                            "create empty overlay window.",
                            kWorkspaceErrorGroup, kCannotCreateEmptyOverlayWindow);
    }
    // 2, 3. The toolkit's own failure is reported as the workspace's.
    HWND const parent = owner != nullptr ? owner->GetPlatformWindow(true) : nullptr;
    HWND hwnd = nullptr;
    // A thrown toolkit error and a null handle both end as null, so the one check below covers
    // them.
    try {
        hwnd = UI_CreateWindow(u"Quillhaven - Overlay Window", parent, rect, kOverlayStyle,
                               kOverlayExStyle);
    } catch (moxcore::Error const&) {
        hwnd = nullptr;
    }
    if (hwnd == nullptr) {
        ThrowCannotCreate();
    }
    // 4.
    if (clipTo != nullptr) {
        ClipToVisiblePart(clipTo);
    }
    // 5.
    UI_Invalidate(nullptr);
}

OS_OverlayWindow::~OS_OverlayWindow() = default;

void OS_OverlayWindow::ClipToVisiblePart(moxui::ui::OS_Window* clipTo) {
    HWND const target = clipTo->GetPlatformWindow(false);
    HWND const self = GetPlatformWindow(false);
    if (target == nullptr || self == nullptr) {
        return;
    }
    InvalidateRect(target, nullptr, TRUE);
    // GetRandomRgn fills an existing region, so one must be made first; its initial size does not
    // matter.
    HRGN const region = CreateRectRgn(0, 0, 1, 1);
    if (region == nullptr) {
        return;
    }
    HDC const dc = GetDC(target);
    // A missing device context is given -1, the call's own error value, and so takes the same way
    // out as a failure.
    int const got = dc != nullptr ? GetRandomRgn(dc, region, SYSRGN) : -1;
    if (dc != nullptr) {
        ReleaseDC(target, dc);
    }
    // Without a visible region the overlay keeps its whole rectangle.
    if (got != 1) {
        DeleteObject(region);
        return;
    }
    RECT r{};
    GetWindowRect(self, &r);
    // The system region is in screen coordinates, but a window region counts from the window's top
    // left corner. With the overlay at left 250, a region edge at 300 becomes 50.
    OffsetRgn(region, -r.left, -r.top);
    // After success the system owns the region and it must not be deleted here; only a refused one
    // is still ours.
    if (SetWindowRgn(self, region, FALSE) == 0) {
        DeleteObject(region);
    }
}

}  // namespace moxworkspace::workspace
