#pragma once

#include "bowling/net/NetSystem.h"
#include "platform/link/LinkStack.h"

// A device that answered a search, with what the service look-up found on it.
class BTNetHost final : public NetHost {
public:
    explicit BTNetHost(const Platform::LinkDevice& device)
        : device(device), name(String::FromUtf8(device.name)) {}

    [[nodiscard]] String GetName() const override { return name; }
    void SetName(const String& newName) override { name = newName; }
    [[nodiscard]] bool HasService() const override { return serviceFound; }

    Platform::LinkDevice device;
    String name;
    bool serviceFound = false;
    uint16_t psm = 0;
};
