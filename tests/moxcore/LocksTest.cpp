/*
 * Exercises RecursiveMutex: nested locking in one thread, exclusion between threads, and the error
 * raised on unlocking a mutex the caller does not hold. Exclusion is probed from a second thread,
 * because a try in the owning thread succeeds and would prove nothing.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/moxcore/Error.h"
#include "platform/moxcore/RecursiveMutex.h"

using namespace moxcore;

namespace {

// The join makes the plain bool safe to read here. A successful try is undone in the thread that
// made it, so the mutex ends as it began.
bool TryLockFromOtherThread(RecursiveMutex& mutex) {
    bool locked = false;
    std::thread other([&] {
        locked = mutex.TryLock();
        if (locked)
            mutex.Unlock();
    });
    other.join();
    return locked;
}

TEST(RecursiveMutex, IsReentrantAndExcludesOtherThreads) {
    RecursiveMutex mutex("WorkspaceUtilsMutex");
    EXPECT_EQ(mutex.GetName(), "WorkspaceUtilsMutex");
    {
        RecursiveMutex::ScopedLock outer(mutex, "WorkspaceLock");
        RecursiveMutex::ScopedLock inner(mutex, "Inner");
        EXPECT_TRUE(mutex.TryLock());
        // Two scoped locks and one TryLock make 3, while the label stays that of the outermost
        // lock.
        EXPECT_EQ(mutex.GetLockDepth(), 3);
        EXPECT_EQ(mutex.GetHolderLabel(), "WorkspaceLock");
        EXPECT_FALSE(TryLockFromOtherThread(mutex));
        mutex.Unlock();
        // The depth went from 3 to 2, so other threads are still kept out.
        EXPECT_FALSE(TryLockFromOtherThread(mutex));
    }
    EXPECT_FALSE(mutex.IsLockedByCurrentThread());
    EXPECT_TRUE(TryLockFromOtherThread(mutex));
}

TEST(RecursiveMutex, ScopedLocksSerialiseThreads) {
    RecursiveMutex mutex("Counter");
    long counter = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 6; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 2000; ++i) {
                RecursiveMutex::ScopedLock lock(mutex, "outer");
                RecursiveMutex::ScopedLock again(mutex, "nested");
                // Reading and writing in separate steps means that two threads inside at once
                // would lose an increment and miss the total of 12000.
                long seen = counter;
                counter = seen + 1;
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(counter, 6 * 2000);
}

TEST(RecursiveMutex, UnlockWithoutHoldingRaisesTheCoreError) {
    RecursiveMutex mutex("Workspace Mutex");
    try {
        mutex.Unlock();
        FAIL() << "no error";
    } catch (Error const& error) {
        EXPECT_EQ(error.GetGroup(), errors::kCoreGroup);
        EXPECT_EQ(error.GetCode(), errors::kLockFailed);
    }
    // Held by another thread: releasing it here is refused as well and leaves it held.
    std::atomic<bool> held{false}, release{false};
    std::thread holder([&] {
        mutex.Lock("holder");
        held = true;
        while (!release)
            std::this_thread::yield();
        mutex.Unlock();
    });
    while (!held)
        std::this_thread::yield();
    EXPECT_THROW(mutex.Unlock(), Error);
    EXPECT_FALSE(mutex.TryLock());
    // Without this the holder would spin forever and the join would never return.
    release = true;
    holder.join();
    EXPECT_TRUE(mutex.TryLock());
    mutex.Unlock();
}

}  // namespace
