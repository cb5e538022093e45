#pragma once

#include <cstddef>
#include <memory>
#include <new>

// Owned arrays for the engine's buffers. The engine reports a failed allocation as a result of its
// own (OutOfMemory, IO_OUT_OF_MEMORY, false) instead of letting std::bad_alloc cross a module, so
// these return null when memory runs out.

// count value-initialised elements (zeros for numbers), or null.
template <typename T>
[[nodiscard]] std::unique_ptr<T[]> TryAllocate(std::size_t count) noexcept {
    try {
        return std::make_unique<T[]>(count);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

// count default-initialised elements (numbers left unset, for a buffer about to be overwritten
// whole), or null.
template <typename T>
[[nodiscard]] std::unique_ptr<T[]> TryAllocateForOverwrite(std::size_t count) noexcept {
    try {
        return std::make_unique_for_overwrite<T[]>(count);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
