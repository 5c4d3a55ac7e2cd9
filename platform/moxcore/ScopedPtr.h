#pragma once

// Single ownership: the owner deletes the object when it goes or is reset.
#include <memory>

namespace moxcore {

template <typename T>
using ScopedPtr = std::unique_ptr<T>;

}  // namespace moxcore
