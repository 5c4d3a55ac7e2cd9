/*
 * Runs an action once its thread shows a top-level window that was not shown when the action was
 * registered. OnNextWindowShown stores the action with the windows shown at that moment; RunDue,
 * called later on the same thread, looks for a handle outside that list. The count lets RunDue
 * return without locking when nothing is waiting.
 */
#include "platform/win32/ShownWindowWaits.h"

#include <algorithm>

#include "platform/win32/Automation.h"
#include "platform/win32/VirtualDesktop.h"

namespace win32 {

namespace {

// The shown top-level windows of the desktop that belong to `thread` (and not to the menus).
std::vector<HWND> ShownTopLevel(VirtualDesktop& d, DWORD thread) {
    std::vector<HWND> shown;
    for (WindowRecord* w : d.Desktop().mChildren) {
        if ((w->mStyle & WS_VISIBLE) && w->mThreadId == thread && !w->mForeign &&
            w->mHandle != d.mMenuPopup) {
            shown.push_back(w->mHandle);
        }
    }
    return shown;
}

}  // namespace

void ShownWindowWaits::RunDue() {
    VirtualDesktop& d = VirtualDesktop::Instance();
    if (d.mShownWindowWaitCount.load() == 0) {
        return;
    }
    std::function<void(HWND)> action;
    HWND window = nullptr;
    {
        Lock lock = d.Acquire();
        DWORD const thread = VirtualDesktop::CurrentThreadId();
        for (auto it = d.mShownWindowWaits.begin(); it != d.mShownWindowWaits.end(); ++it) {
            if (it->mThread != thread) {
                continue;
            }
            // Windows are told apart by handle, so one hidden and shown again since registration
            // does not count as new.
            for (HWND hwnd : ShownTopLevel(d, thread)) {
                if (std::find(it->mShownBefore.begin(), it->mShownBefore.end(), hwnd) ==
                    it->mShownBefore.end()) {
                    window = hwnd;
                    break;
                }
            }
            if (window != nullptr) {
                action = std::move(it->mAction);
                d.mShownWindowWaits.erase(it);
                --d.mShownWindowWaitCount;
            }
            // If the thread's oldest wait is not due, its later ones stay behind it.
            break;  // one action per thread at a time, in order
        }
    }
    // Called after the lock is released and the wait removed, so a nested RunDue cannot run the
    // same action twice.
    if (action) {
        action(window);
    }
}

namespace automation {

void OnNextWindowShown(std::function<void(HWND)> action) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    ShownWindowWait wait;
    wait.mThread = VirtualDesktop::CurrentThreadId();
    wait.mShownBefore = ShownTopLevel(d, wait.mThread);
    wait.mAction = std::move(action);
    d.mShownWindowWaits.push_back(std::move(wait));
    ++d.mShownWindowWaitCount;
}

}  // namespace automation

}  // namespace win32
