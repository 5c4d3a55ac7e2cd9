#pragma once

// The message queue of one thread: posted messages, input already routed to the thread, messages
// sent from other threads and waiting for an answer, the quit flag and the thread's key state.
#include <array>
#include <condition_variable>
#include <deque>
#include <memory>

#include "platform/win32/WinUser.h"

namespace win32 {

// A message sent from one thread to a window of another; the sender waits until mDone.
struct SentMessage {
    HWND mHwnd = nullptr;
    UINT mMessage = 0;
    WPARAM mWParam = 0;
    LPARAM mLParam = 0;
    LRESULT mResult = 0;
    bool mDone = false;
    DWORD mSender = 0;
};

class MessageQueue {
public:
    explicit MessageQueue(DWORD threadId) : mThreadId(threadId) {}

    // Windows refuses a post to a queue already holding this many posted messages.
    static constexpr size_t kPostedLimit = 10000;

    // All members are guarded by the desktop's mutex; mWake is waited on with it.
    DWORD mThreadId;
    std::deque<MSG> mPosted;
    std::deque<MSG> mInput;
    std::deque<std::shared_ptr<SentMessage>> mSent;
    bool mQuit = false;
    int mQuitCode = 0;
    std::condition_variable_any mWake;
    // Key state as of the last input message the thread took (0x80 down, 0x01 toggled).
    std::array<BYTE, 256> mKeyState{};
    std::deque<WCHAR> mPacketChars;  // characters of VK_PACKET keys routed, not yet taken
    WCHAR mPacketChar = 0;           // character of the last VK_PACKET key taken
    POINT mMessagePos{0, 0};
    DWORD mMessageTime = 0;
    bool mAlive = true;
};

}  // namespace win32
