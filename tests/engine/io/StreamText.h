#pragma once

#include "engine/io/Stream.h"

#include <cstdint>
#include <string>

// Reads a whole stream from its current position.
inline std::string ReadAll(IO::Stream& stream) {
    std::string out;
    char chunk[4096];
    for (;;) {
        int32_t n = stream.Read(chunk, 0, sizeof chunk);
        if (n <= 0 || n > static_cast<int32_t>(sizeof chunk))
            return out;
        out.append(chunk, static_cast<size_t>(n));
    }
}
