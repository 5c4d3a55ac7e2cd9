/*
 * Delivers messages between the threads of the virtual desktop. Post and PostToThread append to a
 * thread's queue, Send calls a window procedure directly or hands the message to the window's
 * thread and waits, and Fetch takes the next message for the calling thread. Fetch looks at sent
 * messages first, then posted ones, quit, input, paint and timers. The queues, windows and timers
 * are shared under the desktop's lock, which is released while a window procedure runs, so
 * pointers to windows must not be used across such a call.
 */
#include "platform/win32/MessagePump.h"

#include <algorithm>
#include <chrono>

#include "platform/win32/DefaultWindowProc.h"
#include "platform/win32/InputRouter.h"
#include "platform/win32/WinBase.h"

namespace win32 {

namespace {

bool InRange(UINT msg, UINT filterMin, UINT filterMax) {
    // Two zeros mean no filter; otherwise both ends belong to the range.
    if (filterMin == 0 && filterMax == 0) {
        return true;
    }
    return msg >= filterMin && msg <= filterMax;
}

LRESULT CallProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return proc ? proc(hwnd, msg, wParam, lParam)
                : DefaultWindowProc::Handle(hwnd, msg, wParam, lParam);
}

}  // namespace

// A filter of -1 accepts just messages without a window, null accepts any, and a window accepts
// its own messages and those of its descendants.
bool MessagePump::Matches(VirtualDesktop& d, MSG const& m, HWND filter, UINT filterMin,
                          UINT filterMax) {
    if (!InRange(m.message, filterMin, filterMax)) {
        return false;
    }
    if (filter == reinterpret_cast<HWND>(-1)) {
        return m.hwnd == nullptr;
    }
    if (!filter) {
        return true;
    }
    return m.hwnd == filter || d.IsDescendant(filter, m.hwnd);
}

LRESULT MessagePump::Send(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    WindowRecord* w = FindWindowOrFail(d, hwnd);
    if (!w) {
        return 0;
    }
    // Copied while the lock is held, because the record may be gone once it is released.
    WNDPROC proc = w->mProc;
    DWORD me = VirtualDesktop::CurrentThreadId();
    if (w->mForeign || w->mDesktop) {
        // Another application's window (or the desktop) answers at once with the defaults.
        lock.unlock();
        return DefaultWindowProc::Handle(hwnd, msg, wParam, lParam);
    }
    if (w->mThreadId == me) {
        lock.unlock();
        return CallProc(proc, hwnd, msg, wParam, lParam);
    }
    MessageQueue* target = d.FindQueue(w->mThreadId);
    // The window's thread has no queue that could take the message, so the result is 0.
    if (!target) {
        return 0;
    }
    // Shared by this thread and the target's queue, so that it outlives whichever lets go first.
    auto sent = std::make_shared<SentMessage>();
    sent->mHwnd = hwnd;
    sent->mMessage = msg;
    sent->mWParam = wParam;
    sent->mLParam = lParam;
    sent->mSender = me;
    target->mSent.push_back(sent);
    target->mWake.notify_all();
    // The reply wakes this thread through its own queue, so it needs one even if it has never
    // fetched a message. The shared pointer keeps the queue alive while the lock is released.
    std::shared_ptr<MessageQueue> own = d.mQueues[me];
    if (!own) {
        own = std::make_shared<MessageQueue>(me);
        d.mQueues[me] = own;
    }
    // While waiting, answer what others send to this thread, so two threads sending to each
    // other do not wait for ever.
    while (!sent->mDone) {
        if (RunIncomingSent(lock, *own)) {
            continue;
        }
        // Waiting releases the lock. New sent messages, posts and the reply can all end the wait,
        // so the loop checks mDone again.
        own->mWake.wait(lock);
    }
    return sent->mResult;
}

// Runs one message sent by another thread and returns whether there was one. Enter with the lock
// held; it is held again on return but was released during the procedure, so what the caller read
// before may be out of date.
bool MessagePump::RunIncomingSent(Lock& lock, MessageQueue& queue) {
    if (queue.mSent.empty()) {
        return false;
    }
    VirtualDesktop& d = VirtualDesktop::Instance();
    std::shared_ptr<SentMessage> sent = queue.mSent.front();
    // Removed before the procedure runs, which may itself fetch or send and would otherwise run
    // this message again.
    queue.mSent.pop_front();
    WindowRecord* w = d.Window(sent->mHwnd);
    LRESULT result = 0;
    if (w) {
        WNDPROC proc = w->mProc;
        lock.unlock();
        result = CallProc(proc, sent->mHwnd, sent->mMessage, sent->mWParam, sent->mLParam);
        lock.lock();
    }
    // Also reached with 0 when the window no longer exists, since the sender waits until mDone is
    // set.
    sent->mResult = result;
    sent->mDone = true;
    d.WakeThread(sent->mSender);
    return true;
}

bool MessagePump::Post(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    DWORD thread = VirtualDesktop::CurrentThreadId();
    // Without a window the message goes to the calling thread's own queue.
    if (hwnd) {
        WindowRecord* w = FindWindowOrFail(d, hwnd);
        if (!w) {
            return false;
        }
        if (w->mForeign || w->mDesktop) {
            return true;  // another application's business
        }
        thread = w->mThreadId;
    }
    MessageQueue& q = d.Queue(thread);
    if (q.mPosted.size() >= MessageQueue::kPostedLimit) {
        ::SetLastError(ERROR_NOT_ENOUGH_QUOTA);
        return false;
    }
    // Time and cursor position are those of posting, not of fetching.
    q.mPosted.push_back(MSG{hwnd, msg, wParam, lParam, static_cast<DWORD>(d.Now()), d.mCursorPos});
    q.mWake.notify_all();
    return true;
}

bool MessagePump::PostToThread(DWORD threadId, UINT msg, WPARAM wParam, LPARAM lParam) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    // A thread without a queue is an error here; no queue is created for it.
    MessageQueue* q = d.FindQueue(threadId);
    if (!q) {
        ::SetLastError(ERROR_INVALID_THREAD_ID);
        return false;
    }
    if (q->mPosted.size() >= MessageQueue::kPostedLimit) {
        ::SetLastError(ERROR_NOT_ENOUGH_QUOTA);
        return false;
    }
    q->mPosted.push_back(
        MSG{nullptr, msg, wParam, lParam, static_cast<DWORD>(d.Now()), d.mCursorPos});
    q->mWake.notify_all();
    return true;
}

namespace {

// Windows needing paint, parents before their children, top-level windows in z-order. Each
// window's search resumes at the first child that kept a mark the last time, so pumping the
// paints of many siblings does not pass over the painted ones again and again.
WindowRecord* FindWindowToPaint(VirtualDesktop& d, WindowRecord& w, DWORD thread, HWND filter,
                                bool* pendingBelow) {
    *pendingBelow = false;
    std::vector<WindowRecord*> const& children = w.mChildren;
    std::size_t const count = children.size();
    // The saved index holds only while the window tree is unchanged, since adding, removing or
    // reordering windows shifts positions. Children before it are not looked at.
    std::size_t i = w.mPaintScanVersion == d.mTreeVersion ? std::min(w.mPaintScanFrom, count) : 0;
    // The first child that still has a mark: where the next search starts.
    std::size_t firstMarked = count;
    // If child 1 is hidden but marked and child 2 is returned, the next search starts at 1, so no
    // marked child is passed over.
    auto const resumeAt = [&](std::size_t index) {
        w.mPaintScanFrom = std::min(firstMarked, index);
        w.mPaintScanVersion = d.mTreeVersion;
    };
    for (; i < count; ++i) {
        WindowRecord* child = children[i];
        if (!child->mPaintInTree) {
            continue;  // nothing to paint anywhere in that tree
        }
        HWND c = child->mHandle;
        // A hidden window keeps its mark, and nothing below it is searched, so its paint is still
        // found once it is shown.
        if (!(child->mStyle & WS_VISIBLE)) {
            *pendingBelow = true;
            firstMarked = std::min(firstMarked, i);
            continue;
        }
        bool const pending = !child->mUpdateRegion.IsEmpty() || child->mInternalPaint;
        if (child->mThreadId == thread && pending &&
            (!filter || c == filter || d.IsDescendant(filter, c))) {
            resumeAt(i);
            return child;
        }
        bool below = false;
        // Reached also when the child itself is pending but belongs to another thread or fails the
        // filter, because its children may still qualify.
        if (WindowRecord* found = FindWindowToPaint(d, *child, thread, filter, &below)) {
            resumeAt(i);
            return found;
        }
        // A tree searched through with nothing pending loses its mark.
        if (pending || below) {
            *pendingBelow = true;
            // The mark stays because what is pending here may be taken by another thread or with
            // another filter.
            firstMarked = std::min(firstMarked, i);
        } else {
            child->mPaintInTree = false;
        }
    }
    resumeAt(count);
    return nullptr;
}

}  // namespace

// WM_PAINT is made up on demand and not queued. The update region is left alone, so the same
// window is returned again until it has been validated.
bool MessagePump::TakePaint(VirtualDesktop& d, DWORD thread, MSG* out, HWND filter, UINT filterMin,
                            UINT filterMax) {
    if (!InRange(WM_PAINT, filterMin, filterMax) || filter == reinterpret_cast<HWND>(-1)) {
        return false;
    }
    bool pending = false;
    WindowRecord* w = FindWindowToPaint(d, d.Desktop(), thread, filter, &pending);
    if (!w) {
        return false;
    }
    *out = MSG{w->mHandle, WM_PAINT, 0, 0, static_cast<DWORD>(d.Now()), d.mCursorPos};
    return true;
}

// Picks the due timer with the earliest time, and the lower mSequence when two are equal. Here -1
// selects timers without a window.
bool MessagePump::TakeTimer(VirtualDesktop& d, DWORD thread, MSG* out, HWND filter, UINT filterMin,
                            UINT filterMax, bool remove) {
    if (!InRange(WM_TIMER, filterMin, filterMax)) {
        return false;
    }
    std::uint64_t now = d.Now();
    TimerRecord* best = nullptr;
    for (TimerRecord& t : d.mTimers) {
        if (t.mThreadId != thread || t.mDue > now) {
            continue;
        }
        if (filter == reinterpret_cast<HWND>(-1)
                ? t.mHwnd != nullptr
                : (filter && t.mHwnd != filter && !d.IsDescendant(filter, t.mHwnd))) {
            continue;
        }
        if (!best || t.mDue < best->mDue ||
            (t.mDue == best->mDue && t.mSequence < best->mSequence)) {
            best = &t;
        }
    }
    if (!best) {
        return false;
    }
    *out = MSG{best->mHwnd,
               WM_TIMER,
               best->mId,
               reinterpret_cast<LPARAM>(best->mProc),
               static_cast<DWORD>(now),
               d.mCursorPos};
    if (remove) {
        // Counted from now rather than from the missed time: a timer of 100 due at 1000 and
        // fetched at 1350 is next due at 1450, without a burst for the ticks in between. A peek
        // leaves it due.
        best->mDue = now + best->mElapse;
    }
    return true;
}

// Returns false only if `wait` is false and nothing matches; WM_QUIT counts as a message like the
// others. Without PM_REMOVE the message stays where it is.
bool MessagePump::Fetch(MSG* out, HWND filter, UINT filterMin, UINT filterMax, UINT remove,
                        bool wait) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    DWORD thread = VirtualDesktop::CurrentThreadId();
    bool removing = (remove & PM_REMOVE) != 0;
    for (;;) {
        std::shared_ptr<MessageQueue> q = d.mQueues[thread];
        if (!q) {
            q = std::make_shared<MessageQueue>(thread);
            d.mQueues[thread] = q;
        }
        // The lock was released meanwhile, so the search starts over.
        if (RunIncomingSent(lock, *q)) {
            continue;
        }
        for (auto it = q->mPosted.begin(); it != q->mPosted.end(); ++it) {
            if (Matches(d, *it, filter, filterMin, filterMax)) {
                *out = *it;
                if (removing) {
                    q->mPosted.erase(it);
                    // Read from the copy, since erasing has made the iterator invalid.
                    q->mMessageTime = out->time;
                    q->mMessagePos = out->pt;
                }
                return true;
            }
        }
        // Quit is a flag, not a queued message, so posted messages that match are delivered before
        // it. The window filter does not hide it.
        if (q->mQuit && InRange(WM_QUIT, filterMin, filterMax)) {
            *out = MSG{nullptr,
                       WM_QUIT,
                       static_cast<WPARAM>(q->mQuitCode),
                       0,
                       static_cast<DWORD>(d.Now()),
                       d.mCursorPos};
            if (removing) {
                q->mQuit = false;
            }
            return true;
        }
        size_t postedBefore = q->mPosted.size();
        if (InputRouter::Take(lock, *q, out, filter, filterMin, filterMax, removing)) {
            return true;
        }
        if (q->mPosted.size() > postedBefore) {
            continue;  // routing the input posted something (WM_MOUSELEAVE): that comes first
        }
        // Paints and timers come up only when nothing else is ready.
        if (TakePaint(d, thread, out, filter, filterMin, filterMax)) {
            return true;
        }
        if (TakeTimer(d, thread, out, filter, filterMin, filterMax, removing)) {
            return true;
        }
        if (!wait) {
            return false;
        }
        // In real time the wait must end when this thread's next timer falls due: at 1000 with
        // timers due at 1300 and 1150 it lasts at most 150 milliseconds. Otherwise only a
        // notification ends it.
        if (d.mRealTime && !d.mTimers.empty()) {
            std::uint64_t next = UINT64_MAX;
            for (TimerRecord const& t : d.mTimers) {
                if (t.mThreadId == thread) {
                    next = std::min(next, t.mDue);
                }
            }
            std::uint64_t now = d.Now();
            if (next != UINT64_MAX) {
                q->mWake.wait_for(lock, std::chrono::milliseconds(next > now ? next - now : 0));
                continue;
            }
        }
        q->mWake.wait(lock);
    }
}

bool MessagePump::HasPending() {
    MSG m;
    // A peek that does not wait, but it still runs messages sent by other threads, so window
    // procedures may be called from here.
    return Fetch(&m, nullptr, 0, 0, PM_NOREMOVE, false);
}

}  // namespace win32
