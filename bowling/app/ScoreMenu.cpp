#include "bowling/app/ScoreMenu.h"

#include "bowling/app/LaneGame.h"
#include "bowling/app/LaneSprites.h"

void ScoreMenu::RenderFrame(Graphics::Surface16& surface) {
    // While the pin setter runs it draws the pins itself.
    if (game.PinSetter().IsDone()) {
        bool standing[10];
        game.NextPins(standing);
        LaneSprites::DrawStandingPins(surface, standing);
    }
    game.ProceedToNextThrow();
}
