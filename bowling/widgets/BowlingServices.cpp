/*
 * Supplies the services' own behaviour. The clock reading falls back to 0 when no clock is set,
 * and the random unit number comes from the minstd generator. Each text that is drawn is also
 * recorded, and ResetServices clears that record and the clock at the end of a run.
 */
#include "bowling/widgets/BowlingServices.h"

#include "bowling/resources/GenericAnimMng.h"
#include "bowling/resources/ImageTable.h"
#include "bowling/resources/SoundBank.h"
#include "bowling/resources/TextTable.h"
#include "bowling/sim/CalculateSystemStatus.h"
#include "bowling/sim/Settings.h"
#include "bowling/sim/TrigTables.h"
#include "bowling/widgets/Keyboard.h"
#include "engine/core/Clock.h"

BowlingServices::BowlingServices() = default;

BowlingServices::~BowlingServices() = default;

uint32_t BowlingServices::TickCount() const {
    return clock != nullptr ? clock->TickCount() : 0;
}

double BowlingServices::RandomUnit() {
    // The generator yields integers in [min, max]. Dividing the offset from min by the count of
    // values, max - min + 1, keeps every result below 1, and a draw equal to min gives exactly 0.
    const auto span = static_cast<double>(std::minstd_rand::max() - std::minstd_rand::min()) + 1.0;
    return static_cast<double>(random() - std::minstd_rand::min()) / span;
}

void BowlingServices::DrawString(Graphics::Surface16& surface, const Utils::BitmapFont* with,
                                 int32_t x, int32_t y, std::u16string_view text) {
    if (with == nullptr || !with->IsLoaded() || text.empty())
        return;
    with->DrawText(surface, x, y, text);
    // A text is recorded only when it was actually drawn, so an empty text or a missing or
    // unloaded font leaves no entry.
    drawnTexts.emplace_back(text);
}

void BowlingServices::ResetServices() {
    drawnTexts.clear();
    clock = nullptr;
}
