#include "bowling/app/ScriptCommands.h"

#include "bowling/app/CBowling.h"
#include "bowling/app/GameContext.h"
#include "bowling/app/MenuElement.h"
#include "bowling/app/SingleGame.h"
#include "bowling/sim/Settings.h"
#include "engine/app/Script.h"
#include "engine/core/String.h"
#include "platform/Message.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>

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
    return context.IsInitialised() ? context.current : nullptr;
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

} // namespace

void RegisterBowlingScriptCommands(CBowling& app, ScriptChecks& checks) {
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
