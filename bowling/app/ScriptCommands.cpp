#include "bowling/app/ScriptCommands.h"

#include "bowling/app/CBowling.h"
#include "bowling/app/GameContext.h"
#include "bowling/app/GameScriptCommands.h"
#include "bowling/net/BluetoothNetSystem.h"
#include "bowling/net/NetGameHandler.h"
#include "bowling/screens/MultiPlayer.h"
#include "bowling/screens/SingleGame.h"
#include "bowling/sim/Settings.h"
#include "bowling/widgets/MenuElement.h"
#include "engine/app/Script.h"
#include "engine/core/Clock.h"
#include "engine/core/String.h"
#include "platform/Message.h"
#include "platform/Window.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

std::string Utf8(std::u16string_view text) {
    return String(std::u16string(text).c_str()).ToUtf8();
}

std::u16string Utf16(const std::string& text) {
    const String s = String::FromUtf8(text);
    return std::u16string(s.View());
}

State* CurrentScreen() {
    GameContext& context = GameContext::Get();
    return context.IsInitialised() ? context.screens.Current() : nullptr;
}

// A point of the control that its own hit test accepts, searched from the centre outwards so
// that a picture button is touched on its picture rather than on a transparent corner.
bool HitPoint(const ControlView& control, int32_t& px, int32_t& py) {
    const int32_t cx = control.x + control.width / 2;
    const int32_t cy = control.y + control.height / 2;
    const int32_t reach = std::max(control.width, control.height) / 2 + 1;
    for (int32_t r = 0; r <= reach; ++r) {
        for (int32_t dy = -r; dy <= r; ++dy) {
            for (int32_t dx = -r; dx <= r; ++dx) {
                if (std::max(std::abs(dx), std::abs(dy)) != r)
                    continue;
                const int32_t x = cx + dx;
                const int32_t y = cy + dy;
                const bool inside = control.element != nullptr
                                        ? control.element->Contains(x, y)
                                        : control.x < x && x < control.x + control.width &&
                                              control.y < y && y < control.y + control.height;
                if (inside) {
                    px = x;
                    py = y;
                    return true;
                }
            }
        }
    }
    return false;
}

// The texts the current screen draws, collected by drawing it once into a scratch surface.
std::vector<std::u16string> DrawnTexts(State& screen) {
    GameContext& context = GameContext::Get();
    Graphics::Surface16 scratch;
    if (scratch.Create(240, 320, false) != Graphics::SurfaceResult::Ok)
        return {};
    context.ClearDrawnTexts();
    screen.RenderFrame(scratch);
    return context.DrawnTexts();
}

bool ShowsText(const std::u16string& drawn, const std::u16string& wanted) {
    if (drawn == wanted)
        return true;
    size_t start = 0;
    while (start <= drawn.size()) {
        size_t end = drawn.find(u'\n', start);
        if (end == std::u16string::npos)
            end = drawn.size();
        std::u16string line = drawn.substr(start, end - start);
        if (!line.empty() && line.back() == u'\r')
            line.pop_back();
        if (line == wanted)
            return true;
        start = end + 1;
    }
    return false;
}

// How long `await` waits for what the other side of a link does, in real time.
constexpr int32_t AwaitSeconds = 20;

// Runs one frame as the frame loop would: the clock moves on by a frame (a headless run's
// clock moves only when a frame is waited for), posted input is handled, and the current
// screen draws. False when the program was asked to quit.
// The link's longest wait on the game's thread, for the logs of linked runs.
void PrintLinkState() {
    GameContext& context = GameContext::Get();
    if (!context.IsInitialised() || context.netHandler == nullptr)
        return;
    if (const auto* transport =
            dynamic_cast<const BluetoothNetSystem*>(&context.netHandler->Transport()))
        std::printf("link: %s, longest call of the game into the link %lld us (%s), calls that "
                    "waited %lld (last: %s)\n",
                    NetStateName(transport->GetState()),
                    static_cast<long long>(transport->LongestCallMicroseconds()),
                    transport->LongestCallName(),
                    static_cast<long long>(transport->CallsThatWaited()),
                    transport->LastCallThatWaited());
    if (context.multiPlayer != nullptr && context.multiPlayer->ShowsEnd())
        std::printf("result: %s\n",
                    Utf8(context.multiPlayer->GameOverScreen().ResultText()).c_str());
    std::fflush(stdout);
}

bool RunOneFrame(CBowling& app) {
    Platform::Window* window = app.GetWindow();
    if (window == nullptr || app.IsQuitRequested())
        return false;
    const Clock& clock = app.GetClock();
    const int64_t step = clock.PerformanceFrequency() / std::max(app.FrameRate(), 1);
    Platform::Message message;
    if (window->WaitMessage(message, clock, clock.PerformanceCounter() + step)) {
        if (message.code == Platform::MSG_QUIT) {
            // Left for the frame loop, which ends the run on it.
            window->PostMessage(message);
            return false;
        }
        app.WindowProc(message);
    }
    (void)app.Frame();
    return true;
}

} // namespace

void RegisterBowlingScriptCommands(CBowling& app, ScriptChecks& checks) {
    // The transport's state of the protocol handler in use (none: NET_IDLE).
    checks.Register("link", 1, [](const std::vector<std::string>& args, std::string& found) {
        GameContext& context = GameContext::Get();
        const int32_t state = context.IsInitialised() && context.netHandler != nullptr
                                  ? context.netHandler->Transport().GetState()
                                  : NET_IDLE;
        found = NetStateName(state);
        return found == args[0];
    });

    // The longest any call of the game's thread has spent in the link's transport, in
    // microseconds: `expect link-wait-under N` holds while it is below N.
    checks.Register(
        "link-wait-under", 1, [](const std::vector<std::string>& args, std::string& found) {
            GameContext& context = GameContext::Get();
            const auto* transport =
                context.IsInitialised() && context.netHandler != nullptr
                    ? dynamic_cast<const BluetoothNetSystem*>(&context.netHandler->Transport())
                    : nullptr;
            const int64_t longest = transport != nullptr ? transport->LongestCallMicroseconds() : 0;
            found = std::to_string(longest) + " us";
            int64_t limit = 0;
            const auto [end, error] =
                std::from_chars(args[0].data(), args[0].data() + args[0].size(), limit);
            return error == std::errc() && end == args[0].data() + args[0].size() &&
                   longest < limit;
        });

    // A linked game's scripts cannot know how many balls a frame takes on the other side, so
    // each side lists a throw for every ball it might bowl and the ones after its game is over
    // are skipped: `await turn-or-over`, then `throw-unless-over X0 VX0 VY AX`.
    checks.Register(
        "turn-or-over", 0, [&checks](const std::vector<std::string>&, std::string& found) {
            std::string over;
            return checks.Run("turn", {}, "", found) || checks.Run("over", {"yes"}, "yes", over);
        });
    // The peer has played back this device's last throw (it said so with its ready message).
    checks.Register("peer-caught-up", 0, [](const std::vector<std::string>&, std::string& found) {
        GameContext& context = GameContext::Get();
        if (!context.IsInitialised() || context.multiPlayer == nullptr) {
            found = "no linked game";
            return false;
        }
        found = "a throw of this device is still being played back there";
        return !context.multiPlayer->ThrowInProgress();
    });
    checks.RegisterCommand("throw-unless-over", 4,
                           [&checks](const std::vector<std::string>& args, const std::string& rest,
                                     std::string& found) {
                               std::string over;
                               if (checks.Run("over", {"yes"}, "yes", over))
                                   return true;
                               return checks.RunCommand("throw", args, rest, found);
                           });

    // await KIND ARGS...: runs frames until `expect KIND ARGS...` holds, for at most
    // AwaitSeconds of real time. The other side of a link runs at its own pace, so a fixed
    // number of frames cannot say when its news has arrived.
    checks.RegisterCommand(
        "await", 1,
        [&app, &checks](const std::vector<std::string>& args, const std::string& rest,
                        std::string& found) {
            const std::string& kind = args[0];
            if (!checks.Has(kind)) {
                found = "no check \"" + kind + "\"";
                return false;
            }
            const std::vector<std::string> checkArgs(args.begin() + 1, args.end());
            if (static_cast<int32_t>(checkArgs.size()) < checks.MinArgs(kind)) {
                found = "too few words for \"expect " + kind + "\"";
                return false;
            }
            const size_t at = rest.find(kind);
            std::string checkRest = at == std::string::npos ? "" : rest.substr(at + kind.size());
            checkRest.erase(0, checkRest.find_first_not_of(' '));
            const auto deadline =
                std::chrono::steady_clock::now() + std::chrono::seconds(AwaitSeconds);
            for (;;) {
                std::string seen;
                if (checks.Run(kind, checkArgs, checkRest, seen))
                    return true;
                if (std::chrono::steady_clock::now() >= deadline) {
                    found = "still not so after " + std::to_string(AwaitSeconds) + " s" +
                            (seen.empty() ? "" : "; found " + seen);
                    return false;
                }
                if (!RunOneFrame(app)) {
                    found = "the program quit while waiting";
                    return false;
                }
                // A core is left to the other side while this one has nothing to do.
                std::this_thread::sleep_for(std::chrono::microseconds(300));
            }
        });

    checks.Register("screen", 1, [](const std::vector<std::string>& args, std::string& found) {
        const State* screen = CurrentScreen();
        found = screen != nullptr ? screen->ScreenName() : "no screen";
        return screen != nullptr && found == args[0];
    });

    // The sound switch's icon and the volume bar, as the options show them.
    checks.Register("sound", 1, [](const std::vector<std::string>& args, std::string& found) {
        GameContext& context = GameContext::Get();
        if (!context.IsInitialised()) {
            found = "no settings";
            return false;
        }
        found = context.settings->soundOn ? "on" : "off";
        return found == args[0];
    });
    checks.Register("volume", 1, [](const std::vector<std::string>& args, std::string& found) {
        GameContext& context = GameContext::Get();
        if (!context.IsInitialised()) {
            found = "no settings";
            return false;
        }
        found = std::to_string(context.settings->volume);
        return found == args[0];
    });

    checks.RegisterText(
        "text", 1,
        [](const std::vector<std::string>&, const std::string& rest, std::string& found) {
            State* screen = CurrentScreen();
            if (screen == nullptr) {
                found = "no screen";
                return false;
            }
            const std::u16string wanted = Utf16(rest);
            const std::vector<std::u16string> texts = DrawnTexts(*screen);
            for (const std::u16string& text : texts)
                if (ShowsText(text, wanted))
                    return true;
            found.clear();
            for (const std::u16string& text : texts)
                found += (found.empty() ? "\"" : ", \"") + Utf8(text) + "\"";
            if (found.empty())
                found = "no text";
            return false;
        });

    checks.RegisterCommand(
        "click", 1,
        [&app](const std::vector<std::string>&, const std::string& rest, std::string& found) {
            State* screen = CurrentScreen();
            if (screen == nullptr) {
                found = "no screen";
                return false;
            }
            const std::u16string wanted = Utf16(rest);
            std::vector<ControlView> controls;
            screen->Controls(controls);
            for (const ControlView& control : controls) {
                if (control.caption != wanted)
                    continue;
                int32_t px = 0, py = 0;
                if (!HitPoint(control, px, py)) {
                    found = "the control has no point that takes a touch";
                    return false;
                }
                app.WindowProc(Platform::PointerMessage(Platform::MSG_LBUTTONDOWN, px, py));
                app.WindowProc(Platform::PointerMessage(Platform::MSG_LBUTTONUP, px, py));
                return true;
            }
            found = "no visible control \"" + rest + "\" on " + screen->ScreenName();
            return false;
        });

    checks.RegisterCommand(
        "dump", 0, [](const std::vector<std::string>&, const std::string&, std::string& found) {
            State* screen = CurrentScreen();
            if (screen == nullptr) {
                found = "no screen";
                return false;
            }
            std::vector<ControlView> controls;
            screen->Controls(controls);
            std::printf("screen %s\n", screen->ScreenName());
            for (const ControlView& c : controls)
                std::printf("  \"%s\" at %d,%d size %dx%d%s%s\n", Utf8(c.caption).c_str(), c.x, c.y,
                            c.width, c.height, c.lit ? " lit" : "", c.enabled ? "" : " disabled");
            std::fflush(stdout);
            PrintGameState();
            PrintLinkState();
            return true;
        });

    checks.RegisterCommand(
        "bowl", 1,
        [](const std::vector<std::string>& args, const std::string&, std::string& found) {
            GameContext& context = GameContext::Get();
            if (!context.IsInitialised()) {
                found = "no game";
                return false;
            }
            SingleGame& game = *context.singleGame;
            context.currentGame = &game;
            // A finished game is followed by a new one, as Start on the options screen does.
            if (game.IsGameOver())
                game.CurrentPlayer()->Score().Reset();
            for (const std::string& word : args) {
                int32_t pins = -1;
                const auto [end, error] =
                    std::from_chars(word.data(), word.data() + word.size(), pins);
                if (error != std::errc() || end != word.data() + word.size() || pins < 0 ||
                    pins > 10) {
                    found = "pins must be 0-10, not " + word;
                    return false;
                }
                if (!game.CurrentPlayer()->Score().AddThrow(pins)) {
                    found = "the game is already over";
                    return false;
                }
            }
            if (game.IsGameOver())
                game.EndGame();
            return true;
        });
}
