#pragma once

#include <cstdint>
#include <initializer_list>

// Small sets of numbers (values, columns) as bits, for comparing what a candidate cube allows.

// The set of the given members.
constexpr uint32_t Set(std::initializer_list<int> members) {
    uint32_t set = 0;
    for (int m : members)
        set |= 1u << m;
    return set;
}

// The set of the members from first to last that has(member) accepts.
template <typename Has>
uint32_t SetWhere(int32_t first, int32_t last, Has has) {
    uint32_t set = 0;
    for (int32_t m = first; m <= last; ++m) {
        if (has(m))
            set |= 1u << m;
    }
    return set;
}
