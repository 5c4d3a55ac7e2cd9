/*
 * Builds and runs a modal message box on top of OS_Window. The constructor settles a valid button
 * set and default and makes the button nodes; Layout measures, places everything and creates or
 * moves the native window. RunModal shows the box if needed and pumps messages until mResult
 * becomes nonzero. Keyboard input and the close box set that result through EndWithButton, and a
 * loop that ends without a choice takes CancelValue.
 */
#include "platform/moxui/utility/UI_MessageBox.h"

#include <algorithm>
#include <cmath>

#include "platform/moxcore/Localizer.h"
#include "platform/moxui/drawing/FontP.h"
#include "platform/moxui/drawing/ThemeColors.h"
#include "platform/moxui/manager/UI_NodeManager.h"
#include "platform/moxui/utility/MessageBoxButton.h"
#include "platform/win32/Windows.h"

namespace moxui::ui {

namespace {
struct ButtonKind {
    unsigned long value;
    char const* label;
};
// The order of this table is the order of the buttons on screen and also decides which button
// becomes the default when the requested one cannot be used.
constexpr ButtonKind kButtonKinds[] = {
    {UI_MessageBox::kButtonOK, "$$$/moxui/MessageBox/OK=OK"},
    {UI_MessageBox::kButtonYes, "$$$/moxui/MessageBox/Yes=Yes"},
    {UI_MessageBox::kButtonNo, "$$$/moxui/MessageBox/No=No"},
    {UI_MessageBox::kButtonRetry, "$$$/moxui/MessageBox/Retry=Retry"},
    {UI_MessageBox::kButtonCancel, "$$$/moxui/MessageBox/Cancel=Cancel"},
};
constexpr float kButtonMinWidth = 72.0f;
constexpr float kButtonGap = 8.0f;
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME;

HWND OwnerOf(UI_Node* parent) {
    if (parent != nullptr) {
        for (UI_Node* n = parent; n != nullptr; n = n->UI_GetParentNode()) {
            if (auto* w = dynamic_cast<OS_Window*>(n); w && w->HasPlatformWindow()) {
                // The owner has to be a top-level window: disabling just a child window in
                // RunModal would leave the rest of its window usable.
                HWND const root = GetAncestor(w->GetPlatformWindow(false), GA_ROOT);
                return root ? root : w->GetPlatformWindow(false);
            }
        }
    }
    return GetActiveWindow();
}
}  // namespace

UI_MessageBox::UI_MessageBox(SupplierInterface const* supplier, moxcore::UTF16String const& title,
                             moxcore::UTF16String const& message, unsigned long buttons,
                             unsigned long defaultButton, long icon, UI_Node* parent, long,
                             float width, float height)
    : mSupplier(supplier),
      mTitle(title),
      mMessage(message),
      mButtons(buttons),
      mDefaultButton(defaultButton),
      mIcon(icon),
      mParent(parent),
      mMinSize(std::max(width, 0.0f), std::max(height, 0.0f)) {
    UI_SetNodeID("UI_MessageBox");
    if ((mButtons & (kButtonOK | kButtonYes | kButtonNo | kButtonRetry | kButtonCancel)) == 0) {
        mButtons = kButtonOK;  // a box must be answerable
    }
    // The default must be exactly one button of the set. With Yes, No and Cancel (0x106) and a
    // default of 0x001 the first test finds no common bit, so Yes (0x002) is taken. The second
    // test rejects a combination of several bits.
    if ((mButtons & mDefaultButton) == 0 || (mDefaultButton & (mDefaultButton - 1)) != 0) {
        for (ButtonKind const& k : kButtonKinds) {
            if ((mButtons & k.value) != 0) {
                mDefaultButton = k.value;
                break;
            }
        }
    }
    for (ButtonKind const& k : kButtonKinds) {
        if ((mButtons & k.value) != 0) {
            boost::intrusive_ptr<MessageBoxButton> b(
                new MessageBoxButton(this, moxcore::Localizer::Get().Localize(k.label), k.value,
                                     k.value == mDefaultButton));
            mButtonNodes.push_back(b);
        }
    }
}

UI_MessageBox::~UI_MessageBox() = default;

SupplierInterface const* UI_MessageBox::UI_GetDrawSupplier() const {
    return mSupplier ? mSupplier : OS_Window::UI_GetDrawSupplier();
}

unsigned long UI_MessageBox::CancelValue() const {
    return (mButtons & kButtonCancel) != 0 ? kButtonCancel : mDefaultButton;
}

// Can be called again after a change: buttons are added as children once, and an existing native
// window is moved instead of made anew.
void UI_MessageBox::Layout() {
    drawbot::FontP const font(UI_GetDrawSupplier(), kTextStyleStandard);
    PointT<float> const text = font.MeasureText(mMessage);
    PointT<float> const contents = mPreButtons.GetSize();
    std::vector<float> widths;
    float buttonsWidth = 0.0f;
    for (auto const& b : mButtonNodes) {
        float const w = std::max(kButtonMinWidth, std::ceil(font.GetTextWidth(b->GetLabel())) + 20);
        widths.push_back(w);
        // The gap is added from the second button on, so two buttons of minimum width take 72 + 8
        // + 72 = 152.
        buttonsWidth += w + (buttonsWidth > 0 ? kButtonGap : 0.0f);
    }
    // The widest part sets the inner width. The margins are taken off the minimum because mMinSize
    // describes the whole client area.
    float const inner = std::max({text.x, contents.x, buttonsWidth, mMinSize.x - 2 * kMargin});
    float y = kMargin;
    mMessageRect = RectT<float>(kMargin, y, inner, text.y);
    y += text.y + kRowSpacingAboveAndBelow;
    if (!mPreButtons.IsEmpty()) {
        mPreButtons.Place(RectT<float>(kMargin, y, inner, contents.y));
        y += contents.y + kRowSpacingAboveAndBelow;
    }
    // Buttons hang from the bottom edge, so extra minimum height opens up above them. With text 14
    // high and no contents, y is 40 and the height 78, putting the buttons at 40; a minimum height
    // of 200 puts them at 162.
    float const clientHeight = std::max(y + kButtonHeight + kMargin, mMinSize.y);
    float const buttonsTop = clientHeight - kMargin - kButtonHeight;
    // Right-aligns the row: with an inner width of 300 and 152 of buttons, the first one starts at
    // 16 + 300 - 152 = 164.
    float x = kMargin + inner - buttonsWidth;
    for (std::size_t i = 0; i < mButtonNodes.size(); ++i) {
        auto const& b = mButtonNodes[i];
        if (b->UI_GetParentContainer() != this) {
            ChildPushBack(b);
        }
        b->UI_SetLocalRectF(RectT<float>(x, buttonsTop, widths[i], kButtonHeight));
        b->UI_Show(true);
        x += widths[i] + kButtonGap;
    }
    float const clientWidth = inner + 2 * kMargin;

    // The outer rectangle, centred over the owner (or the primary monitor).
    RECT outer{0, 0, static_cast<LONG>(std::ceil(clientWidth)),
               static_cast<LONG>(std::ceil(clientHeight))};
    // Everything so far is client size; this grows it by the caption and frame, which needs the
    // same styles as the window creation below.
    AdjustWindowRectEx(&outer, kStyle, FALSE, kExStyle);
    LONG const w = outer.right - outer.left;
    LONG const h = outer.bottom - outer.top;
    RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (HWND owner = OwnerOf(mParent)) {
        GetWindowRect(owner, &area);
    }
    RectT<long> const rect((area.left + area.right - w) / 2, (area.top + area.bottom - h) / 2, w,
                           h);
    if (!HasPlatformWindow()) {
        UI_CreateWindow(mTitle, OwnerOf(mParent), rect, kStyle, kExStyle);
    } else {
        UI_SetGlobalStructureRect(rect);
    }
}

void UI_MessageBox::Show() {
    Layout();
    UI_Show(true);
    UI_Activate();
    if (HWND hwnd = GetPlatformWindow(false)) {
        SetFocus(hwnd);
    }
    UI_Invalidate();
}

void UI_MessageBox::EndWithButton(unsigned long value) {
    // The first valid choice wins. Values outside the button set are ignored, as is a second
    // choice made before RunModal has returned.
    if ((mButtons & value) != 0 && mResult == 0) {
        mResult = value;
    }
}

unsigned long UI_MessageBox::RunModal() {
    // Keeps the box alive while handlers run, since a dispatched message may release other
    // references to it.
    NodeHold keep(this);
    if (!HasPlatformWindow() || !UI_IsShown()) {
        Show();
    }
    UI_NodeManager* manager = UI_NodeManager::Get();
    UI_Window* previousModal = manager->GetModalWindow();
    manager->SetModalWindow(this);
    HWND const owner = GetWindow(GetPlatformWindow(false), GW_OWNER);
    // The previous state is remembered so that an owner already disabled, for example by an outer
    // modal box, is not enabled when this one ends.
    bool const ownerWasEnabled = owner != nullptr && IsWindowEnabled(owner);
    if (ownerWasEnabled) {
        EnableWindow(owner, FALSE);
    }
    // Cleared after Show, so a choice made before the loop starts does not end it at once.
    mResult = 0;
    mRunning = true;
    MSG msg{};
    while (mResult == 0 && HasPlatformWindow()) {
        BOOL const got = GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0) {
            // GetMessageW has removed the quit message, so it is posted again with its exit code
            // for the outer loop.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (got < 0) {
            break;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    mRunning = false;
    if (mResult == 0) {
        mResult = CancelValue();
    }
    // The owner is enabled before the box is hidden; otherwise Windows could find no enabled
    // window to activate here and bring another application forward.
    if (ownerWasEnabled) {
        EnableWindow(owner, TRUE);
    }
    manager->SetModalWindow(previousModal);
    UI_Show(false);
    if (owner != nullptr) {
        SetActiveWindow(owner);
    }
    return mResult;
}

RectT<long> UI_MessageBox::GetButtonRectForTesting(unsigned long value) const {
    for (auto const& b : mButtonNodes) {
        // A button has no parent container until the first Layout, and its position would mean
        // nothing before that.
        if (b->GetValue() == value && b->UI_GetParentContainer() != nullptr) {
            return b->UI_LocalToGlobal(b->UI_GetLocalRect(false));
        }
    }
    return RectT<long>();
}

void UI_MessageBox::UI_Draw(Drawbot* drawbot) const {
    drawbot::SurfaceInterface* s = drawbot->GetSurface();
    s->FillRect(UI_GetLocalRectF(false), GetColor(kColorPanelBackground));
    drawbot::FontP const font(drawbot->GetSupplier(), kTextStyleStandard);
    s->DrawText(mMessage, font, GetColor(kColorPanelText), mMessageRect,
                drawbot::TextAlignment::kLeft);
    // The base call comes last so that what it draws lies over the background fill.
    OS_Window::UI_Draw(drawbot);
}

bool UI_MessageBox::UI_DoKeyboardEvent(UI_Node*, KeyboardEvent const& event) {
    if (!event.IsActionKeyDown()) {
        return false;
    }
    if (event.CompareCode(KeyboardCode::kKeyReturn) || event.CompareCode(KeyboardCode::kKeyEnter)) {
        EndWithButton(mDefaultButton);
        return true;
    }
    if (event.CompareCode(KeyboardCode::kKeyEscape)) {
        EndWithButton(CancelValue());
        return true;
    }
    return false;
}

void UI_MessageBox::UI_HandleOSEvent(OS_Event* event) {
    if (event->GetMsg() == WM_CLOSE) {
        // Closing counts as an answer and does not go on to the base class, so RunModal still
        // decides when the window disappears.
        EndWithButton(CancelValue());
        event->SetResult(0);
        return;
    }
    OS_Window::UI_HandleOSEvent(event);
}

}  // namespace moxui::ui
