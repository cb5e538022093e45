#pragma once

#include "engine/core/String.h"
#include "puzzles/ui/ElementState.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// The visual states a look asks for.
constexpr int32_t STATE_DEFAULT = 0;
constexpr int32_t STATE_ACTIVE = 1;
constexpr int32_t STATE_DISABLED = 2;
constexpr int32_t STATE_PRESSED = 3;
constexpr int32_t STATE_COUNT = 4;

// A named element of a style (a button, a list background): one composition per visual state.
class StyleElement {
public:
    // The name searched for each state id.
    static constexpr const char16_t* STATE_NAMES[STATE_COUNT] = {u"default", u"active", u"disabled",
                                                                 u"pressed"};
    // A cached position that has not been looked up.
    static constexpr int32_t NOT_CACHED = -1;

    // The state for id, falling back to "default" and then to the first state; null only when
    // the element has no states. Positions found are cached, so each name is searched once.
    [[nodiscard]] ElementState* GetState(int32_t id);
    // The first state as the file lists it, or null.
    [[nodiscard]] ElementState* FirstState() const {
        return states.empty() ? nullptr : states.front().get();
    }

    String name;
    std::vector<std::unique_ptr<ElementState>> states;
    std::array<int32_t, STATE_COUNT> statePositions = {NOT_CACHED, NOT_CACHED, NOT_CACHED,
                                                       NOT_CACHED};

private:
    // The position of the first state named like id, or NOT_CACHED.
    [[nodiscard]] int32_t Find(int32_t id) const;
};
