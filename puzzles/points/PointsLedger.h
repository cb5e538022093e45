#pragma once

#include <cstdint>

// One win of one puzzle, as the game model that owns it keeps it: paid once, never again,
// whatever undo, starting over or leaving and coming back does to the board. The model makes a
// new claim when a new puzzle begins, and marks a restored won game as paid.
struct PrizeClaim {
    bool paid = false;
};

// The player's two point counters: what is left to spend on comics and what was ever won. This
// is the only way points are paid or spent; the counters themselves live in the settings record
// that stores them, so the ledger holds them by reference.
class PointsLedger {
public:
    PointsLedger(uint32_t& available, uint32_t& total) : available(&available), total(&total) {}

    // Pays points for the win claim stands for and marks it paid; a claim already paid pays
    // nothing. Returns what was paid. The counters stop at their largest value instead of
    // wrapping to nothing.
    uint32_t Award(PrizeClaim& claim, uint32_t points);
    // Takes points from what is left to spend; false (nothing taken) when there are not enough.
    [[nodiscard]] bool Spend(uint32_t points);

    [[nodiscard]] uint32_t Available() const { return *available; }
    [[nodiscard]] uint32_t Total() const { return *total; }

private:
    uint32_t* available;
    uint32_t* total;
};
