#pragma once

// A mouse event as nodes receive it. The position is in the coordinates of the node whose
// handler is called (each ancestor that is offered the event sees it in its own coordinates);
// the global position is on the screen.
//
// Actions (GetAction, IsAction):
//   1 kMouseDown   a button was pressed (the click count says single or double)
//   2 kMouseUp     a button was released
//   3 (not used; mouse-over changes are read with UI_IsMouseOver)
//   4 kMouseWheel  the wheel turned (GetWheelDelta: positive away from the user)
//   5 kMouseMove   the pointer moved, with or without buttons held
// Buttons (GetButton, IsButton): 0 none, 1 left (primary), 2 right, 3 middle.
#include "platform/moxcore/Geometry.h"
#include "platform/moxui/events/ModifierKeys.h"

namespace moxui::ui {

class MouseEvent {
public:
    enum Action { kMouseNone = 0, kMouseDown = 1, kMouseUp = 2, kMouseWheel = 4, kMouseMove = 5 };
    enum Button { kButtonNone = 0, kButtonLeft = 1, kButtonRight = 2, kButtonMiddle = 3 };

    MouseEvent() = default;
    MouseEvent(int action, int button, int clickCount, moxcore::PointT<float> const& position,
               moxcore::PointT<float> const& globalPosition, ModifierFlags modKeys,
               int wheelDelta = 0)
        : mAction(action),
          mButton(button),
          mClickCount(clickCount),
          mPosition(position),
          mGlobalPosition(globalPosition),
          mModKeys(modKeys),
          mWheelDelta(wheelDelta) {}

    int GetAction() const { return mAction; }
    bool IsAction(int action) const { return mAction == action; }
    int GetButton() const { return mButton; }
    bool IsButton(int button) const { return mButton == button; }
    int GetClickCount() const { return mClickCount; }
    moxcore::PointT<float> const& GetPosition() const { return mPosition; }
    moxcore::PointT<float> const& GetGlobalPosition() const { return mGlobalPosition; }
    ModifierFlags GetModKey() const { return mModKeys; }
    int GetWheelDelta() const { return mWheelDelta; }

    // The same event with the position given in other local coordinates.
    MouseEvent WithPosition(moxcore::PointT<float> const& position) const {
        MouseEvent e(*this);
        e.mPosition = position;
        return e;
    }

private:
    int mAction = kMouseNone;
    int mButton = kButtonNone;
    int mClickCount = 0;
    moxcore::PointT<float> mPosition;
    moxcore::PointT<float> mGlobalPosition;
    ModifierFlags mModKeys;
    int mWheelDelta = 0;
};

}  // namespace moxui::ui
