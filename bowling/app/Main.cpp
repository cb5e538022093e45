#include "bowling/app/BTConnectorMenu.h"
#include "bowling/app/CBowling.h"
#include "engine/app/Desktop.h"
#include "platform/Sound.h"

#include <charconv>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr const char* LinkUsage =
    "  --link KIND        how two computers play each other: bluetooth, lan or auto (default:\n"
    "                     Bluetooth when this machine has an adapter, else the local network)\n"
    "  --link-port N      the local network's discovery port (default 47815; both computers\n"
    "                     must use the same)\n"
    "  --link-loopback    keep the local network link on 127.0.0.1 (tests on one machine)\n";

// Takes the link options out of the arguments (after the program's name); rest receives the
// program's name and the desktop's options. False with a reason.
bool TakeLinkOptions(const std::vector<char*>& args, std::vector<char*>& rest, LinkChoice& choice,
                     std::string& error) {
    rest.assign(args.begin(), args.begin() + (args.empty() ? 0 : 1));
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--link") {
            if (!hasValue || !LinkChoice::Parse(args[++i], choice.kind)) {
                error = "--link needs bluetooth, lan or auto";
                return false;
            }
        } else if (a == "--link-port") {
            const std::string word = hasValue ? args[++i] : "";
            int32_t port = 0;
            const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), port);
            if (word.empty() || ec != std::errc() || end != word.data() + word.size() || port < 1 ||
                port > 65535) {
                error = "--link-port needs a port number from 1 to 65535";
                return false;
            }
            choice.lanPort = static_cast<uint16_t>(port);
        } else if (a == "--link-loopback") {
            choice.loopbackOnly = true;
        } else {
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
    info.makeApp = [](const Clock& clock, Platform::Sound& sound) -> std::unique_ptr<GameApp> {
        return std::make_unique<CBowling>(clock, sound);
    };

    const std::vector<char*> args(argv, argv + argc);
    std::vector<char*> rest;
    LinkChoice link;
    std::string error;
    if (!TakeLinkOptions(args, rest, link, error)) {
        std::fprintf(stderr, "tolvarin: %s (try --help)\n", error.c_str());
        return EXIT_USAGE;
    }
    BTConnectorMenu::UseLink(link);
    bool help = false;
    for (size_t i = 1; i < rest.size(); ++i)
        help = help || std::string(rest[i]) == "--help" || std::string(rest[i]) == "-h";
    const int code = RunDesktop(static_cast<int>(rest.size()), rest.data(), info);
    if (help)
        std::fputs(LinkUsage, stdout);
    return code;
}
