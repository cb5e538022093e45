/*
 * Score screen of the linked game: it lists every player of the MultiPlayer in index order and
 * passes the current index, so the sheet can mark whose turn it is.
 */
#include "bowling/app/MPScoreMenu.h"

#include "bowling/app/GameContext.h"
#include "bowling/app/ImageTable.h"
#include "bowling/app/MultiPlayer.h"

#include <vector>

MPScoreMenu::MPScoreMenu(MultiPlayer& game) : ScoreMenu(game), multi(game) {}

void MPScoreMenu::Rebuild() {
    const ImageTable& images = *GameContext::Get().images;
    std::vector<const CPlayer*> players;
    // Players are taken by index so the sheet's rows follow the order of turns.
    for (int32_t i = 0; i < multi.PlayerCount(); ++i)
        players.push_back(multi.Player(i));
    (void)sheet.Rebuild(players, multi.CurrentIndex(), images.Image(ImageTable::ScoreBoard),
                        images.Image(ImageTable::ScoreBar), images.Image(ImageTable::ScoreLetters));
}
