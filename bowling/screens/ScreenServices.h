#pragma once

#include "bowling/net/LinkChoice.h"
#include "bowling/widgets/BowlingServices.h"

#include <memory>

class BwlGame;
class EnterHighScoreForm;
class HelpViewer;
class HighScoreViewer;
class Menu;
class MultiPlayer;
class NetGameHandler;
class SingleGame;

// What the program's screens are handed on top of what every part takes: the screens they lead
// to (the main menu, the viewers, the name entry, the two games), the game being played, the
// link's protocol handler and how this run plays over a link.
class ScreenServices : public BowlingServices {
public:
    ScreenServices();
    ~ScreenServices() override;

    std::unique_ptr<Menu> mainMenu;
    BwlGame* currentGame = nullptr;
    std::unique_ptr<SingleGame> singleGame;
    // The two-device game; the connection screen makes it current once the link is up.
    std::unique_ptr<MultiPlayer> multiPlayer;
    // The protocol handler of the two-device game; a new host or join replaces it.
    std::unique_ptr<NetGameHandler> netHandler;
    std::unique_ptr<HelpViewer> helpViewer;
    std::unique_ptr<HighScoreViewer> highScoreViewer;
    std::unique_ptr<EnterHighScoreForm> enterHighScore;
    // How this run plays over a link (`--link`, `--link-port`, `--link-join`...); the
    // application sets it before the screens are built.
    LinkChoice link;
};
