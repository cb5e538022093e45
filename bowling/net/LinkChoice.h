#pragma once

#include "platform/link/LinkStack.h"

#include <cstdint>
#include <memory>
#include <string>

// Which stack carries the two-device game: `--link bluetooth|lan`, or, when nothing is asked,
// Bluetooth where the machine has a working adapter and the LAN otherwise.
struct LinkChoice {
    enum class Kind {
        Automatic,
        Bluetooth,
        Lan,
    };
    Kind kind = Kind::Automatic;
    uint16_t lanPort = 47815; // `--link-port`
    // Tests keep the LAN stack on the loopback address.
    bool loopbackOnly = false;
    // `--link-name`: the name a LAN search is answered with (empty: the computer's name).
    std::string lanName;
    // `--link-join HOST[:PORT]`: join the game on that computer at start-up.
    std::string joinAddress;

    // "bluetooth", "lan" or "auto"; false for anything else.
    static bool Parse(const std::string& text, Kind& kind);
};

// The stack for the choice. note receives one line for the user when the choice could not be
// honoured as asked (Bluetooth unavailable: the LAN is used instead), else stays empty.
std::unique_ptr<Platform::LinkStack> CreateLinkStack(const LinkChoice& choice, std::string& note);
