// Timers on the desktop's clock.
#include <algorithm>

#include "platform/win32/VirtualDesktop.h"
#include "platform/win32/WinBase.h"

using win32::Lock;
using win32::TimerRecord;
using win32::VirtualDesktop;

// Timers are keyed by window and id, or by thread and id when the window is null. Setting an
// existing key overwrites its record in place, with a new due time and sequence number, so the old
// countdown is dropped.
UINT_PTR WINAPI SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    DWORD thread = VirtualDesktop::CurrentThreadId();
    if (hwnd) {
        win32::WindowRecord* w = win32::FindWindowOrFail(d, hwnd);
        if (!w) {
            return 0;
        }
        if (w->mThreadId != thread) {
            SetLastError(ERROR_WINDOW_OF_OTHER_THREAD);
            return 0;
        }
    }
    elapse = std::clamp<UINT>(elapse, USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM);
    auto same = [&](TimerRecord const& t) {
        return t.mHwnd == hwnd && t.mId == id && (hwnd || t.mThreadId == thread);
    };
    auto it = std::find_if(d.mTimers.begin(), d.mTimers.end(), same);
    if (!hwnd && (id == 0 || it == d.mTimers.end())) {
        // A thread timer gets an id of its own unless it replaces one.
        UINT_PTR fresh = 1;
        // Picks the smallest id free among the windowless timers of all threads: with 1 and 2
        // taken, the new timer gets 3.
        while (std::any_of(d.mTimers.begin(), d.mTimers.end(),
                           [&](TimerRecord const& t) { return !t.mHwnd && t.mId == fresh; })) {
            ++fresh;
        }
        id = fresh;
        it = d.mTimers.end();
    }
    TimerRecord t;
    t.mHwnd = hwnd;
    t.mId = id;
    t.mElapse = elapse;
    t.mProc = proc;
    t.mThreadId = thread;
    t.mDue = d.Now() + elapse;
    t.mSequence = ++d.mTimerSequence;
    if (it != d.mTimers.end()) {
        *it = t;
    } else {
        d.mTimers.push_back(t);
    }
    d.WakeThread(thread);
    // Zero means failure, so a window timer with id 0 reports 1. Its record still holds 0, and
    // that is the id KillTimer must be given.
    return hwnd && id == 0 ? 1 : id;
}

// Uses the same key as SetTimer, so a thread cannot remove another thread's windowless timer.
BOOL WINAPI KillTimer(HWND hwnd, UINT_PTR id) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    DWORD thread = VirtualDesktop::CurrentThreadId();
    auto it = std::find_if(d.mTimers.begin(), d.mTimers.end(), [&](TimerRecord const& t) {
        return t.mHwnd == hwnd && t.mId == id && (hwnd || t.mThreadId == thread);
    });
    if (it == d.mTimers.end()) {
        return FALSE;
    }
    d.mTimers.erase(it);
    return TRUE;
}
