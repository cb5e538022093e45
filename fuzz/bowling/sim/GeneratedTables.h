#pragma once

// The trig tables the simulation runs on, built once per fuzzing process from their formulas.

#include "bowling/sim/TrigTables.h"

#include <cstdlib>

inline const TrigTables& GeneratedTables() {
    static const TrigTables trig = [] {
        TrigTables t;
        if (!t.Load(TrigTables::Generate()))
            std::abort();
        return t;
    }();
    return trig;
}
