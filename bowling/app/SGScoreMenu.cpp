/*
 * Draws the one-device game's score sheet for the current player over the score background, with
 * the letter images; nothing is drawn when there is no current player.
 */
#include "bowling/app/SGScoreMenu.h"

#include "bowling/app/GameContext.h"
#include "bowling/app/ImageTable.h"
#include "bowling/app/LaneGame.h"
#include "bowling/sim/Player.h"
#include "bowling/view/ScoreSheet.h"

void SGScoreMenu::DrawSheet(Graphics::Surface16& surface) {
    const ImageTable& images = *GameContext::Get().images;
    if (const CPlayer* player = game.CurrentPlayer())
        DrawScoreSheet(surface, player->Score(), images.Image(ImageTable::ScoreBackground),
                       images.Image(ImageTable::ScoreLetters));
}
