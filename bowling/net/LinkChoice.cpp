/*
 * Maps the link option's text to a Kind and builds the stack for a LinkChoice. When Bluetooth
 * reports a reason it cannot run, it falls back to the LAN stack.
 */
#include "bowling/net/LinkChoice.h"

#include "bowling/net/BluetoothNetSystem.h"

bool LinkChoice::Parse(const std::string& text, Kind& kind) {
    // Matching is exact; on false, kind is left untouched.
    if (text == "bluetooth")
        kind = Kind::Bluetooth;
    else if (text == "lan")
        kind = Kind::Lan;
    else if (text == "auto")
        kind = Kind::Automatic;
    else
        return false;
    return true;
}

std::unique_ptr<Platform::LinkStack> CreateLinkStack(const LinkChoice& choice, std::string& note) {
    note.clear();
    // Automatic and Bluetooth both try Bluetooth first.
    if (choice.kind != LinkChoice::Kind::Lan) {
        std::unique_ptr<Platform::LinkStack> bluetooth =
            Platform::CreateBluetoothLink(BluetoothNetSystem::ServiceGuid);
        const std::string why = bluetooth->Unavailable();
        // An empty reason means Bluetooth is usable.
        if (why.empty())
            return bluetooth;
        note = "Bluetooth: " + why + "; playing over the local network instead";
    }
    Platform::LanLinkOptions options;
    options.service = BluetoothNetSystem::ServiceGuid;
    options.discoveryPort = choice.lanPort;
    if (!choice.lanName.empty())
        options.hostName = choice.lanName;
    // Binding and searching both stay on this machine.
    if (choice.loopbackOnly) {
        options.bindAddress = "127.0.0.1";
        options.searchAddress = "127.0.0.1";
    }
    return Platform::CreateLanLink(options);
}
