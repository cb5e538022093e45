#include "puzzles/ui/StyleElement.h"

int32_t StyleElement::Find(int32_t id) const {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i]->name == STATE_NAMES[id])
            return static_cast<int32_t>(i);
    }
    return NOT_CACHED;
}

ElementState* StyleElement::GetState(int32_t id) {
    if (id < 0 || id >= STATE_COUNT)
        id = STATE_DEFAULT;
    const int32_t cached = statePositions[static_cast<size_t>(id)];
    if (cached != NOT_CACHED) {
        return cached >= 0 && static_cast<size_t>(cached) < states.size()
                   ? states[static_cast<size_t>(cached)].get()
                   : nullptr;
    }
    const int32_t found = Find(id);
    if (found != NOT_CACHED) {
        statePositions[static_cast<size_t>(id)] = found;
        return states[static_cast<size_t>(found)].get();
    }
    // The missing state stays uncached (and is searched again next time); "default" stands in,
    // and an element without "default" uses its first state.
    int32_t& fallback = statePositions[STATE_DEFAULT];
    if (fallback == NOT_CACHED)
        fallback = Find(STATE_DEFAULT);
    if (fallback == NOT_CACHED) {
        if (states.empty())
            return nullptr;
        fallback = 0;
    }
    return GetState(STATE_DEFAULT);
}
