#pragma once

#include "engine/core/Array.h"
#include "engine/core/String.h"

#include <cstdint>
#include <memory>

// A table of values kept in ascending order of their UTF-16 keys, found by binary search.
// Keys compare unit by unit as unsigned values up to and including the terminator, so a key
// sorts before every longer key it is a prefix of.
template <typename V>
class SortedStringTable {
public:
    struct Entry {
        std::unique_ptr<char16_t[]> key; // null for the empty key
        V value{};
    };

    // Binary search: true and the entry's index when the key is present, otherwise false and the
    // position where it would be inserted.
    bool Find(const char16_t* key, int32_t& index) const {
        int32_t low = 0;
        int32_t high = entries.Count();
        while (low < high) {
            int32_t mid = (low + high) / 2;
            if (CompareKeys(entries[mid]->key.get(), key) < 0)
                low = mid + 1;
            else
                high = mid;
        }
        index = low;
        return low < entries.Count() && CompareKeys(entries[low]->key.get(), key) == 0;
    }
    bool Find(const String& key, int32_t& index) const { return Find(key.Terminated(), index); }

    // Inserts at a position found by Find; the caller keeps the order.
    bool InsertAt(int32_t index, const char16_t* key, V value) {
        auto entry = std::make_unique<Entry>();
        int32_t n = 0;
        while (key && key[n] != 0)
            ++n;
        if (n > 0) {
            entry->key = std::make_unique<char16_t[]>(static_cast<size_t>(n) + 1);
            for (int32_t i = 0; i <= n; ++i)
                entry->key[i] = key[i];
        }
        entry->value = std::move(value);
        return entries.Insert(index, std::move(entry));
    }

    // Inserts or replaces the value of key.
    bool Set(const char16_t* key, V value) {
        int32_t index = 0;
        if (Find(key, index)) {
            entries[index]->value = std::move(value);
            return true;
        }
        return InsertAt(index, key, std::move(value));
    }
    bool Set(const String& key, V value) { return Set(key.Terminated(), std::move(value)); }

    // The value of key, or null when it is absent.
    V* Get(const char16_t* key) {
        int32_t index = 0;
        return Find(key, index) ? &entries[index]->value : nullptr;
    }
    const V* Get(const char16_t* key) const {
        int32_t index = 0;
        return Find(key, index) ? &entries[index]->value : nullptr;
    }
    V* Get(const String& key) { return Get(key.Terminated()); }
    const V* Get(const String& key) const { return Get(key.Terminated()); }

    V& ValueAt(int32_t index) { return entries[index]->value; }
    const V& ValueAt(int32_t index) const { return entries[index]->value; }
    const char16_t* KeyAt(int32_t index) const {
        const char16_t* key = entries[index]->key.get();
        return key ? key : u"";
    }
    [[nodiscard]] int32_t Count() const { return entries.Count(); }
    void Clear() { entries.Clear(); }

    static int CompareKeys(const char16_t* a, const char16_t* b) {
        static const char16_t empty[1] = {0};
        if (!a)
            a = empty;
        if (!b)
            b = empty;
        for (int32_t i = 0;; ++i) {
            if (a[i] != b[i])
                return a[i] < b[i] ? -1 : 1;
            if (a[i] == 0)
                return 0;
        }
    }

private:
    Array<std::unique_ptr<Entry>> entries;
};
