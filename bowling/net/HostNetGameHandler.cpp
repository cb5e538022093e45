#include "bowling/net/HostNetGameHandler.h"

#include "bowling/net/NetGame.h"
#include "bowling/net/NetPackets.h"
#include "bowling/net/PeerChecks.h"

bool HostNetGameHandler::OpenSession(int32_t a, int32_t b) {
    (void)transport->OpenSession(a, b);
    return true;
}

bool HostNetGameHandler::CloseSession(int32_t a, int32_t b) {
    (void)transport->CloseSession(a, b);
    return true;
}

void HostNetGameHandler::PollGame(bool) {
    PollTransport();
    while (std::unique_ptr<NetPacket> packet = transport->ReceivePacket()) {
        if (game == nullptr)
            continue; // between games nothing is listening
        // The echo of a command of ours: the peer has read (and carried out) everything up to
        // it. A throw's echo is told apart from the peer's own throw by its values.
        if (packet->GetType() != PkStartMainAnim::Type)
            (void)TakeEcho(*packet);
        switch (packet->GetType()) {
        case PkEndGame::Type:
            game->PeerEndedGame();
            break;
        case PkInitGame::Type: {
            // The client's echo of our own: it creates the players here too, this side first.
            // An echo that arrives after this side has started the game would wipe the throws
            // already made (the client applied the start after its init, so it keeps them):
            // the players it would create exist already.
            const auto& init = static_cast<const PkInitGame&>(*packet);
            if (PeerChecks::IsPlayerCount(init.values[0]) && !startedSinceInit)
                (void)game->InitGame(init.values[0], 0);
            break;
        }
        case PkStartMainAnim::Type:
            HandleThrow(static_cast<const PkStartMainAnim&>(*packet));
            break;
        case PkReadyForNextTurn::Type:
            HandleReady();
            break;
        default:
            // The echoes of our start and choices, the client's empty packets, and anything
            // else: the host already knows.
            break;
        }
    }
    ReportLoss();
}

void HostNetGameHandler::SendInitGame(int16_t playerCount, int16_t clientIndex) {
    // The seed and the pin setting are the game's; without a game there is nothing to set up.
    if (game == nullptr)
        return;
    const auto seed = static_cast<uint16_t>(game->TickCount() % 65536u);
    game->SeedRandom(seed);
    const PkInitGame packet({playerCount, clientIndex, static_cast<int16_t>(seed),
                             static_cast<int16_t>(game->PinSetting())});
    (void)Send(packet, true);
    startedSinceInit = false;
}

void HostNetGameHandler::SendChooseSkin(int16_t lane) {
    (void)Send(PkChooseSkin({lane}), true);
}

void HostNetGameHandler::SendChooseDifficulty(int16_t pinSize) {
    (void)Send(PkChooseDificulty({pinSize}), true);
}

void HostNetGameHandler::SendStartGame() {
    (void)Send(PkStartGame(), true);
    startedSinceInit = true;
}
