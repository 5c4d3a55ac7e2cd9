#pragma once

// A pop-up window (menus, pickers): a borderless tool window above the others, made when first
// shown. It takes the activation when shown and reports kDeactivated (2) through
// UI_ActivationChanged when it loses it, so it can close itself.
#include "platform/moxui/windows/OS_Window.h"

namespace moxui::ui {

class OS_PopupWindow : public OS_Window {
public:
    explicit OS_PopupWindow(SupplierInterface const* supplier = nullptr);

    // Places the window at `globalRect` (its outer rectangle on the screen), shows and
    // activates it.
    void ShowAt(RectT<long> const& globalRect);
    // Hides the window; the native window stays for the next ShowAt.
    void Hide();

    SupplierInterface const* UI_GetDrawSupplier() const override;

protected:
    ~OS_PopupWindow() override = default;

private:
    SupplierInterface const* mSupplier;
};

}  // namespace moxui::ui
