#pragma once

// Intrusive reference counting for boost::intrusive_ptr. The count is atomic, so references
// may be taken and dropped on any thread; the object is deleted when the last one goes.
#include <atomic>

#include <boost/intrusive_ptr.hpp>

namespace moxcore {

class RefCountedObject {
public:
    RefCountedObject() = default;
    RefCountedObject(RefCountedObject const&) : mRefCount(0) {}
    RefCountedObject& operator=(RefCountedObject const&) { return *this; }

    long GetRefCount() const { return mRefCount.load(std::memory_order_relaxed); }

protected:
    virtual ~RefCountedObject() = default;

private:
    friend void intrusive_ptr_add_ref(RefCountedObject const* object) {
        object->mRefCount.fetch_add(1, std::memory_order_relaxed);
    }
    friend void intrusive_ptr_release(RefCountedObject const* object) {
        if (object->mRefCount.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            delete object;
        }
    }

    mutable std::atomic<long> mRefCount{0};
};

}  // namespace moxcore
