#include "bowling/net/NetGameHandler.h"

#include "bowling/net/NetGame.h"
#include "bowling/net/NetPackets.h"
#include "bowling/net/PeerChecks.h"

bool NetGameHandler::Send(const NetPacket& packet, bool awaitsEcho) {
    const bool queued = transport->SendPacket(packet);
    if (queued && awaitsEcho)
        lastSent = packet.GetType();
    return queued;
}

void NetGameHandler::PollTransport() {
    transport->Poll();
    if (transport->GetState() != NET_IDLE) {
        lossReported = false;
        return;
    }
    // Told once: the game ends and shows its message, and polling on does not repeat it.
    if (game != nullptr && !lossReported) {
        lossReported = true;
        game->ConnectionLost();
    }
}

void NetGameHandler::HandleThrow(const PkStartMainAnim& packet) {
    const bool peersOwn = lastSent == -1;
    lastSent = -1;
    if (!peersOwn || game == nullptr)
        return;
    // A throw that is not finite or does not move down the lane is refused: played back it
    // would never reach the deck and both games would wait on it. The peer hears nothing back,
    // as from a throw lost on the way.
    if (!PeerChecks::IsThrow(packet.values))
        return;
    game->PeerThrew(packet.values);
    (void)Send(packet, false);
}

void NetGameHandler::HandleReady() {
    if (game != nullptr && lastSent != PkStartMainAnim::Type)
        game->PeerReady();
}

void NetGameHandler::SendThrow(float x0, float y0, float vx0, float vy, float ax) {
    (void)Send(PkStartMainAnim(x0, y0, vx0, vy, ax), true);
}

void NetGameHandler::SendReady() {
    if (game != nullptr)
        game->GoToNextTurn();
    (void)Send(PkReadyForNextTurn(), false);
}

void NetGameHandler::SendEnd() {
    (void)Send(PkEndGame(), false);
}
