/*
 * Wraps a standard recursive mutex and records the holder's thread id, the depth and the label of
 * the outermost lock. Lock and TryLock update that record after taking the inner mutex, and Unlock
 * updates it before letting go, so depth and label are touched only by the holder. ScopedLock
 * pairs one Lock with one Unlock.
 */
#include "platform/moxcore/RecursiveMutex.h"

#include <limits>
#include <system_error>

#include "platform/moxcore/Error.h"

namespace moxcore {

namespace {

constexpr char kFailedToAcquireKey[] =
    "$$$/mox/threads/Error/FailedToAcquireThreadLock=Failure to acquire thread lock.";

}  // namespace

RecursiveMutex::RecursiveMutex(UTF8String name)
    : mName(std::move(name)), mOwner(std::thread::id()) {}

RecursiveMutex::~RecursiveMutex() = default;

void RecursiveMutex::RaiseLockFailure(UTF8String const& label) const {
    ThrowError(errors::kLevel, kFailedToAcquireKey, errors::kCoreGroup, errors::kLockFailed,
               {mName, label});
}

void RecursiveMutex::Lock(UTF8String const& label) {
    bool reentry = IsLockedByCurrentThread();
    // Checked before locking, since incrementing a signed long past its maximum is undefined
    // behaviour.
    if (reentry && mDepth == std::numeric_limits<long>::max()) {
        RaiseLockFailure(label);
    }
    try {
        mMutex.lock();
    } catch (std::system_error const&) {
        RaiseLockFailure(label);
    }
    // A nested lock keeps the outermost label: Lock("a") then Lock("b") leaves "a" at depth 2.
    if (!reentry) {
        mOwner.store(std::this_thread::get_id());
        mHolderLabel = label;
    }
    ++mDepth;
}

bool RecursiveMutex::TryLock() {
    bool reentry = IsLockedByCurrentThread();
    if (reentry && mDepth == std::numeric_limits<long>::max()) {
        return false;
    }
    if (!mMutex.try_lock()) {
        return false;
    }
    if (!reentry) {
        mOwner.store(std::this_thread::get_id());
        mHolderLabel.clear();
    }
    ++mDepth;
    return true;
}

void RecursiveMutex::Unlock() {
    if (!IsLockedByCurrentThread()) {
        ThrowError(errors::kLevel,
                   "$$$/mox/threads/Error/NotLockHolder=Thread lock released by a thread that "
                   "does not hold it.",
                   errors::kCoreGroup, errors::kLockFailed, {mName});
    }
    // The record is cleared before the inner mutex is released; afterwards another thread may
    // already be writing its own.
    if (--mDepth == 0) {
        mHolderLabel.clear();
        mOwner.store(std::thread::id());
    }
    mMutex.unlock();
}

bool RecursiveMutex::IsLockedByCurrentThread() const {
    // Reliable without the lock: only the calling thread ever stores its own id here, and only it
    // clears it.
    return mOwner.load() == std::this_thread::get_id();
}

long RecursiveMutex::GetLockDepth() const {
    return IsLockedByCurrentThread() ? mDepth : 0;
}

UTF8String RecursiveMutex::GetHolderLabel() const {
    return IsLockedByCurrentThread() ? mHolderLabel : UTF8String();
}

RecursiveMutex::ScopedLock::ScopedLock(RecursiveMutex& mutex, UTF8String label)
    : mMutex(mutex), mLabel(std::move(label)) {
    mMutex.Lock(mLabel);
}

RecursiveMutex::ScopedLock::~ScopedLock() {
    // Must run on the thread that built the guard, because Unlock raises on a thread that does not
    // hold the mutex.
    mMutex.Unlock();
}

}  // namespace moxcore
