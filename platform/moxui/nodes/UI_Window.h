#pragma once

// A window: the root of a tree of nodes drawn together. OS_Window is the one with a native
// window; this base holds what a window is to the nodes inside it.
//
// Activation values (UI_ActivationChanged):
//   0 kActivated         the window became the active window
//   1 kActivatedByClick  it became active through a click in it
//   2 kDeactivated       it stopped being the active window
#include "platform/moxui/nodes/UI_SubView.h"

namespace moxui::ui {

enum WindowActivation { kActivated = 0, kActivatedByClick = 1, kDeactivated = 2 };

class UI_Window : public UI_SubView {
public:
    UI_Window() = default;

    UI_Window const* AsWindow() const override { return this; }
    // Whether the window has a native window now.
    virtual bool HasPlatformWindow() const { return false; }
    // Marks an area, in the window's own coordinates, to be repainted.
    virtual void InvalidateWindowArea(RectT<float> const& /*area*/) {}
    // Paints the invalid areas now.
    virtual void UpdateWindowNow() {}

    // Makes the window the active one.
    virtual void UI_Activate() {}
    virtual void UI_ActivationChanged(WindowActivation /*activation*/) {}
    bool UI_IsActive() const { return mActive; }

    // The outer rectangle of the window on the screen (frame and title bar included).
    virtual RectT<long> UI_GetGlobalStructureRect() const;
    virtual void UI_SetGlobalStructureRect(RectT<long> const& rect);
    // Moves the window's outer top-left corner to `topLeft` on the screen.
    void UI_Move(PointT<long> const& topLeft);

    // Closes the native window, if any; the node stays.
    virtual void UI_CloseWindow() {}

protected:
    ~UI_Window() override = default;
    void SetActiveState(bool active) { mActive = active; }

private:
    bool mActive = false;
};

}  // namespace moxui::ui
