#include "bowling/sim/GameScore.h"
#include "tools/common/CommandLine.h"

#include <cstdio>
#include <string>

namespace {

using Tool::Args;

int RunScore(Args args) {
    std::vector<int32_t> throws;
    for (const std::string& a : args) {
        long long n = 0;
        if (!Tool::ParseInt(a, n) || n < 0 || n > 10)
            return Tool::Fail("each throw is the number of pins down on the deck, 0-10: " + a);
        throws.push_back(static_cast<int32_t>(n));
    }
    CGameScore score;
    for (int32_t n : throws) {
        // Pins knocked down by a frame's first ball stay down for its second, so the count on
        // the deck never falls within a frame; a smaller number would score a negative ball.
        if (!score.IsGameOver() && score.IsSecondBall() && n < score.LastBall())
            return Tool::Fail("pins down cannot fall within a frame: " + std::to_string(n) +
                              " after " + std::to_string(score.LastBall()));
        if (!score.AddThrow(n)) {
            std::printf("refused\n");
            return 1;
        }
    }
    for (int32_t k = 1; k <= 10; ++k)
        std::printf("frame %d %d %d\n", k, score.FrameMark(k - 1), score.ShownScore(k));
    std::printf("total %d\n", score.Total(score.FramesStarted() - 1));
    std::printf("over %d\n", score.IsGameOver() ? 1 : 0);
    return 0;
}

const Tool::Command scoreCommand{
    "score", "N1 N2 ...",
    "score a game; each Ni is the number of pins down on the deck after throw i (cumulative "
    "within a frame)",
    RunScore};

} // namespace
