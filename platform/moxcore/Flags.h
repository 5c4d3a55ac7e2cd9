/*
 * Wraps an unsigned integer as a set of bits usable in constant expressions. Set, Clear and Test
 * take a bit index while HasAny and HasAll take a mask: Set(3) turns on value 8, but HasAny(3)
 * asks about bits 0 and 1.
 */
#pragma once

// A bit set over an unsigned integer type. Bits are addressed by index (bit 0 is value 1).
#include <type_traits>

namespace moxcore {

template <typename T>
class Flags {
    static_assert(std::is_unsigned<T>::value, "Flags needs an unsigned type");

public:
    constexpr Flags() = default;
    // Not explicit, so a plain T can stand on either side of the operators below.
    constexpr Flags(T bits) : mBits(bits) {}

    constexpr T Get() const { return mBits; }
    // `bit` must be below the width of T; too wide a shift is undefined.
    constexpr bool Test(unsigned bit) const { return (mBits >> bit) & 1u; }
    constexpr bool HasAny(T mask) const { return (mBits & mask) != 0; }
    // For a mask of 0 this is true, while HasAny is false.
    constexpr bool HasAll(T mask) const { return (mBits & mask) == mask; }
    constexpr bool IsEmpty() const { return mBits == 0; }

    constexpr Flags& Set(unsigned bit, bool on = true) {
        // T{1} rather than 1 lets a 64-bit set reach bits beyond an int; the casts undo the
        // promotion of small types to int.
        T const mask = static_cast<T>(T{1} << bit);
        mBits = on ? static_cast<T>(mBits | mask) : static_cast<T>(mBits & ~mask);
        return *this;
    }
    constexpr Flags& Clear(unsigned bit) { return Set(bit, false); }

    friend constexpr bool operator==(Flags a, Flags b) { return a.mBits == b.mBits; }
    friend constexpr bool operator!=(Flags a, Flags b) { return a.mBits != b.mBits; }
    friend constexpr Flags operator|(Flags a, Flags b) {
        return Flags(static_cast<T>(a.mBits | b.mBits));
    }
    friend constexpr Flags operator&(Flags a, Flags b) {
        return Flags(static_cast<T>(a.mBits & b.mBits));
    }

private:
    T mBits = 0;
};

}  // namespace moxcore
