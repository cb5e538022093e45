/*
 * Registers script checks and one command that read or drive the lane game the context shows, and
 * prints that game's state for dump. Each handler first looks up the game through GameOnScreen. It
 * accepts the game only when the game itself or its options screen is current, or when a linked
 * game is covered by the name entry. Otherwise the handler fails with "no game on screen". Check
 * handlers put what they observed into found and return whether it equals the expected word, so a
 * failed check can report the actual value.
 */
#include "bowling/app/GameScriptCommands.h"

#include "bowling/app/GameContext.h"
#include "bowling/game/LampAnimation.h"
#include "bowling/game/LaneGame.h"
#include "bowling/screens/EnterHighScoreForm.h"
#include "bowling/sim/Player.h"
#include "engine/app/Script.h"
#include "engine/core/NumberText.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// The game on screen (its options screen counts too), or null.
LaneGame* GameOnScreen() {
    GameContext& context = GameContext::Get();
    if (!context.IsInitialised() || context.currentGame == nullptr)
        return nullptr;
    // The current game may be of another type; only a LaneGame is inspected.
    auto* game = dynamic_cast<LaneGame*>(context.currentGame);
    if (game == nullptr)
        return nullptr;
    // A linked game goes on under its name entry (the other player is still there).
    const bool covered =
        context.screens.Current() == static_cast<State*>(context.enterHighScore.get()) &&
        game->IsNetworkGame();
    // Any other current screen, such as the high-score table over a finished one-device game,
    // hides the game from scripts.
    if (context.screens.Current() != game && context.screens.Current() != &game->Options() &&
        !covered)
        return nullptr;
    return game;
}

std::string PinMask(LaneGame& game) {
    // NextPins fills one entry per pin. For example, with only the first pin down the mask reads
    // 0111111111.
    bool standing[10];
    game.NextPins(standing);
    std::string mask;
    for (bool s : standing)
        mask.push_back(s ? '1' : '0');
    return mask;
}

// The default covers LampAnimation::None and any unlisted id, both reported as "none".
const char* MessageName(int32_t id) {
    switch (id) {
    case LampAnimation::Miss:
        return "miss";
    case LampAnimation::Spare:
        return "spare";
    case LampAnimation::Strike:
        return "strike";
    case LampAnimation::DoubleStrike:
        return "double";
    case LampAnimation::TripleStrike:
        return "triple";
    case LampAnimation::HighScore:
        return "highscore";
    default:
        return "none";
    }
}

// The player named by a script (from 1), or null with found set.
CPlayer* ScriptPlayer(const std::string& word, std::string& found) {
    LaneGame* game = GameOnScreen();
    if (game == nullptr) {
        found = "no game on screen";
        return nullptr;
    }
    int32_t index = 0;
    // The 1-based word is bounded to 1..PlayerCount and then shifted down; "2" in a three-player
    // game gives PlayerAt(1).
    if (!ParseWholeNumber(word, 1, game->PlayerCount(), index)) {
        found = "player must be 1-" + std::to_string(game->PlayerCount()) + ", not " + word;
        return nullptr;
    }
    return game->PlayerAt(index - 1);
}

// A frame's marks as the sheet shows them: X strike, / spare, - a gutter ball, else the pins.
std::string Marks(const CGameScore& score, int32_t k) {
    std::string out;
    const int32_t b1 = score.Ball(k, 1);
    const int32_t b2 = score.Ball(k, 2);
    auto ball = [](int32_t pins) {
        return pins == 10 ? std::string("X") : pins == 0 ? std::string("-") : std::to_string(pins);
    };
    // A negative first ball means the frame has no throw yet, shown as ".".
    if (b1 < 0)
        return ".";
    out = ball(b1);
    // Worked cases: 7 then 3 gives "7/", 0 then 10 gives "-/", and 10 then 10 gives "XX", because
    // a first-ball strike never turns the second into a spare.
    if (b2 >= 0)
        out += b1 != 10 && b1 + b2 == 10 ? "/" : ball(b2);
    return out;
}

} // namespace

void PrintGameState() {
    LaneGame* game = GameOnScreen();
    // Stricter than GameOnScreen: prints nothing while the options screen or the name entry is
    // current.
    if (game == nullptr || GameContext::Get().screens.Current() != game)
        return;
    CPlayer* current = game->CurrentPlayer();
    if (current == nullptr)
        return;
    const CGameScore& now = current->Score();
    // A frame counter past 10 prints as 10.
    std::printf("game frame %d ball %d pins %s%s\n", now.Current() > 10 ? 10 : now.Current(),
                now.IsSecondBall() ? 2 : 1, PinMask(*game).c_str(),
                game->IsGameOver() ? " over" : "");
    for (int32_t i = 0; i < game->PlayerCount(); ++i) {
        const CPlayer* player = game->PlayerAt(i);
        if (player == nullptr)
            continue;
        std::printf("  player %d marks", i + 1);
        // Marks run over k 1..11 while shown scores run over 1..10; an unthrown frame prints "."
        // and an unshown score "-".
        for (int32_t k = 1; k <= 11; ++k)
            std::printf(" %s", Marks(player->Score(), k).c_str());
        std::printf(" shown");
        for (int32_t k = 1; k <= 10; ++k) {
            const int32_t shown = player->Score().ShownScore(k);
            if (shown >= 0)
                std::printf(" %d", shown);
            else
                std::printf(" -");
        }
        std::printf("\n");
    }
    // Flushed at once, so a process reading stdout sees the whole dump without waiting.
    std::fflush(stdout);
}

void RegisterGameScriptCommands(CBowling&, ScriptChecks& checks) {
    checks.RegisterCommand(
        "throw", 4,
        [](const std::vector<std::string>& args, const std::string&, std::string& found) {
            LaneGame* game = GameOnScreen();
            if (game == nullptr) {
                found = "no game on screen";
                return false;
            }
            ThrowParams params;
            // Checks the count as well as the values; each word must parse as a finite float.
            if (args.size() != 4 || !ParseFiniteFloat(args[0], params.x0) ||
                !ParseFiniteFloat(args[1], params.vx0) || !ParseFiniteFloat(args[2], params.vy) ||
                !ParseFiniteFloat(args[3], params.ax)) {
                found = "throw needs X0 VX0 VY AX, four finite numbers";
                return false;
            }
            // Zero or negative VY fails before the game is touched.
            if (!(params.vy > 0.0f)) {
                found = "VY must be above 0 (the ball rolls towards the pins)";
                return false;
            }
            // The failure text names the sub-screen and appends each blocking reason that holds.
            if (!game->ReadyForThrow()) {
                const State* sub = game->SubScreen();
                found = std::string("not ready for a throw (") +
                        (sub != nullptr ? sub->ScreenName() : "no sub-screen") +
                        (game->IsGameOver() ? ", game over" : "") +
                        (game->CanThrow() ? "" : ", not this device's turn") + ")";
                return false;
            }
            game->Throw(params);
            return true;
        });

    checks.Register("turn", 0, [](const std::vector<std::string>&, std::string& found) {
        LaneGame* game = GameOnScreen();
        if (game == nullptr) {
            found = "no game on screen";
            return false;
        }
        // Succeeds at once when a throw may start; otherwise found explains why, which a waiting
        // script can report.
        if (game->ReadyForThrow())
            return true;
        const State* sub = game->SubScreen();
        found = std::string(sub != nullptr ? sub->ScreenName() : "no sub-screen") +
                (game->CanThrow() ? "" : ", not this device's turn") +
                (game->IsGameOver() ? ", game over" : "");
        return false;
    });

    checks.Register("subscreen", 1, [](const std::vector<std::string>& args, std::string& found) {
        LaneGame* game = GameOnScreen();
        const State* sub = game != nullptr ? game->SubScreen() : nullptr;
        found = game == nullptr  ? "no game on screen"
                : sub != nullptr ? sub->ScreenName()
                                 : "no sub-screen";
        // A missing sub-screen never matches, even when NAME is "no sub-screen".
        return sub != nullptr && found == args[0];
    });

    checks.Register("score", 3, [](const std::vector<std::string>& args, std::string& found) {
        const CPlayer* player = ScriptPlayer(args[0], found);
        if (player == nullptr)
            return false;
        int32_t frame = 0;
        if (!ParseWholeNumber(args[1], 1, 10, frame)) {
            found = "frame must be 1-10, not " + args[1];
            return false;
        }
        // A negative ShownScore means the frame is still open and is reported as "-".
        const int32_t shown = player->Score().ShownScore(frame);
        found = shown >= 0 ? std::to_string(shown) : "-";
        return found == args[2];
    });

    checks.Register("total", 2, [](const std::vector<std::string>& args, std::string& found) {
        const CPlayer* player = ScriptPlayer(args[0], found);
        if (player == nullptr)
            return false;
        found = std::to_string(player->Score().ShownTotal());
        return found == args[1];
    });

    checks.Register("pins", 1, [](const std::vector<std::string>& args, std::string& found) {
        LaneGame* game = GameOnScreen();
        if (game == nullptr) {
            found = "no game on screen";
            return false;
        }
        found = PinMask(*game);
        return found == args[0];
    });

    checks.Register("lamp", 1, [](const std::vector<std::string>& args, std::string& found) {
        LaneGame* game = GameOnScreen();
        if (game == nullptr) {
            found = "no game on screen";
            return false;
        }
        const LampAnimation& lamp = game->Lamp();
        // While the lamp shows no message, the id is forced to None so stale message ids never
        // leak out.
        found = MessageName(lamp.ShowsMessage() ? lamp.MessageId() : LampAnimation::None);
        return found == args[0];
    });

    checks.Register("over", 1, [](const std::vector<std::string>& args, std::string& found) {
        LaneGame* game = GameOnScreen();
        if (game == nullptr) {
            found = "no game on screen";
            return false;
        }
        // Compared against the literal words "yes" and "no".
        found = game->IsGameOver() ? "yes" : "no";
        return found == args[0];
    });
}
