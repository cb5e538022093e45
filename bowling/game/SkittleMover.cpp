#include "bowling/game/SkittleMover.h"

#include "bowling/game/LaneGame.h"
#include "bowling/game/LaneSprites.h"
#include "bowling/resources/ImageTable.h"
#include "bowling/sim/CalculateSystemStatus.h"
#include "bowling/widgets/BowlingServices.h"
#include "engine/graphics/Rect.h"

#include <algorithm>

namespace {

constexpr int32_t FrameMs = 33;

} // namespace

void SkittleMover::Start() {
    done = false;
    elapsed = 0;
    game.SetSubScreen(this);
}

void SkittleMover::DrawBar(Graphics::Surface16& surface, int32_t h) {
    const int32_t lane = game.Lane();
    if (h >= BarHeight || lane < 0 || lane >= static_cast<int32_t>(PlaygroundTable.size()))
        return;
    h = std::max(h, 0);
    const int32_t xl = static_cast<int32_t>(LaneToScreenX(52.0f, Lane::DeckStart));
    const Graphics::Rect source{0, h, 92, BarHeight - h};
    game.Services().images->DrawImage(surface, PlaygroundTable[static_cast<size_t>(lane)].pinSetter,
                                      xl - 46, BarRow, &source);
}

void SkittleMover::RenderFrame(Graphics::Surface16& surface) {
    if (done)
        return;
    BowlingServices& services = game.Services();
    if (game.CanThrow())
        game.DrawLamps(surface, ImageTable::RedLight, 0);

    elapsed += FrameMs;
    bool left[10];
    services.simulation->StandingPins(left);
    const bool anyLeft = std::any_of(left, left + 10, [](bool b) { return b; });
    if (!anyLeft && elapsed < 500)
        elapsed += 500;
    if (!anyLeft && elapsed >= 500 && elapsed < 1000)
        elapsed += 500;

    // Raised pins pass behind the bar, which is drawn over them: its rake hides them where it
    // is opaque, and above it, where the picture is clear, they go on up into the housing at
    // the bar's top row. Cutting them at the bar's bottom row instead took the tips off the
    // back pins the moment the lift began.
    constexpr int32_t clipTop = BarRow;
    if (elapsed < 500) {
        LaneSprites::DrawStandingPins(*game.Services().images, surface, left);
        DrawBar(surface, BarHeight - BarHeight * elapsed / 500);
    } else if (elapsed < 1000) {
        const auto lift = static_cast<int32_t>(static_cast<float>(elapsed - 500) * 0.002f * Lift);
        LaneSprites::DrawStandingPins(*game.Services().images, surface, left, lift, clipTop);
        DrawBar(surface, 0);
    } else if (elapsed < 1500) {
        bool rack[10];
        game.NextPins(rack);
        const auto lift = static_cast<int32_t>(
            (1.0f - static_cast<float>(elapsed - 1000) * 0.002f) * static_cast<float>(Lift));
        LaneSprites::DrawStandingPins(*game.Services().images, surface, rack, lift, clipTop);
        DrawBar(surface, 0);
    } else {
        bool rack[10];
        game.NextPins(rack);
        LaneSprites::DrawStandingPins(*game.Services().images, surface, rack);
        DrawBar(surface, BarHeight * (elapsed - 1500) / 500);
    }
    if (elapsed >= Duration) {
        done = true;
        elapsed = 0;
    }
}
