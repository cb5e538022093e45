#pragma once

#include "engine/core/Allocate.h"

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <utility>

// The growable array of the engine. Its growth rule is part of the behaviour (how often lookups
// reallocate, and so how far element addresses stay valid): below 2 the capacity grows by one,
// otherwise by half of itself. Elements are moved into each new block.
template <typename T>
class Array {
public:
    Array() = default;
    Array(const Array&) = delete;
    Array& operator=(const Array&) = delete;
    Array(Array&& other) noexcept
        : items(std::move(other.items)), count(std::exchange(other.count, 0)),
          capacity(std::exchange(other.capacity, 0)) {}
    Array& operator=(Array&& other) noexcept {
        if (this != &other) {
            items = std::move(other.items);
            count = std::exchange(other.count, 0);
            capacity = std::exchange(other.capacity, 0);
        }
        return *this;
    }
    ~Array() = default;

    // Appends a value; false when the next block cannot be allocated.
    bool Append(T value) { return Insert(count, std::move(value)); }

    // Inserts at index (0..count), shifting the tail up by one.
    bool Insert(int32_t index, T value) {
        assert(index >= 0 && index <= count);
        if (count == capacity && !Grow())
            return false;
        for (int32_t i = count; i > index; --i)
            items[i] = std::move(items[i - 1]);
        items[index] = std::move(value);
        ++count;
        return true;
    }

    // Removes the element at index, shifting the tail down.
    void RemoveAt(int32_t index) {
        assert(index >= 0 && index < count);
        for (int32_t i = index; i + 1 < count; ++i)
            items[i] = std::move(items[i + 1]);
        items[count - 1] = T{};
        --count;
    }

    // Frees the block; owned elements (std::unique_ptr) are deleted with it.
    void Clear() {
        items.reset();
        count = 0;
        capacity = 0;
    }

    T& operator[](int32_t index) {
        assert(index >= 0 && index < count);
        return items[index];
    }
    const T& operator[](int32_t index) const {
        assert(index >= 0 && index < count);
        return items[index];
    }
    [[nodiscard]] int32_t Count() const { return count; }
    [[nodiscard]] int32_t Capacity() const { return capacity; }
    T* begin() { return items.get(); }
    T* end() { return items.get() + count; }
    const T* begin() const { return items.get(); }
    const T* end() const { return items.get() + count; }

private:
    bool Grow() {
        int32_t grown = capacity < 2 ? capacity + 1 : capacity + capacity / 2;
        if (static_cast<uint64_t>(grown) > std::numeric_limits<std::size_t>::max() / sizeof(T))
            return false;
        std::unique_ptr<T[]> fresh = TryAllocate<T>(static_cast<std::size_t>(grown));
        if (!fresh)
            return false;
        for (int32_t i = 0; i < count; ++i)
            fresh[i] = std::move(items[i]);
        items = std::move(fresh);
        capacity = grown;
        return true;
    }

    std::unique_ptr<T[]> items;
    int32_t count = 0;
    int32_t capacity = 0;
};
