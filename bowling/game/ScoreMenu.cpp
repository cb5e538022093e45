#include "bowling/game/ScoreMenu.h"

#include "bowling/game/LaneGame.h"
#include "bowling/game/LaneSprites.h"
#include "bowling/resources/ImageTable.h"
#include "bowling/widgets/BowlingServices.h"

void ScoreMenu::RenderFrame(Graphics::Surface16& surface) {
    // While the pin setter runs it draws the pins itself.
    if (game.PinSetter().IsDone()) {
        bool standing[10];
        game.NextPins(standing);
        LaneSprites::DrawStandingPins(*game.Services().images, surface, standing);
    }
    game.ProceedToNextThrow();
}
