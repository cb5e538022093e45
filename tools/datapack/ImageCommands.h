#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Whole-file reads and writes shared by the picture and font commands.
namespace DataFile {

// Reads a whole file (refusing absurdly large ones); false with a message in error.
[[nodiscard]] bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes,
                                 std::string& error);
// Creates or replaces a file with bytes; false with a message in error.
[[nodiscard]] bool WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes,
                                  std::string& error);

} // namespace DataFile
