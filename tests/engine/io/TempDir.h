#pragma once

#include "engine/io/Stream.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// A fresh folder under the system's temporary folder, unique to this process and test, removed
// with everything in it at the end of the test.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vantorel-io-XXXXXX");
        if (::mkdtemp(pattern.data()))
            path = pattern;
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    ~TempDir() {
        std::error_code ignored;
        if (!path.empty())
            std::filesystem::remove_all(path, ignored);
    }

    // The folder with a trailing '/'.
    [[nodiscard]] std::string Base() const { return path.string() + "/"; }
    [[nodiscard]] std::filesystem::path operator/(const std::string& relative) const {
        return path / relative;
    }

    std::filesystem::path path;
};

inline void WriteBytes(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

inline void WriteText(const std::filesystem::path& file, const std::string& text) {
    WriteBytes(file, std::vector<uint8_t>(text.begin(), text.end()));
}

inline std::string ReadText(const std::filesystem::path& file) {
    std::string text;
    if (FILE* f = std::fopen(file.c_str(), "rb")) {
        char chunk[4096];
        for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;)
            text.append(chunk, n);
        std::fclose(f);
    }
    return text;
}

// Sets a file's last-write time to an offset (in seconds) from one fixed moment of the test run,
// so two files given the same offset get exactly the same time.
inline void SetAge(const std::filesystem::path& file, int secondsFromNow) {
    static const auto moment = std::filesystem::file_time_type::clock::now();
    std::filesystem::last_write_time(file, moment + std::chrono::seconds(secondsFromNow));
}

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
