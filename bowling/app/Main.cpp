/*
 * Entry point of the bowling program. It fills in the desktop's program description, strips the
 * link options out of the command line into a LinkChoice and hands the remaining arguments to
 * RunDesktop. The parsed choice is passed into every CBowling the desktop creates. A bad link
 * option ends the run with EXIT_USAGE before any window opens.
 */
#include "bowling/app/CBowling.h"
#include "bowling/net/LinkChoice.h"
#include "engine/app/Desktop.h"
#include "engine/core/NumberText.h"
#include "platform/Sound.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The link options, for --help and the manual page; TakeLinkOptions parses them.
const std::vector<OptionDoc> LinkOptionDocs = {
    {"--link", "KIND",
     "how two computers play each other: bluetooth, lan or auto (default: Bluetooth when BlueZ "
     "runs, has an adapter and accepts the game's profile, else the local network)"},
    {"--link-port", "N",
     "the local network's discovery port (default 47815; both computers must use the same)"},
    {"--link-loopback", "", "keep the local network link on 127.0.0.1 (tests on one machine)"},
    {"--link-name", "NAME",
     "the name this computer's games are listed under on the local network (default: its host "
     "name)"},
    {"--link-join", "HOST[:PORT]",
     "join the game hosted on that computer (a name or an address; PORT is its --link-port) at "
     "once, over the local network"},
};

// Takes the link options out of the arguments (after the program's name); rest receives the
// program's name and the desktop's options. False with a reason.
bool TakeLinkOptions(const std::vector<char*>& args, std::vector<char*>& rest, LinkChoice& choice,
                     std::string& error) {
    // rest starts with the program's name alone, or stays empty when there are no arguments at
    // all.
    rest.assign(args.begin(), args.begin() + (args.empty() ? 0 : 1));
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string a = args[i];
        // An option's value is the next word; taking it with ++i keeps the loop from reading it
        // again as an option.
        const bool hasValue = i + 1 < args.size();
        if (a == "--link") {
            // Short-circuiting means args[++i] is read only when a word follows, so a trailing
            // --link fails without going past the end.
            if (!hasValue || !LinkChoice::Parse(args[++i], choice.kind)) {
                error = "--link needs bluetooth, lan or auto";
                return false;
            }
        } else if (a == "--link-port") {
            // A missing value becomes an empty word, and ParseWholeNumber decides whether to
            // accept it; the 1 to 65535 range keeps the cast to uint16_t exact.
            const std::string word = hasValue ? args[++i] : "";
            int32_t port = 0;
            if (!ParseWholeNumber(word, 1, 65535, port)) {
                error = "--link-port needs a port number from 1 to 65535";
                return false;
            }
            choice.lanPort = static_cast<uint16_t>(port);
        } else if (a == "--link-name") {
            // The value is checked before it is taken, so a missing or empty name fails and i is
            // not advanced.
            if (!hasValue || std::string(args[i + 1]).empty()) {
                error = "--link-name needs a name";
                return false;
            }
            choice.lanName = args[++i];
        } else if (a == "--link-join") {
            const std::string address = hasValue ? args[++i] : "";
            // The last colon separates the port. For example, "lanhost:47815" is checked as port
            // 47815, ":47815" fails because its colon is at 0, and "lanhost" has no port to check.
            // The whole text, with any port, is kept as joinAddress.
            const size_t colon = address.rfind(':');
            const std::string port = colon == std::string::npos ? "" : address.substr(colon + 1);
            int32_t value = 0;
            if (address.empty() || colon == 0 ||
                (colon != std::string::npos && !ParseWholeNumber(port, 1, 65535, value))) {
                error = "--link-join needs HOST or HOST:PORT";
                return false;
            }
            choice.joinAddress = address;
        } else if (a == "--link-loopback") {
            choice.loopbackOnly = true;
        } else {
            // Any other word, including options the desktop knows, passes on in its original
            // order.
            rest.push_back(args[i]);
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    ProgramInfo info;
    info.name = "tolvarin";
    info.title = "Tolvarin";
    info.version = VANTOREL_VERSION;
    info.width = 240;
    info.height = 320;
    info.topmost = false;
    // Escape backs out one screen; the main menu's closes the program.
    info.escapeIsKey = true;
    info.packFile = "trigo.dat";
    info.settingsFile = "Settings.dat";
    info.summary = "ten-pin bowling, alone or between two computers";
    info.description =
        "Tolvarin is ten-pin bowling drawn with the mouse: a stroke up the lane throws the ball, "
        "its speed and bow set the ball's speed and hook. High scores are kept per pin size; two "
        "computers on one local network (or over Bluetooth) play each other.";
    info.options = LinkOptionDocs;
    info.keys = {
        {"Escape", "back out one screen (a game asks first); on the main menu, close the program"},
        {"F11", "switch full screen on and off"},
    };
    // The copy includes argv[0], which TakeLinkOptions keeps as the first word of rest.
    const std::vector<char*> args(argv, argv + argc);
    std::vector<char*> rest;
    LinkChoice link;
    std::string error;
    if (!TakeLinkOptions(args, rest, link, error)) {
        std::fprintf(stderr, "tolvarin: %s (try --help)\n", error.c_str());
        return EXIT_USAGE;
    }
    // The lambda captures link by value, so the app made later gets the parsed choice even after
    // main's locals would be gone.
    info.makeApp = [link](const Clock& clock, Platform::Sound& sound) -> std::unique_ptr<GameApp> {
        return std::make_unique<CBowling>(clock, sound, link);
    };
    // The desktop sees only the words the link options left.
    return RunDesktop(static_cast<int>(rest.size()), rest.data(), info);
}
