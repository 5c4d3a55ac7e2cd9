#include "platform/moxcore/UTF16StreamBufferImpl.h"

#include <algorithm>

namespace moxcore {

namespace {

bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

std::size_t UTF16StreamBufferImpl::GetCollectedCount() const {
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    return mCount;
}

UTF16StreamBufferImpl::int_type UTF16StreamBufferImpl::overflow(int_type unit) {
    if (traits_type::eq_int_type(unit, traits_type::eof())) {
        return traits_type::not_eof(unit);
    }
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    Store(traits_type::to_char_type(unit));
    return unit;
}

std::streamsize UTF16StreamBufferImpl::xsputn(const char16_t* text, std::streamsize count) {
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    for (std::streamsize i = 0; i < count; ++i) {
        Store(text[i]);
    }
    return count;
}

int UTF16StreamBufferImpl::sync() {
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    if (mCount > 0) {
        DeliverFirst(mCount);
    }
    return 0;
}

void UTF16StreamBufferImpl::Store(char16_t unit) {
    if (unit == 0) {
        return;
    }
    if (mCount == kCapacity) {
        bool splitsPair = IsHighSurrogate(mUnits[kCapacity - 1]) && IsLowSurrogate(unit);
        DeliverFirst(splitsPair ? kCapacity - 1 : kCapacity);
    }
    mUnits[mCount++] = unit;
}

// Delivers the first `count` collected units and keeps the rest. The buffer is brought up to
// date before Deliver runs, so a Deliver that writes back here (or throws) leaves it sound.
void UTF16StreamBufferImpl::DeliverFirst(std::size_t count) {
    char16_t chunk[kCapacity + 1];
    std::copy(mUnits, mUnits + count, chunk);
    chunk[count] = 0;
    std::copy(mUnits + count, mUnits + mCount, mUnits);
    mCount -= count;
    Deliver(chunk);
}

}  // namespace moxcore
