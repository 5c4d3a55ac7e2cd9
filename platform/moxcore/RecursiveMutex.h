#pragma once

// A named re-entrant mutex: the thread that holds it may lock it again and must unlock it as
// often as it locked it. ScopedLock holds it for one scope under a label saying who holds it.
// Failing to acquire the lock raises the core error (kLockFailed) with
// "$$$/mox/threads/Error/FailedToAcquireThreadLock=Failure to acquire thread lock.", the
// mutex's name and the label as replacement values. Unlocking from a thread that does not
// hold the mutex raises the same code instead of corrupting it.
#include <atomic>
#include <mutex>
#include <thread>

#include "platform/moxcore/Strings.h"

namespace moxcore {

class RecursiveMutex {
public:
    explicit RecursiveMutex(UTF8String name);
    ~RecursiveMutex();
    RecursiveMutex(RecursiveMutex const&) = delete;
    RecursiveMutex& operator=(RecursiveMutex const&) = delete;

    UTF8String const& GetName() const { return mName; }

    void Lock(UTF8String const& label = UTF8String());
    bool TryLock();
    void Unlock();

    // Whether the calling thread holds the mutex, and how many times.
    bool IsLockedByCurrentThread() const;
    long GetLockDepth() const;
    // The label given by the calling thread when it first took the mutex (empty when it does
    // not hold it).
    UTF8String GetHolderLabel() const;

    class ScopedLock {
    public:
        ScopedLock(RecursiveMutex& mutex, UTF8String label);
        ~ScopedLock();
        ScopedLock(ScopedLock const&) = delete;
        ScopedLock& operator=(ScopedLock const&) = delete;

        UTF8String const& GetLabel() const { return mLabel; }

    private:
        RecursiveMutex& mMutex;
        UTF8String mLabel;
    };

private:
    [[noreturn]] void RaiseLockFailure(UTF8String const& label) const;

    UTF8String mName;
    std::recursive_mutex mMutex;
    std::atomic<std::thread::id> mOwner;
    long mDepth = 0;          // written only by the owner
    UTF8String mHolderLabel;  // written only by the owner
};

}  // namespace moxcore
