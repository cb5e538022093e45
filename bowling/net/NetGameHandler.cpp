#include "bowling/net/NetGameHandler.h"

#include "bowling/net/NetGame.h"
#include "bowling/net/NetPackets.h"
#include "bowling/net/PeerChecks.h"

#include <chrono>
#include <cstring>

namespace {

int64_t SteadyMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

bool NetGameHandler::Send(const NetPacket& packet, bool awaitsEcho) {
    const bool queued = transport->SendPacket(packet);
    if (queued && awaitsEcho) {
        lastSent = packet.GetType();
        if (lastSent == PkStartMainAnim::Type)
            lastThrow = static_cast<const PkStartMainAnim&>(packet).values;
        echoDeadline = (now ? now() : SteadyMilliseconds()) + EchoLimitMs;
    }
    return queued;
}

bool NetGameHandler::TakeEcho(const NetPacket& packet) {
    if (lastSent == -1 || packet.GetType() != lastSent)
        return false;
    if (lastSent == PkStartMainAnim::Type &&
        std::memcmp(static_cast<const PkStartMainAnim&>(packet).values.data(), lastThrow.data(),
                    sizeof lastThrow) != 0)
        return false;
    lastSent = -1;
    return true;
}

void NetGameHandler::PollTransport() {
    transport->Poll();
    if (lastSent != -1 && transport->GetState() == NET_CONNECTED &&
        (now ? now() : SteadyMilliseconds()) > echoDeadline) {
        // The peer has not answered for the whole time limit: it reads nothing any more.
        lastSent = -1;
        (void)transport->Disconnect();
    }
}

void NetGameHandler::ReportLoss() {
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
    if (TakeEcho(packet) || game == nullptr)
        return;
    // A throw that is not finite or does not move down the lane is refused: played back it
    // would never reach the deck and both games would wait on it. The peer hears nothing back,
    // as from a throw lost on the way; so it does for a throw the game does not take (out of
    // turn, or with no game running).
    if (!PeerChecks::IsThrow(packet.values) || !game->PeerThrew(packet.values))
        return;
    (void)Send(packet, false);
}

void NetGameHandler::HandleReady() {
    ++readies;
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
