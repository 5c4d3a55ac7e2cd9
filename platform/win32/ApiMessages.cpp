// Sending, posting, the message loop calls, keyboard translation and the default procedure.
#include "platform/win32/DefaultWindowProc.h"
#include "platform/win32/InputRouter.h"
#include "platform/win32/MessagePump.h"
#include "platform/win32/ShownWindowWaits.h"
#include "platform/win32/WinBase.h"

using win32::Lock;
using win32::MessagePump;
using win32::VirtualDesktop;

// Gives programs the Win32 message calls on top of MessagePump, which does the sending, posting
// and fetching. In a usual loop GetMessageW takes a message out, TranslateMessage may add a
// character message to the current queue, and DispatchMessageW hands the message to its window or
// timer procedure. The calls that read or change queue state themselves do so under the
// VirtualDesktop lock, while procedures are called with that lock released.
LRESULT WINAPI SendMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return MessagePump::Send(hwnd, msg, wParam, lParam);
}

BOOL WINAPI PostMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return MessagePump::Post(hwnd, msg, wParam, lParam) ? TRUE : FALSE;
}

BOOL WINAPI PostThreadMessageW(DWORD threadId, UINT msg, WPARAM wParam, LPARAM lParam) {
    return MessagePump::PostToThread(threadId, msg, wParam, lParam) ? TRUE : FALSE;
}

// The result has three values: -1 for a bad argument, FALSE for WM_QUIT, TRUE otherwise. A loop
// that tests just for nonzero takes -1 for a message.
BOOL WINAPI GetMessageW(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax) {
    if (!msg) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return -1;
    }
    // The handle value -1 is let through without a window check, because in Win32 it asks for
    // messages that belong to the thread and not to a window.
    if (hwnd && hwnd != reinterpret_cast<HWND>(-1) && !IsWindow(hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return -1;
    }
    win32::ShownWindowWaits::RunDue();
    MessagePump::Fetch(msg, hwnd, filterMin, filterMax, PM_REMOVE, /*wait=*/true);
    return msg->message == WM_QUIT ? FALSE : TRUE;
}

// Unlike GetMessageW this does not wait, and WM_QUIT also gives TRUE, so the caller has to look at
// the message itself.
BOOL WINAPI PeekMessageW(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeMsg) {
    if (!msg) {
        return FALSE;
    }
    win32::ShownWindowWaits::RunDue();
    return MessagePump::Fetch(msg, hwnd, filterMin, filterMax, removeMsg, false) ? TRUE : FALSE;
}

BOOL WINAPI WaitMessage() {
    MSG m;
    // PM_NOREMOVE leaves the message in place for the next fetch; the local copy is dropped.
    MessagePump::Fetch(&m, nullptr, 0, 0, PM_NOREMOVE, /*wait=*/true);
    return TRUE;
}

LRESULT WINAPI DispatchMessageW(const MSG* msg) {
    if (!msg) {
        return 0;
    }
    // A timer message with a procedure in lParam goes to that procedure and not to the window.
    // With lParam zero it is sent on like other messages.
    if (msg->message == WM_TIMER && msg->lParam) {
        auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
        // Only a timer that still exists calls its procedure.
        VirtualDesktop& d = VirtualDesktop::Instance();
        bool alive = false;
        {
            // The lock ends with this block, before the procedure runs, since that is program code
            // which may take long or call back into this API.
            Lock lock = d.Acquire();
            for (auto const& t : d.mTimers) {
                // Window, id and procedure must all match, so a message left over from a timer
                // that was since set again with another procedure is dropped.
                if (t.mHwnd == msg->hwnd && t.mId == msg->wParam && t.mProc == proc) {
                    alive = true;
                }
            }
        }
        if (alive) {
            proc(msg->hwnd, WM_TIMER, msg->wParam, msg->time);
        }
        return 0;
    }
    if (!msg->hwnd) {
        return 0;
    }
    return MessagePump::Send(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

BOOL WINAPI TranslateMessage(const MSG* msg) {
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) {
        return FALSE;
    }
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    win32::MessageQueue& q = d.CurrentQueue();
    UINT vk = static_cast<UINT>(msg->wParam);
    // VK_PACKET stands for no real key, so its character comes from the queue and not from the
    // keyboard state.
    WCHAR ch =
        vk == VK_PACKET ? q.mPacketChar : win32::InputRouter::CharacterForKey(vk, q.mKeyState);
    if (ch) {
        UINT charMsg = msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
        // The character message copies window, lParam, time and position from the key message and
        // goes behind what is already posted.
        q.mPosted.push_back(MSG{msg->hwnd, charMsg, ch, msg->lParam, msg->time, msg->pt});
    }
    // TRUE says that this was a key press, even if the key gave no character.
    return TRUE;
}

LRESULT WINAPI DefWindowProcW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return win32::DefaultWindowProc::Handle(hwnd, msg, wParam, lParam);
}

void WINAPI PostQuitMessage(int exitCode) {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    win32::MessageQueue& q = d.CurrentQueue();
    // Quitting is a flag on the queue, not a posted entry; a second call before it is picked up
    // just replaces the exit code.
    q.mQuit = true;
    q.mQuitCode = exitCode;
}

DWORD WINAPI GetMessagePos() {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    POINT p = d.CurrentQueue().mMessagePos;
    // Each coordinate keeps its low 16 bits, x in the low word. For x = -5 and y = 10 the result
    // is 0x000AFFFB, so callers must read the words as signed.
    return static_cast<DWORD>(MAKELONG(static_cast<WORD>(p.x), static_cast<WORD>(p.y)));
}

LONG WINAPI GetMessageTime() {
    VirtualDesktop& d = VirtualDesktop::Instance();
    Lock lock = d.Acquire();
    return static_cast<LONG>(d.CurrentQueue().mMessageTime);
}
