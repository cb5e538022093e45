#include "bowling/net/ClientNetGameHandler.h"

#include "bowling/net/NetGame.h"
#include "bowling/net/NetPackets.h"
#include "bowling/net/PeerChecks.h"

bool ClientNetGameHandler::OpenSession(int32_t a, int32_t b) {
    (void)transport->OpenSession(a, b);
    return true;
}

bool ClientNetGameHandler::CloseSession(int32_t a, int32_t b) {
    (void)transport->CloseSession(a, b);
    return true;
}

void ClientNetGameHandler::PollGame(bool sendEmpty) {
    if (sendEmpty)
        (void)Send(PkEmpty(), false);
    PollTransport();
    // A command whose values are out of range is dropped without its echo: the game never
    // sees a lane, pin size or player it has no table for, and the host learns nothing of a
    // command this side did not carry out.
    while (std::unique_ptr<NetPacket> packet = transport->ReceivePacket()) {
        if (game == nullptr)
            continue; // between games nothing is listening
        switch (packet->GetType()) {
        case PkReadyForNextTurn::Type:
            HandleReady();
            break;
        case PkStartGame::Type:
            if (game->PeerStartedGame())
                (void)Send(*packet, false);
            break;
        case PkStartMainAnim::Type:
            HandleThrow(static_cast<const PkStartMainAnim&>(*packet));
            break;
        case PkInitGame::Type: {
            const auto& init = static_cast<const PkInitGame&>(*packet);
            const int32_t count = init.values[0];
            const int32_t localIndex = init.values[1];
            const int32_t pinSize = init.values[3];
            if (!PeerChecks::IsPlayerCount(count) ||
                !PeerChecks::IsPlayerIndex(localIndex, count) || !PeerChecks::IsPinSize(pinSize))
                break;
            // A set-up in the middle of a game is not carried out: it would wipe its throws.
            if (!game->InitGame(count, localIndex))
                break;
            (void)Send(init, false);
            game->SeedRandom(static_cast<uint16_t>(init.values[2]));
            game->StorePinSetting(pinSize);
            break;
        }
        case PkChooseDificulty::Type: {
            const int32_t pinSize = static_cast<const PkChooseDificulty&>(*packet).values[0];
            if (PeerChecks::IsPinSize(pinSize) && game->PeerChosePinSize(pinSize))
                (void)Send(*packet, false);
            break;
        }
        case PkChooseSkin::Type: {
            const int32_t lane = static_cast<const PkChooseSkin&>(*packet).values[0];
            if (PeerChecks::IsLane(lane) && game->PeerChoseLane(lane))
                (void)Send(*packet, false);
            break;
        }
        case PkEndGame::Type:
            game->PeerEndedGame();
            break;
        default:
            break;
        }
    }
    ReportLoss();
}

void ClientNetGameHandler::SendChooseSkin(int16_t lane) {
    if (game != nullptr && PeerChecks::IsLane(lane))
        (void)game->PeerChoseLane(lane);
}

void ClientNetGameHandler::SendChooseDifficulty(int16_t pinSize) {
    if (game != nullptr && PeerChecks::IsPinSize(pinSize))
        (void)game->PeerChosePinSize(pinSize);
}
