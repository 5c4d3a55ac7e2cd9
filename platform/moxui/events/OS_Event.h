#pragma once

// One raw platform message as a window object sees it, with the result to return for it.
#include "platform/win32/WinTypes.h"

namespace moxui::ui {

class OS_Event {
public:
    OS_Event(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
        : mHWnd(hwnd), mMsg(msg), mWParam(wParam), mLParam(lParam) {}

    HWND GetHWnd() const { return mHWnd; }
    UINT GetMsg() const { return mMsg; }
    WPARAM GetWParam() const { return mWParam; }
    LPARAM GetLParam() const { return mLParam; }

    // Sets the message's result; a handler that sets it also marks the message handled, so the
    // default window procedure is not called for it.
    void SetResult(long result) {
        mResult = result;
        mHandled = true;
    }
    LRESULT GetResult() const { return mResult; }
    bool IsHandled() const { return mHandled; }
    void SetHandled(bool handled) { mHandled = handled; }

private:
    HWND mHWnd;
    UINT mMsg;
    WPARAM mWParam;
    LPARAM mLParam;
    LRESULT mResult = 0;
    bool mHandled = false;
};

}  // namespace moxui::ui
