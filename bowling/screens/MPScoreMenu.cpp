/*
 * Fills the two-device score screen: Rebuild gathers the MultiPlayer game's players in index order
 * and hands them, with the current player's index and the board, bar and letter images, to the
 * sheet.
 */
#include "bowling/screens/MPScoreMenu.h"

#include "bowling/resources/ImageTable.h"
#include "bowling/screens/MultiPlayer.h"
#include "bowling/screens/ScreenServices.h"
#include "bowling/widgets/Painter.h"

#include <vector>

MPScoreMenu::MPScoreMenu(MultiPlayer& game) : ScoreMenu(game), multi(game) {}

void MPScoreMenu::Rebuild() {
    const ImageTable& images = *game.Services().images;
    std::vector<const CPlayer*> players;
    for (int32_t i = 0; i < multi.PlayerCount(); ++i)
        players.push_back(multi.Player(i));
    (void)sheet.Rebuild(players, multi.CurrentIndex(), images.Image(ImageTable::ScoreBoard),
                        images.Image(ImageTable::ScoreBar), images.Image(ImageTable::ScoreLetters));
}
