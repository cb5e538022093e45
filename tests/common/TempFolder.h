#pragma once

// A throw-away folder for a test, and the few file helpers the tests write fixtures with.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace TestSupport {

// A fresh folder under the system's temporary folder, unique to this process and test, removed
// with everything in it at the end of the test.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vantorel-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr)
            path = pattern;
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() {
        std::error_code ignored;
        if (!path.empty())
            std::filesystem::remove_all(path, ignored);
    }

    [[nodiscard]] const std::filesystem::path& Path() const { return path; }
    // The folder with a trailing '/', as a base path for the file system.
    [[nodiscard]] std::string Base() const { return path.string() + "/"; }
    // A path inside the folder.
    [[nodiscard]] std::string operator/(const std::string& name) const {
        return (path / name).string();
    }

private:
    std::filesystem::path path;
};

// Writes a whole file, making its folders first.
inline void WriteBytes(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

inline void WriteFile(const std::filesystem::path& file, const std::string& text) {
    WriteBytes(file, std::vector<uint8_t>(text.begin(), text.end()));
}

// A whole file as text; empty when it cannot be read.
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

} // namespace TestSupport
