/*
 * Draws the current player's score sheet over the score-background picture with the score-letters
 * picture, and draws nothing when there is no current player.
 */
#include "bowling/game/SGScoreMenu.h"

#include "bowling/game/LaneGame.h"
#include "bowling/resources/ImageTable.h"
#include "bowling/sim/Player.h"
#include "bowling/view/ScoreSheet.h"
#include "bowling/widgets/BowlingServices.h"

void SGScoreMenu::DrawSheet(Graphics::Surface16& surface) {
    const ImageTable& images = *game.Services().images;
    if (const CPlayer* player = game.CurrentPlayer())
        DrawScoreSheet(surface, player->Score(), images.Image(ImageTable::ScoreBackground),
                       images.Image(ImageTable::ScoreLetters));
}
